/*
 * Notices when a QSettings store is about to write its file and looks at the store's status once
 * that write is over. eventFilter() only queues check(), one at a time; check() logs the first
 * access error and shows it in a message box, after which m_told stops both.
 */
#include "widgets/app/SettingsSaveCheck.h"

#include "widgets/Logging.h"
#include "widgets/app/App.h"
#include "widgets/dialogs/ZMessageBox.h"

#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QSettings>

namespace QZWidgets {

SettingsSaveCheck::SettingsSaveCheck(QSettings* store, const QString& fileName, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_fileName(fileName)
{
    if (store)
        store->installEventFilter(this);
}

QString SettingsSaveCheck::unsavedText(const QString& fileName)
{
    return tr("Your settings cannot be saved, so changes are lost when the program quits.\n\n"
              "The settings file cannot be written:\n%1")
        .arg(QDir::toNativeSeparators(fileName));
}

bool SettingsSaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    // The store writes its file on this event, after the filter: the check
    // is posted behind it.
    if (watched == m_store && event->type() == QEvent::UpdateRequest && !m_told && !m_checkPending) {
        m_checkPending = true;
        QMetaObject::invokeMethod(this, &SettingsSaveCheck::check, Qt::QueuedConnection);
    }
    // The event is passed on, not swallowed, since the store needs it to write.
    return QObject::eventFilter(watched, event);
}

void SettingsSaveCheck::check()
{
    // Cleared before the tests, so that after a successful write the next one can queue a check
    // again.
    m_checkPending = false;
    if (m_told || !m_store || m_store->status() != QSettings::AccessError)
        return;
    // Set before the box opens: the box runs an event loop, in which another failing write could
    // otherwise bring up a second one.
    m_told = true;
    qCWarning(lcWidgets).noquote() << "The settings cannot be saved to" << m_fileName;
    const App* app = App::instance();
    ZMessageBox::warning(app ? app->mainWidget() : nullptr, QCoreApplication::applicationName(),
                         unsavedText(m_fileName), QMessageBox::Ok);
}

} // namespace QZWidgets
