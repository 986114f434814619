#!/bin/sh
# Seeds of the image filters' target: eight bytes of filter settings, then
# a small picture (PNG in colour with alpha, grey PNG, BMP, PPM) made by
# the Python below. Usage: make-seeds.sh <folder>
set -eu
out=$1
mkdir -p "$out"
python3 - "$out" <<'PYTHON'
import struct, sys, zlib

out = sys.argv[1]
settings = bytes([10, 246, 20, 100, 3, 50, 30, 200])

def png(width, height, colour_type, pixel):
    channels = {0: 1, 2: 3, 6: 4}[colour_type]
    rows = b''.join(b'\0' + b''.join(pixel(x, y)[:channels] for x in range(width)) for y in range(height))
    def chunk(tag, body):
        return struct.pack('>I', len(body)) + tag + body + struct.pack('>I', zlib.crc32(tag + body) & 0xffffffff)
    header = struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')

def bmp(width, height, pixel):
    stride = (width * 3 + 3) // 4 * 4
    rows = b''.join(b''.join(pixel(x, y)[2::-1] for x in range(width)).ljust(stride, b'\0')
                    for y in reversed(range(height)))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(info) + len(rows), 0, 0, 14 + len(info)) + info + rows

def colour(x, y):
    return bytes([x * 16 % 256, y * 16 % 256, (x + y) * 8 % 256, 255 - x * 8])

seeds = {
    'rgba.png': png(12, 9, 6, colour),
    'grey.png': png(7, 5, 0, lambda x, y: bytes([x * 30 % 256])),
    'rgb.bmp': bmp(5, 4, colour),
    'tiny.ppm': b'P6\n3 2\n255\n' + b''.join(colour(x, y)[:3] for y in range(2) for x in range(3)),
}
for name, data in seeds.items():
    with open(f'{out}/{name}', 'wb') as f:
        f.write(settings + data)
PYTHON
