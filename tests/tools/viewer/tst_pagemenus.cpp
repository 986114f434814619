#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "widgets/online/OnlineApp.h"

#include "DialogScript.h"
#include "MainPageSetup.h"
#include "PageRegistry.h"
#include "PageWindow.h"
#include "StyleSheet.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

// Every menu entry a user can reach, in the program's window and on every
// page of the viewer, in this build whose makers' addresses are all empty:
// choosing it opens something (a link, a dialog, a window), ticks itself, or
// changes what the page shows. An entry that would only open an empty
// address is not there at all.
namespace {

// A menu is reachable from the visible button it belongs to, or from a
// reachable menu through a visible entry.
bool isReachable(QMenu* menu, QWidget* page)
{
    QWidget* owner = menu->parentWidget();
    if (auto* parentMenu = qobject_cast<QMenu*>(owner)) {
        for (QAction* action : parentMenu->actions())
            if (action->menu() == menu)
                return action->isVisible() && action->isEnabled() && isReachable(parentMenu, page);
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(owner);
    return button && button->isVisibleTo(page) && button->isEnabled();
}

QString describe(QAction* action)
{
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text.isEmpty() ? action->toolTip() : text;
}

// Whether anything listens to the entry. Only for "Quit": choosing it
// would end the test. QObject keeps the count to its own kind, so it is
// reached through a pointer to the member, not by calling the action a
// kind it is not.
struct ListenedAction : QAction
{
    static bool isListened(QAction* action)
    {
        int (QObject::*receivers)(const char*) const = &ListenedAction::receivers;
        return (action->*receivers)(SIGNAL(triggered(bool))) > 0;
    }
};

QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.insert(widget);
    return windows;
}

// What choosing `action` on `page` did, "" for nothing. Every dialog and
// window it opens is closed again; file dialogs and message boxes take
// the program's own answers and never show.
QString effectOf(QAction* action, QWidget* page)
{
    const QString name = describe(action);
    if (name == QLatin1String("Quit") || name == QLatin1String("Exit"))
        return ListenedAction::isListened(action) ? QStringLiteral("quits") : QString();

    QStringList effects;
    BcTest::UrlRecorder links;
    BcTest::DialogScript dialogs;
    dialogs.everyWindow([&effects](QWidget* window) {
        effects << QStringLiteral("dialog ") + QString::fromLatin1(window->metaObject()->className());
        window->close();
    });
    const QSet<QWidget*> before = visibleWindows();
    const QImage look = page->grab().toImage();
    const bool checked = action->isChecked();

    action->trigger();
    Viewer::settle(page);

    for (const QUrl& url : links.urls)
        effects << QStringLiteral("link ") + url.toString();
    for (const QString& asked : dialogs.takeFailures())
        effects << asked;
    for (QWidget* window : visibleWindows() - before) {
        effects << QStringLiteral("window ") + QString::fromLatin1(window->metaObject()->className());
        window->close();
    }
    if (action->isCheckable() && action->isChecked() != checked)
        effects << QStringLiteral("ticked");
    if (effects.isEmpty() && page->grab().toImage() != look)
        effects << QStringLiteral("page changed");
    return effects.join(QStringLiteral("; "));
}

// Entries that change nothing on a page as it first opens, though they act
// later: with them it is enough that something listens.
const QHash<QString, QString> quietOnAFreshPage = {
    {"New (TransposerButton)", "empties the progression, which starts empty"},
    {"1px (ImageNoteEditorThikness)", "the pen's width, which starts at 1 px"},
};

// The reachable entries of the page's menus that do nothing, as
// "<entry> (<menu owner>)".
QStringList deadEntries(QWidget* page, int* tried)
{
    QStringList dead;
    // Menus may be made or dropped by an entry; each is visited once.
    QList<QPointer<QMenu>> menus;
    for (QMenu* menu : page->findChildren<QMenu*>())
        menus << menu;
    for (const QPointer<QMenu>& menu : menus) {
        if (!menu || !isReachable(menu, page))
            continue;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled() || action->menu())
                continue;
            ++*tried;
            const QString entry
                = describe(action) + QStringLiteral(" (") + menu->parentWidget()->objectName() + QStringLiteral(")");
            const bool acts = quietOnAFreshPage.contains(entry) ? ListenedAction::isListened(action)
                                                                : !effectOf(action, page).isEmpty();
            if (!acts)
                dead << entry;
            if (!page->isVisible())
                return dead;
        }
    }
    return dead;
}

} // namespace

class TestPageMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Nothing the build was not given: the test is about such a build.
        QVERIFY(QZWidgets::OnlineApp::instance());
    }

    void programsEntriesEachOpenSomething()
    {
        Viewer::FreshSettings settings;
        QZMusic::BassCleforaMainPage page;
        setUpMainPage(page);
        Viewer::showPage(&page);
        Viewer::settle(&page);
        int tried = 0;
        const QStringList dead = deadEntries(&page, &tried);
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral(", "))));
        // About and Quit at least.
        QVERIFY(tried >= 2);
    }

    void everyPagesEntriesEachOpenSomething_data()
    {
        QTest::addColumn<QString>("name");
        for (const Viewer::Page& page : Viewer::PageRegistry::instance().pages())
            QTest::newRow(qPrintable(page.name)) << page.name;
    }
    void everyPagesEntriesEachOpenSomething()
    {
        QFETCH(QString, name);
        Viewer::FreshSettings settings;
        const Viewer::Page* entry = Viewer::PageRegistry::instance().find(name);
        QVERIFY(entry);
        std::unique_ptr<QWidget> page(entry->make());
        QVERIFY(page);
        if (page->findChildren<QMenu*>().isEmpty())
            return;
        Viewer::showPage(page.get());
        Viewer::settle(page.get());
        int tried = 0;
        const QStringList dead = deadEntries(page.get(), &tried);
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral(", "))));
    }
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    // The program's own application class, as it runs with every address
    // of this build empty.
    QZWidgets::OnlineApp app(argc, argv, QStringLiteral("Lumetra"), QStringLiteral("BassClefora"));
    app.setStyleSheet(styleSheetText());
    app.setupShareUrls(QString());
    TestPageMenus test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagemenus.moc"
