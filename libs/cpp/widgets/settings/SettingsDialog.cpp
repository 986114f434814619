/*
 * Keeps one list of settings pages for the whole process, shows them as tabs, applies them and
 * stores them together in one XML file. addPage() fills the list, and a dialog builds its tabs
 * from it when first shown; a page registered later takes part in apply, save and load but gets no
 * tab in that dialog. Applying, writing and reading go through settingsPages(), which passes over
 * destroyed pages and plain widgets. Reading finishes its checks and the parse before the first
 * page gets an element, so a refused file changes nothing.
 */
#include "widgets/settings/SettingsDialog.h"

#include "QZContext/ShellServices.h"
#include "ZDesktop/Os.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/settings/SettingsWidget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace QZWidgets {

namespace {

// A destroyed page leaves its name in both containers with a null QPointer, so whoever walks them
// has to test the pointer.
struct Registry
{
    QMap<QString, QPointer<QWidget>> pages; // by name, ascending
    QStringList names;                      // in registration order
};

Registry& registry()
{
    // Built on the first call, so addPage() works even from the initialiser of another static
    // object.
    static Registry instance;
    return instance;
}

const QString kExtension = QStringLiteral(".qvsettings");

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::applicationName() + tr(" Settings"));
}

void SettingsDialog::addPage(const QString& name, QWidget* page)
{
    Registry& pages = registry();
    // Registering a name again keeps its place among the tabs and replaces the page; the earlier
    // widget is not deleted here.
    if (!pages.names.contains(name))
        pages.names.append(name);
    pages.pages.insert(name, page);
}

QList<SettingsWidget*> SettingsDialog::settingsPages()
{
    QList<SettingsWidget*> list;
    // A plain QWidget may be registered too: the cast gives null for it, as for a destroyed page,
    // so it shows as a tab but is neither applied nor saved.
    for (const QPointer<QWidget>& page : registry().pages)
        if (auto* settings = qobject_cast<SettingsWidget*>(page.data()))
            list << settings;
    return list;
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    // A show event comes each time the dialog appears; building twice would add a second set of
    // tabs and buttons.
    if (!m_built) {
        buildContent();
        m_built = true;
    }
    QDialog::showEvent(event);
}

void SettingsDialog::buildContent()
{
    m_tabs = new QTabWidget(this);
    // addTab() makes the page a child of the tab widget. The pages therefore die with this dialog,
    // and their registry entries turn null.
    for (const QString& name : registry().names)
        if (QWidget* page = registry().pages.value(name))
            m_tabs->addTab(page, name);

    auto* ok = new QPushButton(tr("&Ok"), this);
    auto* apply = new QPushButton(tr("&Apply"), this);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    for (QPushButton* button : {ok, apply, cancel})
        styleDialogButton(button);
    auto* save = new QPushButton(this);
    auto* load = new QPushButton(this);
    styleToolButton(save);
    styleToolButton(load);
    setNameAndToolTip(save, QStringLiteral("StorageBrowserSS"), tr("Save the Settings"));
    setNameAndToolTip(load, QStringLiteral("StorageBrowserLS"), tr("Load the Settings"));

    connect(save, &QPushButton::clicked, this, &SettingsDialog::slotSaveSettings);
    connect(load, &QPushButton::clicked, this, &SettingsDialog::slotLoadSettings);
    connect(apply, &QPushButton::clicked, this, &SettingsDialog::slotApply);
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::slotOk);
    // Cancel calls no page, so values already put into effect by Apply stay.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);
    top->addWidget(save);
    top->addWidget(load);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(2);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(apply);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    layout->addLayout(bottom);
}

void SettingsDialog::slotApply()
{
    for (SettingsWidget* page : settingsPages())
        page->slotApply();
}

void SettingsDialog::slotOk()
{
    slotApply();
    accept();
}

QString SettingsDialog::withExtension(const QString& fileName)
{
    // "my.QVSettings" stays as it is, while "my.xml" becomes "my.xml.qvsettings".
    return fileName.endsWith(kExtension, Qt::CaseInsensitive) ? fileName : fileName + kExtension;
}

bool SettingsDialog::writeFile(const QString& fileName, QString* error)
{
    // The braces matter: QString() in this place would make the line declare a function instead of
    // a document.
    QDomDocument document(QString{});
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("Settings"));
    document.appendChild(root);
    for (SettingsWidget* page : settingsPages())
        root.appendChild(page->writeSettings(document));

    // In UTF-8, as the declaration says; an older file stays until the new
    // one is whole.
    QString reason;
    if (ZTools::writeFileWhole(fileName, document.toByteArray(1), &reason))
        return true;
    if (error)
        *error = tr("The settings could not be written to %1: %2").arg(fileName, reason);
    return false;
}

bool SettingsDialog::readFile(const QString& fileName, QString* error)
{
    // Returns false itself, so that each check can leave with a single return; the caller may pass
    // no error string.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Only a regular file is read (a pipe or a device would never end), and
    // only a small one: Qt's DOM takes tens of bytes of memory per byte.
    QByteArray text;
    QString why;
    if (!ZTools::readFileWhole(fileName, MaximumFileSize, &text, &why))
        return fail(tr("The settings file could not be read. %1").arg(why));

    // Qt's DOM parser recurses once per level of nesting, and a few ten
    // thousand levels overflow the stack: the streaming reader, which does
    // not, measures the depth first. A document type is refused as well:
    // the files never have one, and its entities could expand without end.
    QXmlStreamReader scan(text);
    int depth = 0;
    while (!scan.atEnd()) {
        switch (scan.readNext()) {
        case QXmlStreamReader::StartElement:
            // The root element counts as level 1 and a page's element as level 2; level 64 still
            // passes, level 65 is refused.
            if (++depth > MaximumDepth)
                return fail(tr("The settings file %1 is nested too deeply to be a settings file.").arg(fileName));
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::DTD:
            return fail(tr("The settings file %1 has a document type, which settings files never have.").arg(fileName));
        default: break;
        }
    }
    // atEnd() also turns true at an error, so the loop ends in the same way for malformed text and
    // for a complete document.
    if (scan.hasError()) {
        return fail(tr("The settings file %1 is not readable (line %2: %3).")
                        .arg(fileName)
                        .arg(scan.lineNumber())
                        .arg(scan.errorString()));
    }

    QDomDocument document;
    QString parseError;
    int line = 0;
    if (!document.setContent(text, &parseError, &line))
        return fail(tr("The settings file %1 is not readable (line %2: %3).").arg(fileName).arg(line).arg(parseError));
    // Pages change only from here on, after the last check that can fail.
    const QList<SettingsWidget*> pages = settingsPages();
    for (QDomNode child = document.documentElement().firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Comments and stray text between the elements are nodes as well and are passed over.
        if (!child.isElement())
            continue;
        // There is no break: pages that share an element name each get the element. An element
        // without a page is ignored, and a page without an element is not called, so it keeps its
        // values.
        for (SettingsWidget* page : pages)
            if (page->elementName() == child.toElement().tagName())
                page->readSettings(child);
    }
    return true;
}

void SettingsDialog::slotSaveSettings()
{
    QZContext::ShellServices& shell = QZContext::ShellServices::current();
    const QString start = shell.lastSaveDirectory();
    const QString chosen = Os::getSaveFileName(
        this, tr("Save Settings"), start + QStringLiteral("/Settings.qvsettings"), QStringLiteral("*.qvsettings"));
    // An empty name means that the user cancelled; the remembered directory then stays as it was.
    if (chosen.isEmpty())
        return;
    QString error;
    if (!writeFile(withExtension(chosen), &error))
        ZMessageBox::warning(this, QString(), error, QMessageBox::Ok);
    // Remembered even when the write failed, so the next attempt starts from the same choice.
    shell.setLastSaveDirectory(chosen);
}

void SettingsDialog::slotLoadSettings()
{
    QZContext::ShellServices& shell = QZContext::ShellServices::current();
    const QString start = shell.lastOpenDirectory();
    const QString chosen
        = Os::getOpenFileName(this, tr("Load Settings"), start + QStringLiteral("/"), QStringLiteral("*.qvsettings"));
    if (chosen.isEmpty())
        return;
    QString error;
    // Hands the values to the pages without calling their slotApply(); that happens on Apply or
    // Ok.
    if (!readFile(chosen, &error))
        ZMessageBox::warning(this, QString(), error, QMessageBox::Ok);
    shell.setLastOpenDirectory(chosen);
}

} // namespace QZWidgets
