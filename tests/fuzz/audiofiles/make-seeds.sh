#!/bin/sh
# Seed files of the audio file readers: small files of every kind the
# readers take, made by sox, and files with the chunks sox does not write
# (Broadcast Wave "bext" and "levl", "LIST"/"INFO" with "ICMT", AIFF "COMT")
# and a linear timecode track, made by the Python below.
# Usage: make-seeds.sh <folder> [<file for the bare timecode samples>]
set -eu
out=$1
mkdir -p "$out"
sox -n -r 8000 -c 1 -b 16 "$out/mono16.wav" synth 0.05 sine 440
sox -n -r 8000 -c 2 -b 8 "$out/stereo8.wav" synth 0.05 sine 440
sox -n -r 8000 -c 1 -b 24 -t wavpcm "$out/mono24.wav" synth 0.05 sine 440
sox -n -r 8000 -c 2 -b 16 "$out/stereo16.aiff" synth 0.05 sine 440
sox -n -r 8000 -c 1 -b 16 --comment "seed" "$out/comment.wav" synth 0.05 sine 440
python3 - "$out" ${2:+"$2"} <<'PYTHON'
import math, struct, sys

out = sys.argv[1]

def chunk(tag, body, big=False):
    size = struct.pack('>I' if big else '<I', len(body))
    return tag + size + body + (b'\0' if len(body) % 2 else b'')

def fmt(channels, rate, bits=16):
    block = channels * bits // 8
    return chunk(b'fmt ', struct.pack('<HHIIHH', 1, channels, rate, rate * block, block, bits))

def sine(frames, channels):
    return b''.join(struct.pack('<h', int(12000 * math.sin(0.07 * i * (c + 1))))
                    for i in range(frames) for c in range(channels))

def riff(*chunks):
    body = b'WAVE' + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body)) + body

def text(value, width):
    return value.encode('ascii')[:width].ljust(width, b'\0')

def bext():
    body = (text('seed description', 256) + text('BassClefora', 32) + text('SEED0001', 32)
            + text('2019-09-04', 10) + text('12:00:00', 8) + struct.pack('<Q', 48000)
            + struct.pack('<H', 1) + bytes(64) + bytes(190) + b'A=PCM,F=8000,W=16,M=mono\r\n')
    return chunk(b'bext', body)

def levl(channels, frames, fmt_code=2):
    peaks = (frames + 255) // 256
    header = struct.pack('<8I', 1, fmt_code, 2, 256, channels, peaks, 0, 128)
    header += text('2019:09:04:12:00:00:00', 28) + bytes(60)
    values = b''.join(struct.pack('<H' if fmt_code == 2 else '<B', 30000 if fmt_code == 2 else 120)
                      for _ in range(peaks * channels * 2))
    return chunk(b'levl', header + values)

def write(name, data):
    with open(f'{out}/{name}', 'wb') as f:
        f.write(data)

frames = 1000
write('bwf-bext-levl.wav', riff(fmt(1, 8000), bext(), levl(1, frames), chunk(b'data', sine(frames, 1))))
write('levl-stereo-8bit.wav', riff(fmt(2, 8000), chunk(b'data', sine(frames, 2)), levl(2, frames, 1)))
info = chunk(b'LIST', b'INFO' + chunk(b'ICMT', b'a comment\0') + chunk(b'INAM', b'seed\0'))
write('list-icmt.wav', riff(fmt(1, 8000), info, chunk(b'data', sine(400, 1))))

# AIFF with a COMT chunk: one comment with its time stamp and marker.
def extended(rate):
    # An 80-bit IEEE extended number, as AIFF stores the rate.
    width = rate.bit_length()
    return struct.pack('>HQ', 16383 + width - 1, rate << (64 - width))

samples = b''.join(struct.pack('>h', int(12000 * math.sin(0.07 * i))) for i in range(400))
comm = chunk(b'COMM', struct.pack('>hIh', 1, 400, 16) + extended(8000), True)
comment = b'seed comment'
comt = chunk(b'COMT', struct.pack('>HIhH', 1, 0, 0, len(comment)) + comment + (b'\0' if len(comment) % 2 else b''), True)
ssnd = chunk(b'SSND', struct.pack('>II', 0, 0) + samples, True)
form = b'AIFF' + comm + comt + ssnd
write('comt.aiff', b'FORM' + struct.pack('>I', len(form)) + form)

# Headers whose lengths disagree with the file: streamed files (RIFF size
# 0xFFFFFFFF; FORM and SSND sizes 0, as ffmpeg leaves them in a pipe), an
# AIFF whose samples would start past its end, one cut right after its
# SSND header, and one whose rate is no number.
aiff = open(f'{out}/comt.aiff', 'rb').read()
at = aiff.index(b'SSND')
streamed = bytearray(riff(fmt(1, 8000), chunk(b'data', sine(400, 1))))
streamed[4:8] = struct.pack('<I', 0xFFFFFFFF)
write('streamed.wav', bytes(streamed))
piped = bytearray(aiff)
piped[4:8] = bytes(4)
piped[at + 4:at + 8] = bytes(4)
write('streamed.aiff', bytes(piped))
write('ssnd-past-the-end.aiff', aiff[:at + 4] + struct.pack('>II', 0xFFFFFFF0, 0xFFFFFF00) + aiff[at + 12:])
write('cut-after-ssnd-header.aiff', aiff[:at + 8])
nan = aiff.index(b'COMM') + 16
write('nan-rate.aiff', aiff[:nan] + b'\x7f\xff\xc0' + bytes(7) + aiff[nan + 10:])

# Linear timecode (SMPTE 12M, biphase mark) at 25 frames per second, on the
# second channel beside a tone, from 01:02:03:04 on.
def ltc_bits(h, m, s, f):
    bits = [0] * 80
    def put(value, start, width):
        for i in range(width):
            bits[start + i] = (value >> i) & 1
    put(f % 10, 0, 4); put(f // 10, 8, 2)
    put(s % 10, 16, 4); put(s // 10, 24, 3)
    put(m % 10, 32, 4); put(m // 10, 40, 3)
    put(h % 10, 48, 4); put(h // 10, 56, 2)
    bits[64:80] = [0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1]
    return bits

def ltc(rate, count):
    per_bit = rate / (25 * 80)
    level, signal, t = 1, [], 0.0
    for n in range(count):
        frame = 4 + n
        for bit in ltc_bits(1, 2, 3 + frame // 25, frame % 25):
            level = -level
            half = per_bit / 2
            for k in range(2):
                end = t + half
                if k == 1 and bit:
                    level = -level
                while len(signal) < int(end):
                    signal.append(level * 16000)
                t = end
    return signal

# PCM of widths that are no whole bytes, stored in whole bytes with the
# valid bits at the top, and a header with more channels than can be held.
def odd_wav(bits):
    width = (bits + 7) // 8
    body = b''.join((int(1000 * math.sin(0.3 * i)) << (8 * width - bits) & ((1 << 8 * width) - 1)).to_bytes(width, 'little')
                    for i in range(400))
    block = width
    fmt_chunk = chunk(b'fmt ', struct.pack('<HHIIHH', 1, 1, 8000, 8000 * block, block, bits))
    return riff(fmt_chunk, chunk(b'data', body))

for bits in (9, 12, 20, 31):
    write(f'odd-{bits}-bit.wav', odd_wav(bits))
odd = b''.join((int(1000 * math.sin(0.3 * i)) << 4 & 0xFFFF).to_bytes(2, 'big') for i in range(400))
form = (b'AIFF' + chunk(b'COMM', struct.pack('>hIh', 1, 400, 12) + extended(8000), True)
        + chunk(b'SSND', struct.pack('>II', 0, 0) + odd, True))
write('odd-12-bit.aiff', b'FORM' + struct.pack('>I', len(form)) + form)
write('channels-65535.wav', riff(chunk(b'fmt ', struct.pack('<HHIIHH', 1, 65535, 8000, 8000 * 2 * 65535, 2 * 65535 & 0xFFFF, 16)),
                                 chunk(b'data', sine(40, 1))))

rate = 16000
track = ltc(rate, 12)
write('ltc25.wav', riff(fmt(2, rate), chunk(b'data', b''.join(
    struct.pack('<hh', int(8000 * math.sin(0.05 * i)), v) for i, v in enumerate(track)))))
if len(sys.argv) > 2:
    # The samples alone, for the timecode decoder's own target.
    with open(sys.argv[2], 'wb') as f:
        f.write(b''.join(struct.pack('<h', v) for v in track))
PYTHON
