#include "QZMusic/chordbook/ChordDiagramViews.h"
#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusic/chordbook/ChordsStyleSheet.h"
#include "QZMusic/chordbook/Transposer.h"

#include "AppTestMain.h"
#include "PaintRecorder.h"
#include "SoundRecorder.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace QZMusic;

namespace {

using PageMaker = std::function<ChordsMainPage*()>;

// The ink of a recorded text: its glyphs' tight box.
QRectF inkOf(const BcTest::PaintRecorder::Text& text)
{
    return QFontMetricsF(text.font).tightBoundingRect(text.text).translated(text.position);
}

// The area a recorded line covers with its pen.
QRectF areaOf(const BcTest::PaintRecorder::Line& line)
{
    const QRectF box = QRectF(line.line.p1(), line.line.p2()).normalized();
    const qreal half = line.width / 2;
    return box.adjusted(-half, -half, half, half);
}

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

Q_DECLARE_METATYPE(PageMaker)

// Where the chord book page puts things: the tablature's name, numbers and
// letters apart at every size, and the progression bar's buttons in place
// while chords are added.
class TestChordBookLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { applyChordsStyleSheet(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() { QZWidgets::App::instance()->settings()->clear(); }

    void tabViewKeepsItsTextsClear_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("leftHand");
        const QVector<QPair<const char*, PageMaker>> pages = {
            {"guitar", [] { return new GuitarChordsMainPage; }},
            {"ukulele", [] { return new UkuleleChordsMainPage; }},
            {"mandolin", [] { return new MandolinChordsMainPage; }},
            {"bass", [] { return new BassChordsMainPage; }},
            {"bass2", [] { return new BassChordsMainPage2; }},
            {"banjo", [] { return new BanjoChordsMainPage; }},
            {"balalaika", [] { return new BalalaikaChordsMainPage; }},
        };
        for (const auto& page : pages) {
            for (const QSize& window : {QSize(400, 600), QSize(800, 600), QSize(1280, 800), QSize(1900, 1200)}) {
                for (bool left : {false, true}) {
                    QTest::addRow("%s %dx%d%s", page.first, window.width(), window.height(), left ? " left" : "")
                        << page.second << window << left;
                }
            }
        }
    }
    void tabViewKeepsItsTextsClear()
    {
        QFETCH(PageMaker, make);
        QFETCH(QSize, window);
        QFETCH(bool, leftHand);
        QZWidgets::App::instance()->setSettingsValue("KeyLeftHand", leftHand);
        std::unique_ptr<ChordsMainPage> page(make());
        page->resize(window);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        ChordTabView* view = page->findChild<ChordTabView*>();
        QVERIFY(view);

        BcTest::PaintRecorder recorder(view->size());
        view->render(&recorder);
        QRectF name;
        QVector<QRectF> numbers;
        QVector<QRectF> letters;
        for (const BcTest::PaintRecorder::Text& text : recorder.texts()) {
            const QRectF ink = inkOf(text);
            // Nothing is cut off at the view's edges.
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(view->size())).contains(ink), qPrintable(text.text));
            // The name comes first (an "A" chord's name is a letter too).
            if (name.isNull())
                name = ink;
            else if (isNumber(text.text))
                numbers << ink;
            else
                letters << ink;
        }
        QVERIFY(!name.isEmpty());
        QCOMPARE(numbers.size(), view->frets().size() - view->frets().count(-1));
        QCOMPARE(letters.size(), 3);
        std::sort(numbers.begin(), numbers.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
        QVERIFY2(
            name.bottom() < numbers.first().top(),
            qPrintable(QString("name ends at %1, number begins at %2").arg(name.bottom()).arg(numbers.first().top())));
        for (const QRectF& letter : letters) {
            QVERIFY(!letter.intersects(name));
            for (const BcTest::PaintRecorder::Line& line : recorder.lines())
                QVERIFY2(!areaOf(line).intersects(letter),
                         qPrintable(QString("a line at y %1 runs through a letter").arg(line.line.y1())));
        }
        // Each number breaks the line it stands on: beside its ink the
        // line's row is white.
        const QImage picture = view->grab().toImage();
        for (const QRectF& number : numbers) {
            for (const BcTest::PaintRecorder::Line& line : recorder.lines()) {
                const int y = qRound(line.line.y1());
                if (line.line.y1() != line.line.y2() || y < number.top() || y > number.bottom())
                    continue;
                for (int x : {int(std::floor(number.left())) - 1, int(std::ceil(number.right())) + 1}) {
                    QVERIFY2(picture.pixelColor(x, y) == QColor(Qt::white),
                             qPrintable(QString("the line at y %1 runs on beside a number, x %2").arg(y).arg(x)));
                }
            }
        }
    }

    void addButtonStaysUnderThePointer()
    {
        BcTest::SoundRecorder recorder;
        GuitarChordsMainPage page;
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        Transposer* bar = page.findChild<Transposer*>();
        QVERIFY(bar);
        QPushButton* add = bar->addButton();
        const QPoint pointer = add->mapTo(&page, add->rect().center());

        for (int chords = 1; chords <= 4; ++chords) {
            // The click goes to whatever lies under the pointer.
            QWidget* under = page.childAt(pointer);
            QCOMPARE(under, static_cast<QWidget*>(add));
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&page, pointer));
            QCOMPARE(bar->chords().size(), chords);
            // Once the layout has settled after the new tab.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(add->mapTo(&page, add->rect().center()), pointer);
        }
        recorder.finishAll();
    }
};

BC_APP_TEST_MAIN(TestChordBookLayout)
#include "tst_chordbooklayout.moc"
