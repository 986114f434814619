/*
 * Shows a PromoAdsBar in a small window and checks which entry of a PromoMenuBar's More menu it
 * picks, paints and triggers. Each test builds a Banner, which fills the menu before it creates
 * the banner over it. A choice is made either by calling the choosing slot directly or by showing
 * the window, which also starts the rotation. As the choice varies, tests either draw many times
 * and compare the set of results, or leave one candidate so that the outcome is certain.
 */
#include "widgets/promo/PromoAdsBar.h"
#include "widgets/promo/PromoMenuBar.h"

#include "MenuEffect.h"
#include "PaintRecorder.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

using namespace QZWidgets;

namespace {

// A menu bar whose More menu holds the given entries ("-" a separator,
// "" an entry without text), and a banner over it in a window.
struct Banner
{
    // Separators get no place in the actions list, while entries without text do. Indices here
    // therefore differ from menu positions: with {"-", "", "First"} action(0) is the empty entry
    // and action(1) is First.
    explicit Banner(const QStringList& entries)
    {
        for (const QString& text : entries) {
            if (text == "-") {
                bar.addMoreMenuSeparator();
            } else {
                // The fixture owns these actions. The vector may move its unique_ptrs as it grows,
                // but the QAction itself stays put, so the raw pointer handed to the bar remains
                // valid.
                actions.push_back(std::make_unique<QAction>(text));
                bar.addMoreMenuAction(actions.back().get());
            }
        }
        ads = new PromoAdsBar(&window, &bar);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(ads);
        window.resize(600, 48);
    }
    QAction* action(int i) const { return actions.at(size_t(i)).get(); }
    int shownIndex() const
    {
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].get() == ads->shownAction())
                return int(i);
        // Nothing is shown, or something other than the fixture's own actions. Callers that expect
        // an entry see this as an index out of range.
        return -1;
    }
    // Called by name through the meta-object, so the slot must keep this name and take no
    // arguments. On the banner's own thread the call is direct: the new choice is in place when
    // choose() returns.
    void choose() { QMetaObject::invokeMethod(ads, "slotInsertAd"); }

    // The order of these members matters. They are destroyed from the bottom up: the window goes
    // first and takes the banner, its child, with it, then the actions, then the bar. The banner
    // thus never outlives the menu and actions it refers to.
    PromoMenuBar bar;
    std::vector<std::unique_ptr<QAction>> actions;
    QWidget window;
    PromoAdsBar* ads = nullptr;
};

QStringList numbered(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString("Entry %1").arg(i);
    return texts;
}

} // namespace

class TestPromoAdsBar : public QObject
{
    Q_OBJECT
private slots:
    void choosesAmongTheLeadingEntries_data()
    {
        // The last menu entry is never a candidate, so 12 entries give at most 11. A positive pool
        // size cuts that down further (3 gives 3, 40 still gives 11), while zero and -1 set no
        // further limit. Untouched, the pool holds 10.
        QTest::addColumn<int>("poolSize");
        QTest::addColumn<int>("candidates");
        QTest::newRow("default pool") << 0 << 10;
        QTest::newRow("all but the last") << -1 << 11;
        QTest::newRow("zero") << 0 << 11;
        QTest::newRow("small pool") << 3 << 3;
        QTest::newRow("pool larger than the menu") << 40 << 11;
    }
    void choosesAmongTheLeadingEntries()
    {
        QFETCH(int, poolSize);
        QFETCH(int, candidates);
        Banner banner(numbered(12));
        // The 0 in the default row is only a filler and is not applied. Applying it would give the
        // 11 candidates of the "zero" row instead of 10.
        if (QByteArray(QTest::currentDataTag()) != "default pool")
            banner.ads->setAdPoolSize(poolSize);
        QSet<int> shown;
        // Enough draws to meet every candidate: if 11 are equally likely, one given entry is
        // missed with a chance of (10/11)^600, far below one in a billion billion.
        for (int draw = 0; draw < 600; ++draw) {
            banner.choose();
            shown.insert(banner.shownIndex());
        }
        QCOMPARE(shown.size(), candidates);
        for (int index : shown)
            QVERIFY(index >= 0 && index < candidates);
    }

    void separatorsAndEmptyEntriesAreNeverShown()
    {
        // Of the seven menu entries the last is no candidate, which is why "Last" is not expected
        // although it has a text. Among the other six only First and Second have one.
        Banner banner({"-", "", "First", "-", "Second", "-", "Last"});
        QSet<QString> shown;
        for (int draw = 0; draw < 200; ++draw) {
            banner.choose();
            QVERIFY(banner.ads->shownAction());
            shown.insert(banner.ads->shownAction()->text());
        }
        QCOMPARE(shown, (QSet<QString>{"First", "Second"}));
    }

    // A menu with one action would divide by zero and one without a text
    // among the candidates would draw for ever: both show nothing.
    void nothingToShowShowsNothing_data()
    {
        // In each row the entries before the last offer nothing: there are none in the first two,
        // two separators in the third, and in the fourth three without text, "Last" itself being
        // excluded.
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty menu") << QStringList();
        QTest::newRow("one action") << QStringList{"Only"};
        QTest::newRow("separators only") << QStringList{"-", "-", "-"};
        QTest::newRow("no candidate with text") << QStringList{"", "-", "", "Last"};
    }
    void nothingToShowShowsNothing()
    {
        QFETCH(QStringList, entries);
        Banner banner(entries);
        // Showing the window makes the banner choose, so the null action below is the result of a
        // choice and not just the state before one.
        banner.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner.window));
        QVERIFY(!banner.ads->shownAction());
        BcTest::PaintRecorder recorder(banner.ads->size());
        banner.ads->render(&recorder);
        QVERIFY(recorder.texts().isEmpty());

        // A click has nothing to trigger but is still reported.
        QSignalSpy clicked(banner.ads, &PromoAdsBar::adClicked);
        QTest::mouseClick(banner.ads, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
        QCOMPARE(clicked.count(), 1);
    }

    void paintsTheIconAndTheTextBesideIt_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("with close button") << true;
        QTest::newRow("without close button") << false;
    }
    void paintsTheIconAndTheTextBesideIt()
    {
        QFETCH(bool, closeButton);
        // The trailing separator takes the excluded last place and leaves the text entry as the
        // only candidate. The doubled ampersand is menu notation for a literal one, so the banner
        // paints a single "&" and adds an exclamation mark.
        Banner banner({"Rock && Roll", "-"});
        banner.action(0)->setIcon(QIcon(":/appicon.png"));
        if (!closeButton)
            banner.ads->hideCloseButton();
        banner.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner.window));
        QCOMPARE(banner.ads->shownAction(), banner.action(0));

        const int w = banner.ads->width();
        const int h = banner.ads->height();
        BcTest::PaintRecorder recorder(banner.ads->size());
        // DrawChildren without DrawWindowBackground keeps the background out of the recording, so
        // the icon can be expected as the only pixmap.
        banner.ads->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(recorder.pixmaps().size(), 1);
        QCOMPARE(recorder.pixmaps().first().target, QRectF(0, 0, h, h));
        QCOMPARE(recorder.texts().size(), 1);
        QCOMPARE(recorder.texts().first().text, QString("Rock & Roll!"));

        // Centred between the icon and the close button's place.
        const QRect text = closeButton ? QRect(QPoint(h + 10, 0), QPoint(w - 26, h - 1))
                                       : QRect(QPoint(h + 12, 0), QPoint(w - 13, h - 1));
        // A QRect built from two corners includes both. With w = 600 and h = 48 the text area runs
        // from 58 to 574, 517 wide, beside a close button, and from 60 to 587, 528 wide, without
        // one.
        const int textWidth = banner.ads->fontMetrics().horizontalAdvance("Rock & Roll!");
        const qreal expectedLeft = text.left() + (text.width() - textWidth) / 2.0;
        // One pixel of slack allows for rounding when an odd remainder is halved.
        QVERIFY2(qAbs(recorder.texts().first().position.x() - expectedLeft) <= 1.0,
                 qPrintable(QString::number(recorder.texts().first().position.x())));
    }

    void aClickTriggersTheShownEntry_data()
    {
        QTest::addColumn<bool>("hideOnClick");
        QTest::newRow("stays") << false;
        QTest::newRow("hides") << true;
    }
    void aClickTriggersTheShownEntry()
    {
        QFETCH(bool, hideOnClick);
        Banner banner({"Only choice", "-"});
        banner.ads->setHideOnClick(hideOnClick);
        banner.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner.window));
        // The spies must exist before the click, as they record only signals sent after their
        // creation.
        QSignalSpy triggered(banner.action(0), &QAction::triggered);
        QSignalSpy clicked(banner.ads, &PromoAdsBar::adClicked);
        QTest::mouseClick(banner.ads, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(banner.ads->isVisible(), !hideOnClick);
    }

    void closeButtonHidesOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("hideOnClose");
        QTest::newRow("stays") << false;
        QTest::newRow("hides") << true;
    }
    void closeButtonHidesOnlyWhenAsked()
    {
        QFETCH(bool, hideOnClose);
        Banner banner({"Entry", "-"});
        banner.ads->setHideOnClose(hideOnClose);
        banner.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner.window));
        QPushButton* close = banner.ads->closeButtonWidget();
        QCOMPARE(close->objectName(), QString("AdsBarCloseButton"));
        QSignalSpy closed(banner.ads, &PromoAdsBar::closeClicked);
        QSignalSpy clicked(banner.ads, &PromoAdsBar::adClicked);
        // The click goes to the button, a child of the banner. It must count as closing only and
        // not reach the banner as a click on the entry.
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(banner.ads->isVisible(), !hideOnClose);
    }

    void rotatesOnlyOnceShown()
    {
        Banner banner({"First", "Second", "-"});
        QCOMPARE(banner.ads->objectName(), QString("AdsBar"));
        QCOMPARE(banner.ads->interval(), 25000);
        QVERIFY(!banner.ads->isRotating());
        QVERIFY(!banner.ads->shownAction());

        // Set before the window is shown, so the rotation runs with the short interval from its
        // start rather than waiting 25 seconds for a change.
        banner.ads->setInterval(10);
        banner.window.show();
        QVERIFY(banner.ads->isRotating());
        QSet<int> shown;
        // Each poll adds the entry now shown and then tests the count. The same entry may come up
        // several times in a row, hence the generous timeout. The inner parentheses keep the macro
        // from taking the comma as the end of its first argument.
        QTRY_VERIFY_WITH_TIMEOUT((shown.insert(banner.shownIndex()), shown.size() == 2), 10000);

        // Hiding leaves the rotation running.
        banner.ads->hide();
        QVERIFY(banner.ads->isRotating());
    }
};

BC_SHELL_APP_TEST_MAIN(TestPromoAdsBar)
#include "tst_promoadsbar.moc"
