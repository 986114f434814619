#!/bin/sh
# Seeds of the ID3 tag target: audio bytes behind one or two ID3v2 tags
# (version 3 and 4, one with a footer), a tag that claims more than the
# file holds, and a file without a tag. Usage: make-seeds.sh <folder>
set -eu
out=$1
mkdir -p "$out"
python3 - "$out" <<'PYTHON'
import sys

out = sys.argv[1]

def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])

def frame(tag, text):
    body = b'\x03' + text.encode()
    return tag + syncsafe(len(body)) + b'\0\0' + body

def id3(version, frames, footer=False, claimed=None):
    body = b''.join(frames)
    size = syncsafe(len(body) if claimed is None else claimed)
    flags = 0x10 if footer else 0
    tag = b'ID3' + bytes([version, 0, flags]) + size + body
    if footer:
        tag += b'3DI' + bytes([version, 0, flags]) + size
    return tag

audio = bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(range(60))
seeds = {
    'one-tag': id3(4, [frame(b'TIT2', 'Title')]) + audio,
    'two-tags': id3(3, [frame(b'TPE1', 'Artist')]) + id3(4, [frame(b'TALB', 'Album')], footer=True) + audio,
    'size-past-the-end': id3(4, [frame(b'TIT2', 'x')], claimed=100000) + audio,
    'no-tag': audio,
}
for name, data in seeds.items():
    with open(f'{out}/{name}', 'wb') as f:
        f.write(data)
PYTHON
