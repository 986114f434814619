/*
 * Builds the tuners' main page alone and inside complete tuner screens, then checks which
 * instrument pages exist, how the chooser switches between them, how the layout follows the window
 * size and how a choice in one bar reaches the others. A click in the chooser selects a page of
 * the stack, and currentTuner() tells which one is shown. Helpers ahead of the class count pages
 * and search the widget tree for layout faults. They are used once the window is shown and its
 * posted events are delivered, because positions and sizes are settled only then. The settings are
 * shared by the pages and cleared before each test. The small screen case needs a display of its
 * own and runs in a child process.
 */
#include "QZMusic/shops/MusicShopBase.h"
#include "QZMusic/tuner/ChromaticWidget.h"
#include "QZMusic/tuner/InstrumentTunerPages.h"
#include "QZMusic/tuner/TunerMainPages.h"
#include "QZMusic/tuner/TunerSettingsDialog.h"
#include "QZMusic/tuner/TunersCommonPanel.h"
#include "QZMusic/tuner/TunersMainPage.h"
#include "widgets/helpers/LinkOpener.h"
#include "widgets/promo/PromoMenuBar.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "DialogScript.h"
#include "EventOrder.h"
#include "MenuActions.h"
#include "SoundRecorder.h"
#include "VirtualScreens.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <memory>

using BcTest::app;
using QZMusic::InstrumentId;
using QZMusic::TunerBasePage;
using QZMusic::TunerInstrument;
using QZMusic::TunersMainPage;

namespace {

// Asks for the page of each known instrument. A null answer means the page was not built, so a
// page for one instrument gives 1 and the full one 11.
int builtPages(TunersMainPage& page)
{
    int count = 0;
    for (const TunerInstrument* instrument : TunerInstrument::all())
        count += page.page(instrument->id) ? 1 : 0;
    return count;
}

bool hasSeparator(TunersMainPage& page)
{
    // The search goes by type and object name at any depth, so a separator under another name
    // counts as absent.
    return page.findChild<QFrame*>("MainSeparator") != nullptr;
}

// Makes the text that identifies a widget in a fault message. A plain QLabel named InstLabel with
// the text Cello gives: QLabel InstLabel "Cello". A widget that is neither label nor button gets
// empty quotes. The three values go into one arg() call, so a percent sign in a caption is not
// taken for a placeholder.
QString nameOf(const QWidget* widget)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(widget->metaObject()->className(), widget->objectName(),
             qobject_cast<const QLabel*>(widget)            ? qobject_cast<const QLabel*>(widget)->text()
             : qobject_cast<const QAbstractButton*>(widget) ? qobject_cast<const QAbstractButton*>(widget)->text()
                                                            : QString());
}

// Every widget shown under `root`, at any depth: inside its parent, apart
// from its shown siblings, its text whole. Fails with what went wrong.
QStringList layoutFaults(const QWidget* root)
{
    QStringList faults;
    QList<QWidget*> shown;
    // Only direct children are taken, because geometry() is relative to the parent. Deeper widgets
    // are reached by the recursion below, each measured against its own parent.
    for (QWidget* child : root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A child that is a window, such as a menu or a dialog, has its own place on the screen
        // and takes no room in the parent, so it is left out.
        if (child->isVisible() && !child->isWindow())
            shown << child;
    }
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget* child = shown.at(i);
        // rect() starts at 0,0 in the coordinates geometry() uses. In a parent 100 wide, a child
        // at x 90 with a width of 20 reaches 110 and is reported.
        if (!root->rect().contains(child->geometry()))
            faults << nameOf(child) + " sticks out of " + nameOf(root);
        // Starting at i + 1 reports each pair once and never compares a widget with itself.
        // Neighbours that only touch, such as one from x 0 with width 50 and one from x 50, do not
        // intersect.
        for (int j = i + 1; j < shown.size(); ++j) {
            if (child->geometry().intersects(shown.at(j)->geometry()))
                faults << nameOf(child) + " overlaps " + nameOf(shown.at(j));
        }
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            // A wrapped label can break its lines to suit its width, so its needed width is set to
            // 0 and only the height at the present width counts. Other labels need their whole
            // size hint.
            const QSize needs = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
            // Labels without text, for example those that show a picture, are not judged here.
            if (!label->text().isEmpty() && (needs.width() > label->width() || needs.height() > label->height()))
                faults << nameOf(child) + " is cut";
        }
        if (const auto* button = qobject_cast<const QPushButton*>(child)) {
            // The room its style leaves the text: inside the border and
            // the padding.
            QStyleOptionButton option;
            // initFrom() takes over the widget's state, font metrics and rectangle, but knows
            // nothing of button captions, so the text is added by hand.
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // The width is measured in the button's own font. A caption 50 wide in a room of 48 is
            // reported as cut.
            if (QFontMetrics(button->font()).horizontalAdvance(button->text()) > room.width())
                faults << nameOf(child) + " is cut";
        }
        // The recursion also runs below a widget that already has a fault, so one run lists all
        // that is wrong.
        faults << layoutFaults(child);
    }
    return faults;
}

// This is a macro because a failing QVERIFY2 returns from the function it stands in. Inside a
// helper function it would leave only the helper, and the test would go on. The do-while makes it
// a single statement that needs a semicolon.
#define VERIFY_LAID_OUT(root) \
    do { \
        const QStringList faults = layoutFaults(root); \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n"))); \
    } while (false)

// String buttons first to last of a tuner page, shown and whole in it.
bool showsStrings(TunerBasePage* page, int first, int last)
{
    // Both ends are included, so 0 and 5 stand for six buttons.
    for (int i = first; i <= last; ++i) {
        QPushButton* button = page->button(i);
        // A button may sit inside nested widgets, so its corner is mapped to the page's
        // coordinates before the two rectangles are compared.
        const QRect inPage(button->mapTo(page, QPoint()), button->size());
        if (!button->isVisible() || !page->rect().contains(inPage))
            return false;
    }
    return true;
}

} // namespace

// The tuners' main page, the chooser and the whole tuner screens.
class TestTunersMainPage : public QObject
{
    Q_OBJECT
private slots:
    // The window size is among the stored values, so without this a size left by one test would be
    // the starting size of the next.
    void init() { app()->settings()->clear(); }

    void singleInstrument_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("current");
        // A key need not match the name of the enum value: "Bass" selects BassGuitar.
        QTest::newRow("Bass") << "Bass" << 1 << int(InstrumentId::BassGuitar);
        QTest::newRow("DoubleBass") << "DoubleBass" << 1 << int(InstrumentId::DoubleBass);
        // An unknown key is no error: all 11 pages are built and the guitar is shown.
        QTest::newRow("unknown builds all") << "theremin" << 11 << int(InstrumentId::Guitar);
    }
    void singleInstrument()
    {
        QFETCH(QString, key);
        QFETCH(int, pages);
        QFETCH(int, current);
        // The flag is true in each row, so chooser and separator must be missing even in the row
        // where all 11 pages are built.
        TunersMainPage page(nullptr, true, key);
        QCOMPARE(builtPages(page), pages);
        QVERIFY(page.chooser()->isHidden());
        QVERIFY(!hasSeparator(page));
        QCOMPARE(page.currentTuner(), page.page(InstrumentId(current)));
        QCOMPARE(page.objectName(), QString("MainPage"));
        // The screen around it brings the tuners' look; the body leaves
        // the application's alone.
        QVERIFY(qApp->styleSheet().isEmpty());
    }

    void allInstruments()
    {
        TunersMainPage page(nullptr, false, QString());
        QCOMPARE(builtPages(page), 11);
        QCOMPARE(page.stack()->count(), 11);
        QVERIFY(hasSeparator(page));
        QCOMPARE(page.currentTuner(), page.page(InstrumentId::Guitar));
        // Stack order: guitar, bass guitar, ukulele, banjo, violin, viola,
        // cello, double bass, balalaika, mandolin, dombra.
        QCOMPARE(page.stack()->widget(1), page.page(InstrumentId::BassGuitar));
        // Counting from the guitar at 0, the balalaika is ninth and so has index 8, and the dombra
        // is eleventh with index 10.
        QCOMPARE(page.stack()->widget(8), page.page(InstrumentId::Balalaika));
        QCOMPARE(page.stack()->widget(10), page.page(InstrumentId::Dombra));
        page.show();
        // With room for both, choosing an instrument changes the tuner and leaves the chooser in
        // view, which the visibility check below confirms.
        QTest::mouseClick(page.chooser()->instrumentButton(InstrumentId::Cello), Qt::LeftButton);
        QCOMPARE(page.currentTuner(), page.page(InstrumentId::Cello));
        QVERIFY(page.chooser()->isVisible());
        // The chooser's captions and buttons.
        QCOMPARE(page.chooser()->instrumentButton(InstrumentId::DoubleBass)->objectName(), QString("DoubleBassButton"));
        QStringList captions;
        // The captions are read by object name, one for each instrument. Their centring tags are
        // part of the text, so the comparison includes them.
        for (QLabel* label : page.chooser()->findChildren<QLabel*>("InstLabel"))
            captions << label->text();
        QVERIFY(captions.contains("<center>Double Bass</center>"));
        QCOMPARE(captions.size(), 11);
    }

    void showSlotForAMissingPageDoesNothing()
    {
        TunersMainPage page(nullptr, true, "violin");
        // The slot exists even though only the violin page was built, so it has to cope with a
        // page that is null and leave the current tuner as it is.
        page.slotShowCello();
        QCOMPARE(page.currentTuner(), page.page(InstrumentId::Violin));
    }

    void chooserBarDrivesEveryPage()
    {
        TunersMainPage page(nullptr, false, QString());
        // Takes Repeat and Pitch off the pages' own bars, so that the chooser's bar is left to
        // control them.
        page.hideCommonButtons();
        page.show();
        for (const TunerInstrument* instrument : TunerInstrument::all()) {
            QZMusic::ModesPanel* modes = page.page(instrument->id)->getModesPanel();
            // A stack shows one page at a time, so isVisible() would be false on the other ten
            // whatever their state. isHidden() looks at the button itself.
            QVERIFY(modes->pitchButtonWidget()->isHidden());
            QVERIFY(modes->repeatButtonWidget()->isHidden());
        }
        // One click in the chooser's bar has to switch all pages to repeat, including those not on
        // screen.
        QTest::mouseClick(page.chooser()->commonPanel()->repeatButtonWidget(), Qt::LeftButton);
        for (const TunerInstrument* instrument : TunerInstrument::all())
            QVERIFY(page.page(instrument->id)->getButtonsPanel()->isRepeatMode());
    }

    void keepsItsSize()
    {
        {
            // The inner block destroys this page before the next is built, as if the program had
            // been closed and started again. Only the settings carry the size across.
            TunersMainPage page(nullptr, true, "guitar");
            page.show();
            QCOMPARE(page.size(), QSize(736, 636));
            page.resize(900, 700);
            // The new size may be stored some time after the resize, so the width is polled until
            // it reads 900. The height is then expected to be there as well.
            QTRY_COMPARE(app()->settingsValue("Width", 0).toInt(), 900);
            QCOMPARE(app()->settingsValue("Height", 0).toInt(), 700);
        }
        TunersMainPage page(nullptr, true, "guitar");
        QCOMPARE(page.size(), QSize(900, 700));
        // "wide" does not convert to a number and -3 is no usable height, so the page must come up
        // at its default of 736 by 636.
        app()->setSettingsValue("Width", "wide");
        app()->setSettingsValue("Height", -3);
        TunersMainPage fallback(nullptr, true, "guitar");
        QCOMPARE(fallback.size(), QSize(736, 636));
    }

    // On a small screen: no separator, a chooser button shows its page
    // alone, the page's Back button brings the chooser back.
    void probeSmallScreen()
    {
        // Meant for the child process that smallScreenHasTwoLevels() starts with this function's
        // name. It reports its findings under short keys instead of checking them, and the parent
        // compares each one.
        BC_CHILD_PROBE_ONLY();
        ChildProcess::report("small", app()->isSmallScreen());
        TunersMainPage page(nullptr, false, QString());
        page.show();
        ChildProcess::report("separator", hasSeparator(page));
        QTest::mouseClick(page.chooser()->instrumentButton(InstrumentId::Banjo), Qt::LeftButton);
        TunerBasePage* banjo = page.page(InstrumentId::Banjo);
        // True only if three things hold together: banjo is the current tuner, the stack is on
        // screen and the chooser has left it.
        ChildProcess::report("chosen",
                             page.currentTuner() == banjo && page.stack()->isVisible() && !page.chooser()->isVisible());
        QPushButton* back = banjo->getModesPanel()->backButton();
        ChildProcess::report("back", back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        ChildProcess::report("home", page.chooser()->isVisible() && !page.stack()->isVisible());
    }
    void smallScreenHasTwoLevels()
    {
        // A child that ran this function would start a child of its own.
        if (ChildProcess::isChild())
            QSKIP("parent only");
        // An application picks its display from the environment when it starts, so a 460 by 800
        // screen needs a new process. The virtual screen has to live until that process has ended.
        BcTest::VirtualScreens screens({QSize(460, 800)});
        QVERIFY2(screens.isRunning(), "Xvfb (package xvfb) did not start");
        const auto child = ChildProcess::run("probeSmallScreen", screens.environment(0));
        // Comes ahead of the single reports, since they mean little if the child failed. The
        // child's output is printed to show why.
        QVERIFY2(child.ok(), child.output.constData());
        QCOMPARE(child["small"], QString("true"));
        QCOMPARE(child["separator"], QString("false"));
        QCOMPARE(child["chosen"], QString("true"));
        QCOMPARE(child["back"], QString("true"));
        QCOMPARE(child["home"], QString("true"));
    }

    void shops_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("hasShop");
        QTest::newRow("violin") << "violin" << true;
        QTest::newRow("viola") << "viola" << false;
        QTest::newRow("double bass") << "doublebass" << false;
        QTest::newRow("dombra") << "dombra" << true;
    }
    void shops()
    {
        QFETCH(QString, kind);
        QFETCH(bool, hasShop);
        // The hook is protected in the base: call it on the concrete page.
        int before = 0;
        // The parameter is auto so that createShop() is called on the concrete type, and the page
        // turns into its base only on return. The menu is counted first, so the entries from that
        // index on are the shop's. The second createShop() call must add nothing: the violin may
        // get at most eight new entries, not sixteen.
        auto open = [&before](auto page) -> std::unique_ptr<QZMusic::BaseTunerMainPage> {
            before = page->menuBar()->moreMenuActions().size();
            page->createShop();
            page->createShop();
            return page;
        };
        std::unique_ptr<QZMusic::BaseTunerMainPage> page;
        if (kind == "violin")
            page = open(std::make_unique<QZMusic::ViolinTonnixMainPage>());
        else if (kind == "viola")
            page = open(std::make_unique<QZMusic::ViolaTonnixMainPage>());
        else if (kind == "doublebass")
            page = open(std::make_unique<QZMusic::DoubleBassTonnixMainPage>());
        else
            page = open(std::make_unique<QZMusic::DombraTonnixMainPage>());
        QCOMPARE(page->currentShop() != nullptr, hasShop);
        const QStringList added = BcTest::menuTexts(page->menuBar()->moreMenuActions()).mid(before);
        // The stores show where this build has their host; the article
        // always has one.
        QStringList expected;
        // hasShop is tested first because currentShop() is null for the rows without a shop. With
        // a link that can be opened, the shop adds six entries here and two below; without one,
        // only the two.
        if (hasShop && QZWidgets::LinkOpener::isOpenable(page->currentShop()->mustHaveLink()))
            expected << "-"
                     << "Must Have"
                     << "Nice to Have"
                     << "Read"
                     << "Hear"
                     << "See";
        if (hasShop)
            expected << "-"
                     << "Wikipedia";
        QCOMPARE(added, expected);
        QVERIFY(page->tuners());
        QCOMPARE(page->settingsButton()->objectName(), QString("SettingsButton"));
        // Fixed at 32 by 32; the tuner style sheet widens the picture to 52.
        QCOMPARE(page->settingsButton()->size(), QSize(52, 32));
    }

    // A new volume in the settings plays the shown tuner's test note.
    void settingsPlayTheVolumeNote()
    {
        // Set up ahead of the page, so that it is in place before a note can be played.
        BcTest::SoundRecorder recorder;
        QZMusic::CelloTonnixMainPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        BcTest::DialogScript dialogs;
        // The script has to be ready before the click that opens the dialog. It works on the
        // dialog while that is open and closes it with accept().
        dialogs.window("TunerSettingsDialog", [](QWidget* shown) {
            auto* dialog = qobject_cast<TunerSettingsDialog*>(shown);
            QVERIFY(dialog);
            dialog->slider()->setValue(80);
            // setValue() moves the slider but does not emit sliderReleased(), the signal for a
            // handle let go, so it is sent by hand.
            emit dialog->slider()->sliderReleased();
            dialog->accept();
        });
        QTest::mouseClick(page.settingsButton(), Qt::LeftButton);
        // The whole list is compared, so the note must sound exactly once, from the cello's own
        // file and at the new volume of 80.
        QCOMPARE(recorder.sounds(),
                 (QVector<BcTest::RecordedSound>{{app()->resourcesDirectory() + "cello_440_C2.mp3", 80}}));
        recorder.finishAll();
    }

    // At its smallest the screen shows chooser or tuner, each laid out
    // whole; large, both side by side with the largest buttons.
    void laysOutAtAnySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sideBySide");
        // Width decides in these rows: 500 by 900 shows one level although it is tall, and 1000 by
        // 300 shows both although it is short.
        QTest::newRow("smallest") << QSize(420, 300) << false;
        QTest::newRow("narrow and tall") << QSize(500, 900) << false;
        QTest::newRow("wide and short") << QSize(1000, 300) << true;
        QTest::newRow("large") << QSize(1200, 860) << true;
    }
    void laysOutAtAnySize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, sideBySide);
        QZMusic::SonaryxMainPage page;
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Layout work is queued as posted events, so positions read before they are delivered
        // could be those of an earlier layout.
        QVERIFY(BcTest::deliverPostedEvents());
        // A minimum size above the requested one would have made the window larger, and the checks
        // below would then judge another layout than the row names.
        QCOMPARE(page.size(), size);
        TunersMainPage* tuners = page.tuners();
        QCOMPARE(tuners->showsOneLevel(), !sideBySide);
        QCOMPARE(tuners->chooser()->isVisible(), sideBySide);
        QVERIFY(tuners->stack()->isVisible());
        VERIFY_LAID_OUT(&page);
        // The tuner shown at the start has six string buttons, 0 to 5.
        QVERIFY(showsStrings(tuners->currentTuner(), 0, 5));

        TunerBasePage* bass = tuners->page(InstrumentId::BassGuitar);
        // With one level the screen starts at the tuner. Going back lets the chooser's layout be
        // checked and also brings up the instrument buttons that the next click needs.
        if (!sideBySide) {
            QPushButton* back = tuners->currentTuner()->getModesPanel()->backButton();
            QVERIFY(back->isVisible());
            QTest::mouseClick(back, Qt::LeftButton);
            QVERIFY(BcTest::deliverPostedEvents());
            QVERIFY(tuners->chooser()->isVisible());
            QVERIFY(!tuners->stack()->isVisible());
            VERIFY_LAID_OUT(&page);
        } else if (size.height() >= 800) {
            // Only the 1200 by 860 row gets here: 1000 by 300 also shows both sides, but is less
            // than 800 high. There the buttons must reach their largest side, 96.
            QCOMPARE(tuners->chooser()->tileSide(), 96);
        }
        // Both layouts have the chooser in view at this point, so the same click works for either.
        QTest::mouseClick(tuners->chooser()->instrumentButton(InstrumentId::BassGuitar), Qt::LeftButton);
        QVERIFY(BcTest::deliverPostedEvents());
        QCOMPARE(tuners->currentTuner(), bass);
        QVERIFY(tuners->stack()->isVisible());
        VERIFY_LAID_OUT(&page);
        QVERIFY(showsStrings(bass, 1, 4)); // E1 A1 D2 G2; B0 waits for five strings
        // The mode brings in button 0, so the same window has to hold five strings instead of
        // four. That is why the layout is checked once more afterwards.
        BcTest::actionNamed(bass->getModesPanel()->modesButton()->menu()->actions(), "5 Strings")->trigger();
        QVERIFY(BcTest::deliverPostedEvents());
        QVERIFY(showsStrings(bass, 0, 4));
        VERIFY_LAID_OUT(&page);
    }

    // Where the chooser gives way to the tuner (640 x 400), the tuner's own
    // bar carries Repeat and Pitch, and a choice there reaches every page,
    // the chooser's bar and the settings.
    void oneLevelKeepsRepeatAndPitch()
    {
        QZMusic::SonaryxMainPage page;
        page.resize(640, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(BcTest::deliverPostedEvents());
        TunersMainPage* tuners = page.tuners();
        QVERIFY(tuners->showsOneLevel());
        QVERIFY(!tuners->chooser()->isVisible());
        // The bar and its two buttons belong to the tuner shown at the start and are used until
        // the end, also after the window has changed its layout.
        QZMusic::ModesPanel* bar = tuners->currentTuner()->getModesPanel();
        QPushButton* repeat = bar->repeatButtonWidget();
        QPushButton* pitch = bar->pitchButtonWidget();
        QVERIFY(repeat->isVisible());
        QVERIFY(pitch->isVisible());
        QCOMPARE(pitch->text(), QString("A4:440Hz"));
        VERIFY_LAID_OUT(&page);

        QTest::mouseClick(repeat, Qt::LeftButton);
        QZMusic::TunersCommonPanel* chooserBar = tuners->chooser()->commonPanel();
        QVERIFY(chooserBar->repeatButtonWidget()->isChecked());
        // isChecked() does not depend on visibility, so pages that are not on screen can be
        // checked as well.
        for (const TunerInstrument* instrument : TunerInstrument::all()) {
            TunerBasePage* tuner = tuners->page(instrument->id);
            QVERIFY(tuner->getButtonsPanel()->isRepeatMode());
            QVERIFY(tuner->getModesPanel()->repeatButtonWidget()->isChecked());
        }
        QCOMPARE(app()->settingsValue("Repeat", false).toBool(), true);

        // The pitch from the menu the button opens, clicked as a person
        // would, once the menu shows.
        bool picked = false;
        // Armed before the click, because the menu is already open while that click is still being
        // handled. The timer fires when events are next processed and finds the menu as the active
        // popup.
        QTimer::singleShot(0, this, [&picked] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* baroque = menu ? BcTest::actionNamed(menu->actions(), "A4:415Hz (Baroque)") : nullptr;
            // A menu without the entry is closed before giving up, so that no popup is left
            // waiting for input. picked stays false, and the check after the click fails.
            if (!baroque) {
                if (menu)
                    menu->close();
                return;
            }
            // Clicking at the entry's place goes through the menu's own mouse handling, which
            // trigger() would pass by.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(baroque).center());
            picked = true;
        });
        QTest::mouseClick(pitch, Qt::LeftButton);
        QVERIFY(picked);
        QCOMPARE(pitch->text(), QString("A4:415Hz"));
        QCOMPARE(chooserBar->pitchButtonWidget()->text(), QString("A4:415Hz"));
        // The cello page is not on screen, so it shows that the choice also reaches pages out of
        // view.
        QCOMPARE(tuners->page(InstrumentId::Cello)->getModesPanel()->pitchButtonWidget()->text(), QString("A4:415Hz"));
        QCOMPARE(app()->settingsValue("Pitch", 0).toInt(), 415);

        // Back at the chooser its own bar shows them; widened, the pages'
        // give way again.
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QVERIFY(chooserBar->repeatButtonWidget()->isVisible());
        page.resize(1200, 860);
        QVERIFY(BcTest::deliverPostedEvents());
        QVERIFY(!tuners->showsOneLevel());
        QVERIFY(chooserBar->pitchButtonWidget()->isVisible());
        // These are the pitch and repeat buttons of the page's bar. At 1200 by 860 the chooser's
        // bar is back on screen, so they are hidden again.
        QVERIFY(repeat->isHidden());
        QVERIFY(pitch->isHidden());
    }

    void allInstrumentsScreen()
    {
        QZMusic::SonaryxMainPage page;
        // No size is requested and none is stored, so the screen opens at its default size, which
        // has room for chooser and tuner together.
        page.show();
        TunersMainPage* tuners = page.tuners();
        QVERIFY(tuners->chooser()->isVisible());
        QVERIFY(tuners->page(InstrumentId::Guitar)->getModesPanel()->pitchButtonWidget()->isHidden());
        QVERIFY(tuners->chooser()->commonPanel()->pitchButtonWidget()->isVisible());
        // This screen covers all instruments, and createShop() must leave it without a shop.
        page.createShop();
        QVERIFY(!page.currentShop());
    }
};

BC_APP_TEST_MAIN(TestTunersMainPage)
#include "tst_tunersmainpage.moc"
