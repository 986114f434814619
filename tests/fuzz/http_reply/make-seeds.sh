#!/bin/sh
# Seed replies with compressed bodies, made by Python's zlib: gzip, both
# kinds of "deflate", two gzip members in chunks, one cut short, and gzip
# bombs (16 MiB of zeros in some 16 kB, whole or without an end); and a
# header past the target's cap.
# Usage: make-seeds.sh <folder>
set -eu
mkdir -p "$1"
python3 - "$1" <<'PYTHON'
import sys, zlib

out = sys.argv[1]

def pack(data, wbits):
    packer = zlib.compressobj(9, zlib.DEFLATED, wbits)
    return packer.compress(data) + packer.flush()

def reply(headers, body):
    return b'HTTP/1.1 200 OK\r\n' + headers + b'\r\n' + body

def with_length(headers, body):
    return reply(headers + b'Content-Length: %d\r\n' % len(body), body)

def write(name, data):
    with open(f'{out}/{name}', 'wb') as f:
        f.write(data)

page = b'<html>a page that compresses well</html>\n' * 200
write('gzip', with_length(b'Content-Encoding: gzip\r\n', pack(page, 31)))
write('deflate-zlib', with_length(b'Content-Encoding: deflate\r\n', pack(page, 15)))
write('deflate-bare', with_length(b'Content-Encoding: deflate\r\n', pack(page, -15)))
member = pack(page, 31)
write('gzip-members-chunked', reply(b'Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n',
                                    b'%x\r\n' % len(member) + member + b'\r\n%x\r\n' % len(member) + member
                                    + b'\r\n0\r\n\r\n'))
write('gzip-cut-short', reply(b'Content-Encoding: gzip\r\n', member[:60]))

zeros = bytes(1024 * 1024)
bomb = zlib.compressobj(9, zlib.DEFLATED, 31)
body = b''.join(bomb.compress(zeros) for _ in range(16)) + bomb.flush()
write('gzip-bomb', reply(b'Content-Encoding: gzip\r\n', body))
# The same blocks, flushed and never ended: a bomb a server can send forever.
endless = zlib.compressobj(9, zlib.DEFLATED, 31)
body = b''.join(endless.compress(zeros) + endless.flush(zlib.Z_SYNC_FLUSH) for _ in range(16))
write('gzip-bomb-endless', reply(b'Content-Encoding: gzip\r\n', body))
write('header-past-cap', reply(b'X-Filler: aaaaaaaaaaaaaaaaaaaa\r\n' * 200, b''))
PYTHON
