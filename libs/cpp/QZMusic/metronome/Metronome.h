#pragma once

#include "widgets/page/PromoMainPage.h"

#include <QFrame>
#include <QPair>
#include <QPixmap>
#include <QVector>

class QBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace QZMusic {

class MetronomeClock;

// The metronome's controls: tempo with plus and minus, the tempo names,
// beats per bar, and the toggles that silence the ticks or close the eyes.
class MetronomeControls : public QFrame
{
    Q_OBJECT
public:
    static constexpr int SlowestTempo = 38;
    static constexpr int FastestTempo = 208;

    explicit MetronomeControls(QWidget* parent = nullptr);

    // The number in the tempo label; 1000 when it holds none.
    int tempo() const;
    void setTempo(int bpm);
    void selectRowForTempo(int bpm);
    int beatsCount() const { return m_beatsCount; }

    QPushButton* visibleTickButton() const { return m_visibleTickButton; }
    QPushButton* audibleTickButton() const { return m_audibleTickButton; }
    QTreeWidget* tempoList() const { return m_tempoList; }
    QPushButton* beatCombo() const { return m_beatCombo; }
    QLabel* tempoLabel() const { return m_tempoLabel; }
    QPushButton* tempoIncButton() const { return m_tempoIncButton; }
    QPushButton* tempoDecButton() const { return m_tempoDecButton; }

signals:
    void beatsCountChanged(int count);
    // true: off.
    void visibleTickChanged(bool off);
    void audibleTickChanged(bool off);
    // The new tempo in beats per minute.
    void intervalChanged(int bpm);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotTempoInc();
    void slotTempoDec();
    void slotCurrentItemChanged();
    void slotBeatsCountChanged();

private:
    QPushButton* m_visibleTickButton = nullptr;
    QPushButton* m_audibleTickButton = nullptr;
    void fitTempoList();

    QTreeWidget* m_tempoList = nullptr;
    // The height of all the list's rows, once known.
    int m_tempoListRows = 0;
    QPushButton* m_beatCombo = nullptr;
    QPushButton* m_beatButton = nullptr;
    QLabel* m_tempoLabel = nullptr;
    QPushButton* m_tempoIncButton = nullptr;
    QPushButton* m_tempoDecButton = nullptr;
    int m_beatsCount = 4;
    QVector<QTreeWidgetItem*> m_rows;
};

// The row of beat cells; the one lit is the current beat of the bar.
class MetronomeBeats : public QFrame
{
    Q_OBJECT
public:
    static constexpr int CellCount = 12;
    // A cell is this large where the row has the room, smaller where not.
    static constexpr int LargestCell = 50;

    explicit MetronomeBeats(QWidget* parent = nullptr);

    void setCurrentBeat(int index);
    int shownBeats() const { return m_shownBeats; }
    QLabel* cell(int index) const { return m_cells.value(index); }
    QSize sizeHint() const override;

public slots:
    void slotSetBeats(int count);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int Margin = 5;
    static constexpr int Spacing = 7;
    void fitCells();

    QVector<QLabel*> m_cells;
    int m_shownBeats = 0;
};

// The metronome: a face whose eyes swing with the beat, the beat cells and
// the controls. It ticks from construction on, a bell on the first beat of
// a bar. Tick n falls due n * 60 / tempo seconds after the last tick before
// a change of tempo on a monotonic clock, so the tempo holds however late a
// single tick comes. Where the beats' output stream runs, its ticks and
// bells are handed to it as a run of beats that it places itself, each to
// the sample, so a busy or starved GUI thread never moves or drops one; the
// beat shown, the count and the face then follow that stream's clock. A
// new tempo, bar or silencing changes the run from its next beat on,
// keeping its grid (a new tempo counts from the last beat placed).
class Metronome : public QFrame
{
    Q_OBJECT
public:
    // The faces, in the order of their pictures.
    enum Face { BaseEyesLeft, EyesRight, Beat, MuteEyesLeft, MuteEyesRight, MuteBeat, EyesClosed, EyesClosedMute };
    static constexpr int FaceCount = 8;
    static QString pictureName(Face face);

    // How far ahead of the stream's next read a run's first beat must fall
    // to be handed over: the output may read a block meanwhile.
    static constexpr int HandOverMs = 20;
    // Asks the sound pool to decode the tick and bell under the set name
    // the page plays them by. A page asks when it first sounds; a caller
    // that needs them decoded before the first beat may ask ahead.
    static void requestSounds();

    explicit Metronome(QWidget* parent = nullptr);
    ~Metronome() override;

    void showBeat(bool fromTimer);
    void showPlainTick(bool fromTimer);
    void playSound(const QString& name);

    MetronomeControls* controlsWidget() const { return controls; }
    // Where the face is drawn: the room the controls and the beat cells
    // leave it, beside the controls or above them.
    QRect faceRect() const;
    // Puts the face beside the controls or above them, whichever shows it
    // larger at `size`, and gives it that room.
    void arrange(const QSize& size);
    MetronomeBeats* beatsWidget() const { return beats; }
    // Shown from the first tick that finds no sound device on.
    QLabel* soundNotice() const { return m_soundNotice; }
    // The tempo the ticks run at, in beats per minute.
    int tempo() const { return m_bpm; }
    MetronomeClock* clock() const { return m_clock; }
    // Ticks by this clock from now on, the schedule started afresh; not
    // owned, it must outlive its use. Null: the machine's steady clock.
    void setClock(MetronomeClock* clock);
    int ticks() const { return tickCount; }
    // The face drawn over the background; -1 before the first.
    int currentFace() const { return m_currentFace; }
    bool isPictureCached(Face face) const { return !pictures[face].isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotTick();
    void slotVisibleTickChanged(bool off);
    void slotAudibleTickChanged(bool off);
    void slotTickIntervalChanged(int bpm);
    void slotBeatsCountChanged(int count);
    void slotClockDue();

private:
    // Between the metronome's edges, the face and the controls.
    static constexpr int Gap = 6;
    QPixmap picture(Face face);
    void setFace(Face face);
    void clearPictures();
    void drawCentered(QPainter& painter, const QPixmap& pixmap);
    qint64 tickTime(qint64 index) const;
    // Has the tick and bell decoded for the open output stream, once.
    void prepareSounds();
    // Hands the beats from the next tick on to the output stream, on the
    // steady clock's grid; false where it cannot take them (no stream yet,
    // silenced).
    bool startOnStream();
    // Changes the stream's run from the next beat it has not placed on: the
    // bar and silencing as they now stand, at `bpm` counted from the last
    // beat placed. Leaves the stream where it cannot.
    void handOver(int bpm);
    // Shows the beat the stream has reached; wakes for the next.
    void followStream();
    // The ticks go on by the steady clock from the stream's next beat.
    void leaveStream();
    // What showing a beat does to the count and bar, for a beat gone by
    // unseen.
    void passBeat();
    // Where beat `beat` of the stream's run falls, in its frames.
    double beatFrame(qint64 beat) const;
    // The beats per bar the stream plays beat `beat` with.
    int barCountAt(qint64 beat) const;
    // The bar the beat about to be shown was handed over with.
    void takeBarCount(qint64 beat);

    MetronomeControls* controls = nullptr;
    MetronomeBeats* beats = nullptr;
    QWidget* m_faceArea = nullptr;
    QBoxLayout* m_body = nullptr;
    QPixmap pictures[FaceCount];
    int m_currentFace = -1;
    MetronomeClock* m_steadyClock = nullptr;
    MetronomeClock* m_clock = nullptr;
    int m_bpm = MetronomeControls::SlowestTempo;
    // The schedule: tick n falls due at start + n * 60 s / tempo.
    qint64 m_scheduleStart = 0;
    qint64 m_nextTick = 1;
    // The beats run on the output stream, numbered from 1, the next tick
    // when the run began: beat n at frame start + (n - first) *
    // framesPerBeat of its clock, by the last grid whose first is n or
    // before; a new tempo starts a new grid.
    bool m_onStream = false;
    struct Grid
    {
        qint64 first;
        double start;
        double framesPerBeat;
    };
    QVector<Grid> m_grids;
    // Bars the stream plays from a beat on not shown yet: (beat, count).
    QVector<QPair<qint64, int>> m_barChanges;
    int m_streamRate = 0;
    qint64 m_shownBeat = 0;
    // The beats per bar of the beat shown next.
    int m_barCount = 4;
    bool m_samplesAsked = false;
    QLabel* m_soundNotice = nullptr;
    int tickCount = 0;
    bool visibleTick = true;
    bool audibleTick = true;
    int beatPosition = 0;
    QString resourcesDir;
};

// The metronome's screen: the page bar with a Settings button for the
// ticks' volume over the metronome.
class MetronomeMainPage : public QZWidgets::PromoMainPage
{
    Q_OBJECT
public:
    explicit MetronomeMainPage(QWidget* parent = nullptr);

    QZWidgets::PromoMenuBar* pageBar() const { return menuBar(); }
    Metronome* metronome() const { return m_metronome; }
    QPushButton* settingsButton() const { return m_settingsButton; }

private slots:
    void slotShowSettings();
    void slotVolumeChanged();

private:
    Metronome* m_metronome = nullptr;
    QPushButton* m_settingsButton = nullptr;
};

} // namespace QZMusic
