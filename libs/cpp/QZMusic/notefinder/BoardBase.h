#pragma once

#include "QZMusic/notefinder/PictureBoard.h"
#include "QZMusicCore/instruments/FretboardNeck.h"
#include "QZMusicCore/instruments/FretboardTable.h"

#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

class QPushButton;
class QRandomGenerator;

namespace QZMusic {

// The fretboard of a note finder: the neck picture with the marks of the
// current note, the note under a click (played from its sample), the
// training draw of one position, and the "Find Note" / "Training" switch.
// A concrete board names its instrument, whose record holds the fretboard
// table and the training settings; everything else is here and in the
// picture board below it.
class BoardBase : public PictureBoard
{
    Q_OBJECT
public:
    BoardBase(const Instrument& instrument, QWidget* parent = nullptr);

    // Is `point` within the hit box of the reference point (x, y)?
    virtual bool isNear(int x, int y, const QPoint& point) const;
    // A copy of a note picture keeping only the band around the marker.
    virtual QPixmap maskToMarker(const QPixmap& image) const;
    // Fills noteKeys, hitNames, stringPoints and the notes of the positions.
    virtual void buildNoteTables();
    // Hit name at a widget point, "" when no position is hit: on a string
    // the note of the fret space under it, elsewhere the table's boxes.
    QString noteAt(int x, int y) const override;

    void loadNoteImages();
    void checkTrainingButton();

    const FretboardTable& table() const { return *instrument().fretboard; }
    // Where the picture has its nut, frets and strings.
    const FretboardNeck& neck() const { return m_neck; }
    bool isInTraining() const { return m_inTraining; }
    // The training position on the reference board.
    QPoint marker() const { return m_marker; }
    const QMap<int, QVector<QPoint>>& stringPoints() const { return m_stringPoints; }
    const QStringList& noteKeys() const { return m_noteKeys; }
    const QVector<QString>& hitNames() const { return m_hitNames; }
    QPushButton* trainingButton() const { return m_trainingButton; }
    QPushButton* findNoteButton() const { return m_findNoteButton; }

    // Reference point <-> widget pixels, truncating toward zero.
    QPoint toWidget(const QPoint& reference) const;
    QPoint toReference(const QPoint& widgetPoint) const;

    // The position two random numbers select in the stored range, kept to
    // the positions the table has: x string index, y position.
    QPoint trainingPosition(quint32 stringDraw, quint32 positionDraw) const;
    // Marks a position, shows its note alone and announces it.
    void showTrainingPosition(int string, int position);
    // Where slotNextNote draws from: QRandomGenerator::global() unless
    // handed another (a seeded one repeats its draws); null goes back to
    // it. Not owned.
    void setRandomGenerator(QRandomGenerator* random);

signals:
    void traningSelected();
    void findNoteSelected();

public slots:
    void slotNextNote();
    void slotSetInTraining(bool training);
    // The Training mode shows no marks until a position is drawn or
    // clicked; back in Find Note the marks left before come back unless
    // another note was shown meanwhile.
    void slotSetTrainingMode(bool training);

protected:
    // The image key of the note; a name that is no note keeps its letter
    // and octave, which no overlay matches.
    QString noteKey(const Note& note) const override;
    QString keyOfNoNote(const QString& name) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintNoteOverlay(QPainter& painter, const QSize& pixels) override;
    QPixmap adjustOverlay(const QPixmap& overlay) const override;
    QString overlayState() const override;

private:
    // The overlay resource the artwork makes of a key's marks.
    QString generatedOverlay(const QString& key) const;
    // The columns [first, second) of an overlay `overlayWidth` pixels wide
    // that the training mask keeps.
    QPair<int, int> markerBand(int overlayWidth) const;
    // The mark scaled as the overlays are at `pixels`, once per size.
    const QPixmap& scaledMark(const QSize& pixels, qreal ratio);
    // Where the marks of a key go on the reference board; none when its
    // overlay is missing.
    const QVector<QPoint>& markPoints(const QString& key);

    FretboardNeck m_neck;
    QPushButton* m_trainingButton = nullptr;
    QPushButton* m_findNoteButton = nullptr;
    bool m_inTraining = false;
    QRandomGenerator* m_random = nullptr;
    QMap<int, QVector<QPoint>> m_stringPoints;
    QMap<int, QVector<QString>> m_stringNotes; // hit name of every position
    QPoint m_marker;
    bool m_trainingMode = false;
    QString m_findNoteKey; // the marks put away by the Training mode
    QStringList m_noteKeys;
    QVector<QString> m_hitNames;

    QSize m_markPixels;
    QPixmap m_mark;
    QString m_markKey;
    QVector<QPoint> m_markPoints;
};

} // namespace QZMusic
