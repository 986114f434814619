#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace QZMusic {

class NotesLernStatistic;

// The Training panel: twelve answer keys laid out like one octave, the round
// Start/Stop button, the running clock and the right/wrong statistics.
// It asks for notes with needNextNote() and is told them through setNote();
// that is its whole interface to the board.
class NotesTrainerWidget : public QFrame
{
    Q_OBJECT
public:
    explicit NotesTrainerWidget(QWidget* parent = nullptr);

    // The note the user must name next: letter and octave ("E1") and the
    // accidental code (-1 flat, 0 natural, 1 sharp).
    void setNote(const QString& note, int accidental);
    bool isStarted() const;
    void setKeysDisabled(bool disabled);

    // Whether pressing answer key `key` (0 = C ... 11 = B) names the note:
    // the note itself or an enharmonic spelling with one accidental.
    static bool isRightAnswer(int key, const QString& note, int accidental);
    // "C", "C#", ... "B": the key's name in the statistics.
    static QString statisticsKey(int key);

    // Where the run's clock reads the time: milliseconds of a steady clock.
    // A test puts in its own to set the time the clock shows.
    using TimeSource = std::function<qint64()>;
    void setTimeSource(TimeSource now);

signals:
    void needNextNote();
    void trainingStarted(bool started);

private slots:
    void slotStartClicked(bool checked);
    void slotTimeOut();
    void slotCClicked();
    void slotCDClicked();
    void slotDClicked();
    void slotDDClicked();
    void slotEClicked();
    void slotFClicked();
    void slotFDClicked();
    void slotGClicked();
    void slotGDClicked();
    void slotAClicked();
    void slotADClicked();
    void slotBClicked();

private:
    void answer(int key);
    void showClock(const QString& time);

    QTimer* m_clockTimer = nullptr;
    QLabel* m_clockLabel = nullptr;
    QPushButton* m_startButton = nullptr;
    // Monotonic, so a run that passes midnight keeps counting.
    TimeSource m_now;
    // When the run started by m_now; -1 before the first start.
    qint64 m_runStart = -1;
    QString m_strNote;
    int m_nSig = 0;
    NotesLernStatistic* m_statistic = nullptr;
    QPushButton* m_keys[12] = {};
};

} // namespace QZMusic
