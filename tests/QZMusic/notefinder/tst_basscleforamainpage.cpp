/*
 * Tests the bass page as a window of its own: the menu bar with its settings button above the
 * finder, the fit of the staff and board at several window sizes, the settings dialog and the shop
 * entries of the menu. The settings path runs from a click in the bar through a modal dialog to
 * the staff, which has to change before the dialog closes. Shop addresses are replaced once for
 * the whole run, before the first page exists, while stored settings are emptied before each test.
 */
#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/shops/BassShop.h"
#include "QZMusic/shops/ShopAddresses.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "widgets/promo/PromoMenuBar.h"

#include "DialogScript.h"
#include "MenuEffect.h"
#include "SoundRecorder.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

using namespace QZMusic;
using BcTest::shellApp;

namespace {

// A note trainer page of no instrument the page knows, without a finder.
class BarePage : public CleforaMainPage
{
public:
    // The empty body means that this page gets no shop, which lets the tests look at the base
    // page's own behaviour.
    void createShop() override {}
};

// The expected menu in order, with "-" for a separator: eight entries, six of which open a link.
const QStringList shopEntries = {"-", "Must Have", "Nice to Have", "Read", "Hear", "See", "-", "Wikipedia"};

} // namespace

// The shop addresses are static and set once for all tests, while each test makes its own page.
class TestBassCleforaMainPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules("default.debug=false");
        // Every storefront and edition on this machine, each told apart.
        ShopAddresses addresses;
        // The five storefronts share one host and port and are told apart by a tag made from the
        // enum value. The encyclopedias below have no tag and differ by port instead.
        const Storefront stores[] = {Storefront::Default, Storefront::France, Storefront::GermanSpeaking,
                                     Storefront::UnitedKingdom, Storefront::Canada};
        for (Storefront store : stores)
            addresses.setStorefront(store, "127.0.0.1:8766", QString("store%1").arg(int(store)));
        addresses.setEncyclopediaHost(Encyclopedia::English, "127.0.0.1:8767");
        addresses.setEncyclopediaHost(Encyclopedia::French, "127.0.0.1:8768");
        addresses.setEncyclopediaHost(Encyclopedia::German, "127.0.0.1:8769");
        // Set before the first test runs, as the links checked later are expected to carry these
        // addresses.
        ShopAddresses::setCurrent(addresses);
    }
    void init() { shellApp()->settings()->clear(); }

    void pageStandsAsTheProgramsWindow()
    {
        BassCleforaMainPage page;
        QCOMPARE(page.objectName(), QString("BassCleforaMainPage"));
        QCOMPARE(page.instrumentName(), QString("bass"));
        QVERIFY(qobject_cast<BassClefora*>(page.noteFinder()));
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // The bar on top across the page, the finder below it.
        QZWidgets::PromoMenuBar* bar = page.menuBar();
        QCOMPARE(bar->parent(), &page);
        QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(bar->width(), page.width());
        QCOMPARE(page.noteFinder()->parent(), &page);
        // The finder begins exactly at the bar's height, without a gap or an overlap.
        QCOMPARE(page.noteFinder()->y(), bar->height());

        // The settings button stands in the bar, just left of Intro.
        QPushButton* settings = page.settingsButtonWidget();
        QCOMPARE(settings->objectName(), QString("SettingsButton"));
        QCOMPARE(settings->parent(), bar);
        QVERIFY(settings->isFlat());
        QVERIFY(settings->isVisible());
        // The distance from the right edge of the settings button to the left edge of Intro. A
        // button at x 600 that is 30 wide, with Intro at 635, gives 5. A negative value would mean
        // that they overlap, and 12 or more that they are too far apart.
        const int gap = bar->introButtonWidget()->x() - (settings->x() + settings->width());
        QVERIFY2(gap >= 0 && gap < 12, qPrintable(QString::number(gap)));
    }

    // Every note the board can play shows whole on the staff, and the staff
    // keeps its minimum height, at window sizes from the smallest allowed to
    // wide and short ones, with both clefs.
    void everyBoardNoteShowsWholeOnTheStaff_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("octaveClef");
        // Seven sizes with two clefs make fourteen rows, named like "800x600 octave clef".
        const QSize sizes[]
            = {{800, 600}, {1024, 600}, {1280, 600}, {1920, 600}, {1280, 800}, {1920, 1080}, {800, 1200}};
        for (const QSize& size : sizes)
            for (bool octaveClef : {true, false})
                QTest::newRow(qPrintable(QString("%1x%2%3")
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(octaveClef ? " octave clef" : " plain clef")))
                    << size << octaveClef;
    }
    void everyBoardNoteShowsWholeOnTheStaff()
    {
        QFETCH(QSize, size);
        QFETCH(bool, octaveClef);
        // Stored before the page is built, because the finder takes its clef from the setting at
        // that point.
        shellApp()->setSettingsValue("KeyClef8", octaveClef);
        BcTest::SoundRecorder recorder;
        BassCleforaMainPage page;
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Makes sure that the window got the requested size; otherwise the row would prove
        // something about another size than its name says.
        QCOMPARE(page.size(), size);

        BassClefora* finder = page.bassFinder();
        DecoratedNotesWidget* panel = finder->staffPanel();
        NotesWidget* staff = panel->notesWidget();
        BassBoard* board = finder->fretboard();
        QCOMPARE(staff->clefMode(), octaveClef ? 1 : 0);
        // (The board's width settles in a second layout pass.)
        QTRY_VERIFY2(panel->height() >= 300, qPrintable(QString::number(panel->height())));
        // Lets pending layout events run, so that the geometry read below is final.
        QCoreApplication::processEvents();
        // The staff and board rectangles are mapped to page coordinates before they are compared
        // with the window. The shape check after them allows for whole pixels: one pixel of height
        // changes the width by the aspect ratio, so at a ratio of 5 the width may be off by 6.
        const QRect window = page.rect();
        QVERIFY(window.contains(QRect(staff->mapTo(&page, QPoint()), staff->size())));
        QVERIFY(window.contains(QRect(board->mapTo(&page, QPoint()), board->size())));
        // The board keeps the shape of its picture.
        QVERIFY(qAbs(board->width() - board->height() * board->aspectRatio()) <= board->aspectRatio() + 1);

        const QZMusic::FretboardTable& table = board->table();
        int shown = 0;
        // Strings may differ in their number of positions, so the inner limit is asked for per
        // string.
        for (int string = 0; string < table.stringCount(); ++string)
            for (int position = 0; position < table.positionCount(string); ++position) {
                QTest::mouseClick(board, Qt::LeftButton, {}, board->toWidget(table.markerPoint(string, position)));
                // Built after the click, so the failure message names the note the staff shows for
                // this position.
                const QString at
                    = QString("string %1, position %2: %3").arg(string).arg(position).arg(staff->currentNote());
                // The head is in the staff's own coordinates, hence the comparison with rect() and
                // not with geometry().
                const QRect head = staff->noteHeadRect();
                QVERIFY2(!head.isEmpty(), qPrintable(at));
                QVERIFY2(staff->rect().contains(head), qPrintable(at
                                                                  + QString(" head %1..%2 in a staff of %3")
                                                                        .arg(head.top())
                                                                        .arg(head.bottom())
                                                                        .arg(staff->height())));
                ++shown;
            }
        // Proves that the loops visited the whole board. An empty table would otherwise pass
        // without a single check.
        QCOMPARE(shown, 84);
    }

    void settingsReachTheFinderWhileTheDialogIsOpen()
    {
        BcTest::SoundRecorder recorder;
        BassCleforaMainPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy clefChanged(&page, &CleforaMainPage::clefChanged);
        NotesWidget* staff = page.bassFinder()->staffPanel()->notesWidget();
        QCOMPARE(staff->clefMode(), 1);

        QString title;
        int clefWhileOpen = -1;
        // Set in the last line of the handler. A failing QVERIFY or QCOMPARE in there returns from
        // the lambda alone, so the check of this flag after the click also shows that the handler
        // ran to its end.
        bool closed = false;
        BcTest::DialogScript dialogs;
        dialogs.window("QZMusic::CleforaSettingsDialog", [&](QWidget* modal) {
            auto* dialog = qobject_cast<CleforaSettingsDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            QCOMPARE(dialog->instrument(), QString("bass"));
            QCOMPARE(dialog->parentWidget(), &page);
            QTest::mouseClick(dialog->plainClefButton(), Qt::LeftButton);
            // Read while the dialog is still open, which shows that the change does not wait for
            // closing.
            clefWhileOpen = staff->clefMode();

            // Releasing the volume handle plays the test note at the new level.
            QSlider* slider = dialog->volumeControl();
            // Press, move and release in this order imitate a drag; clearing the down state makes
            // the slider report its release.
            slider->setSliderDown(true);
            slider->setSliderPosition(85);
            slider->setSliderDown(false);
            QTest::mouseClick(dialog->closeDialogButton(), Qt::LeftButton);
            closed = true;
        });
        QTest::mouseClick(page.settingsButtonWidget(), Qt::LeftButton);
        QVERIFY(closed);
        QCOMPARE(title, QString("BassClefora Settings"));
        QCOMPARE(clefWhileOpen, 0);
        QCOMPARE(clefChanged.count(), 1);
        // The fallback passed here is true, so a false result can only come from a stored value.
        QCOMPARE(shellApp()->settingsValue("KeyClef8", true).toBool(), false);
        // One sound at 85: neither the click on the clef button nor closing the dialog plays
        // anything.
        QCOMPARE(recorder.sounds(),
                 (QVector<BcTest::RecordedSound>{{shellApp()->resourcesDirectory() + "bass_440_C4.mp3", 85}}));
        // The dialog must not stay behind as a child of the page after it is closed.
        QVERIFY(!page.findChild<CleforaSettingsDialog*>());

        // A later page starts with the clef stored.
        BassCleforaMainPage later;
        // The settings are not cleared within a test, so the second page finds what the dialog
        // stored.
        QCOMPARE(later.bassFinder()->staffPanel()->notesWidget()->clefMode(), 0);
    }

    void clefChangeIsAnnouncedOnlyWhileShown()
    {
        BarePage page;
        QCOMPARE(page.instrumentName(), QString("piano"));
        QSignalSpy clefChanged(&page, &CleforaMainPage::clefChanged);
        // The slot is called directly, first on a hidden page and then on a shown one; the signal
        // count moves from 0 to 1 only with the second call.
        page.slotClefChanged();
        QCOMPARE(clefChanged.count(), 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.slotClefChanged();
        QCOMPARE(clefChanged.count(), 1);
    }

    void shopEntriesOpenTheBassShopsLinks()
    {
        BassCleforaMainPage page;
        // Building the page makes no shop and no menu entries; both appear when createShop() is
        // called.
        QVERIFY(!page.currentShop());
        QVERIFY(page.menuBar()->moreMenuActions().isEmpty());
        page.createShop();
        auto* shop = qobject_cast<BassShop*>(page.currentShop());
        QVERIFY(shop);
        // As a QObject child of the page, the shop is deleted along with it.
        QCOMPARE(shop->parent(), &page);
        QList<QAction*> actions = page.menuBar()->moreMenuActions();
        QCOMPARE(BcTest::menuTexts(actions), shopEntries);

        // Asking again makes no second shop and no second set of entries.
        page.createShop();
        QCOMPARE(page.currentShop(), shop);
        // The lists hold pointers, so equality means the very same actions and not just the same
        // texts.
        QCOMPARE(page.menuBar()->moreMenuActions(), actions);

        QStringList opened;
        for (QAction* action : actions)
            if (!action->isSeparator()) {
                QVERIFY(!action->icon().isNull());
                opened << BcTest::effectOf(action, false);
            }
        // In the order of the menu without its separators, so that opened and links can be
        // compared position by position.
        const QStringList links = {shop->mustHaveLink(), shop->niceToHaveLink(), shop->readLink(),
                                   shop->hearLink(),     shop->seeLink(),        shop->wikipediaLink()};
        // The prefix stops before the last digit of the port, so it covers the storefronts as well
        // as the encyclopedias, and any link to another host fails.
        for (const QString& link : links)
            QVERIFY2(link.startsWith("http://127.0.0.1:876"), qPrintable(link));
        QCOMPARE(opened, QStringList({"link " + links[0], "link " + links[1], "link " + links[2], "link " + links[3],
                                      "link " + links[4], "link " + links[5]}));
    }
};

// Supplies main() with the application that shellApp() returns, which the tests here use for their
// settings.
BC_SHELL_APP_TEST_MAIN(TestBassCleforaMainPage)
#include "tst_basscleforamainpage.moc"
