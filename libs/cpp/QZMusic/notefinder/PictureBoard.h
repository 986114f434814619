#pragma once

#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notes/Note.h"
#include "widgets/helpers/ScaledPicture.h"

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

namespace QZMusic {

class NoteFinderModel;
class NotePlayer;

// What every board of a note finder shares: the instrument's picture with
// the overlay of the note shown, both decoded at the size shown (once per
// size, not at each paint, and never kept at full size; a fretboard stamps
// its one mark instead of decoding an overlay); the height that follows
// the picture's shape; and a click that names the note under it, makes it
// the note of the model (which the board shows), announces it and has the
// note player play its sample. The fretboards (BoardBase) and the
// piano's keyboard build on it.
class PictureBoard : public QFrame
{
    Q_OBJECT
public:
    // Loads Instrument::boardPicture() (":/<Name>_0@2x.jpg"); without it the board keeps the shape of
    // `pictureSize`, the size the picture would have.
    PictureBoard(const Instrument& instrument, const QSize& pictureSize, QWidget* parent = nullptr);

    // When on (the program turns it on), the first board shown loads the
    // sound system silently a moment later, while the user looks at the
    // window, so the first click sounds at once. Off by default, so pages
    // built elsewhere start no sound on their own.
    static void setWarmsSoundWhenShown(bool warm);

    // Hit name ("F1#") at a widget point, "" where no note is.
    virtual QString noteAt(int x, int y) const = 0;

    // The note shown and set: the board's own until it is handed the
    // finder's. Not owned; shows the model's note at once.
    NoteFinderModel* model() const { return m_model; }
    void setModel(NoteFinderModel* model);
    // Plays the samples of clicks: PoolNotePlayer::shared() unless handed
    // another; null plays nothing. Not owned.
    NotePlayer* notePlayer() const { return m_player; }
    void setNotePlayer(NotePlayer* player) { m_player = player; }

    const Instrument& instrument() const { return *m_instrument; }
    QString instrumentName() const { return m_instrument->name; }
    // The key of the overlay shown ("Fd1", or the piano's key number), "" for none.
    QString currentNoteKey() const { return m_currentNoteKey; }
    const QMap<QString, QString>& noteImages() const { return m_noteImages; }
    float aspectRatio() const { return m_aspectRatio; }
    // The picture's own size in pixels (`pictureSize` when it is missing).
    QSize pictureSize() const { return m_pictureSize; }

signals:
    void noteChanged(const QString& note, int accidental);
    void noteFileChanged(const QString& path);

public slots:
    // Shows a note given as name ("E1") and accidental code: it becomes the
    // model's note. Emits nothing of the board's own.
    void slotSetNote(const QString& note, int accidental);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void setCurrentNoteKey(const QString& key);
    // The overlay key that shows a note ("" for none).
    virtual QString noteKey(const Note& note) const = 0;
    // The key left for a name given to slotSetNote that is no note.
    virtual QString keyOfNoNote(const QString& name) const
    {
        Q_UNUSED(name)
        return QString();
    }
    // A note picked on the board (a click or a drawn position): the model's
    // note from now on, and shown even where the model already held it.
    void pickNote(const Note& note);
    // The overlay shown for a key is noteImages()[":/<Name>_<key>.png"].
    void addNoteImage(const QString& key, const QString& path);
    // The picture mapped to a key, "" for none.
    QString noteImagePath(const QString& key) const;
    // Paints the overlay of the note shown (never called without one) over
    // the background; `pixels` is the board's size in device pixels. Here:
    // the mapped picture, decoded at that size as adjustOverlay leaves it.
    virtual void paintNoteOverlay(QPainter& painter, const QSize& pixels);
    // A picture decoded straight at `pixels`, or at its stored size scaled
    // by `scaleX` and `scaleY` (JPEG scales while decoding), so no picture
    // is ever held at its full size; a missing or broken one gives a null
    // pixmap.
    static QPixmap decodeAt(const QString& path, const QSize& pixels);
    static QPixmap decodeScaled(const QString& path, qreal scaleX, qreal scaleY);
    // The overlay as the board shows it now (the training mask), given at
    // the size shown, and a word that changes whenever that changes.
    virtual QPixmap adjustOverlay(const QPixmap& overlay) const { return overlay; }
    virtual QString overlayState() const { return QString(); }
    // A click whose sample file is missing plays nothing and reports no file.
    void setSkipsMissingSamples(bool skip) { m_skipsMissingSamples = skip; }

private:
    struct ScaledPicture
    {
        QString key;
        QPixmap pixmap;
    };

    // The board's size in device pixels, the size its pictures are shown at.
    QSize devicePixels() const;
    const QPixmap& scaledOverlay(const QSize& pixels);
    // The picture as shown: where the board is narrower than the row it
    // stands in, its sides fade out, so the instrument's body does not end
    // in a hard cut in the middle of the window.
    QPixmap shownBackground(const QPixmap& background);

    void showNote(const Note& note);

    const Instrument* m_instrument;
    NoteFinderModel* m_model = nullptr;
    NotePlayer* m_player = nullptr;
    QString m_currentNoteKey;
    QSize m_pictureSize;
    float m_aspectRatio = 0.0f;
    QMap<QString, QString> m_noteImages;
    bool m_skipsMissingSamples = false;

    QZWidgets::ScaledPicture m_background;
    ScaledPicture m_overlay;
    ScaledPicture m_softEdged;
};

} // namespace QZMusic
