#!/bin/sh
# Seeds of the timecode decoder's target: a settings byte (0: 16000 Hz,
# mono) and the samples of a timecode track, taken from the audio files'
# seed script. Usage: make-seeds.sh <folder>
set -eu
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/../audiofiles/make-seeds.sh" "$work/files" "$work/ltc.raw"
printf '\000' | cat - "$work/ltc.raw" > "$out/ltc25-16k-mono"
# The same samples read as 48000 Hz stereo: timecode at another speed.
printf '\006' | cat - "$work/ltc.raw" > "$out/ltc25-48k-stereo"
