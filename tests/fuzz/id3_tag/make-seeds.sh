#!/bin/sh
# Seeds of the ID3 tag target: audio bytes behind one or two ID3v2 tags
# (version 3 and 4, one with a footer), tags of versions 2.2 and 2.3 with
# frames version 2.4 names or stores otherwise, an unsynchronised tag, a
# tag that claims more than the file holds, and a file without a tag.
# Usage: make-seeds.sh <folder>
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

def frame23(tag, body, flags=0):
    return tag + len(body).to_bytes(4, 'big') + flags.to_bytes(2, 'big') + body

def frame22(tag, body):
    return tag + len(body).to_bytes(3, 'big') + body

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
    'version-2.2': id3(2, [frame22(b'TT2', b'\0Title'), frame22(b'TYE', b'\x002019'),
                           frame22(b'PIC', b'\0JPG\x03\0\xff\xd8\xff'), frame22(b'COM', b'\0engx\0note'),
                           frame22(b'LNK', b'TP2http://x/\0')]) + audio,
    'version-2.3': id3(3, [frame23(b'TYER', b'\x002019'), frame23(b'TDAT', b'\x001405'),
                           frame23(b'TIME', b'\x001230'), frame23(b'TORY', b'\x001999'),
                           frame23(b'RVAD', b'\x03\x10' + bytes(8)),
                           frame23(b'TPE2', (5).to_bytes(4, 'big') + b'\x80\x07x\x9c\x03\0', 0x20E0),
                           frame23(b'ETCO', b'\x02\x01\0\0\0\0', 0x8000)]) + audio,
    'unsynchronised-2.3': b'ID3\x03\x00\x80' + syncsafe(16) + b'TPE1\0\0\0\x05\0\0\0\xff\0\xfeab' + audio,
}
for name, data in seeds.items():
    with open(f'{out}/{name}', 'wb') as f:
        f.write(data)
PYTHON
