#include "AppTestMain.h"
#include "StringReadings.h"

using BcTest::StringCase;
using BcTest::StringScore;

namespace {

// Every case, rendered once per build (the renders are kept there).
struct Renders
{
    QVector<StringCase> cases;
    BcTest::GmRender render;
    QString error;
};

Renders& renders()
{
    static Renders kept = [] {
        Renders r;
        r.cases = BcTest::stringCases() + BcTest::twoStringCases();
        QVector<BcTest::GmNote> notes;
        for (const StringCase& c : r.cases)
            notes << c.note;
        r.error = r.render.render(notes, QStringLiteral(BC_RENDER_CACHE));
        return r;
    }();
    return kept;
}

struct Heard
{
    StringScore score;
    QString all; // every reading, for the failure message
};

// The phases of the onset a case is heard at, in frames of silence before
// it: one of its own, so that the cases spread over a hop, and the onset
// at a hop's start. A sound on the edge between two notes for a moment may
// show the other one at only some of them.
QVector<int> offsetsOf(int index)
{
    const int own = index * 389 % QZMusic::AudioInfo::HopSize;
    return own == 0 ? QVector<int>{0} : QVector<int>{own, 0};
}

// A case's slot through the capture sink after `offset` frames of silence.
Heard hear(int index, int offset)
{
    const Renders& r = renders();
    const StringCase& c = r.cases.at(index);
    double onset = 0;
    const std::vector<BcTest::Reading> readings = BcTest::listenToSlot(r.render.slot(index), offset, &onset);
    QVector<int> allowed{c.note.key};
    if (c.note.second >= 0)
        allowed << c.note.second;
    const double release = double(BcTest::GmRender::releaseFrame(c.note)) / BcTest::GmRender::Rate - onset;
    const std::vector<BcTest::Reading> reference = BcTest::truthReadings(r.render.slot(index), offset, onset);
    Heard heard;
    heard.score = BcTest::scoreReadings(readings, allowed, release, reference);
    QStringList shown;
    for (const BcTest::Reading& reading : readings) {
        if (reading.at > -0.05)
            shown << (reading.midi < 0 ? QStringLiteral("-") : QZMusic::Note::fromMidi(reading.midi).midiName());
    }
    heard.all = QStringLiteral("%1, after %10 frames of silence: right %2 of %3 shown (%4 analyses), median %5 cents, "
                               "first right %6 s after the sound reached the note at %7 s; other notes: %8\n%9")
                    .arg(c.label)
                    .arg(heard.score.right)
                    .arg(heard.score.shown)
                    .arg(heard.score.analyses)
                    .arg(heard.score.medianCents, 0, 'f', 2)
                    .arg(heard.score.firstRight, 0, 'f', 3)
                    .arg(heard.score.reached, 0, 'f', 3)
                    .arg(heard.score.strays.join(", "), shown.join(' '))
                    .arg(offset);
    return heard;
}

void addRows(int from, int to)
{
    QTest::addColumn<int>("index");
    for (int i = from; i < to; ++i)
        QTest::newRow(qPrintable(renders().cases.at(i).label)) << i;
}

} // namespace

// The tuner's readings of real instruments: the open strings of every tuner
// instrument, sampled, as the microphone would bring them.
class TestStringReadings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(renders().error.isEmpty(), qPrintable(renders().error)); }

    // While the string sounds nearly every reading names it, on pitch; the
    // first comes soon after the sound reaches the string's note; no other
    // note ever shows, at the attack, while it rings or after it ends.
    void eachStringReadsRight_data() { addRows(0, BcTest::stringCases().size()); }
    void eachStringReadsRight()
    {
        QFETCH(int, index);
        for (int offset : offsetsOf(index)) {
            const Heard heard = hear(index, offset);
            const StringScore& s = heard.score;
            const QByteArray text = heard.all.toLocal8Bit();
            const char* why = text.constData();
            // Most of the time the key is down shows a note, nearly always
            // the right one, on pitch, soon after the sound reaches it, and
            // never another.
            const bool right = s.shown * 2 >= s.analyses && s.percentRight() >= 95 && std::abs(s.medianCents) <= 3
                               && s.firstRight >= 0 && s.firstRight * 1000 <= renders().cases.at(index).firstRightMs
                               && s.strays.isEmpty();
            QVERIFY2(right, why);
        }
    }

    // Two strings at once: the stronger one's note or nothing, never a
    // note neither plays (their common undertone).
    void twoStringsShowOneOfThem_data() { addRows(BcTest::stringCases().size(), renders().cases.size()); }
    void twoStringsShowOneOfThem()
    {
        QFETCH(int, index);
        for (int offset : offsetsOf(index)) {
            const Heard heard = hear(index, offset);
            QVERIFY2(heard.score.strays.isEmpty(), qPrintable(heard.all));
        }
    }
};

BC_APP_TEST_MAIN(TestStringReadings)
#include "tst_stringreadings.moc"
