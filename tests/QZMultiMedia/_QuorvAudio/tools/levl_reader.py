#!/usr/bin/env python3
"""Reads the "levl" peak envelope chunk of a WAV file (or of a bare chunk
file) with nothing but struct, and prints it as JSON: the header fields and
the peak values. Written from EBU Tech 3285 supplement 3, independently of
the C++ reader, so that the tests can check our files against it."""

import json
import struct
import sys


def chunks(data):
    """(id, body offset, size) of every top-level chunk of a RIFF/WAVE file."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit("not a RIFF/WAVE file")
    riff_size = struct.unpack_from("<I", data, 4)[0]
    end = min(len(data), 8 + riff_size)
    pos = 12
    while pos + 8 <= end:
        ident, size = struct.unpack_from("<4sI", data, pos)
        yield ident, pos + 8, size
        pos += 8 + size + (size & 1)


def levl(data, offset, size):
    names = ("version", "format", "pointsPerValue", "blockSize", "peakChannels",
             "numPeakFrames", "posPeakOfPeaks", "offsetToPeaks")
    header = dict(zip(names, struct.unpack_from("<8I", data, offset)))
    header["chunkSize"] = size
    header["timeStamp"] = data[offset + 32:offset + 60].decode("latin-1")
    count = 2 * header["peakChannels"] * header["numPeakFrames"]
    start = offset - 8 + header["offsetToPeaks"]
    fmt = {1: "B", 2: "H"}.get(header["format"])
    if fmt is None:
        raise SystemExit("unknown peak format %d" % header["format"])
    width = struct.calcsize(fmt)
    if start + count * width > len(data) or 120 + count * width != size:
        raise SystemExit("peak data do not match the chunk size")
    header["peaks"] = list(struct.unpack_from("<%d%s" % (count, fmt), data, start))
    return header


def main():
    data = open(sys.argv[1], "rb").read()
    if data[:4] == b"levl":
        print(json.dumps(levl(data, 8, struct.unpack_from("<I", data, 4)[0])))
        return
    found = [levl(data, body, size) for ident, body, size in chunks(data) if ident == b"levl"]
    if len(found) != 1:
        raise SystemExit("%d levl chunks" % len(found))
    print(json.dumps(found[0]))


if __name__ == "__main__":
    main()
