#!/bin/sh
# Seeds of the peak-envelope cache target: the byte that chooses the mono
# or the stereo file, then a cache that fits it (levl chunk, 16-bit and
# 8-bit peaks), and one that does not. Usage: make-seeds.sh <folder>
set -eu
out=$1
mkdir -p "$out"
python3 - "$out" <<'PYTHON'
import struct, sys

out = sys.argv[1]

def cache(channels, frames, fmt_code, peaks=None):
    peaks = (frames + 255) // 256 if peaks is None else peaks
    header = struct.pack('<8I', 1, fmt_code, 2, 256, channels, peaks, 0, 128)
    header += b'2019:09:04:12:00:00:00'.ljust(28, b'\0') + bytes(60)
    value = struct.pack('<H', 30000) if fmt_code == 2 else b'\x78'
    body = header + value * (peaks * channels * 2)
    return b'levl' + struct.pack('<I', len(body)) + body

for name, data in [('mono16', b'\0' + cache(1, 1000, 2)),
                   ('stereo8', b'\1' + cache(2, 1000, 1)),
                   ('wrong-frames', b'\0' + cache(1, 1000, 2, peaks=9))]:
    with open(f'{out}/{name}', 'wb') as f:
        f.write(data)
PYTHON
