/*
 * Runs a note-naming exercise with twelve answer keys, a Start/Stop button and a clock. Starting
 * emits needNextNote, and setNote stores the note to be asked. A key press goes through its slot
 * to answer, which compares pitch classes, updates the statistic and asks for another note. The
 * start button's checked state is the only record that a run is on, and a key's index from 0 to 11
 * serves as its pitch class throughout.
 */
#include "QZMusic/trainer/NotesTrainerWidget.h"

#include "QZMusic/Logging.h"
#include "QZMusic/trainer/NotesLernStatistic.h"
#include "QZMusicCore/notes/Note.h"
#include "ZTools/datetime/ElapsedTime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace QZMusic {

namespace {

// The text has two lines. For a key marked sharp, the constructor appends the flat sign, so
// "C#\nD" ends up naming both C sharp and D flat. The same flag selects the button's style name.
struct AnswerKey
{
    const char* statisticsKey;
    const char* text;
    bool sharp;
};

const QChar FlatSign(0x266D);

// The index is the pitch class, C being 0 and B 11. Reordering the entries would break the answer
// check, the slot table and the button rows, which all rely on it.
const AnswerKey Keys[12] = {
    {"C", "C\n(do)", false}, {"C#", "C#\nD", true},   {"D", "D\n(re)", false}, {"D#", "D#\nE", true},
    {"E", "E\n(mi)", false}, {"F", "F\n(fa)", false}, {"F#", "F#\nG", true},   {"G", "G\n(sol)", false},
    {"G#", "G#\nA", true},   {"A", "A\n(la)", false}, {"A#", "A#\nB", true},   {"B", "B\n(si)", false},
};

QString clockText(const QString& time)
{
    return QStringLiteral("<FONT COLOR='black'><H3>") + time + QStringLiteral("</H3></FONT>");
}

// The returned row has no parent yet; the caller must add it to a layout, which takes it over.
QHBoxLayout* centred(QWidget* widget)
{
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(2);
    inner->addWidget(widget);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addLayout(inner);
    row->addStretch(1);
    return row;
}

// A steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only differences between two readings mean anything.
qint64 steadyMsecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

NotesTrainerWidget::NotesTrainerWidget(QWidget* parent)
    : QFrame(parent)
    , m_now(steadyMsecs)
{
    setObjectName(QStringLiteral("DecoratedNotesWidget"));

    m_statistic = new NotesLernStatistic;
    m_clockTimer = new QTimer(this);
    // Ticking twice per displayed second keeps a slightly late tick from skipping a second on the
    // clock.
    m_clockTimer->setInterval(500);
    connect(m_clockTimer, &QTimer::timeout, this, &NotesTrainerWidget::slotTimeOut);

    for (int i = 0; i < 12; ++i) {
        QString text = QString::fromUtf8(Keys[i].text);
        if (Keys[i].sharp)
            text += FlatSign;
        m_keys[i] = new QPushButton(text);
    }
    // Keys stay disabled until Start is pressed.
    setKeysDisabled(true);

    m_clockLabel = new QLabel(clockText(QStringLiteral("00:00:00")));

    m_startButton = new QPushButton(tr("Start"));
    m_startButton->setFlat(true);
    m_startButton->setFixedSize(64, 64);
    m_startButton->setObjectName(QStringLiteral("RoundButton"));
    m_startButton->setCheckable(true);
    connect(m_startButton, &QPushButton::clicked, this, &NotesTrainerWidget::slotStartClicked);

    using Slot = void (NotesTrainerWidget::*)();
    // Entry i must be the slot that passes i to answer, because the loop below connects it to
    // m_keys[i].
    const Slot keySlots[12]
        = {&NotesTrainerWidget::slotCClicked,  &NotesTrainerWidget::slotCDClicked, &NotesTrainerWidget::slotDClicked,
           &NotesTrainerWidget::slotDDClicked, &NotesTrainerWidget::slotEClicked,  &NotesTrainerWidget::slotFClicked,
           &NotesTrainerWidget::slotFDClicked, &NotesTrainerWidget::slotGClicked,  &NotesTrainerWidget::slotGDClicked,
           &NotesTrainerWidget::slotAClicked,  &NotesTrainerWidget::slotADClicked, &NotesTrainerWidget::slotBClicked};
    for (int i = 0; i < 12; ++i) {
        QPushButton* key = m_keys[i];
        key->setFlat(true);
        key->setFixedSize(44, 44);
        QFont font = key->font();
        font.setPixelSize(15);
        key->setFont(font);
        key->setObjectName(Keys[i].sharp ? QStringLiteral("Keyd") : QStringLiteral("Key"));
        // The answer is taken on the press, not on the release.
        connect(key, &QPushButton::pressed, this, keySlots[i]);
    }

    auto* sharpRow = new QHBoxLayout;
    sharpRow->setContentsMargins(1, 1, 1, 1);
    sharpRow->setSpacing(2);
    sharpRow->addStretch(1);
    sharpRow->addWidget(m_keys[1]);
    sharpRow->addWidget(m_keys[3]);
    // The gap separates C# and D# from F#, G# and A#, as there is no raised key between E and F.
    sharpRow->addSpacing(42);
    sharpRow->addWidget(m_keys[6]);
    sharpRow->addWidget(m_keys[8]);
    sharpRow->addWidget(m_keys[10]);
    sharpRow->addStretch(1);

    auto* naturalRow = new QHBoxLayout;
    naturalRow->setContentsMargins(1, 1, 1, 1);
    naturalRow->setSpacing(2);
    naturalRow->addStretch(1);
    for (int i : {0, 2, 4, 5, 7, 9, 11})
        naturalRow->addWidget(m_keys[i]);
    naturalRow->addStretch(1);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    layout->addWidget(m_statistic);
    layout->addStretch(1);
    layout->addLayout(centred(m_startButton));
    layout->addLayout(centred(m_clockLabel));
    layout->addStretch(1);
    layout->addLayout(sharpRow);
    layout->addLayout(naturalRow);
    setLayout(layout);
}

// Stores the note without checking it; an invalid one shows up only when an answer is judged. The
// next key press is compared with whatever was set last.
void NotesTrainerWidget::setNote(const QString& note, int accidental)
{
    m_strNote = note;
    m_nSig = accidental;
    qCDebug(lcMusic).noquote() << QStringLiteral("StrNote:") + note + QStringLiteral("; ")
                                      + QString::number(accidental);
}

bool NotesTrainerWidget::isStarted() const
{
    return m_startButton->isChecked();
}

void NotesTrainerWidget::setKeysDisabled(bool disabled)
{
    for (QPushButton* key : m_keys)
        key->setDisabled(disabled);
}

bool NotesTrainerWidget::isRightAnswer(int key, const QString& note, int accidental)
{
    // Key i sounds pitch class i: any spelling of that pitch is right.
    const Note asked = Note::fromName(note, accidental);
    // With an invalid note, whichever key is pressed counts as wrong.
    return asked.isValid() && asked.pitchClass() == key;
}

// An empty source falls back to the steady clock, so m_now can always be called. Change the source
// only between runs: m_runStart comes from the one in use at Start, and mixing two clocks gives a
// meaningless elapsed time.
void NotesTrainerWidget::setTimeSource(TimeSource now)
{
    m_now = now ? std::move(now) : TimeSource(steadyMsecs);
}

QString NotesTrainerWidget::statisticsKey(int key)
{
    return key >= 0 && key < 12 ? QString::fromLatin1(Keys[key].statisticsKey) : QString();
}

// The button has already toggled when this runs, so isStarted() is true while needNextNote is
// emitted. Calling setChecked from code emits no clicked signal and would change isStarted()
// without the timer and keys following. Stop leaves the counts and the last clock text visible;
// the counts are cleared at the next Start.
void NotesTrainerWidget::slotStartClicked(bool checked)
{
    if (checked) {
        m_startButton->setText(tr("Stop"));
        emit needNextNote();
        m_statistic->reset();
        m_runStart = m_now();
        m_clockTimer->start();
        setKeysDisabled(false);
        emit trainingStarted(true);
    } else {
        m_startButton->setText(tr("Start"));
        m_clockTimer->stop();
        setKeysDisabled(true);
        emit trainingStarted(false);
    }
}

void NotesTrainerWidget::slotTimeOut()
{
    // A negative start time is taken as no run yet and shows zero.
    const QTime time = ZTools::timeFromMsecs(m_runStart >= 0 ? m_now() - m_runStart : 0);
    showClock(time.toString(QStringLiteral("hh:mm:ss")));
}

void NotesTrainerWidget::showClock(const QString& time)
{
    m_clockLabel->setText(clockText(time));
}

// The answer is judged before needNextNote is emitted, since a directly connected listener may
// replace the note during that signal. The result is filed under the key pressed, not the note
// asked: pressing F when E was asked adds (0, 1) to "F". A listener that reads the per-key results
// during the signal does not yet see this answer.
void NotesTrainerWidget::answer(int key)
{
    if (!isStarted())
        return;
    const bool right = isRightAnswer(key, m_strNote, m_nSig);
    if (right)
        m_statistic->addRight();
    else
        m_statistic->addWrong();
    emit needNextNote();
    m_statistic->addResult(statisticsKey(key), right ? qMakePair(1, 0) : qMakePair(0, 1));
}

// This slot and the eleven below differ only in the index they pass, which must match the position
// in Keys and keySlots.
void NotesTrainerWidget::slotCClicked()
{
    answer(0);
}
void NotesTrainerWidget::slotCDClicked()
{
    answer(1);
}
void NotesTrainerWidget::slotDClicked()
{
    answer(2);
}
void NotesTrainerWidget::slotDDClicked()
{
    answer(3);
}
void NotesTrainerWidget::slotEClicked()
{
    answer(4);
}
void NotesTrainerWidget::slotFClicked()
{
    answer(5);
}
void NotesTrainerWidget::slotFDClicked()
{
    answer(6);
}
void NotesTrainerWidget::slotGClicked()
{
    answer(7);
}
void NotesTrainerWidget::slotGDClicked()
{
    answer(8);
}
void NotesTrainerWidget::slotAClicked()
{
    answer(9);
}
void NotesTrainerWidget::slotADClicked()
{
    answer(10);
}
// 11 is the highest index; statisticsKey returns an empty string for anything beyond it.
void NotesTrainerWidget::slotBClicked()
{
    answer(11);
}

} // namespace QZMusic
