#!/usr/bin/env python3
"""Synthesises the note samples of the instruments in instruments.tsv with
sox and encodes them with lame: "<instrument>_440_<key>.mp3" in the output
folder, for every semitone of the instrument's range as the music core lists
it (bc_samplelist: "<instrument> <lowest key> <highest key>").

Each note is a plucked string (Karplus-Strong, sox's pluck), a little body
(high-pass against rumble, a steep low-pass for a round tone), normalised, with a
2 ms fade-in so the attack does not click and a half-sine fade-out so the
sample ends in silence. Tuning: equal temperament, A4 = 440 Hz.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

NAMES = ["C", "Cd", "D", "Dd", "E", "F", "Fd", "G", "Gd", "A", "Ad", "B"]
RATE = 44100


def parse_key(key):
    """'Fd1' -> MIDI note number (A4 = 69)."""
    letters, octave = key[:-1], key[-1:]
    if letters not in NAMES or not octave.isdigit():
        raise ValueError(f"bad note key {key!r}")
    return (int(octave) + 1) * 12 + NAMES.index(letters)


def key_of(midi):
    return f"{NAMES[midi % 12]}{midi // 12 - 1}"


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def rows_of(path, fields):
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            values = line.split()
            if len(values) != fields:
                raise ValueError(f"{path}:{number}: expected {fields} fields, got {len(values)}")
            rows.append((number, values))
    return rows


def read_ranges(path):
    ranges = {}
    for number, (name, lowest, highest) in rows_of(path, 3):
        low, high = parse_key(lowest), parse_key(highest)
        if low > high:
            raise ValueError(f"{path}:{number}: {lowest} lies above {highest}")
        ranges[name] = (low, high)
    return ranges


def read_table(path, ranges):
    rows = []
    for number, (name, seconds, lowpass) in rows_of(path, 3):
        if name not in ranges:
            raise ValueError(f"{path}:{number}: the music core has no instrument {name!r}")
        low, high = ranges[name]
        rows.append((name, low, high, float(seconds), float(lowpass)))
    return rows


def make_note(name, midi, seconds, lowpass, out_dir, work_dir):
    key = key_of(midi)
    wav = os.path.join(work_dir, f"{name}_{key}.wav")
    target = os.path.join(out_dir, f"{name}_440_{key}.mp3")
    partial = target + ".part"
    fade_out = min(1.0, seconds * 0.4)
    subprocess.run(
        ["sox", "-q", "-n", "-r", str(RATE), "-c", "1", "-b", "16", wav,
         "synth", f"{seconds}", "pluck", f"{frequency(midi):.4f}", "0", "0", "60", "10", "80",
         "gain", "-8",  # pluck starts at full scale; leave the filters headroom
         "highpass", "30",
         "lowpass", f"{lowpass}", "lowpass", f"{lowpass}",  # 24 dB/octave: round, not dull
         "norm", "-1",
         "fade", "h", "0.002", f"{seconds}", f"{fade_out}"],
        check=True)
    subprocess.run(
        ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96", wav, partial],
        check=True)
    os.replace(partial, target)
    os.remove(wav)
    return target


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--table", required=True, help="instruments.tsv: how each instrument sounds")
    parser.add_argument("--ranges", required=True, help="bc_samplelist's output: which notes to make")
    parser.add_argument("--out", required=True, help="the program's Resources folder")
    parser.add_argument("--stamp", help="file to touch when everything is made")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    jobs = []
    with tempfile.TemporaryDirectory(prefix="bc-samples-") as work_dir, \
            concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for name, low, high, seconds, lowpass in read_table(args.table, read_ranges(args.ranges)):
            for midi in range(low, high + 1):
                jobs.append(pool.submit(make_note, name, midi, seconds, lowpass, args.out, work_dir))
        for job in jobs:
            job.result()

    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as stamp:
            stamp.write(f"{len(jobs)} samples\n")
    print(f"made {len(jobs)} note samples in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
