/*
 * Turns the ID3v2 tags at the start of a file into one list of version 2.4 frames and a list of
 * what could not be carried over. readLeadingTags steps from tag to tag and hands bodies of
 * versions 2.2 to 2.4 to readTagFrames, which cuts them up with walkFrames, converts the frames by
 * version and lets upgradeTo24 replace those that 2.4 dropped. frameKey then tells which frames of
 * a later tag repeat an earlier one. frameBytes goes the other way and serialises a frame, and
 * plainBody is the shared way to a frame's readable content.
 */
#include "QZMultiMedia/tags/Id3Frames.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QSet>

namespace QZMultiMedia {
namespace Id3 {

namespace {

QString id3Tr(const char* text)
{
    return QCoreApplication::translate("QZMultiMedia::Id3", text);
}

// The caller makes sure that `at + count` lies within the bytes; count is at most 4, or the first
// bytes would be shifted out. The bytes 00 00 01 02 give 258. The cast to quint8 keeps bytes from
// 0x80 up from being sign-extended.
quint32 bigEndian(const QByteArray& bytes, int at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// -1 when a byte has its top bit set.
qint64 syncsafeAt(const QByteArray& bytes, int at)
{
    // Each byte carries seven bits, so 00 00 02 01 is 2 * 128 + 1 = 257 and the largest value is
    // 2^28 - 1. The signed 64-bit type leaves room for the -1.
    qint64 value = 0;
    for (int i = 0; i < 4; ++i) {
        const quint8 byte = quint8(bytes[at + i]);
        if (byte & 0x80)
            return -1;
        value = value << 7 | byte;
    }
    return value;
}

// These two encodings use two-byte units, so their terminator is two zero bytes instead of one.
bool isUtf16(char encoding)
{
    return encoding == 1 || encoding == 2;
}

// The end of the text that starts at `from` (the index of its terminator)
// and where what follows it starts; the whole rest when it has none.
struct TextSpan
{
    int end;
    int next;
};

TextSpan textSpan(const QByteArray& bytes, int from, char encoding)
{
    if (!isUtf16(encoding)) {
        const int end = bytes.indexOf('\0', from);
        return end < 0 ? TextSpan{bytes.size(), bytes.size()} : TextSpan{end, end + 1};
    }
    // Steps by whole units from the start of the text: in 01 00 00 41 the two zeros in the middle
    // belong to different characters and must not end it.
    for (int i = from; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\0' && bytes[i + 1] == '\0')
            return {i, i + 2};
    }
    return {bytes.size(), bytes.size()};
}

QString decodeText(const QByteArray& bytes, char encoding)
{
    if (encoding == 0)
        return QString::fromLatin1(bytes);
    if (encoding == 3)
        return QString::fromUtf8(bytes);
    // Encoding 2 is big-endian. Encoding 1 takes its order from the byte order mark, which is
    // skipped, and is read as little-endian when there is none: FF FE 41 00 gives "A". An odd byte
    // at the end is ignored.
    bool big = encoding == 2;
    int start = 0;
    if (encoding == 1 && bytes.size() >= 2) {
        const quint8 first = quint8(bytes[0]);
        const quint8 second = quint8(bytes[1]);
        if ((first == 0xFE && second == 0xFF) || (first == 0xFF && second == 0xFE)) {
            big = first == 0xFE;
            start = 2;
        }
    }
    QString text;
    for (int i = start; i + 1 < bytes.size(); i += 2) {
        const quint8 a = quint8(bytes[i]);
        const quint8 b = quint8(bytes[i + 1]);
        text.append(QChar(big ? ushort(a << 8 | b) : ushort(b << 8 | a)));
    }
    return text;
}

QString textAt(const QByteArray& bytes, int from, char encoding)
{
    const TextSpan span = textSpan(bytes, from, encoding);
    return decodeText(bytes.mid(from, span.end - from), encoding);
}

// The first value of a text frame, for the few frames the version 2.4
// form needs to read.
QString firstText(const Frame& frame)
{
    // An encrypted or compressed frame has no plain body and reads as empty text, which the date
    // checks then refuse. Byte 0 of the body is the encoding and the text starts at byte 1.
    const std::optional<QByteArray> body = plainBody(frame);
    if (!body || body->isEmpty())
        return QString();
    return textAt(*body, 1, body->at(0));
}

bool isFrameId(const QByteArray& id)
{
    for (char c : id) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool allZero(const QByteArray& bytes, int from)
{
    for (int i = from; i < bytes.size(); ++i) {
        if (bytes[i] != '\0')
            return false;
    }
    return true;
}

LeftOut leftOutFrame(const QByteArray& id, const QString& why, const QByteArray& counterpart = QByteArray())
{
    return {counterpart, QString::fromLatin1(id) + QStringLiteral(": ") + why};
}

// A frame as its tag stores it, header flags as they stand.
struct StoredFrame
{
    QByteArray id;
    quint16 flags = 0;
    QByteArray data;
};

// The frames of one tag body from `pos`; false, with what could not be
// read in `trouble`, when they do not fill the body up to its padding.
bool walkFrames(const QByteArray& body, int pos, int version, bool syncsafeSizes, QList<StoredFrame>& frames,
                QList<LeftOut>& trouble)
{
    // A version 2.2 header is a 3-byte name and a 3-byte size; later ones have a 4-byte name, a
    // 4-byte size and 2 bytes of flags.
    const int idSize = version == 2 ? 3 : 4;
    const int headerSize = version == 2 ? 6 : 10;
    QByteArray lastId;
    // Reads `pos` by reference, so the message counts the bytes left from where the walk stopped.
    // The frames gathered before that point stay in the list.
    const auto broken = [&](const QString& why) {
        const QString where
            = lastId.isEmpty()
                  ? id3Tr("%1 bytes at the start of the tag").arg(body.size() - pos)
                  : id3Tr("%1 bytes after the frame %2").arg(body.size() - pos).arg(QString::fromLatin1(lastId));
        trouble.append({QByteArray(), where + QStringLiteral(": ") + why});
        return false;
    };
    while (pos < body.size()) {
        // Padding.
        if (body[pos] == '\0' || body.size() - pos < headerSize) {
            if (allZero(body, pos))
                return true;
            return broken(id3Tr("no frame can be read there"));
        }
        const QByteArray id = body.mid(pos, idSize);
        if (!isFrameId(id))
            return broken(id3Tr("no frame can be read there"));
        qint64 size = version == 2    ? bigEndian(body, pos + 3, 3)
                      : syncsafeSizes ? syncsafeAt(body, pos + 4)
                                      : bigEndian(body, pos + 4, 4);
        // Compares with what is left instead of adding to `pos`, so a huge size cannot overflow.
        // In a body of 30 bytes, a first frame with a 10-byte header may hold at most 20. A
        // negative size is a syncsafe one with a top bit set.
        if (size < 0 || size > body.size() - pos - headerSize)
            return broken(id3Tr("the frame %1 runs past the end of its tag").arg(QString::fromLatin1(id)));
        const quint16 flags = version == 2 ? 0 : quint16(bigEndian(body, pos + 8, 2));
        frames.append({id, flags, body.mid(pos + headerSize, int(size))});
        pos += headerSize + int(size);
        lastId = id;
    }
    return true;
}

// Version 2.2 names and the version 2.3 frames they became.
const char* const kNames22[][2] = {
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"}, {"EQU", "EQUA"},
    {"GEO", "GEOB"}, {"GP1", "GRP1"}, {"IPL", "IPLS"}, {"LNK", "LINK"}, {"MCI", "MCDI"}, {"MLL", "MLLT"},
    {"MVI", "MVIN"}, {"MVN", "MVNM"}, {"PIC", "APIC"}, {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"},
    {"SLT", "SYLT"}, {"STC", "SYTC"}, {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"},
    {"TCP", "TCMP"}, {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"},
    {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"},
    {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"}, {"TP1", "TPE1"}, {"TP2", "TPE2"},
    {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"},
    {"TRK", "TRCK"}, {"TS2", "TSO2"}, {"TSA", "TSOA"}, {"TSC", "TSOC"}, {"TSI", "TSIZ"}, {"TSP", "TSOP"},
    {"TSS", "TSSE"}, {"TST", "TSOT"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"},
    {"TXX", "TXXX"}, {"TYE", "TYER"}, {"UFI", "UFID"}, {"ULT", "USLT"}, {"WAF", "WOAF"}, {"WAR", "WOAR"},
    {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"},
};

// An empty result means that the frame has no later counterpart; the callers report it and leave
// the frame out.
QByteArray name23(const QByteArray& id22)
{
    for (const auto& names : kNames22) {
        if (id22 == names[0])
            return names[1];
    }
    return QByteArray();
}

void convertFrame22(const StoredFrame& stored, QList<Frame>& frames, QList<LeftOut>& leftOut)
{
    const QByteArray id = name23(stored.id);
    const QString name = id3Tr("%1 (version 2.2)").arg(QString::fromLatin1(stored.id));
    if (id.isEmpty()) {
        leftOut.append({QByteArray(), name + QStringLiteral(": ") + id3Tr("later versions have no frame for it")});
        return;
    }
    QByteArray data = stored.data;
    if (id == "APIC") {
        // The image format of three letters becomes a MIME type.
        if (data.size() < 5) {
            leftOut.append({QByteArray(), name + QStringLiteral(": ") + id3Tr("it is shorter than a picture frame")});
            return;
        }
        const QByteArray format = data.mid(1, 3).trimmed().toUpper();
        // "PNG" becomes "image/png"; "JPG" needs its own case because the MIME type is spelt
        // "jpeg"; "-->" marks a link in place of image data and stays as it is.
        QByteArray mime = format == "JPG"   ? QByteArray("image/jpeg")
                          : format == "-->" ? format
                                            : "image/" + format.toLower();
        // The fixed three letters become a text of any length, so a zero byte has to end it before
        // the picture type.
        data = data.left(1) + mime + '\0' + data.mid(4);
    } else if (id == "LINK") {
        // The linked frame is named the version 2.3 way too.
        const QByteArray linked = name23(data.left(3));
        if (linked.isEmpty()) {
            leftOut.append(
                {QByteArray(), name + QStringLiteral(": ") + id3Tr("it links to a frame later versions do not have")});
            return;
        }
        data = linked + data.mid(3);
    }
    // Version 2.2 frames have no flags to carry over.
    frames.append({id, 0, data});
}

void convertFrame23(const StoredFrame& stored, QList<Frame>& frames, QList<LeftOut>& leftOut)
{
    const quint8 status = quint8(stored.flags >> 8);
    const quint8 format = quint8(stored.flags);
    if (status & 0x80) {
        leftOut.append(leftOutFrame(stored.id, id3Tr("it is marked to be dropped when the tag changes")));
        return;
    }
    const bool compressed = format & 0x80;
    const bool encrypted = format & 0x40;
    const bool grouped = format & 0x20;
    // Version 2.3 adds the sizes, the method and the group in this order,
    // version 2.4 the group, the method and the size.
    const int extra = (compressed ? 4 : 0) + (encrypted ? 1 : 0) + (grouped ? 1 : 0);
    if (stored.data.size() < extra) {
        leftOut.append(leftOutFrame(stored.id, id3Tr("it is shorter than its flags say")));
        return;
    }
    // The status bits sit one place lower in version 2.4: read-only is 0x20 in the old byte and
    // 0x10 in the new, hence 0x1000 in the 16-bit flags. The format bits are set one by one below,
    // as their places differ too.
    Frame frame{stored.id, quint16((status >> 1 & 0x70) << 8), QByteArray()};
    if (grouped) {
        frame.flags |= Grouped;
        // The group byte is the last of the extra bytes. With all three present, `extra` is 6: the
        // size at 0 to 3, the method at 4 and the group at 5. Appending group, method and size in
        // turn gives the version 2.4 order.
        frame.data.append(stored.data[extra - 1]);
    }
    if (encrypted) {
        frame.flags |= Encrypted;
        frame.data.append(stored.data[compressed ? 4 : 0]);
    }
    if (compressed) {
        const quint32 plainSize = bigEndian(stored.data, 0, 4);
        // The size is rewritten with seven bits to a byte, and one from this limit on would lose
        // its upper bits. A size of 300 changes from 00 00 01 2C to 00 00 02 2C.
        if (plainSize >= SyncsafeLimit) {
            leftOut.append(leftOutFrame(stored.id, id3Tr("it is too large for version 2.4")));
            return;
        }
        frame.flags |= Compressed | DataLength;
        frame.data.append(syncsafeBytes(plainSize));
    }
    frame.data.append(stored.data.mid(extra));
    frames.append(frame);
}

bool isDigits(const QString& text, int count)
{
    if (text.size() != count)
        return false;
    // Accepts ASCII digits alone, since QChar::isDigit would let through digits of other scripts
    // that do not survive the conversion to Latin-1.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Version 2.4 dropped a few frames of version 2.3: those with a successor
// become it, the rest are named.
void upgradeTo24(QList<Frame>& frames, QList<LeftOut>& leftOut)
{
    const auto find = [&frames](const char* id) {
        for (int i = 0; i < frames.size(); ++i) {
            if (frames.at(i).id == id)
                return i;
        }
        return -1;
    };
    // A TDRC already in the tag wins: no timestamp is built, and the old date frames are reported
    // as left out.
    const bool hasDate = find("TDRC") >= 0;
    const int year = find("TYER");
    const int day = find("TDAT");
    const int time = find("TIME");
    const auto textOf = [&frames](int index) { return index < 0 ? QString() : firstText(frames.at(index)); };
    // The recording time: the year, then the day (DDMM), then the time (HHMM).
    QString timestamp;
    bool dayUsed = false;
    bool timeUsed = false;
    // TYER "2004", TDAT "3112" and TIME "1530" give "2004-12-31T15:30". Each part needs the one
    // before it, so without a usable day the result is "2004" and the time is reported. A missing
    // frame reads as empty text and fails the digit test.
    if (!hasDate && isDigits(textOf(year), 4)) {
        timestamp = textOf(year);
        if (isDigits(textOf(day), 4)) {
            timestamp += QLatin1Char('-') + textOf(day).mid(2, 2) + QLatin1Char('-') + textOf(day).left(2);
            dayUsed = true;
            if (isDigits(textOf(time), 4)) {
                timestamp += QLatin1Char('T') + textOf(time).left(2) + QLatin1Char(':') + textOf(time).mid(2);
                timeUsed = true;
            }
        }
    }
    // Built beside the old list because `year`, `day` and `time` are positions in that list and
    // must stay valid throughout the loop.
    QList<Frame> upgraded;
    for (int i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames.at(i);
        const QByteArray& id = frame.id;
        if (id == "TORY" || id == "IPLS") {
            upgraded.append({id == "TORY" ? "TDOR" : "TIPL", frame.flags, frame.data});
        } else if (i == year && !timestamp.isEmpty()) {
            // The leading zero byte is the encoding, Latin-1. This takes the place of the first
            // TYER; a second one falls through to the report below.
            upgraded.append({"TDRC", 0, '\0' + timestamp.toLatin1()});
        } else if ((i == day && dayUsed) || (i == time && timeUsed)) {
            // Not reported as left out, because its content lives on in the new TDRC.
            continue;
        } else if (id == "TYER" || id == "TDAT" || id == "TIME" || id == "TRDA") {
            const QString why
                = hasDate ? id3Tr("the tag's TDRC holds the date") : id3Tr("no date of version 2.4 can be made of it");
            leftOut.append(leftOutFrame(id, quoted(firstText(frame)) + QStringLiteral(", ") + why, "TDRC"));
        } else if (id == "RVAD" || id == "EQUA" || id == "TSIZ") {
            leftOut.append(leftOutFrame(id, id3Tr("version 2.4 has no frame for it")));
        } else {
            upgraded.append(frame);
        }
    }
    frames = upgraded;
}

// The frames of one tag in version 2.4 form.
void readTagFrames(int version, quint8 flags, QByteArray body, QList<Frame>& frames, QList<LeftOut>& leftOut)
{
    if (version == 2 && (flags & 0x40)) {
        leftOut.append({QByteArray(), id3Tr("The version 2.2 tag of %1 bytes: it is marked compressed, a form the "
                                            "version never defined, so its frames cannot be read")
                                          .arg(body.size() + HeaderSize)});
        return;
    }
    // Versions 2.2 and 2.3 unsynchronise the whole tag, 2.4 each frame.
    const bool unsynchronised = flags & 0x80;
    // Must come before the walk, as the frame sizes of these versions count the bytes without the
    // inserted zeros.
    if (version < 4 && unsynchronised)
        body = undoUnsynchronisation(body);
    int pos = 0;
    if (version > 2 && (flags & 0x40)) {
        // The extended header (its CRC would not fit the new tag).
        const qint64 size = body.size() < 4 ? -1
                            : version == 3  ? qint64(bigEndian(body, 0, 4)) + 4
                                            : syncsafeAt(body, 0);
        if (size < 4 || size > body.size()) {
            leftOut.append({QByteArray(), id3Tr("The version 2.%1 tag of %2 bytes: its extended header runs past "
                                                "its end, so its frames cannot be read")
                                              .arg(version)
                                              .arg(body.size() + HeaderSize)});
            return;
        }
        pos = int(size);
    }
    QList<StoredFrame> stored;
    QList<LeftOut> trouble;
    if (!walkFrames(body, pos, version, version == 4, stored, trouble) && version == 4) {
        // Some writers gave version 2.4 frames plain sizes.
        QList<StoredFrame> plain;
        QList<LeftOut> plainTrouble;
        // The two readings agree below 128 and then part: 00 00 01 00 is 128 as syncsafe and 256
        // as plain. The plain one is taken only if it reaches the end of the body; otherwise the
        // frames and the trouble of the first walk stand.
        if (walkFrames(body, pos, version, false, plain, plainTrouble)) {
            stored = plain;
            trouble.clear();
        }
    }
    for (const StoredFrame& frame : qAsConst(stored)) {
        if (version == 2) {
            convertFrame22(frame, frames, leftOut);
        } else if (version == 3) {
            convertFrame23(frame, frames, leftOut);
        } else if (frame.flags & DiscardWhenTagChanges) {
            leftOut.append(leftOutFrame(frame.id, id3Tr("it is marked to be dropped when the tag changes")));
        } else {
            // The tag's own flag is passed down to each frame, because the frames leave their tag
            // here and plainBody looks at the frame alone.
            frames.append({frame.id, quint16(frame.flags | (unsynchronised ? Unsynchronised : 0)), frame.data});
        }
    }
    // Runs after the conversion, so that version 2.2 dates, by now named TYER, TDAT and TIME, are
    // handled as well.
    if (version < 4)
        upgradeTo24(frames, leftOut);
    leftOut += trouble;
}

// Exactly `size` bytes, or the reason there are not.
bool readExactly(QIODevice& file, qint64 size, QByteArray* bytes, QString* error)
{
    bytes->resize(int(size));
    qint64 done = 0;
    // A single read may deliver less than was asked for, so the loop goes on until all is there. A
    // size of 0 succeeds without reading.
    while (done < size) {
        const qint64 got = file.read(bytes->data() + done, size - done);
        if (got < 0) {
            *error = file.errorString();
            return false;
        }
        if (got == 0) {
            *error = id3Tr("the file ended early");
            return false;
        }
        done += got;
    }
    return true;
}

} // namespace

// The reverse of syncsafeAt: 300 becomes 00 00 02 2C. Bits above the lowest 28 are dropped, so the
// caller must keep the value below that.
QByteArray syncsafeBytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    bytes[0] = char((value >> 21) & 0x7F);
    bytes[1] = char((value >> 14) & 0x7F);
    bytes[2] = char((value >> 7) & 0x7F);
    bytes[3] = char(value & 0x7F);
    return bytes;
}

QByteArray undoUnsynchronisation(const QByteArray& data)
{
    QByteArray result;
    result.reserve(data.size());
    for (int i = 0; i < data.size(); ++i) {
        // Looks at the byte before in the source, not in the result: FF 00 00 becomes FF 00,
        // losing just the inserted zero.
        if (i > 0 && data[i] == '\0' && quint8(data[i - 1]) == 0xFF)
            continue;
        result.append(data[i]);
    }
    return result;
}

// Writes the name, a syncsafe size that counts the data without this header, and the flags with
// the high byte first. The data must already begin with whatever extra bytes the flags announce.
QByteArray frameBytes(const Frame& frame)
{
    QByteArray bytes = frame.id.left(4);
    bytes.append(syncsafeBytes(quint32(frame.data.size())));
    bytes.append(char(frame.flags >> 8));
    bytes.append(char(frame.flags & 0xFF));
    bytes.append(frame.data);
    return bytes;
}

std::optional<QByteArray> plainBody(const Frame& frame)
{
    if (frame.flags & (Encrypted | Compressed))
        return std::nullopt;
    // The group byte and the four length bytes come before the content, five in all when both are
    // present. They are cut off first and the unsynchronisation is undone on the rest.
    const int skip = (frame.flags & Grouped ? 1 : 0) + (frame.flags & DataLength ? 4 : 0);
    if (frame.data.size() < skip)
        return std::nullopt;
    const QByteArray body = frame.data.mid(skip);
    return frame.flags & Unsynchronised ? undoUnsynchronisation(body) : body;
}

std::optional<Picture> pictureOf(const Frame& frame)
{
    const std::optional<QByteArray> body = plainBody(frame);
    if (frame.id != "APIC" || !body || body->isEmpty())
        return std::nullopt;
    // The search starts at 1 because byte 0, the encoding, may itself be zero. In 00 "image/png"
    // 00 03 00 and then the image, the type text ends at 10, the picture type is at 11, the empty
    // description ends at 12 and the image starts at 13.
    const int mimeEnd = body->indexOf('\0', 1);
    if (mimeEnd < 0 || mimeEnd + 1 >= body->size())
        return std::nullopt;
    const TextSpan description = textSpan(*body, mimeEnd + 2, body->at(0));
    return Picture{body->mid(1, mimeEnd - 1), quint8(body->at(mimeEnd + 1)), body->mid(description.next)};
}

// Two frames with the same key count as the same entry. Text frames go by name alone, TXXX and
// WXXX by description, COMM and USLT by language and description, and APIC by description without
// its picture type. Descriptions are compared as UTF-8, so one stored as Latin-1 matches the same
// words in UTF-16. Other frames match only if their whole content is equal.
QByteArray frameKey(const Frame& frame)
{
    const QByteArray& id = frame.id;
    if (id.startsWith('T') && id != "TXXX")
        return id;
    const std::optional<QByteArray> body = plainBody(frame);
    // Content that cannot be read is compared by its raw bytes.
    if (!body || body->isEmpty())
        return id + '\0' + frame.data;
    const char encoding = body->at(0);
    if (id == "TXXX" || id == "WXXX")
        return id + '\0' + textAt(*body, 1, encoding).toUtf8();
    if (id == "COMM" || id == "USLT")
        return id + '\0' + body->mid(1, 3) + '\0' + textAt(*body, 4, encoding).toUtf8();
    if (id == "APIC") {
        const int mimeEnd = body->indexOf('\0', 1);
        return id + '\0' + (mimeEnd < 0 ? *body : textAt(*body, mimeEnd + 2, encoding).toUtf8());
    }
    if (id == "POPM" || id == "UFID")
        return id + '\0' + body->left(body->indexOf('\0'));
    return id + '\0' + *body;
}

LeadingTags readLeadingTags(QIODevice& file, qint64 fileSize)
{
    LeadingTags tags;
    QSet<QByteArray> earlierKeys;
    for (;;) {
        // `length` moves on only once a tag has been read in full, so at any return it marks the
        // end of the last complete tag, and the frames found up to there are kept.
        const qint64 start = tags.length;
        QByteArray header;
        if (fileSize - start < HeaderSize)
            return tags;
        if (!file.seek(start) || !readExactly(file, HeaderSize, &header, &tags.error))
            return tags;
        const auto byte = [&header](int i) { return quint8(header[i]); };
        const qint64 size = syncsafeAt(header, 6);
        if (!header.startsWith("ID3") || byte(3) == 0xFF || byte(4) == 0xFF || size < 0)
            return tags;
        const int version = byte(3);
        qint64 length = HeaderSize + size;
        // The size field counts neither the header nor the footer. The footer is not read; the
        // seek at the next round passes over it.
        if (version >= 4 && (byte(5) & 0x10))
            length += HeaderSize; // footer
        if (start + length > fileSize)
            return tags;
        QByteArray body;
        if (!readExactly(file, size, &body, &tags.error))
            return tags;
        QList<Frame> frames;
        if (version >= 2 && version <= 4) {
            readTagFrames(version, byte(5), body, frames, tags.leftOut);
        } else {
            // A tag of an unknown version is still stepped over by its size, so that tags behind
            // it are found.
            tags.leftOut.append(
                {QByteArray(),
                 id3Tr("The version 2.%1 tag of %2 bytes: that version cannot be read").arg(version).arg(length)});
        }
        QSet<QByteArray> keys;
        for (const Frame& frame : qAsConst(frames)) {
            const QByteArray key = frameKey(frame);
            // The first tag wins over later ones. The keys of the current tag are gathered apart
            // and joined only after the loop, so frames that share a key within one tag are all
            // kept.
            if (earlierKeys.contains(key))
                continue;
            keys.insert(key);
            tags.frames.append(frame);
        }
        earlierKeys.unite(keys);
        tags.length = start + length;
    }
}

} // namespace Id3
} // namespace QZMultiMedia
