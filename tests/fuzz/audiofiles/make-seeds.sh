#!/bin/sh
# Seed files of the audio file readers, made by sox: small files of every
# kind the readers take. Usage: make-seeds.sh <folder>
set -eu
out=$1
mkdir -p "$out"
sox -n -r 8000 -c 1 -b 16 "$out/mono16.wav" synth 0.05 sine 440
sox -n -r 8000 -c 2 -b 8 "$out/stereo8.wav" synth 0.05 sine 440
sox -n -r 8000 -c 1 -b 24 -t wavpcm "$out/mono24.wav" synth 0.05 sine 440
sox -n -r 8000 -c 2 -b 16 "$out/stereo16.aiff" synth 0.05 sine 440
sox -n -r 8000 -c 1 -b 16 --comment "seed" "$out/comment.wav" synth 0.05 sine 440
