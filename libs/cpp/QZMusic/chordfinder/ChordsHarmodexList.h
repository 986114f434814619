#pragma once

#include "QZMusic/chorddrag/ChordDragData.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>
#include <QVector>

namespace QZMusic {

class BaseChordsAdviser;
class ChordsImageCreator;

// The fingerings of one chord, one row each, with the chord's name and each
// fingering's diagram (drawn anew on every request).
class ChordsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int FingeringRole = Qt::UserRole + 1;

    explicit ChordsModel(QObject* parent = nullptr);

    // Replaces all rows; the view always starts over.
    void setChords(const QList<QVector<int>>& chords);
    QList<QVector<int>> chords() const { return m_chords; }
    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<QVector<int>> m_chords;
    ChordsImageCreator* m_creator;
    QString m_title;
};

// The tiles: a white rounded card with the diagram and a play icon.
class ChordsHarmodexDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ChordsHarmodexDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the play icon goes in a tile.
    static QRect playIconRect(const QRect& tile);

    // 128 x 128 unless the view gives its tiles more room.
    void setTileSize(const QSize& size) { m_tileSize = size; }
    QSize tileSize() const { return m_tileSize; }

private:
    QImage m_playIcon;
    QSize m_tileSize = QSize(128, 128);
};

// The grid of tiles. A tile dragged out of the program carries its diagram
// under the chord's name, or "Chord.mid" of its notes, as the user chose.
class ChordsHarmodexListView : public QListView
{
    Q_OBJECT
public:
    explicit ChordsHarmodexListView(QWidget* parent = nullptr);

    void setAdviser(BaseChordsAdviser* adviser) { m_adviser = adviser; }
    BaseChordsAdviser* adviser() const { return m_adviser; }
    void setInstrument(const QString& instrument) { m_instrument = instrument; }
    QString instrument() const { return m_instrument; }
    QPoint pressPoint() const { return m_pressPoint; }

    // What a drag of the current tile carries; nothing for a MIDI drag
    // without an adviser to name the notes.
    PreparedDrag prepareChordDrag();
    void startChordDrag();

    // A line laid over the view's bottom edge (the page's summary); the
    // tiles end above it, so it covers none of them.
    void setFooter(QWidget* footer);

    // The side of the square tiles: the largest that lets all of `count`
    // tiles fit a viewport of `room`, up to the diagram's own size with its
    // margins; where they must scroll, the side that fills the height with
    // whole rows.
    static int tileSide(const QSize& room, int count);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tiles take the room the viewport has.
    void fitTiles();

    QWidget* m_footer = nullptr;
    BaseChordsAdviser* m_adviser = nullptr;
    QString m_instrument;
    QPoint m_pressPoint;
};

} // namespace QZMusic
