#pragma once

#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/instruments/Instrument.h"

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

class QPushButton;

namespace QZMusic {

// The fretboard of a note finder: the neck picture with the marks of the
// current note, the note under a click (played from its sample), the
// training draw of one position, and the "Find Note" / "Training" switch.
// A concrete board names its instrument, whose record holds the fretboard
// table and the training settings; everything else is here.
class BoardBase : public QFrame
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
    // Hit name at a widget point, "" when no position is hit.
    virtual QString noteAt(int x, int y) const;

    void loadNoteImages();
    void checkTrainingButton();

    const Instrument& instrument() const { return *m_instrument; }
    const FretboardTable& table() const { return *m_instrument->fretboard; }
    QString instrumentName() const { return m_instrumentName; }
    QString currentNoteKey() const { return m_currentNoteKey; }
    bool isInTraining() const { return m_inTraining; }
    // The training position on the reference board.
    QPoint marker() const { return m_marker; }
    const QMap<QString, QString>& noteImages() const { return m_noteImages; }
    const QMap<int, QVector<QPoint>>& stringPoints() const { return m_stringPoints; }
    const QStringList& noteKeys() const { return m_noteKeys; }
    const QVector<QString>& hitNames() const { return m_hitNames; }
    float aspectRatio() const { return m_aspectRatio; }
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

signals:
    void noteChanged(const QString& note, int accidental);
    void traningSelected();
    void findNoteSelected();
    void noteFileChanged(const QString& path);

public slots:
    void slotSetNote(const QString& note, int accidental);
    void slotNextNote();
    void slotSetInTraining(bool training);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ScaledPicture
    {
        QString key;
        QPixmap pixmap;
    };

    const QPixmap& scaledBackground(const QSize& pixels);
    const QPixmap& scaledOverlay(const QSize& pixels);

    const Instrument* m_instrument;
    QString m_currentNoteKey;
    QPixmap m_boardPixmap;
    float m_aspectRatio = 1.0f;
    QMap<QString, QString> m_noteImages;
    QPushButton* m_trainingButton = nullptr;
    QPushButton* m_findNoteButton = nullptr;
    bool m_inTraining = false;
    QString m_instrumentName;
    QMap<int, QVector<QPoint>> m_stringPoints;
    QMap<int, QVector<QString>> m_stringNotes; // hit name of every position
    QPoint m_marker;
    QStringList m_noteKeys;
    QVector<QString> m_hitNames;

    // Scaled once per size, pixel ratio and shown note, not at every paint.
    ScaledPicture m_background;
    ScaledPicture m_overlay;
};

} // namespace QZMusic
