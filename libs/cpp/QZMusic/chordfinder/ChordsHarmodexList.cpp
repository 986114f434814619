/*
 * Shows the fingerings of one chord as a grid of square tiles and lets the user drag one out. The
 * model holds the fingerings and draws their diagrams on request, the delegate paints them, and
 * the view works out the tile size from its room and the row count and hands it to the delegate.
 * Resizes, inserted rows and model resets all lead to fitTiles. A drag reads the current tile
 * through the same model roles, then becomes an image or a MIDI file; the MIDI form needs the
 * adviser set first.
 */
#include "QZMusic/chordfinder/ChordsHarmodexList.h"

#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"
#include "QZMusic/chordfinder/ChordsImageCreator.h"
#include "QZMusicCore/chordbook/ChordDrag.h"
#include "QZMusicCore/chords/BaseChordsAdviser.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

// The match is case-sensitive and may be anywhere in the name.
bool applicationNamed(const char* word)
{
    return QCoreApplication::applicationName().contains(QLatin1String(word));
}

} // namespace

// --- Model ------------------------------------------------------------------------------

ChordsModel::ChordsModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_creator(new ChordsImageCreator(this))
{
}

void ChordsModel::setChords(const QList<QVector<int>>& chords)
{
    // The reset reaches the view's reset(), which fits the tiles to the new number of rows.
    beginResetModel();
    m_chords = chords;
    endResetModel();
}

int ChordsModel::rowCount(const QModelIndex&) const
{
    return m_chords.size();
}

QVariant ChordsModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes of other models and rows past the end of a list that has since become
    // shorter.
    if (!index.isValid() || index.model() != this || index.row() >= m_chords.size())
        return QVariant();
    const QVector<int>& fingering = m_chords.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return m_title;
    case Qt::DecorationRole:
        // The number of entries picks the drawing. Five entries fit two kinds of instrument, so
        // the application's name decides between them. Other sizes, an empty fingering included,
        // give a null image, which the delegate leaves out.
        switch (fingering.size()) {
        case 6: return m_creator->sixStringsImage(fingering, QString());
        case 5:
            return applicationNamed("Banjo") ? m_creator->banjoImage(fingering, QString())
                                             : m_creator->fiveStringsImage(fingering, QString());
        case 4: return m_creator->fourStringsImage(fingering, QString());
        case 3: return m_creator->threeStringsImage(fingering, QString());
        default: return QImage();
        }
    case Qt::SizeHintRole: return applicationNamed("Piano") ? QSize(512, 256) : QSize(256, 256);
    case FingeringRole: return QVariant::fromValue(fingering);
    default: return QVariant();
    }
}

bool ChordsModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (!index.isValid() || index.model() != this || index.row() >= m_chords.size())
        return false;
    // A value of another type empties the fingering but keeps the row, whose tile then has no
    // diagram.
    m_chords[index.row()] = value.canConvert<QVector<int>>() ? value.value<QVector<int>>() : QVector<int>();
    // The empty role list tells views that any role may have changed, the diagram among them.
    emit dataChanged(index, index, {});
    return true;
}

QVariant ChordsModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Qt::ItemFlags ChordsModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index);
}

// --- Tiles ---------------------------------------------------------------------------------

ChordsHarmodexDelegate::ChordsHarmodexDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_playIcon(QStringLiteral(":/Play.png"))
{
}

QSize ChordsHarmodexDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The base class would ask the model for a size; here every tile has the one the view set, so
    // the grid stays even.
    return m_tileSize;
}

QRect ChordsHarmodexDelegate::playIconRect(const QRect& tile)
{
    const int W = tile.width();
    const int H = tile.height();
    // The divisors scale the icon with the tile: a side of 276 at the origin puts it at 123, 213
    // with a side of 53, ending at 266, level with the diagram's lower edge.
    return QRect(tile.x() + W / 2 - W / 18, tile.y() + int(H / 1.29), qRound(W / 5.2), qRound(H / 5.2));
}

void ChordsHarmodexDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QRect tile = option.rect;
    const QImage diagram = index.data(Qt::DecorationRole).value<QImage>();
    // The view uses one painter for many tiles, so pen, brush and hints are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::white);
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(tile.adjusted(5, 5, -5, -5), 30, 30);
    if (!diagram.isNull())
        painter->drawImage(tile.adjusted(10, 10, -10, -10), diagram);
    painter->drawImage(playIconRect(tile), m_playIcon);
    if (option.state & QStyle::State_Selected) {
        // The translucent tint covers the whole tile, icon included, so the icon is drawn again on
        // top.
        painter->fillRect(tile, QColor(150, 163, 255, 85));
        painter->drawImage(playIconRect(tile), m_playIcon);
    }
    painter->restore();
}

// --- Grid ------------------------------------------------------------------------------------

ChordsHarmodexListView::ChordsHarmodexListView(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("IconView"));
}

void ChordsHarmodexListView::setFooter(QWidget* footer)
{
    m_footer = footer;
    // The layout sits on the view itself, not its viewport, and the stretch pushes the footer to
    // the bottom. A widget takes only one layout, so call this once.
    auto* overlay = new QVBoxLayout(this);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->setSpacing(0);
    overlay->addStretch(1);
    overlay->addWidget(footer);
    // The filter sees the footer resize, show and hide, and keeps the viewport's bottom margin in
    // step.
    footer->installEventFilter(this);
}

int ChordsHarmodexListView::tileSide(const QSize& room, int count)
{
    // The diagram is drawn 256 pixels square and the tile keeps 10 around
    // it; below 96 its marks no longer read.
    const int smallest = 96;
    const int largest = 276;
    if (count <= 0 || room.isEmpty())
        return 128;
    // Tries sides from large to small in steps of 4. For 12 tiles in 800 by 600, 200 gives 3
    // columns and 4 rows, 800 high and too tall; 196 gives 4 columns and 3 rows, 588 high, and is
    // returned.
    for (int side = largest; side >= smallest; side -= 4) {
        // A row wraps before a tile would touch the room's right edge.
        const int columns = qMax(1, (room.width() - 1) / side);
        // Rounds up, so a partly filled last row counts as a row.
        const int rows = (count + columns - 1) / columns;
        if (rows * side <= room.height())
            return side;
    }
    // They scroll: whole rows of tiles nearest 128 high fill the height, so
    // no row is cut off at the foot before the user scrolls.
    int rows = qMax(1, qRound(room.height() / 128.0));
    while (rows > 1 && room.height() / rows < smallest)
        --rows;
    // A height of 600 gives 5 rows of 120. A height of 60 gives one row, raised to 96.
    return qBound(smallest, room.height() / rows, largest);
}

void ChordsHarmodexListView::fitTiles()
{
    auto* delegate = qobject_cast<ChordsHarmodexDelegate*>(itemDelegate());
    if (!delegate || !model())
        return;
    // The room the list lays its tiles in: the viewport less the scroll
    // bar it keeps room for whether shown or not.
    QSize room = maximumViewportSize();
    // If the width depended on the bar being shown, a new side could show or hide the bar and so
    // change the side again.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int side = tileSide(room, model()->rowCount(rootIndex()));
    // A new layout can resize the viewport, which calls this method again; stopping at an
    // unchanged side ends that circle.
    if (delegate->tileSize() != QSize(side, side)) {
        delegate->setTileSize(QSize(side, side));
        scheduleDelayedItemsLayout();
    }
}

void ChordsHarmodexListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    fitTiles();
}

bool ChordsHarmodexListView::viewportEvent(QEvent* event)
{
    // The viewport also changes alone: the summary's margin at its foot.
    if (event->type() == QEvent::Resize)
        fitTiles();
    return QListView::viewportEvent(event);
}

void ChordsHarmodexListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    fitTiles();
}

void ChordsHarmodexListView::reset()
{
    QListView::reset();
    fitTiles();
}

bool ChordsHarmodexListView::eventFilter(QObject* watched, QEvent* event)
{
    // The new margin resizes the viewport, and viewportEvent then refits the tiles. isVisibleTo
    // ignores whether the view itself is on screen, so the margin is right before the page is
    // first shown.
    if (watched == m_footer
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide))
        setViewportMargins(0, 0, 0, m_footer->isVisibleTo(this) ? m_footer->height() : 0);
    return QListView::eventFilter(watched, event);
}

void ChordsHarmodexListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = ChordDragData::pressPoint(event);
    // The base class makes the pressed tile current, and prepareChordDrag carries the current
    // tile.
    QListView::mousePressEvent(event);
}

void ChordsHarmodexListView::mouseMoveEvent(QMouseEvent* event)
{
    // The view's own dragging and rubber-band selection never run.
    if (ChordDragData::startsDrag(event, m_pressPoint))
        startChordDrag();
}

PreparedDrag ChordsHarmodexListView::prepareChordDrag()
{
    const QModelIndex current = currentIndex();
    // Without a tile there is nothing to carry.
    if (!current.isValid())
        return PreparedDrag();
    const QImage diagram = current.data(Qt::DecorationRole).value<QImage>();
    // Both kinds of drag show this titled picture under the mouse; an image drag also carries it.
    const QImage picture = ChordDragData::titledHalfSize(diagram, current.data(Qt::DisplayRole).toString());
    const QPixmap pixmap = QPixmap::fromImage(picture);
    // The choice is read for each drag, so a changed setting applies from the next one.
    if (ChordsHarmodexSettingsDialog::dragAndDropContent() == ChordDrag::Image)
        return ChordDragData::imageDrag(picture, pixmap);
    // The empty result has no failure text, so run ends without a message.
    if (!m_adviser)
        return PreparedDrag();
    const QVector<int> fingering = current.data(ChordsModel::FingeringRole).value<QVector<int>>();
    return ChordDragData::midiDrag(m_adviser->noteList(fingering), ChordDrag::midiProgram(m_instrument), pixmap);
}

void ChordsHarmodexListView::startChordDrag()
{
    // Blocks until the drop or cancel, since run waits for the drag to finish.
    ChordDragData::run(this, prepareChordDrag());
}

} // namespace QZMusic
