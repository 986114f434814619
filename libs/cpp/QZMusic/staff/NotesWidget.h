#pragma once

#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/staff/StaffPositionTables.h"
#include "widgets/helpers/ScaledPicture.h"

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QVector>

#include <climits>

class QLabel;
class QPushButton;

namespace QZMusic {

class NoteFinderModel;
class NotePlayer;

// The staff of a note finder: lines and clefs of one instrument and one
// note head. The head follows the pointer, snapped to a line or space; the
// note under it is named in the label, made the model's note with the
// accidental of the sign buttons and announced, and a press has the note
// player play its sample. A note of the model set elsewhere is drawn on its
// own line or space.
class NotesWidget : public QFrame
{
    Q_OBJECT
public:
    explicit NotesWidget(QWidget* parent = nullptr);

    // The note shown and set: the staff's own until it is handed the
    // finder's. Not owned; shows the model's note at once.
    NoteFinderModel* model() const { return m_model; }
    void setModel(NoteFinderModel* model);
    // Plays the sample of a press: PoolNotePlayer::shared() unless handed
    // another; null plays nothing. Not owned.
    NotePlayer* notePlayer() const { return m_player; }
    void setNotePlayer(NotePlayer* player) { m_player = player; }

    // The staff's compiled-in pictures: the two clefs and the note head.
    static QString trebleClefPicture() { return QStringLiteral(":/violinkey.png"); }
    static QString bassClefPicture() { return QStringLiteral(":/basskey.png"); }
    static QString notePicture() { return QStringLiteral(":/note.png"); }

    // Setters only store; the clef setters also rebuild the position table.
    void setStaffScale(const float& scale) { m_staffScale = scale; }
    void setFirstLine(const int& line) { m_firstLine = line; }
    void setLineCount(const int& count) { m_lineCount = count; }
    void setLineOffset(const int& offset) { m_lineOffset = offset; }
    void setBassStaffHidden(bool hidden) { m_bassStaffHidden = hidden; }
    void setTrebleStaffHidden(bool hidden) { m_trebleStaffHidden = hidden; }
    void setInstrumentName(const QString& name) { m_instrumentName = name; }
    void setOctaveShift(int steps) { m_octaveShift = steps; }
    void setNoteLedgerLinesOnly(bool only) { m_noteLedgerLinesOnly = only; }
    // Pixels at the bottom of the widget left out of the staff's layout:
    // lines and notes are placed in the height above them, and the head of
    // the lowest line or space a click reaches is drawn whole in them.
    // With room below, a click reaches one step under the row's lowest
    // note at every size (the note itself where that step is a line the
    // staff does not draw), and the room grows where that head needs more.
    void setBottomRoom(int pixels) { m_bottomRoom = qMax(0, pixels); }
    int bottomRoom() const { return m_bottomRoom; }
    // The height the staff's lines and notes are laid out in.
    int staffHeight() const;
    // The lowest step a click reaches whatever the size; INT_MIN where
    // only the height sets it (no room below, or an unknown instrument).
    int reachStep() const;
    void setOctaveDownClef();
    void setPlainClef();
    // Applies a whole layout in the order the note finders use, ending with
    // the clef setter.
    void setLineParameters(const StaffLineParameters& parameters);
    // Places the notes of the instrument's row for the current height.
    void buildNotePositions();

    bool isFlat() const;
    bool isSharp() const;
    bool isNatural() const;
    int lineCount() const { return m_lineCount; }
    int middleCStep() const { return 30 - m_octaveShift; }
    // The layout's spacing, narrowed where needed so that the head of every
    // note of the instrument's row fits whole inside the staff's height, and
    // the head with its sign fits beside the clefs.
    qreal lineSpacing() const;
    // The x of the head's centre (and of its ledger lines): the middle, or
    // further right where a sign before the head would touch a clef.
    qreal noteCentreX() const;
    qreal noteHalfWidth() const { return lineSpacing() / 1.2; }
    qreal ledgerHalfLength() const { return lineSpacing() * 1.2; }
    // x 10 and the table's y of a note; (0, 0) when the table lacks it.
    QPoint notePoint(const QString& note) const;

    int clefMode() const { return m_clefMode; }
    // The layout as it stands.
    StaffLineParameters lineParameters() const
    {
        return {m_instrumentName,  m_staffScale,        m_firstLine,     m_lineCount,          m_lineOffset,
                m_bassStaffHidden, m_trebleStaffHidden, m_clefMode == 1, m_noteLedgerLinesOnly};
    }
    int octaveShift() const { return m_octaveShift; }
    QString instrumentName() const { return m_instrumentName; }
    QString currentNote() const { return m_currentNote; }
    QString currentNoteFile() const { return m_currentNoteFile; }
    QPoint notePosition() const { return QPoint(m_noteX, m_noteY); }
    const QMap<QString, int>& notePositions() const { return m_notePositions; }
    QString noteLabelText() const;
    QPushButton* flatButton() const { return m_flatButton; }
    QPushButton* sharpButton() const { return m_sharpButton; }
    QPushButton* naturalButton() const { return m_naturalButton; }

    // The half-space step whose line or space lies nearest to a y; the y at
    // which a step's line or space lies.
    int stepAt(int y) const;
    qreal stepY(int step) const;
    // The whole pixel nearest to a step's line or space that still answers
    // that step.
    int yOnStep(int step) const;
    // The step the head stands on; INT_MIN when there is no head.
    int headStep() const { return (m_noteX == 0 && m_noteY == 0) ? INT_MIN : stepAt(m_noteY); }
    // The lines drawn as ledger lines, by index: none below the lowest
    // head drawn whole.
    QVector<int> ledgerLines() const;
    // Whether the head at a step is drawn (not above the highest position).
    bool isStepShown(int step) const;
    // The lowest step whose head fits whole above the bottom edge, and no
    // lower than a step under the row's lowest note: the pointer reaches
    // no lower. INT_MIN without a spacing.
    int lowestWholeStep() const;
    // Where the head of the current note is drawn; empty when none is.
    QRect noteHeadRect() const;

signals:
    void noteChanged(const QString& note, int accidental);

public slots:
    // Shows a note given as name ("E1") and accidental code: it becomes the
    // model's note. A name that is no note is only written in the label.
    void slotShowNote(const QString& note, int accidental);
    void slotSetCurrentNoteFile(const QString& file);

private slots:
    void slotSetFlat();
    void slotSetSharp();
    void slotSetNatural();
    void slotPlayCurrentNoteFile();
    void slotOrientationChanged(Qt::ScreenOrientation so);
    void slotUpdateOnOrienationChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws a note of the model; what the staff announces itself is
    // already shown where the pointer put it.
    void showModelNote(const Note& note);
    // Names a note in the label, sets the sign buttons and puts the head on
    // the note's line or space if the staff has it; `letter` 0 (do) to 6.
    void showName(const QString& note, int accidental, int letter);
    void paintNote(QPainter* painter);
    // The small "8" of the octave-down clef, its top at a y.
    void paintEight(QPainter* painter, qreal top);
    // The device size of a clef: its picture kept in shape in a square of
    // eight line spacings (treble) or four (bass).
    QSize clefPixels(bool treble) const;
    // Names the step under the head; announces it unless it came from outside.
    void nameHead(bool announce);
    // The head follows the pointer to the line or space nearest to it.
    void followPointer(const QPoint& pos);
    // Puts the head back on its note after the size or the layout changed.
    void placeHeadAgain();
    // The spacing of a layout so high, before any room below is added.
    qreal spacingFor(int layoutHeight) const;
    void removeHead();
    void announceNote(const QString& note, const QString& solfege);
    void setNoteLabel(const QString& note, const QString& solfege, int accidental);
    int accidentalCode() const;
    // A y in the band of the note's own step: the table's y when it lies
    // there, else the top of that band.
    int placedY(const QString& note, int y) const;

    NoteFinderModel* m_model = nullptr;
    NotePlayer* m_player = nullptr;
    bool m_announcing = false;
    int m_clefMode = 0;
    int m_noteX = 0;
    int m_noteY = 0;
    QVector<QString> m_solfegeNames;
    QString m_currentNote;
    QLabel* m_noteLabel = nullptr;
    QPushButton* m_flatButton = nullptr;
    QPushButton* m_sharpButton = nullptr;
    QPushButton* m_naturalButton = nullptr;
    QPixmap m_noteImage;
    QMap<QString, int> m_notePositions;
    // How far below the top, in line spacings, the lowest head of the row
    // reaches (0 for an unknown instrument).
    qreal m_rowDepth = 0;
    // One step under the row's lowest note, or the note itself where that
    // step is a line left out (INT_MIN for an unknown instrument).
    int m_reachStep = INT_MIN;
    QString m_instrumentName;
    float m_staffScale = 1.0f;
    int m_firstLine = 0;
    int m_lineCount = 27;
    int m_lineOffset = 0;
    // Decoded only at the size shown.
    QZWidgets::ScaledPicture m_trebleClef;
    QZWidgets::ScaledPicture m_bassClef;
    bool m_noteImageStale = true;
    bool m_bassStaffHidden = false;
    bool m_trebleStaffHidden = false;
    int m_octaveShift = 0;
    QString m_currentNoteFile;
    QString m_savedNote;
    int m_savedAccidental = 0;
    // The note given by slotShowNote while the head still shows it, so that
    // a resize or a clef change puts it back on its own line or space.
    QString m_shownNote;
    // The same for a head the pointer put down: its step, and its note
    // where the step has a name.
    int m_pickedStep = INT_MIN;
    QString m_pickedNote;
    bool m_noteLedgerLinesOnly = false;
    int m_bottomRoom = 0;
};

} // namespace QZMusic
