#!/bin/sh
# Fuzzes the WAV and AIFF readers under AddressSanitizer and UBSan for a
# bounded time (default 60 s): with clang's libFuzzer when clang is there,
# otherwise with g++ and a seeded random loop. The seed corpus is made by
# sox. Usage: scripts/fuzz-audiofiles.sh [seconds]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out=${BC_FUZZ_DIR:-$root/build/fuzz}
mkdir -p "$out/include" "$out/corpus"
for lib in QZMultiMedia ZTools QZContext; do
    ln -sfn "$root/libs/cpp/$lib" "$out/include/$lib"
done

# Seeds: small files of every kind the readers take.
seed=$out/corpus
sox -n -r 8000 -c 1 -b 16 "$seed/mono16.wav" synth 0.05 sine 440
sox -n -r 8000 -c 2 -b 8 "$seed/stereo8.wav" synth 0.05 sine 440
sox -n -r 8000 -c 1 -b 24 -t wavpcm "$seed/mono24.wav" synth 0.05 sine 440
sox -n -r 8000 -c 2 -b 16 "$seed/stereo16.aiff" synth 0.05 sine 440
sox -n -r 8000 -c 1 -b 16 --comment "seed" "$seed/comment.wav" synth 0.05 sine 440

sources="$root/tests/fuzz/audiofiles/fuzz_audiofile.cpp
$(ls "$root"/libs/cpp/QZMultiMedia/_QuorvAudio/Common/*.cpp)
$root/libs/cpp/QZMultiMedia/Logging.cpp
$root/libs/cpp/QZContext/AppContext.cpp $root/libs/cpp/QZContext/Logging.cpp
$root/libs/cpp/ZTools/FrameCount.cpp $root/libs/cpp/ZTools/Error.cpp $root/libs/cpp/ZTools/ZString.cpp
$root/libs/cpp/ZTools/Logging.cpp $root/libs/cpp/ZTools/datetime/BuildDate.cpp"
flags="-std=c++17 -g -O1 -fPIC -fno-omit-frame-pointer -I$out/include $(pkg-config --cflags Qt5Core Qt5Gui)"
libs="$(pkg-config --libs Qt5Core Qt5Gui)"

if command -v clang++ >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    clang++ $flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined $sources $libs \
        -o "$out/fuzz_audiofile"
    work=$out/found
    mkdir -p "$work"
    "$out/fuzz_audiofile" -max_total_time="$seconds" -max_len=65536 -timeout=10 -artifact_prefix="$out/" \
        "$work" "$seed"
else
    # shellcheck disable=SC2086
    g++ $flags -DBC_FUZZ_RANDOM_LOOP -fsanitize=address,undefined -fno-sanitize-recover=undefined $sources $libs \
        -o "$out/fuzz_audiofile"
    "$out/fuzz_audiofile" "$seconds" "$seed"/*
fi
