#!/usr/bin/env python3
"""Makes the note samples beside the program, "<prefix>_<pitch>_<key>.mp3"
(a sharp written "d": "bass_440_Cd2.mp3"), synthesised with sox and
encoded with lame.

Which files: every note of every line of bc_samplelist's output, "<prefix>
<A4 in Hz> <lowest key> <highest key>"; several lines of one prefix add up.
How they sound: instruments.tsv gives each prefix a voice (plucked, bowed or
hammered) and the voice's parameters; one voice serves many prefixes.

Sounds that are no note of an instrument (the metronome's tick and bell)
come from a table of their own, sounds.tsv: "<file> <voice> <key>
<parameters>", the key naming the pitch at A4 = 440 Hz and the extension
the format (".wav": 16-bit PCM, ".mp3": encoded by lame).

Generation is per file: a state file remembers what each sample was made
from (voice, parameters, note, pitch, this script), so only samples whose
recipe changed are made again, and samples no longer listed are removed.
With --cache, every file made is also kept there under its recipe's digest,
so a second build folder (the sanitizer build) copies instead of making.
"""

import argparse
import concurrent.futures
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

NAMES = ["C", "Cd", "D", "Dd", "E", "F", "Fd", "G", "Gd", "A", "Ad", "B"]
RATE = 44100
BEND_LATENCY = 0.02  # s; one frame of sox's bend
SPARE = 0.01  # s made beyond the note's end, which resampling may shorten


def parse_key(key):
    """'Fd1' -> MIDI note number (A4 = 69)."""
    letters, octave = key[:-1], key[-1:]
    if letters not in NAMES or not octave.isdigit():
        raise ValueError(f"bad note key {key!r}")
    return (int(octave) + 1) * 12 + NAMES.index(letters)


def key_of(midi):
    return f"{NAMES[midi % 12]}{midi // 12 - 1}"


def frequency(midi, pitch):
    """Equal temperament with A4 at `pitch` Hz."""
    return pitch * 2.0 ** ((midi - 69) / 12.0)


def file_name(prefix, pitch, midi):
    return f"{prefix}_{pitch}_{key_of(midi)}.mp3"


def rows_of(path):
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if line and not line.startswith("#"):
                yield f"{path}:{number}", line.split()


def read_ranges(path):
    """bc_samplelist's lines -> {prefix: {pitch: set of MIDI notes}}."""
    ranges = {}
    for where, values in rows_of(path):
        if len(values) != 4:
            raise ValueError(f"{where}: expected prefix, pitch, lowest and highest note")
        prefix, pitch, lowest, highest = values
        if not pitch.isdigit() or not 300 <= int(pitch) <= 600:
            raise ValueError(f"{where}: A4 pitch {pitch!r} is not a whole number of Hz from 300 to 600")
        try:
            low, high = parse_key(lowest), parse_key(highest)
        except ValueError as error:
            raise ValueError(f"{where}: {error}") from None
        if low > high:
            raise ValueError(f"{where}: {lowest} lies above {highest}")
        ranges.setdefault(prefix, {}).setdefault(int(pitch), set()).update(range(low, high + 1))
    return ranges


def parse_value(text, default):
    """A number, or for a list a comma list of Hz:Q:dB ("100:2:3,250:1.5:-2")."""
    if isinstance(default, tuple):
        groups = tuple(tuple(parse_value(v, 0.0) for v in group.split(":")) for group in text.split(",") if text)
        if any(len(group) != 3 for group in groups):
            raise ValueError(f"{text!r} is not a list of Hz:Q:dB")
        return groups
    value = float(text)
    if not math.isfinite(value):
        raise ValueError(f"{text!r} is not a number")
    return value


def make_voice(where, voice_name, settings):
    """A voice with its parameters from "name=value" settings."""
    if voice_name not in VOICES:
        raise ValueError(f"{where}: unknown voice {voice_name!r} (known: {', '.join(sorted(VOICES))})")
    kind = VOICES[voice_name]
    params = dict(kind.defaults)
    for setting in settings:
        name, _, text = setting.partition("=")
        if name not in kind.defaults:
            raise ValueError(f"{where}: the {voice_name} voice has no parameter {name!r}")
        try:
            params[name] = parse_value(text, kind.defaults[name])
        except ValueError as error:
            raise ValueError(f"{where}: {name}: {error}") from None
    return kind(params)


def read_voices(path):
    """instruments.tsv -> {prefix: voice}."""
    voices = {}
    for where, values in rows_of(path):
        if len(values) < 2:
            raise ValueError(f"{where}: expected prefix, voice and parameters")
        prefix, voice_name, settings = values[0], values[1], values[2:]
        if prefix in voices:
            raise ValueError(f"{where}: a second row for {prefix!r}")
        voices[prefix] = make_voice(where, voice_name, settings)
    return voices


def read_sounds(path):
    """sounds.tsv -> {file name: (voice, MIDI note)}."""
    sounds = {}
    for where, values in rows_of(path):
        if len(values) < 3:
            raise ValueError(f"{where}: expected file, voice, note and parameters")
        name, voice_name, key, settings = values[0], values[1], values[2], values[3:]
        if os.path.basename(name) != name or os.path.splitext(name)[1] not in (".wav", ".mp3"):
            raise ValueError(f"{where}: {name!r} is not a plain .wav or .mp3 file name")
        if name in sounds:
            raise ValueError(f"{where}: a second row for {name!r}")
        try:
            midi = parse_key(key)
        except ValueError as error:
            raise ValueError(f"{where}: {error}") from None
        sounds[name] = (make_voice(where, voice_name, settings), midi)
    return sounds


def num(value):
    return f"{value:.6g}"


def envelope(seconds, kind, *args):
    """A per-channel amplitude shape for `synth 0 ...`: sox's waves as
    amplitude modulation over one cycle a little longer than the note."""
    period = seconds + 0.1
    if kind == "flat":  # a sine frozen at its crest
        return ["sine", "amod", "0", "0", "25"]
    if kind == "decay":  # exponential, dB/s; sox allows at most 200 dB a cycle
        return ["exp", "amod", num(1 / period), "0", "0", "0", num(min(100.0, args[0] * period / 2))]
    if kind == "burst":  # full at once, gone linearly after args[0] seconds
        return ["trapezium", "amod", num(1 / period), "0", "0", "0", "0", num(min(100.0, 100 * args[0] / period))]
    raise ValueError(kind)


def equalizers(bands):
    effects = []
    for hz, q, gain in bands:
        effects += ["equalizer", num(hz), f"{num(q)}q", num(gain)]
    return effects


def remix(weights):
    return ["remix", ",".join(f"{index}v{num(weight)}" for index, weight in enumerate(weights, 1))]


def room(p):
    """A small room around the instrument; 0 leaves it dry."""
    return ["reverb", num(p["room"]), "50", "40", "100", "0", num(p["roomgain"])] if p["room"] else []


def ending(p, seconds):
    """Normalised to the voice's peak, faded to silence at `seconds` and
    followed by a moment of true silence, which the encoder keeps clean."""
    return ["norm", num(p["peak"]), "fade", "h", num(p["attack"]), num(seconds), num(p["release"]), "pad", "0", "0.05"]


class Chain:
    """One sox run from silence: `channels` synthesised at `rate`, the
    effects ending in one channel at RATE."""

    def __init__(self, effects, channels=1, rate=RATE):
        self.effects, self.channels, self.rate = effects, channels, rate


class Voice:
    name = ""
    defaults = {}

    def __init__(self, params):
        self.p = params

    def recipe(self):
        return [self.name, sorted((k, v) for k, v in self.p.items())]

    def chain(self, hz, midi):
        raise NotImplementedError


# Parameters every voice has.
COMMON = {
    "seconds": 2.5,
    "attack": 0.002,  # s of fade-in, so the start does not click
    "release": 1.0,  # s of half-sine fade-out at the end
    "peak": -1.0,  # dBFS the note is normalised to
    "room": 0.0,  # reverberance in %; 0: dry
    "roomgain": -6.0,  # dB of the room's sound
    "body": (),  # the body's resonances: Hz:Q:dB,...
    "highpass": 30.0,
    "lowpass": 0.0,  # Hz, twice (24 dB/octave); 0: none
}


def body(p):
    effects = ["highpass", num(p["highpass"])] + equalizers(p["body"])
    if p["lowpass"]:
        effects += ["lowpass", num(p["lowpass"]), "lowpass", num(p["lowpass"])]
    return effects


class Plucked(Voice):
    """A plucked string (Karplus-Strong, sox's pluck): as many strings per
    course as the instrument pairs, slightly apart in time and tuning, an
    optional click of the pick or nail, the body's resonances, a decay on
    top of the string's own, and a fade to silence."""

    name = "plucked"
    defaults = dict(COMMON, **{
        "sustain": 60.0,  # pluck: how long the string rings
        "tone1": 10.0,  # pluck: the excitation's colour
        "tone2": 80.0,
        "gain": -8.0,  # pluck starts at full scale; leave the filters headroom
        "decay": 0.0,  # dB/s on top of the string's own decay
        "strings": 1.0,  # strings per course
        "detune": 0.0,  # cents between the strings of a course
        "stagger": 0.0,  # ms between the strings of a course
        "pick": 0.0,  # level of the pick's click (noise through the body); 0: none
        "picklength": 0.02,  # s
        "fadeout": 0.4,  # share of the note that fades out, at most `release`
    })

    def chain(self, hz, midi):
        p = self.p
        seconds = p["seconds"]
        strings = max(1, int(p["strings"]))
        specs, weights = [], []
        for index in range(strings):
            cents = p["detune"] * (index - (strings - 1) / 2)
            specs += ["pluck", f"{hz * 2 ** (cents / 1200):.4f}", "0", "0",
                      num(p["sustain"]), num(p["tone1"]), num(p["tone2"])]
            weights.append(1 / strings)
        effects = ["synth", num(seconds)] + specs
        if p["pick"]:
            effects += ["whitenoise", "synth", "0"] + envelope(seconds, "flat") * strings \
                + envelope(seconds, "burst", p["picklength"])
            weights.append(p["pick"])
        if p["stagger"] and strings > 1:
            effects += ["delay"] + [num(index * p["stagger"] / 1000) for index in range(strings)] \
                + ["0"] * (len(weights) - strings)
        if len(weights) > 1:
            effects += remix(weights)
        if p["decay"]:
            effects += ["synth", "0"] + envelope(seconds, "decay", p["decay"])
        effects += ["gain", num(p["gain"])] + body(p) + room(p)
        return Chain(effects + ["norm", num(p["peak"]), "fade", "h", num(p["attack"]), num(seconds),
                                num(min(p["release"], seconds * p["fadeout"]))], len(weights))


def vibrato(seconds, cents, hz, delay, grow):
    """sox bend segments swinging the pitch by +-cents at hz, from `delay`
    on, the swing growing over `grow` seconds; every bend is a smooth S, so
    the swing is close to a sine and centred on the note."""
    if not cents or not hz:
        return []
    half = 0.5 / hz
    segments, at, level = [], delay, 0.0
    sign = 1
    while at + half <= seconds - 0.05:
        target = sign * cents * min(1.0, (at - delay + half) / grow if grow else 1.0)
        length = half / 2 if not segments else half
        segments.append(f"0,{num(target - level)},{num(length)}")
        level, at, sign = target, at + length, -sign
    if not segments:
        return []
    segments[0] = f"{num(delay)}," + segments[0].split(",", 1)[1]
    # bend answers a frame late: synthesise that much more and drop it
    return ["bend", "-f", num(1 / BEND_LATENCY), "-o", "16"] + segments + ["trim", num(BEND_LATENCY)]


class Bowed(Voice):
    """A bowed string: the Helmholtz motion's sawtooth (made at four times
    the rate, so what aliases lies deep under the bow noise), bow noise
    pulsing with the string, a burst of rosin at the attack, vibrato that
    sets in after the attack, the body's resonances, and a soft bow change
    at the end."""

    name = "bowed"
    defaults = dict(COMMON, **{
        "attack": 0.09,
        "release": 0.35,
        "peak": -2.0,
        "noise": 0.03,  # bow noise level
        "scratch": 0.12,  # rosin burst at the attack
        "scratchlength": 0.1,  # s
        "vibrato": 10.0,  # +-cents; 0: a steady pitch
        "vibratohz": 5.5,
        "vibratodelay": 0.3,  # s before the vibrato sets in
        "vibratogrow": 0.5,  # s until it is full
    })

    def chain(self, hz, midi):
        p = self.p
        seconds = p["seconds"]
        effects = ["synth", num(seconds + BEND_LATENCY + SPARE), "sawtooth", f"{hz:.4f}", "whitenoise", "pinknoise",
                   "synth", "0"] + envelope(seconds, "flat") \
            + ["square", "amod", f"{hz:.4f}", "0", "0", "30"] + envelope(seconds, "burst", p["scratchlength"])
        effects += remix([0.5, p["noise"], p["scratch"]]) + ["rate", str(RATE), "gain", "-10"]
        effects += vibrato(seconds, p["vibrato"], p["vibratohz"], p["vibratodelay"], p["vibratogrow"]) \
            or ["trim", num(BEND_LATENCY)]
        return Chain(effects + body(p) + room(p) + ending(p, seconds), 3, RATE * 4)


def heard_pitch(partials, hz, decay, decayperkhz):
    """The pitch of stretched partials as the ear's periodicity sense (and a
    pitch tracker) hears it: the lag near one period where their summed
    autocorrelation peaks, their levels taken half a second in."""
    power = [(f, (level * 10 ** (-(decay + decayperkhz * f / 1000) * 0.5 / 20)) ** 2) for _, f, level in partials]

    def correlation(lag):
        return sum(w * math.cos(2 * math.pi * f * lag) for f, w in power)

    best = max((1 / hz * 2 ** (cents / 1200 / 10) for cents in range(-600, 601)), key=correlation)
    return 1 / best


class Hammered(Voice):
    """A struck string (additive): partials slightly stretched by the
    string's stiffness, shaped by where and how hard the hammer hits, each
    decaying at its own rate (higher partials and notes faster); the lower
    partials ring on a second, slightly detuned string that decays slower
    (the piano's two-stage decay and its slow beating); a thump of the
    hammer, the soundboard's resonances and a room."""

    name = "hammered"
    defaults = dict(COMMON, **{
        "seconds": 3.5,
        "release": 0.8,
        "highpass": 25.0,
        "partials": 64.0,  # at most
        "maxhz": 7000.0,  # no partial above
        "inharmonicity": 0.00012,  # B at C4: small, or the note sounds sharp
        "inharmonicityslope": 0.6,  # B doubles every 1/slope octaves up
        "strike": 0.12,  # the hammer's place, a share of the string
        "rolloff": 0.8,  # partial n has 1/n^rolloff of the hammer's force
        "brightness": 1000.0,  # Hz where the hammer's spectrum turns down ...
        "brightnessslope": 3.0,  # ... plus this many times the note's frequency
        "decay": 2.5,  # dB/s of the fundamental at C4
        "decayslope": 0.75,  # the rate doubles every 1/slope octaves up
        "decayperkhz": 6.0,  # dB/s more per kHz of the partial
        "unison": 6.0,  # partials that also ring on the second string
        "detune": 0.8,  # cents of the second string
        "prompt": 4.0,  # the first string decays this many times faster
        "thump": 0.15,  # the hammer's knock
        "fadeat": 50.0,  # dB the note has died away by where it ends, if before `seconds`
    })

    def chain(self, hz, midi):
        p = self.p
        octaves = (midi - 60) / 12
        stiffness = max(p["inharmonicity"] / 2, p["inharmonicity"] * 2 ** (octaves * p["inharmonicityslope"]))
        bright = p["brightness"] + p["brightnessslope"] * hz
        fundamental_decay = p["decay"] * 2 ** (octaves * p["decayslope"])
        # High notes die quickly: no long silence after them.
        seconds = min(p["seconds"], max(1.5, p["fadeat"] / (fundamental_decay + p["decayperkhz"] * hz / 1000)))
        partials = []
        for n in range(1, max(1, min(int(p["partials"]), int(p["maxhz"] / hz))) + 1):
            f = n * hz * math.sqrt((1 + stiffness * n * n) / (1 + stiffness))
            level = abs(math.sin(math.pi * n * p["strike"])) / n ** p["rolloff"] / (1 + (f / bright) ** 2) \
                * f * f / (f * f + 90.0 ** 2)  # the soundboard radiates little below ~90 Hz
            partials.append((n, f, level))
        # Tuned as a piano tuner does: what is heard, not the fundamental,
        # sits on the note.
        stretch = math.log2(heard_pitch(partials, hz, fundamental_decay, p["decayperkhz"]) / hz)
        specs, shapes, weights = [], [], []
        for n, f, level in partials:
            f *= 2 ** -stretch
            rate = fundamental_decay + p["decayperkhz"] * f / 1000
            phase = num(100 * ((n * 0.618034) % 1))  # spread phases: no spike at the start
            if n <= p["unison"]:
                specs += ["sine", f"{f:.4f}", "0", phase, "sine", f"{f * 2 ** (p['detune'] / 1200):.4f}", "0", phase]
                shapes += envelope(seconds, "decay", rate * p["prompt"]) + envelope(seconds, "decay", rate)
                weights += [0.65 * level, 0.35 * level]
            else:
                specs += ["sine", f"{f:.4f}", "0", phase]
                shapes += envelope(seconds, "decay", rate)
                weights.append(level)
        total = sum(weights)
        weights = [w / total for w in weights] + [p["thump"]]
        effects = ["synth", num(seconds + SPARE)] + specs + ["brownnoise", "synth", "0"] + shapes \
            + envelope(seconds, "burst", 0.03) + remix(weights) + ["rate", str(RATE)]
        # Sines cost sox time per sample: make them at the lowest rate that
        # carries the highest partial cleanly through the resampler.
        rate = next(rate for rate in (RATE // 4, RATE // 2, RATE) if partials[-1][1] < 0.45 * rate or rate == RATE)
        return Chain(effects + body(p) + room(p) + ending(p, seconds), len(weights), rate)


class Knock(Voice):
    """A wooden knock (a metronome's tick): a ping at the note and an
    inharmonic overtone over a breath of noise, all gone within tens of
    milliseconds, through the block's resonances."""

    name = "knock"
    defaults = dict(COMMON, **{
        "seconds": 0.09,
        "attack": 0.0005,
        "release": 0.02,
        "highpass": 300.0,
        "overtone": 2.76,  # ratio of the block's second mode
        "overtonelevel": 0.5,
        "noise": 0.35,
        "decay": 400.0,  # dB/s
    })

    def chain(self, hz, midi):
        p = self.p
        seconds = p["seconds"]
        effects = ["synth", num(seconds + SPARE), "sine", f"{hz:.4f}", "sine", f"{hz * p['overtone']:.4f}",
                   "whitenoise"] + remix([1.0, p["overtonelevel"], p["noise"]])
        effects += ["synth", "0"] + envelope(seconds, "decay", p["decay"])
        return Chain(effects + body(p) + room(p) + ending(p, seconds), 3)


class Bell(Voice):
    """A small struck bell: partials at bell ratios of the note, each ringing
    down at its own rate, the strike's click on top."""

    name = "bell"
    defaults = dict(COMMON, **{
        "seconds": 1.2,
        "attack": 0.001,
        "release": 0.3,
        "highpass": 200.0,
        "partials": ((1.0, 1.0, 20.0), (2.0, 0.5, 28.0), (2.76, 0.35, 36.0), (5.4, 0.2, 48.0), (8.9, 0.1, 60.0)),
        "click": 0.05,
    })

    def chain(self, hz, midi):
        p = self.p
        seconds = p["seconds"]
        specs, shapes, weights = [], [], []
        for ratio, level, decay in p["partials"]:
            specs += ["sine", f"{hz * ratio:.4f}"]
            shapes += envelope(seconds, "decay", decay)
            weights.append(level)
        total = sum(weights)
        weights = [w / total for w in weights] + [p["click"]]
        effects = ["synth", num(seconds + SPARE)] + specs + ["whitenoise", "synth", "0"] + shapes \
            + envelope(seconds, "burst", 0.005) + remix(weights)
        return Chain(effects + body(p) + room(p) + ending(p, seconds), len(weights))


VOICES = {voice.name: voice for voice in (Plucked, Bowed, Hammered, Knock, Bell)}


def make_note(voice, hz, midi, target, work_dir):
    wav = os.path.join(work_dir, os.path.basename(target) + ".wav")
    chain = voice.chain(hz, midi)
    subprocess.run(["sox", "-R", "-q", "-r", str(chain.rate), "-c", str(chain.channels), "-n",
                    "-r", str(RATE), "-c", "1", "-b", "16", wav] + chain.effects, check=True)
    partial = target + ".part"
    if target.endswith(".wav"):
        os.replace(wav, partial)
    else:
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96", wav, partial], check=True)
        os.remove(wav)
    os.replace(partial, target)


def cached_name(cache, name, digest):
    return os.path.join(cache, digest + os.path.splitext(name)[1])


def copy_atomically(source, target):
    partial = f"{target}.{os.getpid()}.part"  # two builds may fill one cache at once
    shutil.copyfile(source, partial)
    os.replace(partial, target)


def plan(voices, ranges, code, sounds=None):
    """{file name: (voice, Hz, MIDI note, digest of what it is made from)}."""
    wanted = {}
    for name, (voice, midi) in sorted((sounds or {}).items()):
        recipe = json.dumps([code, voice.recipe(), name, midi])
        wanted[name] = (voice, frequency(midi, 440), midi, hashlib.sha1(recipe.encode()).hexdigest())
    for prefix in sorted(ranges):
        if prefix not in voices:
            raise ValueError(f"the music core lists samples of {prefix!r}, but instruments.tsv gives it no voice")
        voice = voices[prefix]
        for pitch, notes in sorted(ranges[prefix].items()):
            for midi in sorted(notes):
                recipe = json.dumps([code, voice.recipe(), pitch, midi])
                wanted[file_name(prefix, pitch, midi)] = (voice, frequency(midi, pitch), midi,
                                                          hashlib.sha1(recipe.encode()).hexdigest())
    return wanted


def load_state(path):
    try:
        with open(path, encoding="utf-8") as state:
            made = json.load(state)
        return made if isinstance(made, dict) else {}
    except (OSError, ValueError):
        return {}


def save_state(path, made):
    with open(path + ".new", "w", encoding="utf-8") as state:
        json.dump(made, state, indent=0, sort_keys=True)
    os.replace(path + ".new", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", required=True, help="instruments.tsv: the voice of each prefix")
    parser.add_argument("--ranges", required=True, help="bc_samplelist's output: which notes to make")
    parser.add_argument("--sounds", help="sounds.tsv: sounds that are no instrument's note")
    parser.add_argument("--out", required=True, help="the program's Resources folder")
    parser.add_argument("--state", required=True, help="file that remembers what each sample was made from")
    parser.add_argument("--stamp", help="file to touch when everything is made")
    parser.add_argument("--cache", help="folder of files made before, shared between build folders")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="notes made at once")
    args = parser.parse_args()

    with open(__file__, "rb") as script:
        code = hashlib.sha1(script.read()).hexdigest()
    try:
        sounds = read_sounds(args.sounds) if args.sounds else {}
        wanted = plan(read_voices(args.table), read_ranges(args.ranges), code, sounds)
    except (OSError, ValueError) as error:
        print(f"generate_samples: {error}", file=sys.stderr)
        return 1

    os.makedirs(args.out, exist_ok=True)
    made = load_state(args.state)
    for name in sorted(set(made) - set(wanted)):  # no longer listed: only what we made ourselves
        if os.path.basename(name) == name:
            try:
                os.remove(os.path.join(args.out, name))
            except FileNotFoundError:
                pass
        del made[name]
    todo = [name for name, (_, _, _, digest) in wanted.items()
            if made.get(name) != digest or not os.path.exists(os.path.join(args.out, name))]

    failures = []
    if args.cache:
        os.makedirs(args.cache, exist_ok=True)
        for name in list(todo):
            digest = wanted[name][3]
            try:
                copy_atomically(cached_name(args.cache, name, digest), os.path.join(args.out, name))
            except OSError:
                continue
            made[name] = digest
            todo.remove(name)
    with tempfile.TemporaryDirectory(prefix="bc-samples-") as work_dir, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {pool.submit(make_note, *wanted[name][:3], os.path.join(args.out, name), work_dir): name
                for name in todo}
        for job in concurrent.futures.as_completed(jobs):
            name = jobs[job]
            try:
                job.result()
                made[name] = wanted[name][3]
                if args.cache:
                    try:
                        copy_atomically(os.path.join(args.out, name), cached_name(args.cache, name, made[name]))
                    except OSError:
                        pass  # the cache only saves time
            except (OSError, subprocess.CalledProcessError) as error:
                made.pop(name, None)
                failures.append(f"{name}: {error}")
    save_state(args.state, made)
    if failures:
        print("generate_samples: failed to make\n  " + "\n  ".join(sorted(failures)), file=sys.stderr)
        return 1

    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as stamp:
            stamp.write(f"{len(wanted)} samples\n")
    print(f"made {len(todo)} of {len(wanted)} samples in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
