"""ID3 tags of every version for the tag writer's tests, and the check of
what the writer made of them, both through mutagen.

    id3_fixtures.py make <folder>
        reads audio.mp3, front.jpg, back.png and artist.png there and writes
        one <case>.mp3 per case (and <case>.reference.mp3 where mutagen must
        read another file to know what the written one should hold); prints
        the case names as JSON.
    id3_fixtures.py check <reference> <written> <expectations as JSON>
        prints the problems found as a JSON list (empty when all is well).

Expectations: "title" (the new title), "picture" ("kept": the front cover
stays as it was; "new": the record wrote a front cover of its own) and
"dropped" (mutagen keys of frames the writer names as not carried over).
"""

import json
import re
import sys
import zlib

from mutagen.id3 import APIC, COMM, ETCO, ID3, POPM, PRIV, TBPM, TIPL, TIT2, TKEY, TPE1, TPE2, TXXX, USLT
from mutagen.id3._tags import ID3SaveConfig

V23 = ID3SaveConfig(3, "/")
V24 = ID3SaveConfig(4, None)


def syncsafe(value):
    return bytes([(value >> 21) & 0x7F, (value >> 14) & 0x7F, (value >> 7) & 0x7F, value & 0x7F])


def unsynchronise(data):
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] == 0 or data[i + 1] & 0xE0 == 0xE0):
            out.append(0)
    return bytes(out)


def undo_unsynchronisation(data):
    return data.replace(b"\xff\x00", b"\xff")


def frame_bytes(version, frame_id, data, flags=0):
    if version == 2:
        return frame_id.encode() + len(data).to_bytes(3, "big") + data
    size = syncsafe(len(data)) if version == 4 else len(data).to_bytes(4, "big")
    return frame_id.encode() + size + flags.to_bytes(2, "big") + data


def tag_bytes(version, frames, padding=64, flags=0, extended=b""):
    """frames: (id, data[, flags]) as the tag stores them."""
    body = extended + b"".join(frame_bytes(version, *f) for f in frames) + bytes(padding)
    if version < 4 and flags & 0x80:
        body = unsynchronise(body)
    return b"ID3" + bytes([version, 0, flags]) + syncsafe(len(body)) + body


def pictures(folder):
    def read(name):
        with open(f"{folder}/{name}", "rb") as f:
            return f.read()

    return read("front.jpg"), read("back.png"), read("artist.png")


def full_set(front, back, artist):
    """Every kind of frame a music collection's tagger writes."""
    return [
        TIT2(encoding=3, text="Old title"),
        TPE1(encoding=1, text="Ana & Ólafur"),
        TPE2(encoding=3, text="Lumetra Ensemble"),
        TBPM(encoding=0, text="120"),
        TKEY(encoding=0, text="Em"),
        TXXX(encoding=3, desc="REPLAYGAIN_TRACK_GAIN", text="-6.50 dB"),
        USLT(encoding=1, lang="eng", desc="", text="Walking down\nthe line"),
        APIC(encoding=3, mime="image/png", type=4, desc="back", data=back),
        APIC(encoding=0, mime="image/jpeg", type=3, desc="front", data=front),
        APIC(encoding=3, mime="image/png", type=8, desc="artist", data=artist),
        POPM(email="[email protected]", rating=196, count=7),
        PRIV(owner="WM/MediaClassPrimaryID", data=b"\x01\x02\x00\xff\xfe"),
        COMM(encoding=3, lang="eng", desc="", text="English note"),
        COMM(encoding=1, lang="deu", desc="", text="Deutsche Notiz über Bässe"),
        COMM(encoding=0, lang="fra", desc="note", text="Note française"),
    ]


def raw(frames, config):
    return [(f.FrameID, f._writeData(config)) for f in frames]


def make(folder):
    with open(f"{folder}/audio.mp3", "rb") as f:
        audio = f.read()
    front, back, artist = pictures(folder)
    cases = {}

    def case(name, tag, reference_tag=None):
        cases[name] = tag + audio
        if reference_tag is not None:
            cases[name + ".reference"] = reference_tag + audio

    full = full_set(front, back, artist)
    # mutagen writes these two itself, with its padding.
    for version in (3, 4):
        path = f"{folder}/v2{version}.mp3"
        with open(path, "wb") as f:
            f.write(audio)
        tags = ID3()
        for frame in full:
            tags.add(frame)
        tags.save(path, v2_version=version)
        with open(path, "rb") as f:
            cases[f"v2{version}"] = f.read()

    # Version 2.2, which mutagen reads but does not write; ZZZ is no frame
    # of any version.
    v22 = [
        ("TT2", raw([TIT2(encoding=1, text="Old title")], V23)[0][1]),
        ("TP1", raw([TPE1(encoding=0, text="Ana & Ólafur")], V23)[0][1]),
        ("TP2", raw([TPE2(encoding=1, text="Lumetra Ensemble")], V23)[0][1]),
        ("TBP", b"\x00120"),
        ("TKE", b"\x00Em"),
        ("TXX", raw([TXXX(encoding=0, desc="REPLAYGAIN_TRACK_GAIN", text="-6.50 dB")], V23)[0][1]),
        ("ULT", raw([USLT(encoding=1, lang="eng", desc="", text="Walking down\nthe line")], V23)[0][1]),
        ("PIC", b"\x00PNG\x04back\x00" + back),
        ("PIC", b"\x00JPG\x03front\x00" + front),
        ("POP", raw([POPM(email="[email protected]", rating=196, count=7)], V23)[0][1]),
        ("COM", raw([COMM(encoding=0, lang="eng", desc="", text="English note")], V23)[0][1]),
        ("COM", raw([COMM(encoding=1, lang="deu", desc="", text="Deutsche Notiz über Bässe")], V23)[0][1]),
        ("COM", raw([COMM(encoding=0, lang="fra", desc="note", text="Note française")], V23)[0][1]),
        ("TYE", b"\x002019"),
        ("ZZZ", b"unknown"),
    ]
    case("v22", tag_bytes(2, v22))

    # Version 2.3 frames that version 2.4 renamed, merged or dropped.
    renamed = raw(full, V23) + [
        ("TYER", b"\x002019"),
        ("TDAT", b"\x001405"),
        ("TIME", b"\x001230"),
        ("TORY", b"\x001999"),
        ("IPLS", raw([TIPL(encoding=1, people=[["producer", "Ana"]])], V23)[0][1]),
        ("RVAD", b"\x03\x10" + bytes(8)),
        ("TSIZ", b"\x0012345"),
    ]
    case("v23 renamed frames", tag_bytes(3, renamed))

    # The whole tag unsynchronised; an extended header (apart: mutagen
    # reads past the tag when both come together).
    case("v23 unsynchronised", tag_bytes(3, raw(full, V23), flags=0x80))
    extended = (6).to_bytes(4, "big") + b"\x00\x00" + (64).to_bytes(4, "big")
    case("v23 extended header", tag_bytes(3, raw(full, V23), flags=0x40, extended=extended))

    # Frame flags: a compressed frame, a grouped one, a read-only one, and
    # one its writer wants dropped when the tag changes.
    rating = raw([TXXX(encoding=0, desc="RATING", text="5")], V23)[0][1]
    flagged = raw(full, V23) + [
        ("TXXX", len(rating).to_bytes(4, "big") + zlib.compress(rating), 0x0080),
        ("PRIV", b"\x07" + raw([PRIV(owner="grouped", data=b"\x01")], V23)[0][1], 0x0020),
        ("TCOP", b"\x002024 Lumetra", 0x2000),
        ("ETCO", raw([ETCO(format=2, events=[(1, 0)])], V23)[0][1], 0x8000),
    ]
    case("v23 frame flags", tag_bytes(3, flagged))

    # Version 2.4 frames unsynchronised one by one, with data lengths.
    def unsynchronised(frame_id, data):
        return (frame_id, syncsafe(len(data)) + unsynchronise(data), 0x0003)

    v24 = raw(full, V24)
    case("v24 unsynchronised frames", tag_bytes(4, [unsynchronised(i, d) for i, d in v24]))
    # Sizes written without the syncsafe form, as some writers did.
    plain = b"".join(i.encode() + len(d).to_bytes(4, "big") + b"\x00\x00" + d for i, d in v24) + bytes(16)
    case("v24 plain sizes", b"ID3\x04\x00\x00" + syncsafe(len(plain)) + plain)

    # A tag an older writer put in front of the tag the file had: the first
    # tag is the newer.
    older = tag_bytes(3, raw(full, V23))
    newer = tag_bytes(4, [("TIT2", b"\x03Newer title"), ("TBPM", b"\x0096")])
    renewed = [TBPM(encoding=0, text="96") if f.FrameID == "TBPM" else f for f in full]
    case("stacked tags", newer + older, tag_bytes(3, raw(renewed, V23)))

    case("no tag", b"")

    for name, content in cases.items():
        with open(f"{folder}/{name}.mp3", "wb") as f:
            f.write(content)
    print(json.dumps(sorted(n for n in cases if not n.endswith(".reference"))))


def leading_tags_length(content):
    start = 0
    while content[start:start + 3] == b"ID3" and len(content) - start >= 10:
        header = content[start:start + 10]
        start += 10 + sum((b & 0x7F) << (7 * (3 - i)) for i, b in enumerate(header[6:10]))
        if header[3] == 4 and header[5] & 0x10:
            start += 10
    return start


def walk(body, pos, version, syncsafe_sizes):
    """The frames from `pos` and whether they fill the body up to its padding."""
    frames = []
    id_size, header = (3, 6) if version == 2 else (4, 10)
    while pos + header <= len(body) and body[pos] != 0:
        size_bytes = body[pos + id_size:pos + 2 * id_size]
        size = int.from_bytes(size_bytes, "big")
        if syncsafe_sizes:
            if any(b & 0x80 for b in size_bytes):
                return frames, False
            size = sum((b & 0x7F) << (7 * (3 - i)) for i, b in enumerate(size_bytes))
        if pos + header + size > len(body):
            return frames, False
        frame_flags = 0 if version == 2 else int.from_bytes(body[pos + 8:pos + 10], "big")
        frames.append((body[pos:pos + id_size].decode(), frame_flags, body[pos + header:pos + header + size]))
        pos += header + size
    return frames, not any(body[pos:])


def stored_frames(content):
    """The version and the (id, flags, data) of the first tag, as stored."""
    version, flags = content[3], content[5]
    size = sum((b & 0x7F) << (7 * (3 - i)) for i, b in enumerate(content[6:10]))
    body = content[10:10 + size]
    if version < 4 and flags & 0x80:
        body = undo_unsynchronisation(body)
    pos = 4 + int.from_bytes(body[:4], "big") if flags & 0x40 and version == 3 else 0
    frames, clean = walk(body, pos, version, version == 4)
    if not clean and version == 4:
        frames, clean = walk(body, pos, version, False)
    return version, frames


def apic_type(data):
    mime_end = data.index(b"\x00", 1)
    return data[mime_end + 1]


def v23_in_v24(frame_id, flags, data):
    """A version 2.3 frame as version 2.4 stores it."""
    status, form = flags >> 8, flags & 0xFF
    extra = (4 if form & 0x80 else 0) + (1 if form & 0x40 else 0) + (1 if form & 0x20 else 0)
    new_flags = (status >> 1 & 0x70) << 8
    new_data = b""
    if form & 0x20:
        new_flags |= 0x40
        new_data += data[extra - 1:extra]
    if form & 0x80:
        new_flags |= 0x09
        new_data += syncsafe(int.from_bytes(data[:4], "big"))
    return {"TORY": "TDOR", "IPLS": "TIPL"}.get(frame_id, frame_id), new_flags, new_data + data[extra:]


def normalised(frame):
    text = repr(frame)
    # mutagen makes TDRC of TYER, TDAT and TIME with seconds, the writer
    # without: the time of day is given to the minute.
    return re.sub(r"(\d\d:\d\d):00'", r"\1'", text) if frame.FrameID == "TDRC" else text


def check(reference_path, written_path, expectations):
    problems = []
    with open(reference_path, "rb") as f:
        reference = f.read()
    with open(written_path, "rb") as f:
        written = f.read()
    source_path = reference_path.replace(".reference.mp3", ".mp3")
    with open(source_path, "rb") as f:
        source = f.read()
    # The reference is what the writer found, unless mutagen needs another
    # file to read it (several tags in a row).
    stored_as_found = source_path == reference_path

    # The audio, byte for byte.
    if source[leading_tags_length(source):] != written[leading_tags_length(written):]:
        problems.append("the audio bytes changed")
    tag = ID3(written_path)
    if tag.version != (2, 4, 0):
        problems.append(f"written version {tag.version}")
    if "TIT2" not in tag or tag["TIT2"].text != [expectations["title"]]:
        problems.append(f"title {tag.get('TIT2')!r}")

    # Every frame the writer did not set, as mutagen reads it.
    old = ID3(reference_path) if reference.startswith(b"ID3") else ID3()
    ours = {"TIT2", "TENC"}
    dropped = set(expectations.get("dropped", []))
    for key, frame in old.items():
        if key.split(":")[0] in ours or key in dropped:
            continue
        if expectations.get("picture") == "new" and frame.FrameID == "APIC" and frame.type == 3:
            if key in tag:
                problems.append(f"{key} was not replaced by the new front cover")
            continue
        if key not in tag:
            problems.append(f"{key} is missing")
        elif normalised(tag[key]) != normalised(frame):
            problems.append(f"{key} changed: {normalised(tag[key])[:200]} was {normalised(frame)[:200]}")
    for key in dropped:
        if key in tag:
            problems.append(f"{key} was expected to be left out")
    fronts = [f for f in tag.getall("APIC") if f.type == 3]
    if expectations.get("picture") == "new" and (len(fronts) != 1 or fronts[0].desc != ""):
        problems.append(f"front covers after a new one: {[f.desc for f in fronts]}")
    if expectations.get("picture") == "kept" and len(tag.getall("APIC")) != len(old.getall("APIC")):
        problems.append(f"pictures {[f.desc for f in old.getall('APIC')]} became {[f.desc for f in tag.getall('APIC')]}")

    # Frames of versions 2.3 and 2.4 stored as they were, in their order.
    if stored_as_found and reference.startswith(b"ID3") and reference[3] in (3, 4):
        version, before = stored_frames(reference)
        _, after = stored_frames(written)
        if version == 3:
            before = [v23_in_v24(*f) for f in before]
        converted = {"TYER", "TDAT", "TIME", "RVAD", "TSIZ"}
        before = [f for f in before if f[0] not in ours | converted and not f[1] & 0x4000]
        after = [f for f in after if f[0] not in ours and not (f[0] == "TDRC" and version == 3)]
        if expectations.get("picture") == "new":
            before = [f for f in before if not (f[0] == "APIC" and apic_type(f[2]) == 3)]
            after = [f for f in after if not (f[0] == "APIC" and apic_type(f[2]) == 3)]
        if before != after:
            problems.append(f"stored frames differ: {[f[:2] for f in before]} became {[f[:2] for f in after]}")
    print(json.dumps(problems))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        check(sys.argv[2], sys.argv[3], json.loads(sys.argv[4]))
