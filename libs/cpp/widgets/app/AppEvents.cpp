// Event hooks, the main widget's overlay, message handlers and the small
// services of the application object.

#include "ZTools/FileWriting.h"
#include "widgets/Logging.h"
#include "widgets/app/App.h"
#include "widgets/app/BlenderWidget.h"
#include "widgets/cssedit/CssEditor.h"
#include "widgets/update/UpdateCheck.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMouseEvent>
#include <QMutex>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>

namespace QZWidgets {

namespace {

const char kLogFileName[] = "protocol.log";

// One message, one line: breaks and other control characters are written
// as escapes, and so is the backslash, so no message can pass for a line
// of its own.
QString escapedForLog(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (c == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            escaped += QLatin1String("\\r");
        else if ((code < 0x20 && c != QLatin1Char('\t')) || code == 0x7f || code == 0x85 || code == 0x2028
                 || code == 0x2029)
            escaped += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

const char* logLabel(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return " Debug: ";
    case QtWarningMsg: return " Warning: ";
    case QtCriticalMsg: return " Critical: ";
    case QtFatalMsg: return " Fatal: ";
    default: return nullptr;
    }
}

} // namespace

// --- Event hooks --------------------------------------------------------

bool App::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        emit fileOpenRequest(static_cast<QFileOpenEvent*>(e)->file());
        return true;
    }
    return QApplication::event(e);
}

bool App::notify(QObject* receiver, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ApplicationActivate:
        m_inactive = false;
        emit applicationActivated();
        break;
    case QEvent::MouseButtonPress: emit mouseButtonPress(); break;
    case QEvent::ApplicationDeactivate:
        m_inactive = true;
        emit applicationDeactivated();
        break;
    case QEvent::Expose: emit applicationExposed(); break;
    default: break;
    }
    return QApplication::notify(receiver, e);
}

// --- Main widget and overlay --------------------------------------------

void App::setMainWidget(QWidget* widget)
{
    m_mainWidget = widget;
    m_mainWidgetOverlay = nullptr;
    if (!widget)
        return;
    auto* overlay = new BlenderWidget(nullptr);
    overlay->setObjectName(QStringLiteral("MainWidgetBlender"));
    overlay->setParent(widget);
    overlay->setAutoFillBackground(true);
    overlay->hide();
    m_mainWidgetOverlay = overlay;
}

void App::slotSetBlendMainWidget(bool on)
{
    if (!m_mainWidget || !m_mainWidgetOverlay)
        return;
    if (!on) {
        m_mainWidgetOverlay->hide();
        return;
    }
    // Sized afresh each time; it does not follow the widget by itself.
    m_mainWidgetOverlay->setFixedSize(m_mainWidget->size());
    m_mainWidgetOverlay->show();
    m_mainWidgetOverlay->raise();
}

// --- Message handlers ---------------------------------------------------

void App::silentMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

QString App::logFilePath()
{
    const App* app = instance();
    QString folder;
    if (app) {
        folder = app->supportDirectory(true);
    } else {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
    }
    return folder + QLatin1Char('/') + QLatin1String(kLogFileName);
}

void App::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const char* label = logLabel(type);
    if (!label)
        return;
    // Whatever the writing itself reports must not come back here.
    thread_local bool writing = false;
    if (!writing) {
        writing = true;
        static QMutex mutex;
        QMutexLocker lock(&mutex);
        QFile file(logFilePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy-hh:mm"))
                                 + QLatin1String(label) + escapedForLog(message) + QStringLiteral(", ")
                                 + escapedForLog(QString::fromUtf8(context.file ? context.file : ""))
                                 + QLatin1Char('\n');
            file.write(line.toUtf8());
            file.close();
        }
        writing = false;
    }
    if (type == QtFatalMsg)
        std::abort();
}

void App::installSilentMessageHandler()
{
    qInstallMessageHandler(silentMessageHandler);
}

void App::installLogFileMessageHandler()
{
    qInstallMessageHandler(messageHandler);
}

void App::restoreDefaultMessageHandler()
{
    qInstallMessageHandler(nullptr);
}

// --- Start-up callbacks -------------------------------------------------

void App::addStartupCallback(StartupCallback callback)
{
    startupCallbacks().append(callback);
}

// --- Widgets and objects ------------------------------------------------

QWidget* App::findWidgetByClassName(const QString& className)
{
    const QList<QWidget*> topLevels = QApplication::topLevelWidgets();
    for (QWidget* top : topLevels) {
        if (QLatin1String(top->metaObject()->className()) == className)
            return top;
        const QList<QWidget*> descendants = top->findChildren<QWidget*>();
        for (QWidget* widget : descendants) {
            if (QLatin1String(widget->metaObject()->className()) == className)
                return widget;
        }
    }
    return nullptr;
}

bool App::isDescendantOf(QObject* object, QObject* ancestor)
{
    if (!object || !ancestor)
        return false;
    for (QObject* parent = object->parent(); parent; parent = parent->parent()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

// --- Synthetic clicks ---------------------------------------------------

namespace {

void postMouseEvent(QEvent::Type type, QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!target)
        return;
    QCoreApplication::postEvent(target, new QMouseEvent(type, QPointF(x, y), button, buttons, Qt::NoModifier));
}

} // namespace

void App::postMousePress(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonPress, target, x, y, button, buttons);
}

void App::postMouseRelease(QObject* target, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonRelease, target, x, y, button, buttons);
}

QPoint App::clickPosition(const QWidget* widget, int x, int y)
{
    if (!widget)
        return QPoint(x, y);
    return QPoint(x < 0 ? widget->width() / 2 : x, y < 0 ? widget->height() / 2 : y);
}

void App::simulateClick(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!widget)
        return;
    const QPoint at = clickPosition(widget, x, y);
    postMousePress(widget, at.x(), at.y(), button, buttons);
    postMouseRelease(widget, at.x(), at.y(), button, buttons);
}

// --- Files --------------------------------------------------------------

bool App::copyFileToFolder(const QString& source, const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + (name.isEmpty() ? QFileInfo(source).fileName() : name);
    if (QFileInfo::exists(target))
        return true;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // Written whole or not at all: a half-written copy would pass for done.
    return ZTools::writeFileWhole(target, bytes);
}

bool App::copyFileToSupportDirectory(const QString& source, const QString& name)
{
    return copyFileToFolder(source, supportDirectory(true), name);
}

// --- Switches the program keeps for other builds ------------------------

void App::scheduleStartCount()
{
    if (isStoreBuild())
        return;
    if (!settingsValue(QStringLiteral("Initialized"), false).toBool()) {
        QTimer::singleShot(1000, this, &App::slotStartCount);
        setSettingsValue(QStringLiteral("Initialized"), true);
    }
}

void App::slotStartCount() {}

bool App::isAutoUpdateAllowed()
{
    return UpdateCheck::isAutoUpdateAllowed();
}

void App::dumpDirectories() const
{
    qCDebug(lcWidgets).noquote() << "supportDirectory:" << supportDirectory();
    qCDebug(lcWidgets).noquote() << "dataDirectory:" << dataDirectory();
    qCDebug(lcWidgets).noquote() << "cachesDirectory:" << cachesDirectory();
    qCDebug(lcWidgets).noquote() << "documentsDirectory:" << documentsDirectory();
    qCDebug(lcWidgets).noquote() << "workDirectory:" << workDirectory();
    qCDebug(lcWidgets).noquote() << "picturesDirectory:" << picturesDirectory();
    qCDebug(lcWidgets).noquote() << "musicDirectory:" << musicDirectory();
    qCDebug(lcWidgets).noquote() << "moviesDirectory:" << moviesDirectory();
    qCDebug(lcWidgets).noquote() << "downloadsDirectory:" << downloadsDirectory();
}

void App::slotShowCssEditor()
{
    // The editor deletes itself when closed.
    (new CssEditor)->show();
}

} // namespace QZWidgets
