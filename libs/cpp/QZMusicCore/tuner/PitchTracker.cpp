#include "QZMusicCore/tuner/PitchTracker.h"

#include "QZMusicCore/tuner/ChromaticTuner.h"
#include "QZMusicCore/tuner/MainsHum.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace QZMusic {

namespace {

double centsBetween(double a, double b)
{
    return 1200 * std::log2(a / b);
}

// Whether two readings stand in a ratio a string's sound also has: one's
// period a few of the other's (by default, or one of `ratios`).
bool related(double a, double b, std::initializer_list<double> ratios = {2.0, 3.0, 4.0, 1.5})
{
    const double ratio = a > b ? a / b : b / a;
    for (double r : ratios)
        if (std::abs(centsBetween(ratio, r)) <= 35)
            return true;
    return false;
}

} // namespace

void PitchTracker::setA4(double hz)
{
    if (std::isfinite(hz) && hz > 0)
        m_a4 = hz;
}

void PitchTracker::reset()
{
    const double a4 = m_a4;
    *this = PitchTracker();
    m_a4 = a4;
}

double PitchTracker::semitones(double frequency) const
{
    return 12 * std::log2(frequency / m_a4);
}

PitchTracker::Shown PitchTracker::follow(double frequency, double level, bool decisive, double sustain)
{
    Window window;
    window.frequency = frequency;
    window.level = level;
    window.decisive = decisive;
    window.sustain = sustain;
    return follow(window);
}

PitchTracker::Shown PitchTracker::follow(const Window& window)
{
    double frequency = window.frequency;
    double level = window.level;
    double sustain = window.sustain;
    double faint = window.faint;
    const bool decisive = window.decisive;
    const bool tentative = window.tentative;
    const bool settled = window.settled;
    const double pairFirst = m_pairFirst;
    m_pairFirst = 0;
    const double reachFirst = m_reachFirst;
    m_reachFirst = 0;
    const double lastPeriod = m_lastPeriod;
    if (!std::isfinite(frequency) || frequency < 0)
        frequency = 0;
    if (!std::isfinite(level) || level < 0)
        level = 0;
    if (!std::isfinite(sustain) || sustain < 0)
        sustain = 0;
    if (!std::isfinite(faint) || faint < 0)
        faint = 0;
    // Where no note is held, a reading under the display counts as a weak
    // window at its period: only steady ones away from mains hum start a
    // note there (a string tuned far flat holds still; a knock, or a window
    // repeating at twice a low string's period, comes and goes).
    if (window.underDisplay && frequency > 0 && !m_holding) {
        sustain = frequency;
        frequency = 0;
    }
    // Nor does a window that repeats at the mains period itself start one:
    // hum with its harmonics repeats there as a string tuned there would.
    // Nor, until the next attack, one within a semitone of it: the string
    // last shown, fading into the hum, reads on towards it.
    if (!m_holding) {
        for (double* hz : {&frequency, &sustain, &faint}) {
            if (MainsHum::on(*hz) || (!m_struckSinceShown && MainsHum::beside(*hz) > 0))
                *hz = 0;
        }
    }
    const double position = frequency > 0 ? semitones(frequency) : 0;
    // What the window names, for telling a string plucked again and again.
    std::copy_backward(m_recent.begin(), m_recent.end() - 1, m_recent.end());
    const double named = frequency > 0 ? frequency : sustain;
    const double place = named > 0 ? semitones(named) : 0;
    m_recent[0] = named > 0 && settled && !tentative && std::abs(place - std::lround(place)) * 100 <= StartCents
                      ? int(std::lround(place))
                      : NoNote;
    m_lastPeriod = named > 0 ? named : faint;
    const bool onHeld = m_holding && frequency > 0 && std::abs(position - m_held) * 100 <= HoldCents;
    // A tentative reading off the held note is no reading: it may be the
    // string's sound read from only part of it.
    // (Not where only weak windows named the held note and the reading,
    // taken above the lows, is plain on its face: those lows may be what
    // spoiled the windows.)
    const double offHeld = m_offHeld;
    if (frequency > 0)
        m_offHeld = 0;
    if (tentative && m_holding && !onHeld
        && !(m_heldBy == HeldBy::WeakWindows && settled && window.own && !window.underDisplay)) {
        // But two in a row of another note, none of the held note's
        // periods, end a note that no reading has named since readings
        // none decisive, or weak windows, showed it: a knock passes for a
        // note at the attack, and the string's first readings come above
        // its lows.
        const bool unconfirmed
            = m_heldBy != HeldBy::Confirmed && !related(frequency, m_lastShown) && !window.octaveBelow;
        if (unconfirmed && offHeld > 0 && std::abs(centsBetween(frequency, offHeld)) <= SettleCents) {
            m_holding = false;
        } else {
            m_offHeld = unconfirmed ? frequency : 0.0;
            frequency = 0;
        }
    }
    // Once a string has faded far under its loudest, with no new attack,
    // what is left of it reads off its note: at another of its periods,
    // where its partials are out of balance (a weak fundamental's odd
    // partials fade first, a room blurs them); between it and mains hum;
    // at the common period of its remnant and something else. It is that
    // string still, shown as such at another of its periods, and no
    // other note starts there; it may still be tuned to its neighbour,
    // but not towards the hum.
    // So is a string fallen near the hum under it: the window is read
    // between the two, and its note moves no more.
    const bool underHum = window.hum > 0 && level < OverHumRatio * window.hum;
    const bool faded = m_holding && frequency > 0 && !onHeld && level <= AttackRatio * m_levels[0]
                       && (level < FadedRatio * m_loudest || underHum);
    const bool fadedRelated = faded && related(frequency, m_lastShown);
    if (faded && !fadedRelated) {
        const double mains = MainsHum::beside(frequency);
        const bool glide = std::abs(centsBetween(frequency, m_lastShown)) <= HoldCents
                           && std::abs(std::lround(position) - m_held) == 1 && !underHum;
        if (!glide || (mains > 0 && (frequency - mains) * (frequency - m_lastShown) < 0))
            frequency = 0;
    }
    // A new attack may be a new note; a sudden fall ends the note.
    const double previous = m_levels[0];
    m_quietest = std::min(m_quietest, level);
    m_loudest = std::max(m_loudest, level);
    m_sinceAttack = std::min(m_sinceAttack + 1, AttackHops + 1);
    if (level > AttackRatio * previous) {
        m_sinceAttack = 0;
        m_heldCount = 0;
        m_struckSinceShown = true;
        m_quietest = level;
        m_loudest = level;
        m_released = false;
        // A window mixing the string's last sound with its new attack has
        // no pitch of its own: only another note ends the held one.
        if (!onHeld && frequency > 0)
            m_holding = false;
    } else if (m_holding
               && (level < ReleaseRatio * previous || level < ReleaseRatio * ReleaseRatio * m_levels[FallHops - 1])) {
        // A string fading over a few hops, each short of a release alone,
        // hands the window to what lies under it (hum reads as a glide
        // away from the note).
        m_released = true;
        m_quietest = level;
    }
    std::copy_backward(m_levels, m_levels + FallHops - 1, m_levels + FallHops);
    m_levels[0] = level;
    // A fading string's reading off its note, within a semitone of the
    // mains frequency and between the two, is the string mixed with the
    // hum: it reads towards the hum as the string fades, and a window is
    // too short to part them.
    const double mainsBeside = frequency > 0 ? MainsHum::beside(frequency) : 0.0;
    if (m_holding && !m_released && !onHeld && mainsBeside > 0 && level < ReleaseRatio * m_loudest
        && (frequency - mainsBeside) * (frequency - m_lastShown) < 0)
        frequency = 0;
    // What may open a pluck's pair of windows (see `plucked`) where no note
    // is held: a period clear of the octave below, read by the main look; a
    // window repeating too little even for a weak one (a pluck's very first)
    // only where its period is also plainly its note's own.
    if (!m_holding && !m_released && settled && !tentative) {
        if (frequency > 0 || sustain > 0)
            m_pairFirst = frequency > 0 ? frequency : sustain;
        else if (faint > 0 && window.own && !window.octaveBelow)
            m_pairFirst = faint;
    }
    // Where no window could ever be clear of the octave below (from A1 to
    // A2), a window with its note's own period on its face, away from
    // mains hum, may open one too.
    if (!m_holding && !m_released && !tentative && window.octaveOutOfReach && window.own && !window.octaveBelow) {
        const double period = frequency > 0 ? frequency : sustain > 0 ? sustain : faint;
        if (period > 0 && MainsHum::beside(period) <= 0)
            m_reachFirst = period;
    }

    Shown shown;
    if (frequency <= 0) {
        // A window without a reading ends the wait across a stray one.
        m_strayBefore = 0;
        // A first reading outlasts one window that cannot be read (a
        // thump, the next pluck in it): a reading after it that agrees is
        // the second of the two that start a note. (No weak window counted
        // since: the candidate came from a reading.) A window after a
        // reading clear of the octave below that still repeats at its period
        // above the lows is that second reading itself.
        if (readingWaits() && window.repeatsExpected) {
            const int near = int(std::lround(semitones(m_candidate)));
            if (std::abs(semitones(m_candidate) - near) * 100 <= StartCents && MainsHum::beside(m_candidate) <= 0)
                return show(m_candidate, near);
        }
        if (!m_holding && m_candidate > 0 && m_agreeing == 1 && m_steady == 0 && !m_acrossGap) {
            m_acrossGap = true;
        } else {
            m_candidate = 0;
            m_agreeing = 0;
            m_acrossGap = false;
        }
        if (!m_holding && !m_released && sustain > 0) {
            // Two weak windows in a row in the windows that still hold a
            // clear attack, the first clear of the octave below and the
            // second too or its note's own period on its face, each read by
            // the main look and agreeing: a pluck's note still forming (the
            // first may repeat fainter still, where its period is also its
            // note's own, or be a reading, which says more than a weak
            // window). Without the attack (a bow's slow swell over hum)
            // they may be the common period of the string and something
            // under it, and wait for more.
            const bool plucked = pairFirst > 0 && m_sinceAttack <= AttackHops && !tentative
                                 && (settled || (window.own && !window.octaveBelow))
                                 && std::abs(centsBetween(sustain, pairFirst)) <= SettleCents;
            // Where no window could ever be clear of the octave below, its
            // own period on the face of both is all the windows will tell:
            // they start the note where both lie near its centre (a pluck
            // still gliding into tune passes its neighbour first).
            const int reachNote = int(std::lround(semitones(reachFirst > 0 ? reachFirst : sustain)));
            auto nearReachNote
                = [&](double hz) { return std::abs(semitones(hz) - reachNote) * 100 <= ChromaticTuner::CentredCents; };
            const bool pluckedOwn = reachFirst > 0 && m_sinceAttack <= AttackHops && !tentative
                                    && window.octaveOutOfReach && window.own && !window.octaveBelow
                                    && nearReachNote(reachFirst) && nearReachNote(sustain)
                                    && std::abs(centsBetween(sustain, reachFirst)) <= SettleCents;
            // A window too little periodic for a reading, at a period clear
            // of the octave below, is the first of the two readings that
            // start a note: a bow's or a pluck's first window, the sound
            // still forming. Where no reading waits, so is one not yet
            // clear of it, if the reading after it is plainly its note's,
            // or clear of the octave below with that octave plainly absent
            // (a string whose 2nd partial leads).
            if (settled || m_candidate <= 0) {
                m_candidate = sustain;
                m_agreeing = 1;
                m_candidateUnsettled = !settled;
            }
            // Weak windows whose period holds still are a note all the
            // same, its sound only noisy (a bow's rosin on a low string,
            // bowed again and again): a voice glides, an attack's first
            // instants change.
            if (m_steady > 0 && std::abs(centsBetween(sustain, m_steadyFrom)) <= SteadyCents) {
                ++m_steady;
            } else {
                m_steady = 1;
                m_steadyFrom = sustain;
            }
            const int near = int(std::lround(semitones(sustain)));
            if ((m_steady >= SteadyReadings || plucked || pluckedOwn || recurring())
                && std::abs(semitones(sustain) - near) * 100 <= StartCents && !partialOfLast(sustain, level)
                && MainsHum::beside(sustain) <= 0) {
                const Shown out = show(sustain, near);
                m_heldBy = HeldBy::WeakWindows;
                return out;
            }
        } else {
            m_steady = 0;
        }
        // A string damped, then rising again as far as an attack does if
        // over a few hops, or swelling while still read: struck anew while
        // it sounds, where the window mixes the two. Only its own note is
        // kept so: a new one waits for a clear attack (a voice's syllables
        // rise so too).
        const bool struck = m_released && (level > AttackRatio * m_quietest || (m_missing == 0 && level > previous));
        // A weak window at the held note's period keeps it while the sound
        // holds; after a fall, only one read fully where the detector could
        // not tell which note it is (`tentative`: hum or a thump under a
        // low string), for the string is still read at its period. So does
        // a common period of two higher sounds there, the window above its
        // lows repeating there, or a window that cannot tell whether its
        // note is there or at another of its periods, while the sound holds.
        auto atHeld = [this](double hz) { return hz > 0 && std::abs(centsBetween(hz, m_lastShown)) <= SettleCents; };
        // A note one reading showed alone, not decisive, goes where the next
        // window repeats too little for a reading, at another period: a
        // string plucked alone reads its note again at once.
        if (m_holding && m_heldBy == HeldBy::OneReading && sustain > 0 && !atHeld(sustain)) {
            m_holding = false;
            return shown;
        }
        if (m_holding
            && (((!m_released || tentative) && atHeld(sustain))
                || (!m_released
                    && (atHeld(window.common) || window.repeatsExpected || atHeld(window.undecidedLow)
                        || atHeld(window.undecidedHigh)))))
            return show(m_lastShown, m_held);
        if (m_holding && ++m_missing > Forget)
            m_holding = false;
        // A string plucked again, or a window the detector cannot settle
        // for a moment, keeps its note while it still sounds. After a fall
        // only the first such window does, unless a strike follows: where
        // a string is struck again the window mixes the end of its sound
        // with the new attack, a hop before the level shows the strike.
        if (m_holding && (!m_released || struck || m_missing == 1) && m_missing <= Bridge) {
            shown.frequency = m_lastShown;
            shown.semitone = m_held;
        }
        return shown;
    }
    m_steady = 0;
    const int nearest = int(std::lround(position));
    auto centredOn = [this, nearest](double hz) {
        return std::abs(semitones(hz) - nearest) * 100 <= ChromaticTuner::CentredCents;
    };
    const bool edgeNext = m_edgeStart;
    m_edgeStart = false;
    if (m_holding && !m_released && (!onHeld || edgeNext) && std::abs(centsBetween(frequency, m_lastShown)) <= HoldCents
        && std::abs(nearest - m_held) == 1 && (decisive || edgeNext) && !underHum) {
        // A glide carries the held note to its neighbour: a string being
        // tuned is read surely all the way, where a window mixing two
        // plucks reads off for a moment, less surely. So does the reading
        // after a note shown by one window near the mark, where it lies
        // past the mark.
        m_held = nearest;
        m_heldCount = 0;
    }
    if (m_holding && std::abs(position - m_held) * 100 <= HoldCents) {
        // Sure of the held note again, and near as loud as since its
        // attack: the fall was a dip (a string plucked again softly, two
        // strings beating), not the end of the note.
        if (m_released && decisive && level >= ReleaseRatio * m_loudest)
            m_released = false;
        // A string whose odd partials are weak may read its 2nd partial
        // first, unsure, and show its octave below only in the readings
        // after; twice, it is no knock under the note.
        if (settled) {
            m_heldOverOctave = false;
            m_belowReadings = 0;
            m_heldUnsettled = false;
        } else if (window.octaveBelow && ++m_belowReadings >= 2) {
            m_heldOverOctave = true;
        }
        m_heldBy = HeldBy::Confirmed;
        // Settled past the half-way mark, its readings name the neighbour:
        // where they lie on average over a vibrato's swing, the note shown
        // is the nearest (an attack's glide kept the name across the mark).
        // Not near the hum, nor to a note beside the mains frequency: a
        // string fading into the hum reads on towards it.
        std::copy_backward(m_heldReadings.begin(), m_heldReadings.end() - 1, m_heldReadings.end());
        m_heldReadings[0] = position;
        if (++m_heldCount >= int(m_heldReadings.size())) {
            double sum = 0;
            for (double p : m_heldReadings)
                sum += p;
            const int nearestOnAverage = int(std::lround(sum / double(m_heldReadings.size())));
            const double nearestHz = m_a4 * std::pow(2.0, nearestOnAverage / 12.0);
            if (std::abs(nearestOnAverage - m_held) == 1 && !underHum && MainsHum::beside(nearestHz) <= 0) {
                m_held = nearestOnAverage;
                m_heldCount = 0;
            }
        }
        return show(frequency, m_held, decisive);
    }
    if (fadedRelated && !m_released)
        return show(m_lastShown, m_held);
    // A string dying away rings on at its note until struck again: a
    // reading an octave, a twelfth or two octaves above the last note,
    // vibrato and all, with no attack since (its fundamental fading under
    // its 2nd partial, a room blurring its odd partials) is that string
    // still, shown as its note while it is held, and no other note once it
    // is not. One as loud as the note (a bow moving on to the octave
    // without a new attack) goes as before, and so does a decisive one
    // while a note no window was sure of is held: that note may have been
    // read an octave off from the start (a window repeating at twice the
    // string's period), and it would never be put right.
    if (partialOfLast(frequency, level) && (m_sureReadings > 0 || !decisive || !m_holding)) {
        if (m_holding && !m_released)
            return show(m_lastShown, m_held);
        m_candidate = 0;
        m_agreeing = 0;
        return shown;
    }
    // After a fall, a reading at a multiple of the held note's period is
    // that string still (its partials beating, what is left of it over
    // something lower): the note shows on, as while it is read.
    if (m_released && m_holding && frequency < m_lastShown && related(frequency, m_lastShown, {2.0, 3.0, 4.0}))
        return show(m_lastShown, m_held);
    // After a fall another note waits for the next attack, unless the
    // readings say plainly that a string sounds on there: SteadyReadings
    // in a row, close together, each decisive or clear of the octave below
    // with its note's own period on its face, near the note's centre (a
    // thump held for a note died away over the string).
    if (m_released) {
        const bool plain = ((settled && window.own) || decisive) && !tentative && !window.octaveBelow
                           && centredOn(frequency) && MainsHum::beside(frequency) <= 0;
        if (!plain) {
            m_candidate = 0;
            m_agreeing = 0;
            return shown;
        }
        m_agreeing
            = m_candidate > 0 && std::abs(centsBetween(frequency, m_candidate)) <= SettleCents ? m_agreeing + 1 : 1;
        m_candidate = frequency;
        m_candidateUnsettled = false;
        m_candidateSettled = settled;
        if (m_agreeing < SteadyReadings)
            return shown;
        m_released = false;
        return show(frequency, nearest, decisive);
    }
    m_acrossGap = false;
    // A first reading also outlasts one reading off its note's centre
    // that still names that note (a bow's first readings wobble about it):
    // a reading after it that agrees with the first is the second.
    const double stray = m_strayBefore;
    m_strayBefore = 0;
    double before = m_candidate;
    // Two readings agree where they lie close, or where both lie near one
    // note's centre (a string with vibrato wavers about it).
    auto agrees = [&](double hz) {
        return std::abs(centsBetween(frequency, hz)) <= SettleCents || (centredOn(frequency) && centredOn(hz));
    };
    // Just after an attack, a pluck's pitch glides into tune over a window
    // or two: a reading near its note's centre settles it after a window
    // clear of the octave below less than a semitone away, the glide
    // across the centre (one short of it may be a bow's scoop passing the
    // note). That window vouches for the octave of a reading taken above
    // the lows too.
    const double glidedFrom = pairFirst > 0 ? semitones(pairFirst) - nearest : 0.0;
    const bool glidedIn
        = !m_holding && m_sinceAttack <= AttackHops && pairFirst > 0 && ((settled && window.own) || tentative)
          && !window.octaveBelow && centredOn(frequency) && std::abs(centsBetween(frequency, pairFirst)) < 100
          && std::abs(glidedFrom) > std::abs(position - nearest) && glidedFrom * (position - nearest) <= 0;
    if (m_candidate > 0 && agrees(m_candidate)
        && (window.own || (settled && window.octaveAbsent) || !m_candidateUnsettled)
        && (m_holding || !window.octaveBelow)) {
        ++m_agreeing;
    } else if (glidedIn) {
        m_agreeing = 2;
        before = frequency;
    } else if (!m_holding && stray > 0 && m_candidate > 0 && agrees(stray) && !window.octaveBelow
               && std::lround(semitones(m_candidate)) == nearest) {
        m_agreeing = 2;
        before = stray;
    } else {
        if (!m_holding && m_candidate > 0 && m_agreeing == 1 && !m_candidateUnsettled)
            m_strayBefore = m_candidate;
        m_agreeing = 1;
    }
    m_candidate = frequency;
    m_candidateUnsettled = false;
    m_candidateSettled = window.settled;
    // A note no window was sure of on its own yields at once to one that
    // is, at another of its periods: a pluck's strong 2nd partial passes
    // for the note over its first instants.
    // So does one shown by a reading whose octave below had shown, where
    // a decisive reading there is clear of its own octave below (or no
    // window could tell): a string whose odd partials are weak, its first
    // window read at its 2nd partial. Two such readings in a row do,
    // decisive or not.
    const bool belowOverOctave = m_heldOverOctave && nearest == m_held - 12 && (settled || window.octaveOutOfReach);
    // No note yields so to a reading an octave above it whose own octave
    // below has shown: that reading repeats at the held note's period,
    // the string's 2nd partial read over a weak fundamental.
    const bool heldsPartial = window.octaveBelow && nearest == m_held + 12;
    // And a note shown by a reading not clear of the octave below, none
    // since clear of it, yields to two decisive readings in a row an octave
    // above, clear of their own octave below, their own period on their
    // face: their windows repeat no better at the held note's period (a
    // knock, or an attack, read an octave low).
    const bool aboveUnsettled
        = m_heldUnsettled && decisive && settled && window.own && !window.octaveBelow && nearest == m_held + 12;
    // Nor can a note tell its octave from the one below where it was shown
    // so, by a reading not taken above its lows (no knock set aside there),
    // and no window since was sure of it: two readings in a row an octave
    // below, clear of their own octave below, take it over. A string whose
    // even partials are strong reads its 2nd partial over its attack, where
    // the windows that hold its full period repeat there best.
    const bool belowUnsettled
        = m_heldUnsettled && !m_heldAboveLows && m_sureReadings <= 1 && settled && !tentative && nearest == m_held - 12;
    int needed = m_holding && related(frequency, m_lastShown)
                     ? (decisive && (m_sureReadings == 0 || belowOverOctave) && !heldsPartial ? 1
                        : belowOverOctave || aboveUnsettled || belowUnsettled                 ? 2
                                                                                              : Related)
                     : 2;
    // An attack can pass the half-way mark between two notes for a reading
    // or two: a note starts there only once the readings stay.
    const bool central = std::abs(position - nearest) * 100 <= StartCents
                         && (m_agreeing < 2 || std::abs(semitones(before) - nearest) * 100 <= StartCents);
    // Where no note is held, a window sure of its pitch alone needs no
    // other to show it; nearer the mark, one more.
    // A first window still and sure of its pitch shows its nearest note at
    // once all the same (a string tuned near the mark); the next reading
    // may yet carry it across (see m_edgeStart). Not one within
    // AttackGlideCents of the mark, which may lie either side of where the
    // string settles (a pluck glides a few cents as it rings in): there the
    // readings must stay. Nor do readings start a note while they move on
    // towards the mark (a pluck's sharp attack settling past it).
    const bool approaching = !m_holding && before > 0 && m_agreeing >= 2
                             && std::abs(position - nearest) > std::abs(semitones(before) - nearest) + 0.01;
    const bool gliding = !m_holding && ((0.5 - std::abs(position - nearest)) * 100 < AttackGlideCents || approaching);
    const bool edge = !central && !m_holding && decisive && window.still && m_agreeing < 2 && !gliding;
    if (edge)
        needed = 1;
    else if (!central)
        needed = approaching                          ? m_agreeing + 1
                 : !m_holding && decisive && !gliding ? std::max(needed, 2)
                                                      : std::max(needed, EdgeReadings);
    else if (!m_holding && decisive)
        needed = 1;
    // So does a first reading in the windows that still hold a clear
    // attack, clear of the octave below, its note's own period on its
    // face and near the note's centre, with no other period waiting before
    // it (a thump, a bow's scoop): a string plucked alone. Where no window
    // could ever be clear of the octave below (from A1 to A2), its own
    // period on its face is all a window will tell of it: such a reading
    // need not wait for a second either, once the window before it
    // repeated at its period, however faintly (a bow's scoop moves on
    // from window to window). Neither stands alone beside mains hum,
    // which a decisive reading keeps clear of too: a low string's attack
    // over hum reads between the two.
    else if (!m_holding && m_sinceAttack <= AttackHops && MainsHum::beside(frequency) <= 0
             && (settled
                 || (window.octaveOutOfReach && lastPeriod > 0
                     && std::abs(centsBetween(frequency, lastPeriod)) <= SettleCents))
             && window.own && !window.octaveBelow && !tentative && centredOn(frequency) && before <= 0)
        needed = 1;
    // A note only weak windows named yields at once to a reading of
    // another, clear of the octave below with its own period on its face
    // (above the lows too): a pluck's attack gliding up from under its
    // neighbour, or a knock under it, passes for that note while the
    // windows are too little periodic for a reading (a string plucked
    // again fast does so at every pluck).
    else if (m_holding && m_heldBy == HeldBy::WeakWindows && !related(frequency, m_lastShown) && settled && window.own)
        needed = 1;

    if (m_agreeing < needed) {
        // A reading of another note not yet settled keeps the held one as a
        // window without a reading does: a reading at another of the held
        // string's periods is that string still, and a window mixing two
        // of its plucks may read their common period for a moment. A note
        // that is there settles in a reading or two all the same. One that
        // above its lows still repeats at the held note's period is the
        // thump of the string's next pluck read in its place: it keeps the
        // note as a reading of it does.
        if (m_holding && !m_released && window.repeatsExpected) {
            m_missing = 0;
            shown.frequency = m_lastShown;
            shown.semitone = m_held;
            return shown;
        }
        // A note one reading showed alone, not decisive, that the next
        // reading does not name is no string plucked alone (that reads its
        // note again at once): a knock, or an attack read off its note.
        if (m_holding && m_heldBy == HeldBy::OneReading) {
            m_holding = false;
            return shown;
        }
        // Nor is a note that readings showed, none decisive, where the next
        // reading names another plainly, clear of the octave below with its
        // own period on its face: a string reads its note on, where a
        // knock's pitch wanders from window to window.
        if (m_holding && m_heldBy == HeldBy::Readings && settled && window.own && !tentative && !window.octaveBelow
            && !related(frequency, m_lastShown)) {
            m_holding = false;
            return shown;
        }
        if (m_holding && ++m_missing <= Bridge) {
            shown.frequency = m_lastShown;
            shown.semitone = m_held;
        }
        return shown;
    }
    // One reading that took a held note over at another of its periods
    // leaves its note unsure, decisive or not: the window may have
    // repeated at twice the string's period (a body's knock under a low
    // string), and the string's next decisive reading takes it back.
    const bool overOneReading = m_holding && nearest != m_held && related(frequency, m_lastShown) && m_agreeing < 2;
    const Shown out = show(frequency, nearest, decisive && !overOneReading);
    m_edgeStart = edge;
    m_heldOverOctave = window.octaveBelow;
    m_heldBy = decisive ? HeldBy::Confirmed : needed == 1 && m_agreeing < 2 ? HeldBy::OneReading : HeldBy::Readings;
    m_heldUnsettled = !settled;
    m_heldAboveLows = tentative;
    return out;
}

double PitchTracker::expectedFrequency() const
{
    return m_holding ? m_lastShown : readingWaits() ? m_candidate : 0.0;
}

bool PitchTracker::readingWaits() const
{
    return !m_holding && m_candidate > 0 && m_agreeing == 1 && m_steady == 0 && !m_candidateUnsettled
           && m_candidateSettled;
}

bool PitchTracker::recurring() const
{
    if (m_recent[0] == NoNote)
        return false;
    int same = 0;
    for (int note : m_recent) {
        if (note != NoNote && note != m_recent[0])
            return false;
        same += note == m_recent[0];
    }
    return same >= RecurringWindows;
}

bool PitchTracker::partialOfLast(double frequency, double level) const
{
    const int above = int(std::lround(semitones(frequency))) - m_held;
    return !m_struckSinceShown && level < ReleaseRatio * m_loudest && (above == 12 || above == 19 || above == 24);
}

PitchTracker::Shown PitchTracker::show(double frequency, int semitone, bool sure)
{
    if (!m_holding || semitone != m_held) {
        m_heldCount = 0;
        m_sureReadings = 0;
        m_heldOverOctave = false;
        m_heldBy = HeldBy::Confirmed;
        m_belowReadings = 0;
        m_offHeld = 0;
        m_heldUnsettled = false;
        m_heldAboveLows = false;
    }
    m_sureReadings += sure;
    m_struckSinceShown = false;
    m_holding = true;
    m_held = semitone;
    m_missing = 0;
    m_candidate = 0;
    m_agreeing = 0;
    m_strayBefore = 0;
    m_steady = 0;
    m_lastShown = frequency;
    Shown shown;
    shown.frequency = frequency;
    shown.semitone = semitone;
    return shown;
}

} // namespace QZMusic
