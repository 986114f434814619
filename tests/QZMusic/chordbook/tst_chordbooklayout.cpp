#include "QZMusic/chordbook/ChordDiagramViews.h"
#include "QZMusic/chordbook/ChordsButtonsPanel.h"
#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusic/chordbook/Transposer.h"

#include "AppTestMain.h"
#include "Contrast.h"
#include "PaintRecorder.h"
#include "SoundRecorder.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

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

// The contrast of a button's text as shown, measured on grabs of the
// button with its text and without.
double textContrastOf(QPushButton* button)
{
    const QString text = button->text();
    const QImage withText = button->grab().toImage();
    button->setText(QString());
    const QImage without = button->grab().toImage();
    button->setText(text);
    return BcTest::inkContrast(withText, without);
}

const QVector<QPair<const char*, PageMaker>>& allPages()
{
    static const QVector<QPair<const char*, PageMaker>> pages = {
        {"guitar", [] { return new GuitarChordsMainPage; }}, {"ukulele", [] { return new UkuleleChordsMainPage; }},
        {"piano", [] { return new PianoChordsMainPage; }},   {"mandolin", [] { return new MandolinChordsMainPage; }},
        {"bass", [] { return new BassChordsMainPage; }},     {"bass2", [] { return new BassChordsMainPage2; }},
        {"banjo", [] { return new BanjoChordsMainPage; }},   {"balalaika", [] { return new BalalaikaChordsMainPage; }},
    };
    return pages;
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
    void init() { QZWidgets::App::instance()->settings()->clear(); }

    void tabViewKeepsItsTextsClear_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("leftHand");
        for (const auto& page : allPages()) {
            if (page.first == QLatin1String("piano"))
                continue; // keyboard pictures, no tablature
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
        // Numbers one above the other keep a gap: they do not run together.
        for (int i = 1; i < numbers.size(); ++i)
            QVERIFY2(numbers.at(i).top() - numbers.at(i - 1).bottom() >= 2,
                     qPrintable(QString("a number ends at %1, the next begins at %2")
                                    .arg(numbers.at(i - 1).bottom())
                                    .arg(numbers.at(i).top())));
        // T, A and B stand clear of the lines' ends, not just off them.
        for (const QRectF& letter : letters) {
            QVERIFY(!letter.intersects(name));
            for (const BcTest::PaintRecorder::Line& line : recorder.lines())
                QVERIFY2(!areaOf(line).adjusted(-2, -2, 2, 2).intersects(letter),
                         qPrintable(QString("a line at y %1 touches a letter").arg(line.line.y1())));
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

    // The fretboard diagram: the name clear of the strings and marks, the
    // open and mute marks apart from each other and from the nut, the dots
    // of neighbouring strings apart.
    void diagramMarksStandApart_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QSize>("window");
        for (const auto& page : allPages()) {
            if (page.first == QLatin1String("piano"))
                continue;
            for (const QSize& window : {QSize(400, 600), QSize(800, 600), QSize(1500, 600), QSize(1280, 800)})
                QTest::addRow("%s %dx%d", page.first, window.width(), window.height()) << page.second << window;
        }
    }
    void diagramMarksStandApart()
    {
        QFETCH(PageMaker, make);
        QFETCH(QSize, window);
        std::unique_ptr<ChordsMainPage> page(make());
        page->resize(window);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        ChordStandardView* view = page->findChild<ChordStandardView*>();
        const QVector<int> frets = view->frets();
        const QString name = view->chordName();
        const int H = view->height();
        const QImage withName = view->grab().toImage();
        // A blank name keeps the name's band and draws nothing.
        view->setChord(0, frets, QStringLiteral(" "));
        const QImage board = view->grab().toImage();
        view->setChord(0, frets, name);
        auto dark = [&](int x, int y) { return qGray(board.pixel(x, y)) < 160; };
        // The strings end at the view's right edge less 30, past the
        // numbers; the bottom one's marks reach H / 20 below it at most.
        int bottomString = H - 1;
        while (bottomString > 0 && !dark(view->width() - 32, bottomString))
            --bottomString;
        auto darkRuns = [&](int fromX, int toX) {
            int runs = 0;
            bool inRun = false;
            for (int y = 0; y <= qMin(bottomString + H / 20 + 1, H - 1); ++y) {
                bool any = false;
                for (int x = fromX; x < toX && !any; ++x)
                    any = dark(x, y);
                runs += any && !inRun;
                inRun = any;
            }
            return runs;
        };

        QRect ink;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < view->width(); ++x)
                if (withName.pixel(x, y) != board.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        const QRect around = ink.adjusted(-2, -2, 2, 2).intersected(board.rect());
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                QVERIFY2(!dark(x, y), qPrintable(QString("the board at (%1, %2) touches the name").arg(x).arg(y)));

        // Left of the nut (or of the first fret line), the marks and a gap.
        const int nutLeft = 30 - H / 40;
        for (int x = nutLeft - 2; x < nutLeft; ++x)
            for (int y = 0; y < H; ++y)
                QVERIFY2(!dark(x, y), qPrintable(QString("a mark touches the nut at (%1, %2)").arg(x).arg(y)));
        QCOMPARE(darkRuns(0, nutLeft - 2),
                 int(std::count_if(frets.begin(), frets.end(), [](int v) { return v <= 0; })));
        // Through the middle of a fret space each string is a run of its own,
        // dot or not.
        const int C = (view->width() - 60) / 6;
        if (view->instrument() != QLatin1String("bass2")) {
            for (int space = 1; space <= 4; ++space)
                QCOMPARE(darkRuns(30 + space * C - C / 2 - 1, 30 + space * C - C / 2 + 2), frets.size());
        }
    }

    // Each button of the page names what it does, and the progression
    // bar's buttons that cannot act yet read at 3:1 at least while they
    // still look less bright than when they can.
    void buttonsReadable_data()
    {
        QTest::addColumn<PageMaker>("make");
        for (const auto& page : allPages())
            QTest::newRow(page.first) << page.second;
    }
    void buttonsReadable()
    {
        QFETCH(PageMaker, make);
        std::unique_ptr<ChordsMainPage> page(make());
        page->resize(800, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));

        // The major button's face, against a blank panel button of its size
        // beside it.
        QPushButton* major = page->findChild<ChordsButtonsPanel*>()->typeButton(QString());
        QVERIFY(major->isVisible() && major->isChecked());
        QPushButton blank(major->parentWidget());
        ChordsButtonsPanel::setupButton(&blank);
        blank.setChecked(true);
        blank.resize(major->size());
        const double face = BcTest::inkContrast(major->grab().toImage(), blank.grab().toImage());
        QVERIFY2(face >= 4.5, qPrintable(QString("%1:1").arg(face)));

        Transposer* bar = page->findChild<Transposer*>();
        for (QPushButton* button : {bar->soundButton(), bar->transposeButton(), bar->removeButton()}) {
            QVERIFY(button->isVisible());
            QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
            const double disabled = textContrastOf(button);
            button->setEnabled(true);
            const double enabled = textContrastOf(button);
            button->setEnabled(false);
            QVERIFY2(disabled >= 4.5, qPrintable(QString("%1: %2:1").arg(button->text()).arg(disabled)));
            QVERIFY2(
                disabled < enabled * 0.8,
                qPrintable(QString("%1: %2:1 disabled, %3:1 enabled").arg(button->text()).arg(disabled).arg(enabled)));
        }
    }

    // The volume slider's groove ends short of the dialog's edge, at its
    // own size and in a wide window.
    void settingsSliderStaysInside_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("own size") << 0;
        QTest::newRow("wide") << 1500;
    }
    void settingsSliderStaysInside()
    {
        QFETCH(int, width);
        ChordsSettingsDialog dialog;
        if (width > 0)
            dialog.resize(width, 450);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSlider* slider = dialog.findChild<QSlider*>();
        QVERIFY(slider);
        const QRect groove(slider->mapTo(&dialog, QPoint(0, 0)), slider->size());
        QVERIFY2(groove.right() <= dialog.width() - 12,
                 qPrintable(QString("ends at %1 of %2").arg(groove.right()).arg(dialog.width())));
        // The picture and the slider stand together, in the middle.
        const QWidget* picture = dialog.findChild<QWidget*>("VolumeLabel");
        const int left = picture->mapTo(&dialog, QPoint(0, 0)).x();
        QVERIFY(qAbs(left - (dialog.width() - 1 - groove.right())) <= 20);
    }

    // Views squeezed far below any sensible size still draw, and promptly:
    // the fitting loops end however little room there is.
    void tinyViewsStillDraw_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("frets");
        QTest::newRow("guitar") << "guitar" << QVector<int>{0, 0, 2, 2, 2, 0};
        QTest::newRow("bass2") << "bass2" << QVector<int>{5, 7, 7, 6};
        QTest::newRow("banjo") << "banjo" << QVector<int>{-1, 2, 2, 2, 2};
        QTest::newRow("balalaika") << "balalaika" << QVector<int>{4, 0, 5};
    }
    void tinyViewsStillDraw()
    {
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, frets);
        ChordStandardView diagram;
        ChordTabView tab;
        for (ChordBaseView* view : {static_cast<ChordBaseView*>(&diagram), static_cast<ChordBaseView*>(&tab)}) {
            view->setInstrument(instrument);
            view->setChord(0, frets, QStringLiteral("A"));
            for (const QSize& size : {QSize(1, 1), QSize(40, 12), QSize(90, 30), QSize(300, 45)}) {
                view->resize(size);
                QVERIFY(!view->grab().isNull());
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
