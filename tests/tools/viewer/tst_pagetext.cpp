#include "QZMusic/tuner/ChromaticWidget.h"
#include "widgets/app/App.h"

#include "Contrast.h"
#include "PageRegistry.h"
#include "PageWindow.h"
#include "PaintSteps.h"
#include "StyleSheet.h"
#include "TestEnvironment.h"
#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStyleOption>
#include <QTest>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// Every page of the viewer, in every window the viewer pictures it in (its
// own size and the wide, short one), is readable: each visible label,
// button and field shows its text at a contrast of at least 4.5:1 to what
// is behind it (measured on the rendered pixels, since style sheets and
// pictures decide the colours, not the palette), no text is cut off by its
// widget or hidden under another widget, and what the drawing widgets draw
// to be read (the staff's lines, clefs and heads, the dial's marks,
// needle and texts) stands out from what it is drawn on at 3:1 (4.5:1 for
// their texts).
namespace {

const double MinimumContrast = 4.5;
const double MinimumDrawingContrast = 3.0;
// A pixel belongs to the text where drawing the text changed it this much
// in some colour channel: antialiased rims change it less.
const int InkThreshold = 40;

using BcTest::clipping;
using BcTest::contrast;
using BcTest::describe;
using BcTest::plainText;
using BcTest::TextOf;
using BcTest::textOf;

// The contrast of the text's strongest strokes: the tenth of its pixels
// that stand out most, among those a person sees (`shown`). Zero when the
// text left no pixel there.
double textContrast(const QImage& withText, const QImage& without, const QRegion& shown, QRect* ink)
{
    QVector<double> ratios;
    *ink = QRect();
    for (int y = 0; y < withText.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(withText.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < withText.width(); ++x) {
            if (!shown.contains(QPoint(x, y)))
                continue;
            const int change = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                         std::abs(qBlue(a[x]) - qBlue(b[x]))});
            if (change >= InkThreshold) {
                ratios.append(contrast(a[x], b[x]));
                *ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ratios.isEmpty())
        return 0.0;
    std::sort(ratios.begin(), ratios.end(), std::greater<double>());
    return ratios.at(ratios.size() / 10);
}

// Whether a widget hides what lies under it: any shown widget does for
// this walk, since buttons and frames paint their faces from style sheets
// and pictures that no attribute tells of.
bool covers(const QWidget* widget)
{
    return widget->isVisible() && !widget->isWindow();
}

// The part of the widget a person sees: its children and the widgets
// stacked above it or above one of its parents hide what lies under them.
QRegion uncovered(QWidget* widget)
{
    QRegion region = widget->visibleRegion();
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (covers(child))
            region -= child->geometry();
    }
    for (QWidget* level = widget; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (int i = siblings.indexOf(level) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(siblings.at(i));
            if (above && covers(above))
                region -= QRegion(above->geometry()).translated(-widget->mapTo(level->parentWidget(), QPoint()));
        }
    }
    return region;
}

// The widget painted alone: no children, nothing behind it.
QImage paintedAlone(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

int largestChange(QRgb a, QRgb b)
{
    // Pairwise: the list form of std::max costs a call per pixel where
    // the sanitizers keep it from being inlined.
    return std::max(std::max(std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b))),
                    std::max(std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))));
}

// The widget's rectangle in the window's coordinates, as far as the window
// shows it.
QRect inWindow(QWidget* window, QWidget* widget)
{
    return QRect(widget->mapTo(window, QPoint()), widget->size()) & window->rect();
}

// The widgets stacked above `widget`: the later siblings of it and of each
// of its parents, with everything inside them.
QList<QWidget*> stackedAbove(QWidget* widget)
{
    QList<QWidget*> above;
    for (QWidget* level = widget; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (int i = siblings.indexOf(level) + 1; i < siblings.size(); ++i) {
            auto* sibling = qobject_cast<QWidget*>(siblings.at(i));
            if (!sibling || !covers(sibling))
                continue;
            above << sibling;
            for (QWidget* inner : sibling->findChildren<QWidget*>()) {
                if (inner->isVisible() && inner->window() == widget->window())
                    above << inner;
            }
        }
    }
    return above;
}

// Where a text's own ink (drawn by its widget alone) is hidden in the
// window: either it changes nothing there, or a widget stacked above paints
// over it (a round button's ring over a letter, though the button's corners
// let the rest show). A child of the widget's own that covers all its text
// is laid over it on purpose, like a guard's content over the word it shows
// only when the content is gone; one that covers part of it is not. Names
// what lies there; empty when the text shows whole.
QString hiddenPart(QWidget* window, QWidget* widget, const QImage& aloneWith, const QImage& aloneWithout,
                   const QImage& shownWith, const QImage& shownWithout, const QPoint& shownAt)
{
    QRegion visible = widget->visibleRegion();
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (covers(child))
            visible -= child->geometry();
    }
    // A line edit draws its text inside its text margins; what changes
    // beside them with the text (a clear button, an empty field's icon) is
    // not text.
    QRect textArea = widget->rect();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        textArea = textArea.marginsRemoved(edit->textMargins());
    QVector<QPoint> inked;
    QRect inkBounds;
    int outside = 0; // of the widget's own children
    int hidden = 0;
    QPoint sum;
    for (int y = 0; y < aloneWith.height(); ++y) {
        for (int x = 0; x < aloneWith.width(); ++x) {
            const QPoint point(x, y);
            if (largestChange(aloneWith.pixel(point), aloneWithout.pixel(point)) < InkThreshold
                || !widget->visibleRegion().contains(point) || !textArea.contains(point))
                continue;
            inked << point;
            inkBounds |= QRect(point, QSize(1, 1));
            if (!visible.contains(point))
                continue;
            ++outside;
            const QPoint shown = point - shownAt;
            if (shownWith.valid(shown) && shownWith.pixel(shown) == shownWithout.pixel(shown)) {
                ++hidden;
                sum += point;
            }
        }
    }
    const int ink = inked.size();
    // A stroke's end may meet a neighbour's frame: a few pixels hide nothing.
    if (hidden >= 4 && hidden * 33 >= outside) {
        const QPoint middle = widget->mapTo(window, sum / hidden);
        QWidget* above = window->childAt(middle);
        const QString by = above && above != widget && !widget->isAncestorOf(above)
                               ? QStringLiteral(" under %1").arg(describe(above, textOf(above).shown))
                               : QString();
        return QStringLiteral("%1 of %2 pixels of the text hidden%3").arg(hidden).arg(ink).arg(by);
    }
    // Painted over: the ink under the solid pixels of a widget above, or
    // of a child of the widget's own that covers part of its text, not all.
    QList<QWidget*> over = stackedAbove(widget);
    for (QWidget* inner : widget->findChildren<QWidget*>()) {
        if (inner->isVisible() && !inner->isWindow())
            over << inner;
    }
    for (QWidget* above : qAsConst(over)) {
        const QPoint offset = widget->mapTo(window, QPoint()) - above->mapTo(window, QPoint());
        if (!inkBounds.translated(offset).intersects(above->rect()))
            continue;
        const QImage painted = paintedAlone(above);
        int covered = 0;
        for (const QPoint& point : qAsConst(inked)) {
            const QPoint there = point + offset;
            if (painted.valid(there) && qAlpha(painted.pixel(there)) >= 128)
                ++covered;
        }
        if (covered >= 4 && (!widget->isAncestorOf(above) || covered * 10 < ink * 9))
            return QStringLiteral("%1 of %2 pixels of the text under %3")
                .arg(covered)
                .arg(ink)
                .arg(describe(above, textOf(above).shown));
    }
    return QString();
}

// The strongest tenth of the change a step of a drawing makes, as the
// contrast between the drawing and what it is drawn on; 0 when it changes
// nothing, -1 when it covers most of the widget (its ground).
double stepContrast(const QImage& all, const QImage& without, const QRegion& shown, QRect* ink)
{
    QVector<double> ratios;
    int area = 0;
    *ink = QRect();
    for (const QRect& rect : shown) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ++area;
                const QRgb a = all.pixel(x, y);
                const QRgb b = without.pixel(x, y);
                if (largestChange(a, b) < 4)
                    continue;
                ratios.append(contrast(a, b));
                *ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ratios.isEmpty())
        return 0.0;
    if (ratios.size() * 2 > area)
        return -1.0;
    std::sort(ratios.begin(), ratios.end(), std::greater<double>());
    return ratios.at(ratios.size() / 10);
}

// What a widget is drawn on: the window there without the widget's own
// painting.
QImage under(QWidget* window, QWidget* widget)
{
    struct NoPaint : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
    } noPaint;
    widget->installEventFilter(&noPaint);
    const QImage picture = window->grab(QRect(widget->mapTo(window, QPoint()), widget->size())).toImage();
    widget->removeEventFilter(&noPaint);
    return picture;
}

// The steps of a widget's own paintEvent.
std::unique_ptr<BcTest::PaintSteps> paintSteps(QWidget* widget)
{
    auto steps = std::make_unique<BcTest::PaintSteps>(widget->size());
    widget->render(steps.get(), QPoint(), QRegion(), QWidget::RenderFlags());
    return steps;
}

// What a drawing widget draws to be read, step by step: each line, picture
// and text of its own paintEvent against what it is drawn on. A step that
// covers most of the widget is its ground; filled shapes are plates and
// grounds, and are not checked.
QStringList drawingFaults(QWidget* window, QWidget* widget)
{
    const std::unique_ptr<BcTest::PaintSteps> recorded = paintSteps(widget);
    const BcTest::PaintSteps& steps = *recorded;
    const QImage under = ::under(window, widget);

    const QRegion shown = uncovered(widget) & QRect(QPoint(), under.size());
    const QImage all = steps.replay(under, -1);
    struct Worst
    {
        int count = 0;
        int faults = 0;
        double ratio = 100;
        QRect where;
    };
    QMap<QString, Worst> kinds;
    for (int i = 0; i < steps.steps().size(); ++i) {
        const BcTest::PaintSteps::Step& step = steps.steps().at(i);
        QString kind;
        double least = MinimumDrawingContrast;
        switch (step.kind) {
        case BcTest::PaintSteps::Line: kind = QStringLiteral("lines"); break;
        case BcTest::PaintSteps::Picture: kind = QStringLiteral("pictures"); break;
        case BcTest::PaintSteps::Text:
            kind = QStringLiteral("text \"%1\"").arg(step.text);
            least = MinimumContrast;
            break;
        case BcTest::PaintSteps::Shape: continue;
        }
        QRect ink;
        const double ratio = stepContrast(all, steps.replay(under, i), shown, &ink);
        if (ratio <= 0.0)
            continue;
        Worst& worst = kinds[kind];
        ++worst.count;
        if (ratio < least) {
            ++worst.faults;
            if (ratio < worst.ratio) {
                worst.ratio = ratio;
                worst.where = ink;
            }
        }
    }
    QStringList faults;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        if (it->faults == 0)
            continue;
        faults << QStringLiteral("%1: %2 (%3 of %4) drawn at %5:1, at (%6, %7)")
                      .arg(describe(widget, QString()), it.key())
                      .arg(it->faults)
                      .arg(it->count)
                      .arg(it->ratio, 0, 'f', 2)
                      .arg(it->where.x())
                      .arg(it->where.y());
    }
    return faults;
}

QColor averaged(const QImage& image, const QList<QPoint>& points)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (const QPoint& point : points) {
        if (!image.valid(point))
            continue;
        const QRgb rgb = image.pixel(point);
        r += qRed(rgb);
        g += qGreen(rgb);
        b += qBlue(rgb);
        ++n;
    }
    return n == 0 ? QColor() : QColor(r / n, g / n, b / n);
}

// The dial's scale marks, drawn in its face's picture: along the middle of
// each tick, the tick's pixels against the face a little to either side of
// it. The needle and its lamp, which stand over the mark they point at,
// are left out.
QStringList dialFaults(QWidget* window, QZMusic::ChromaticWidget* dial)
{
    const std::unique_ptr<BcTest::PaintSteps> steps = paintSteps(dial);
    int face = -1;
    for (int i = 0; i < steps->steps().size() && face < 0; ++i) {
        if (steps->steps().at(i).kind == BcTest::PaintSteps::Picture)
            face = i;
    }
    const QImage shown = steps->replay(under(window, dial), [face](int step) { return step == face; });
    const QVector<QLineF> marks = dial->scaleMarks();
    int faint = 0;
    double worst = 100;
    for (int i = 0; i < marks.size(); ++i) {
        const QLineF mark = marks.at(i);
        const QPointF across = mark.normalVector().unitVector().p2() - mark.p1();
        const qreal aside = dial->scaleMarkWidth(i) / 2 + 2;
        QVector<double> ratios;
        const int samples = qMax(3, int(mark.length()));
        for (int k = 0; k <= samples; ++k) {
            const QPointF at = mark.pointAt(0.2 + 0.6 * k / samples);
            const QColor face = averaged(shown, {(at + across * aside).toPoint(), (at - across * aside).toPoint()});
            if (!face.isValid())
                continue;
            // Across the stroke, its strongest pixel: a thin line smoothed
            // over two pixels shows as its stronger one.
            double strongest = 0;
            for (qreal offset = -aside + 1.5; offset <= aside - 1.5; offset += 0.5) {
                const QPoint point = (at + across * offset).toPoint();
                if (shown.valid(point))
                    strongest = std::max(strongest, contrast(shown.pixel(point), face.rgb()));
            }
            if (strongest > 0)
                ratios << strongest;
        }
        if (ratios.isEmpty())
            continue;
        std::sort(ratios.begin(), ratios.end());
        const double middle = ratios.at(ratios.size() / 2);
        worst = std::min(worst, middle);
        if (middle < MinimumDrawingContrast)
            ++faint;
    }
    if (faint == 0)
        return {};
    return {QStringLiteral("%1: %2 of %3 scale marks drawn at %4:1 or less, on a dial of %5 px")
                .arg(describe(dial, QString()))
                .arg(faint)
                .arg(marks.size())
                .arg(worst, 0, 'f', 2)
                .arg(dial->dialRect().width())};
}

// The widgets that draw what a person reads off them.
bool drawsToBeRead(const QWidget* widget)
{
    return widget->inherits("QZMusic::NotesWidget") || widget->inherits("QZMusic::ChromaticWidget");
}

} // namespace

class TestPageText : public QObject
{
    Q_OBJECT
private slots:
    void everyPageIsReadable_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        for (const Viewer::Page& page : Viewer::PageRegistry::instance().pages()) {
            QTest::newRow(qPrintable(page.name)) << page.name << QSize();
            QTest::newRow(qPrintable(page.name + QStringLiteral("-wide"))) << page.name << Viewer::WideSize;
        }
    }

    void everyPageIsReadable()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        const Viewer::Page* entry = Viewer::PageRegistry::instance().find(page);
        QVERIFY(entry);
        Viewer::FreshSettings settings;
        std::unique_ptr<QWidget> window(entry->make());
        QVERIFY(window);
        Viewer::showPage(window.get(), size);
        Viewer::settle(window.get());

        QStringList faults;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window.get());
        for (QWidget* widget : qAsConst(widgets)) {
            if (!widget->isVisible() || widget->window() != window.get())
                continue;
            if (drawsToBeRead(widget) && !uncovered(widget).isEmpty()) {
                faults << drawingFaults(window.get(), widget);
                if (auto* dial = qobject_cast<QZMusic::ChromaticWidget*>(widget))
                    faults << dialFaults(window.get(), dial);
            }
            faults << textFaults(window.get(), widget);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n    "))));
    }

private:
    static QStringList textFaults(QWidget* window, QWidget* widget)
    {
        const TextOf text = textOf(widget);
        if (text.shown.trimmed().isEmpty() || !text.set)
            return {};
        const QRegion region = uncovered(widget);
        const QRect visible = region.boundingRect();
        const QRect area = inWindow(window, widget);
        if (visible.isEmpty() || area.isEmpty())
            return {};
        QStringList faults;
        const QString what = describe(widget, text.shown);
        const QString clipped = clipping(widget, text.shown);
        if (!clipped.isEmpty())
            faults << what + QStringLiteral(": cut off, ") + clipped;

        // The widget's corner in the window's picture of it.
        const QPoint shownAt = area.topLeft() - widget->mapTo(window, QPoint());
        const QImage aloneWith = paintedAlone(widget);
        const QImage withText = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        text.set(QStringLiteral(""));
        const QImage aloneWithout = paintedAlone(widget);
        const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        text.set(QString());

        const QString hidden = hiddenPart(window, widget, aloneWith, aloneWithout, withText, without, shownAt);
        if (!hidden.isEmpty())
            faults << what + QStringLiteral(": ") + hidden;
        if (!widget->isEnabled())
            return faults; // inactive controls are exempt from the contrast rule

        QRect ink;
        const double ratio = textContrast(withText, without, region.translated(-shownAt), &ink);
        ink.translate(shownAt - visible.topLeft());
        // Rich text's blocks and margins defy font metrics: its glyphs
        // must simply not run into the edge of a wholly shown widget.
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && visible == widget->rect() && !ink.isNull()
            && plainText(label->text(), label->textFormat()) != label->text()) {
            const QSize room = label->contentsRect().size();
            const bool wider = !label->wordWrap() && label->sizeHint().width() > label->width();
            const bool taller = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                                  : label->sizeHint().height() > label->height();
            if ((wider && (ink.left() == 0 || ink.right() == visible.width() - 1))
                || (taller && (ink.top() == 0 || ink.bottom() == visible.height() - 1)))
                faults << what
                              + QStringLiteral(": cut off at the edge of %1 x %2").arg(room.width()).arg(room.height());
        }
        // No trace of the text where the widget shows: what lies above it
        // is told of above; otherwise the text is invisible.
        if (ratio == 0.0 && (region != QRegion(widget->visibleRegion()) || !hidden.isEmpty()))
            return faults;
        if (ratio == 0.0)
            faults << what + QStringLiteral(": the text does not show");
        else if (ratio < MinimumContrast)
            faults << what + QStringLiteral(": contrast %1:1").arg(ratio, 0, 'f', 2);
        return faults;
    }
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    QZWidgets::App app(argc, argv, QStringLiteral("Lumetra"), QStringLiteral("BassCleforaViewer"));
    app.setStyleSheet(styleSheetText());
    TestPageText test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagetext.moc"
