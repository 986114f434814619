#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/shops/BassShop.h"
#include "QZMusic/shops/ShopAddresses.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "widgets/promo/PromoMenuBar.h"

#include "MenuEffect.h"
#include "ModalAnswer.h"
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
    void createShop() override {}
};

const QStringList shopEntries = {"-", "Must Have", "Nice to Have", "Read", "Hear", "See", "-", "Wikipedia"};

} // namespace

class TestBassCleforaMainPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules("default.debug=false");
        // Every storefront and edition on this machine, each told apart.
        ShopAddresses addresses;
        const Storefront stores[] = {Storefront::Default, Storefront::France, Storefront::GermanSpeaking,
                                     Storefront::UnitedKingdom, Storefront::Canada};
        for (Storefront store : stores)
            addresses.setStorefront(store, "127.0.0.1:8766", QString("store%1").arg(int(store)));
        addresses.setEncyclopediaHost(Encyclopedia::English, "127.0.0.1:8767");
        addresses.setEncyclopediaHost(Encyclopedia::French, "127.0.0.1:8768");
        addresses.setEncyclopediaHost(Encyclopedia::German, "127.0.0.1:8769");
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
        QCOMPARE(page.noteFinder()->y(), bar->height());

        // The settings button stands in the bar, just left of Intro.
        QPushButton* settings = page.settingsButtonWidget();
        QCOMPARE(settings->objectName(), QString("SettingsButton"));
        QCOMPARE(settings->parent(), bar);
        QVERIFY(settings->isFlat());
        QVERIFY(settings->isVisible());
        const int gap = bar->introButtonWidget()->x() - (settings->x() + settings->width());
        QVERIFY2(gap >= 0 && gap < 12, qPrintable(QString::number(gap)));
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
        bool closed = false;
        BcTest::answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<CleforaSettingsDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            QCOMPARE(dialog->instrument(), QString("bass"));
            QCOMPARE(dialog->parentWidget(), &page);
            QTest::mouseClick(dialog->plainClefButton(), Qt::LeftButton);
            clefWhileOpen = staff->clefMode();

            // Releasing the volume handle plays the test note at the new level.
            QSlider* slider = dialog->volumeControl();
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
        QCOMPARE(shellApp()->settingsValue("KeyClef8", true).toBool(), false);
        QCOMPARE(recorder.sounds(),
                 (QVector<BcTest::RecordedSound>{{shellApp()->resourcesDirectory() + "bass_440_C4.mp3", 85}}));
        QVERIFY(!page.findChild<CleforaSettingsDialog*>());

        // A later page starts with the clef stored.
        BassCleforaMainPage later;
        QCOMPARE(later.bassFinder()->staffPanel()->notesWidget()->clefMode(), 0);
    }

    void clefChangeIsAnnouncedOnlyWhileShown()
    {
        BarePage page;
        QCOMPARE(page.instrumentName(), QString("piano"));
        QSignalSpy clefChanged(&page, &CleforaMainPage::clefChanged);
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
        QVERIFY(!page.currentShop());
        QVERIFY(page.menuBar()->moreMenuActions().isEmpty());
        page.createShop();
        auto* shop = qobject_cast<BassShop*>(page.currentShop());
        QVERIFY(shop);
        QCOMPARE(shop->parent(), &page);
        QList<QAction*> actions = page.menuBar()->moreMenuActions();
        QCOMPARE(BcTest::menuTexts(actions), shopEntries);

        // Asking again makes no second shop and no second set of entries.
        page.createShop();
        QCOMPARE(page.currentShop(), shop);
        QCOMPARE(page.menuBar()->moreMenuActions(), actions);

        QStringList opened;
        for (QAction* action : actions)
            if (!action->isSeparator()) {
                QVERIFY(!action->icon().isNull());
                opened << BcTest::effectOf(action, false);
            }
        const QStringList links = {shop->mustHaveLink(), shop->niceToHaveLink(), shop->readLink(),
                                   shop->hearLink(),     shop->seeLink(),        shop->wikipediaLink()};
        for (const QString& link : links)
            QVERIFY2(link.startsWith("http://127.0.0.1:876"), qPrintable(link));
        QCOMPARE(opened, QStringList({"link " + links[0], "link " + links[1], "link " + links[2], "link " + links[3],
                                      "link " + links[4], "link " + links[5]}));
    }
};

BC_SHELL_APP_TEST_MAIN(TestBassCleforaMainPage)
#include "tst_basscleforamainpage.moc"
