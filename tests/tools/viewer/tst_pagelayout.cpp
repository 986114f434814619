#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/staff/StaffPositionTables.h"
#include "widgets/app/App.h"
#include "widgets/helpers/Label.h"

#include "ChildProcess.h"
#include "PageRegistry.h"
#include "PageWindow.h"
#include "PaintRecorder.h"
#include "StyleSheet.h"
#include "TestEnvironment.h"
#include "TextFit.h"
#include "VirtualScreens.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QMovie>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

// Every page of the viewer stays whole at every window size a person may
// give it: its own, small (640 x 400), wide and short (1500 x 450) and a
// full desktop (1920 x 1080), or the least the page can be where that is
// larger. Checked on the widgets' geometry, which is cheap, rather than on
// pixels: each shown widget lies inside its parent, no two shown siblings
// overlap, nothing covers the items of a list and a grid of tiles shows
// whole rows, a covering picture is not zoomed into its top, every text
// fits its widget by its font metrics, every picture (picture labels,
// animations, scaled scenes, the cropper's desktop) keeps its proportions,
// and a board that stops inside the window fades out rather than ends in a
// hard cut (the one look at pixels, two columns per side), and a staff
// reaches the same lowest note at every size. The same walk
// runs on the offscreen platform here and, at the same time, in two copies
// of this test sharing the pages on a private X server. Under the sanitizer it takes an even
// sample of pages and sizes.
namespace {

// Its own size first: the page is built once and then resized, as a
// person resizes a window.
const QList<QSize>& windowSizes()
{
    static const QList<QSize> sizes = {QSize(), QSize(640, 400), Viewer::WideSize, QSize(1920, 1080)};
    return sizes;
}

QString sizeName(const QSize& size)
{
    return size.isValid() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) : QStringLiteral("own");
}

QString where(QWidget* window, QWidget* widget)
{
    const QRect rect(widget->mapTo(window, QPoint()), widget->size());
    return QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString named(QWidget* window, QWidget* widget)
{
    return BcTest::describe(widget, BcTest::textOf(widget).shown) + QLatin1Char(' ') + where(window, widget);
}

// The children a scroll area keeps for itself: what scrolls lies under
// them by design.
bool scrollAreaPart(QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    if (!area)
        return false;
    return widget == area->viewport() || widget == area->cornerWidget()
           || widget->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly)
           || qobject_cast<QScrollBar*>(widget);
}

// Content that scrolls: it may reach past its viewport.
bool scrolls(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    auto* area = parent ? qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

bool shown(QWidget* widget, QWidget* window)
{
    return widget->isVisible() && !widget->isWindow() && widget->window() == window && !widget->size().isEmpty();
}

// A shown widget lies wholly inside its parent.
QStringList cutByParent(QWidget* window, QWidget* widget)
{
    if (scrolls(widget) || scrollAreaPart(widget))
        return {};
    const QRect room = widget->parentWidget()->rect();
    if (room.contains(widget->geometry()))
        return {};
    return {QStringLiteral("%1 reaches out of %2").arg(named(window, widget), named(window, widget->parentWidget()))};
}

// No two shown children of one parent overlap.
QStringList overlapping(QWidget* window, QWidget* parent)
{
    QList<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (shown(child, window) && !scrollAreaPart(child) && !scrolls(child))
            children << child;
    }
    QStringList faults;
    for (int i = 0; i < children.size(); ++i) {
        for (int j = i + 1; j < children.size(); ++j) {
            const QRect a = children[i]->geometry();
            const QRect b = children[j]->geometry();
            const QRect common = a & b;
            // One wholly inside the other is laid over it on purpose (a
            // switch's handle over its word, arrows over a picture).
            if (a.contains(b) || b.contains(a))
                continue;
            if (common.width() > 1 && common.height() > 1)
                faults << QStringLiteral("%1 overlaps %2").arg(named(window, children[i]), named(window, children[j]));
        }
    }
    return faults;
}

// What a list lays over its items (a summary line along its foot) covers
// none of the items a person can see.
QStringList coveredItems(QWidget* window, QAbstractItemView* view)
{
    QList<QWidget*> overlays;
    for (QWidget* child : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (shown(child, window) && !scrollAreaPart(child))
            overlays << child;
    }
    if (overlays.isEmpty() || !view->model())
        return {};
    QWidget* viewport = view->viewport();
    const QRect seen = viewport->rect();
    // A grid of tiles scrolled to its top shows whole rows: none cut at the
    // foot, where the summary line starts.
    auto* grid = qobject_cast<QListView*>(view);
    if (grid && grid->isWrapping() && view->verticalScrollBar()->value() == 0) {
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            const QRect item = view->visualRect(view->model()->index(row, 0, view->rootIndex()));
            if (item.top() < seen.bottom() && item.bottom() > seen.bottom())
                return {
                    QStringLiteral("item %1 of %2 is cut at the foot of the list").arg(row).arg(named(window, view))};
        }
    }
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        const QRect item = view->visualRect(index) & seen;
        if (item.isEmpty())
            continue;
        const QRect inView = item.translated(viewport->pos());
        for (QWidget* overlay : qAsConst(overlays)) {
            const QRect common = inView & overlay->geometry();
            if (common.width() > 1 && common.height() > 1)
                return {QStringLiteral("%1 covers item %2 of %3")
                            .arg(named(window, overlay))
                            .arg(row)
                            .arg(named(window, view))};
        }
    }
    return {};
}

// The text of a label, button or field fits the room its widget gives it.
QStringList cutText(QWidget* window, QWidget* widget)
{
    const BcTest::TextOf text = BcTest::textOf(widget);
    if (text.shown.trimmed().isEmpty())
        return {};
    QString cut = BcTest::clipping(widget, text.shown);
    auto* label = qobject_cast<QLabel*>(widget);
    if (cut.isEmpty() && label && BcTest::plainText(label->text(), label->textFormat()) != label->text()) {
        // Rich text: its laid-out document against the label.
        const QSize needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        if (needed.width() > label->width() + BcTest::TextSlack
            || needed.height() > label->height() + BcTest::TextSlack)
            cut = QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height());
    }
    if (cut.isEmpty())
        return {};
    return {QStringLiteral("%1: text cut off, %2").arg(named(window, widget), cut)};
}

// A picture stretched more one way than the other, beyond rounding.
bool distorted(const QRectF& target, const QSizeF& source)
{
    if (source.width() < 24 || source.height() < 24 || target.width() < 16 || target.height() < 16)
        return false; // slices of frames and tiny marks are stretched on purpose
    const double sx = target.width() / source.width();
    const double sy = target.height() / source.height();
    return std::abs(sx / sy - 1.0) > 0.04 + 2.0 / std::min(target.width(), target.height());
}

// Every picture a widget paints itself, every animation and every scaled
// scene keeps its proportions.
QStringList stretchedPictures(QWidget* window, QWidget* widget)
{
    QStringList faults;
    // The widgets that show a picture as such: picture labels and the
    // cropper's frozen desktop. Style sheets stretch frames and gradients
    // on purpose, so what other widgets paint is not judged here.
    auto* plain = qobject_cast<QLabel*>(widget);
    const bool pictureLabel = widget->inherits("QZWidgets::Label") || widget->inherits("QZWidgets::ScreenCropper")
                              || (plain && plain->hasScaledContents() && !plain->pixmap(Qt::ReturnByValue).isNull());
    BcTest::PaintRecorder recorder(pictureLabel ? widget->size() : QSize(1, 1));
    if (pictureLabel)
        widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    for (const auto& list : {recorder.pixmaps(), recorder.images()}) {
        for (const BcTest::PaintRecorder::Pixmap& picture : list) {
            const QSizeF source = picture.source.isNull() ? QSizeF(picture.size) : picture.source.size();
            if (distorted(picture.target, source))
                faults << QStringLiteral("%1 draws a %2 x %3 picture into %4 x %5")
                              .arg(named(window, widget))
                              .arg(source.width())
                              .arg(source.height())
                              .arg(picture.target.width())
                              .arg(picture.target.height());
        }
    }
    if (auto* picture = qobject_cast<QZWidgets::Label*>(widget); picture && picture->currentScaleMode() != 0) {
        // Covering its place, a picture may lose a side, not be zoomed
        // into its top (a headstock showing two of its four tuners).
        const QZWidgets::Label::Placement placed
            = QZWidgets::Label::placement(picture->size(), 1.0, picture->pictureSize(), picture->currentScaleMode());
        if (placed.target.height() * 2 > picture->height() * 3)
            faults << QStringLiteral("%1 shows only the top %2 of %3 pixels of its picture")
                          .arg(named(window, widget))
                          .arg(picture->height())
                          .arg(placed.target.height());
    }
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->movie() && label->movie()->isValid()) {
        const QSize own = QImageReader(label->movie()->fileName()).size();
        const QSize scaled = label->movie()->scaledSize();
        if (own.isValid() && scaled.isValid() && distorted(QRectF(QPointF(), scaled), own))
            faults << QStringLiteral("%1 plays a %2 x %3 animation at %4 x %5")
                          .arg(named(window, widget))
                          .arg(own.width())
                          .arg(own.height())
                          .arg(scaled.width())
                          .arg(scaled.height());
    }
    if (auto* view = qobject_cast<QGraphicsView*>(widget)) {
        const QTransform scale = view->transform();
        if (scale.m11() > 0 && scale.m22() > 0 && std::abs(scale.m11() / scale.m22() - 1.0) > 0.01)
            faults << QStringLiteral("%1 scales its scene %2 : %3")
                          .arg(named(window, widget))
                          .arg(scale.m11(), 0, 'f', 3)
                          .arg(scale.m22(), 0, 'f', 3);
    }
    return faults;
}

// The sides of the large pictures that fill their widget (a board, a
// backdrop) where they stand inside the window: the only place the walk
// looks at pixels, two columns per side.
struct PictureSide
{
    QWidget* widget;
    int x;       // the picture's outermost column, in the window
    int outside; // the window's column a few pixels beyond it
};

QList<PictureSide> innerSides(QWidget* window, QWidget* widget)
{
    // The boards are the pictures a layout may leave narrower than the
    // window; panels such as the staff's paper end in a frame on purpose.
    if (!widget->inherits("QZMusic::PictureBoard") || widget->width() * 10 < window->width() * 4
        || widget->height() < 48)
        return {};
    BcTest::PaintRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    bool fills = false;
    for (const auto& list : {recorder.pixmaps(), recorder.images()}) {
        for (const BcTest::PaintRecorder::Pixmap& picture : list) {
            const QRect target = picture.target.toAlignedRect();
            fills = fills || (std::abs(target.left()) <= 1 && std::abs(target.right() - widget->width() + 1) <= 1);
        }
    }
    if (!fills)
        return {};
    const QRect inWindow(widget->mapTo(window, QPoint()), widget->size());
    QList<PictureSide> sides;
    const int gap = 3;
    if (inWindow.left() - gap >= 0)
        sides << PictureSide{widget, inWindow.left(), inWindow.left() - gap};
    if (inWindow.right() + gap < window->width())
        sides << PictureSide{widget, inWindow.right(), inWindow.right() + gap};
    return sides;
}

// A picture that ends in a hard cut inside the window: along most of its
// height its outermost column stands out from what lies just beyond it.
QStringList hardEdges(QWidget* window, const QList<PictureSide>& sides)
{
    if (sides.isEmpty())
        return {};
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    QStringList faults;
    for (const PictureSide& side : sides) {
        const QRect rect(side.widget->mapTo(window, QPoint()), side.widget->size());
        int sharp = 0;
        int rows = 0;
        for (int y = rect.top(); y <= rect.bottom(); y += 2) {
            const QPoint in = QPointF(side.x * ratio, y * ratio).toPoint();
            const QPoint out = QPointF(side.outside * ratio, y * ratio).toPoint();
            if (!picture.valid(in) || !picture.valid(out))
                continue;
            ++rows;
            const QRgb a = picture.pixel(in);
            const QRgb b = picture.pixel(out);
            const int step
                = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            if (step > 90)
                ++sharp;
        }
        if (rows > 0 && sharp * 2 > rows)
            faults << QStringLiteral("%1 ends in a hard edge at x = %2 (%3 of %4 rows)")
                          .arg(named(window, side.widget))
                          .arg(side.x)
                          .arg(sharp)
                          .arg(rows);
    }
    return faults;
}

// A staff reaches the same lowest note at every size, its head whole
// inside the staff; `reached` keeps what each staff reached at the first
// size the page was shown at.
QStringList staffReach(QWidget* window, QHash<QString, QString>* reached)
{
    QStringList faults;
    for (auto* staff : window->findChildren<QZMusic::NotesWidget*>()) {
        if (!shown(staff, window))
            continue;
        const int step = staff->lowestWholeStep();
        const QString note = QZMusic::StaffPositionTables::stepName(step, staff->octaveShift());
        const QString key = staff->instrumentName() + QString::number(staff->clefMode());
        if (step == INT_MIN || staff->stepY(step) + staff->lineSpacing() / 2 > staff->height())
            faults << QStringLiteral("%1 cuts the head of its lowest note %2").arg(named(window, staff), note);
        const QString first = reached->value(key);
        if (first.isEmpty())
            reached->insert(key, note);
        else if (first != note)
            faults << QStringLiteral("%1 reaches down to %2, at the first size to %3")
                          .arg(named(window, staff), note, first);
    }
    return faults;
}

QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    if (!window->rect().isValid())
        return {QStringLiteral("the window has no size")};
    faults << stretchedPictures(window, window) << overlapping(window, window);
    QList<PictureSide> sides;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!shown(widget, window) || widget->visibleRegion().isEmpty())
            continue;
        faults << cutByParent(window, widget) << overlapping(window, widget) << cutText(window, widget)
               << stretchedPictures(window, widget);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            faults << coveredItems(window, view);
        sides << innerSides(window, widget);
    }
    faults << hardEdges(window, sides);
    faults.removeDuplicates();
    return faults;
}

} // namespace

class TestPageLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (ChildProcess::isChild())
            return;
        // The X run goes on beside this one, in a copy of this test.
        m_screens = std::make_unique<BcTest::VirtualScreens>(QList<QSize>{QSize(1920, 1200)});
        if (!m_screens->isRunning())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("BC_TEST_HOME"));
        const auto changes = m_screens->environment(0);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            environment.insert(it.key(), it.value());
        environment.insert(QStringLiteral("BC_CHILD_PROBE"), QStringLiteral("1"));
        // On X a page costs about twice its offscreen walk, most of it
        // waiting on the server: two copies share the pages and the server,
        // so the X half ends about when this one does.
        for (int share = 0; share < XShares; ++share) {
            environment.insert(QStringLiteral("BC_PAGE_SHARE"), QStringLiteral("%1/%2").arg(share).arg(XShares));
            auto copy = std::make_unique<QProcess>();
            copy->setProcessEnvironment(environment);
            copy->setProcessChannelMode(QProcess::MergedChannels);
            copy->start(QCoreApplication::applicationFilePath(), {QStringLiteral("everyPageStaysWhole")});
            m_onX.push_back(std::move(copy));
        }
    }

    void everyPageStaysWhole_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        // Under the sanitizer an even sample: each page at one of the
        // sizes, the sizes taking turns from page to page.
        const int step = BcTest::sanitizerSampleStep(windowSizes().size());
        const QList<Viewer::Page> pages = Viewer::PageRegistry::instance().pages();
        // A copy on X takes its share of the pages: "k/n", every n-th from
        // the k-th.
        const QStringList share = qEnvironmentVariable("BC_PAGE_SHARE").split(QLatin1Char('/'));
        const int shares = share.size() == 2 ? qMax(1, share.at(1).toInt()) : 1;
        const int mine = share.size() == 2 ? share.at(0).toInt() : 0;
        for (int i = 0; i < pages.size(); ++i) {
            if (i % shares != mine)
                continue;
            for (int j = 0; j < windowSizes().size(); ++j) {
                if ((i + j) % step == 0)
                    QTest::newRow(qPrintable(pages.at(i).name + QLatin1Char('@') + sizeName(windowSizes().at(j))))
                        << pages.at(i).name << windowSizes().at(j);
            }
        }
    }

    void everyPageStaysWhole()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        // One page, in its own settings, for all its sizes in turn.
        if (!m_window || m_shown != page) {
            m_window.reset();
            m_settings.reset();
            const Viewer::Page* entry = Viewer::PageRegistry::instance().find(page);
            QVERIFY(entry);
            m_shown = page;
            m_reached.clear();
            m_settings = std::make_unique<Viewer::FreshSettings>();
            m_window.reset(entry->make());
            QVERIFY(m_window);
        }
        Viewer::showPage(m_window.get(), size);
        // On X the server's answer to the resize comes back as events: a
        // busy server's late answer would resize the page after the checks.
        QGuiApplication::sync();
        Viewer::settle(m_window.get());
        const QStringList faults = layoutFaults(m_window.get()) + staffReach(m_window.get(), &m_reached);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n    "))));
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_settings.reset();
    }

    // The same pages on a private X server, where fonts, sizes and the
    // window system's answers are a desktop's.
    void everyPageStaysWholeOnX()
    {
        m_window.reset();
        m_settings.reset();
        if (ChildProcess::isChild())
            QSKIP("the copy on X runs the pages only");
        if (!m_screens || !m_screens->isRunning())
            QSKIP("Xvfb did not start: the pages were walked on the offscreen platform only");
        QElapsedTimer clock;
        clock.start();
        for (const std::unique_ptr<QProcess>& copy : m_onX) {
            // One that ended while this walk went on is already done: its
            // wait would answer false.
            const bool finished = copy->state() == QProcess::NotRunning
                                  || copy->waitForFinished(int(qMax<qint64>(1, 280000 - clock.elapsed())));
            QVERIFY2(copy->error() != QProcess::FailedToStart, "the copy on X did not start");
            const QByteArray output = copy->readAll();
            if (!finished)
                copy->kill();
            QStringList failures;
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("FAIL!") || line.startsWith("   ") || line.startsWith("    "))
                    failures << QString::fromUtf8(line);
            }
            QVERIFY2(finished, "the run on X did not finish");
            QVERIFY2(copy->exitStatus() == QProcess::NormalExit && copy->exitCode() == 0,
                     qPrintable(failures.isEmpty() ? QString::fromUtf8(output.right(4000)) : failures.join('\n')));
        }
    }

private:
    QString m_shown;
    QHash<QString, QString> m_reached;
    std::unique_ptr<Viewer::FreshSettings> m_settings;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<BcTest::VirtualScreens> m_screens;
    static constexpr int XShares = 2;
    std::vector<std::unique_ptr<QProcess>> m_onX;
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    QZWidgets::App app(argc, argv, QStringLiteral("Lumetra"), QStringLiteral("BassCleforaViewer"));
    app.setStyleSheet(styleSheetText());
    TestPageLayout test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagelayout.moc"
