#include "request/http/HttpReplyReader.h"

#include <QByteArrayList>

#include <cstring>
#include <limits>
#include <zlib.h>

namespace QZRequest {

namespace {

// A chunk-size line is a few hex digits and perhaps an extension nobody
// reads; a longer one is no honest reply.
constexpr qint64 kMaximumChunkLine = 1024;
// Decoded bytes are produced in pieces of this size, so a bomb is counted
// while it inflates rather than after.
constexpr int kInflateStep = 32 * 1024;
// QByteArray's own limit, kept clear of.
constexpr qint64 kMaximumKeptBody = qint64(1) << 30;

QString largerThan(qint64 bytes)
{
    return QStringLiteral("the reply is larger than %1 bytes").arg(bytes);
}

// The comma-separated tokens of a list header, lower-cased, without the
// "identity" that changes nothing.
QByteArrayList codings(const QByteArray& value)
{
    QByteArrayList tokens;
    for (const QByteArray& token : value.split(',')) {
        const QByteArray trimmed = token.trimmed().toLower();
        if (!trimmed.isEmpty() && trimmed != "identity")
            tokens.append(trimmed);
    }
    return tokens;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

struct HttpReplyReader::Inflater
{
    explicit Inflater(bool gzip)
        : gzip(gzip)
    {
    }
    ~Inflater()
    {
        if (started)
            inflateEnd(&stream);
    }

    const bool gzip;
    bool started = false;
    bool ended = false;
    QByteArray lead; // the first bytes of a deflate body, until its kind is known
    z_stream stream{};
};

HttpReplyReader::HttpReplyReader(qint64 maximumHeaderSize, qint64 maximumBodySize, bool keepBody)
    : maximumHeader(qMax<qint64>(0, maximumHeaderSize))
    , maximumBody(keepBody ? qBound<qint64>(0, maximumBodySize, kMaximumKeptBody) : qMax<qint64>(0, maximumBodySize))
    , keepBody(keepBody)
{
}

HttpReplyReader::~HttpReplyReader() = default;

QByteArray HttpReplyReader::header(const QByteArray& name) const
{
    for (const auto& field : fields) {
        if (qstricmp(field.first.constData(), name.constData()) == 0)
            return field.second;
    }
    return QByteArray();
}

HttpReplyReader::State HttpReplyReader::feed(const char* data, qint64 size)
{
    while (size > 0 && (current == State::Head || current == State::Body)) {
        if (current == State::Head)
            readHead(data, size);
        else
            readBody(data, size);
    }
    return current;
}

HttpReplyReader::State HttpReplyReader::close()
{
    if (current == State::Head) {
        fail(headerBytes == 0 ? QStringLiteral("the server closed the connection without an answer")
                              : QStringLiteral("the connection closed in the middle of the reply's header"));
    } else if (current == State::Body) {
        if (framing == Framing::Close)
            endBody();
        else
            fail(QStringLiteral("the connection closed before the reply was complete"));
    }
    return current;
}

bool HttpReplyReader::takeLine(const char*& data, qint64& size, qint64 limit, QByteArray* line)
{
    // No more than one byte past the limit is ever held for a line.
    const qint64 room = qMax<qint64>(0, limit + 1 - pending.size());
    const qint64 scan = qMin(size, room);
    const void* end = std::memchr(data, '\n', size_t(scan));
    const qint64 taken = end ? static_cast<const char*>(end) - data + 1 : scan;
    pending.append(data, int(taken));
    data += taken;
    size -= taken;
    lastTaken = taken;
    if (!end)
        return false;
    pending.chop(1);
    if (pending.endsWith('\r'))
        pending.chop(1);
    *line = pending;
    pending.clear();
    return true;
}

void HttpReplyReader::readHead(const char*& data, qint64& size)
{
    QByteArray line;
    const bool whole = takeLine(data, size, maximumHeader - headerBytes + pending.size(), &line);
    headerBytes += lastTaken;
    if (headerBytes > maximumHeader) {
        fail(QStringLiteral("the reply's header is larger than %1 bytes").arg(maximumHeader));
        return;
    }
    if (!whole)
        return;

    if (statusCode == 0) {
        // An empty line left over before the status line is passed over.
        if (line.isEmpty())
            return;
        // "HTTP/1.x nnn reason"
        const bool wellFormed = line.size() >= 12 && line.startsWith("HTTP/1.") && line.at(7) >= '0'
                                && line.at(7) <= '9' && line.at(8) == ' ' && (line.size() == 12 || line.at(12) == ' ');
        bool number = wellFormed;
        for (int i = 9; number && i < 12; ++i)
            number = line.at(i) >= '0' && line.at(i) <= '9';
        const int code = number ? line.mid(9, 3).toInt() : 0;
        if (code < 100) {
            fail(QStringLiteral("the answer is not an HTTP reply"));
            return;
        }
        statusCode = code;
        reason = line.mid(13).trimmed();
        return;
    }
    if (!line.isEmpty()) {
        if (line.startsWith(' ') || line.startsWith('\t')) {
            // A value folded onto the next line.
            if (!fields.isEmpty())
                fields.last().second = (fields.last().second + ' ' + line.trimmed()).trimmed();
            return;
        }
        const int colon = line.indexOf(':');
        const QByteArray name = colon > 0 ? line.left(colon).trimmed() : QByteArray();
        // A line that names nothing is passed over.
        if (!name.isEmpty())
            fields.append({name, line.mid(colon + 1).trimmed()});
        return;
    }

    // The empty line: the header is whole. An interim reply ("100
    // Continue") is followed by the real one, counted against the same cap.
    if (statusCode >= 100 && statusCode < 200 && statusCode != 101) {
        statusCode = 0;
        reason.clear();
        fields.clear();
        return;
    }
    current = State::Body;
    if (!startBody())
        return;
    if (framing == Framing::None || (framing == Framing::Length && remaining == 0))
        endBody();
}

bool HttpReplyReader::startBody()
{
    // Neither a redirect's body nor an error page is of any use here.
    if (statusCode < 200 || statusCode >= 300 || statusCode == 204) {
        framing = Framing::None;
        return true;
    }

    QByteArray transferCodings;
    QByteArray lengths;
    QByteArray contentCodings;
    for (const auto& field : qAsConst(fields)) {
        QByteArray* list = nullptr;
        if (qstricmp(field.first.constData(), "Transfer-Encoding") == 0)
            list = &transferCodings;
        else if (qstricmp(field.first.constData(), "Content-Length") == 0)
            list = &lengths;
        else if (qstricmp(field.first.constData(), "Content-Encoding") == 0)
            list = &contentCodings;
        if (list)
            *list += (list->isEmpty() ? "" : ",") + field.second;
    }

    const QByteArrayList transfer = codings(transferCodings);
    if (!transfer.isEmpty()) {
        if (transfer != QByteArrayList{"chunked"}) {
            fail(QStringLiteral("the reply is sent as \"%1\", which cannot be read")
                     .arg(QString::fromLatin1(transfer.join(", "))));
            return false;
        }
        framing = Framing::Chunked;
    } else if (!lengths.trimmed().isEmpty()) {
        // Repeated lengths must agree.
        QByteArray first;
        for (const QByteArray& part : lengths.split(',')) {
            const QByteArray digits = part.trimmed();
            bool number = !digits.isEmpty() && digits.size() <= 18;
            for (char c : digits)
                number = number && c >= '0' && c <= '9';
            if (!number || (!first.isEmpty() && digits.toLongLong() != first.toLongLong())) {
                fail(QStringLiteral("the reply's length is not a number"));
                return false;
            }
            first = digits;
        }
        framing = Framing::Length;
        announced = first.toLongLong();
        remaining = announced;
    } else {
        framing = Framing::Close;
    }

    const QByteArrayList content = codings(contentCodings);
    if (content == QByteArrayList{"gzip"} || content == QByteArrayList{"x-gzip"}) {
        inflater = std::make_unique<Inflater>(true);
    } else if (content == QByteArrayList{"deflate"}) {
        inflater = std::make_unique<Inflater>(false);
    } else if (!content.isEmpty()) {
        fail(QStringLiteral("the reply is encoded as \"%1\", which cannot be read")
                 .arg(QString::fromLatin1(content.join(", "))));
        return false;
    }

    if (!inflater && announced > maximumBody) {
        fail(largerThan(maximumBody));
        return false;
    }
    // Room for what is announced, within reason: a length is only a claim.
    if (!inflater && keepBody && announced > 0)
        kept.reserve(int(qMin<qint64>(announced, 1024 * 1024)));
    return true;
}

void HttpReplyReader::readBody(const char*& data, qint64& size)
{
    switch (framing) {
    case Framing::Chunked: readChunked(data, size); return;
    case Framing::Length: {
        const qint64 taken = qMin(size, remaining);
        bodyBytes(data, taken);
        data += taken;
        size -= taken;
        remaining -= taken;
        if (current == State::Body && remaining == 0)
            endBody();
        return;
    }
    case Framing::Close:
        bodyBytes(data, size);
        data += size;
        size = 0;
        return;
    case Framing::None: endBody(); return;
    }
}

void HttpReplyReader::readChunked(const char*& data, qint64& size)
{
    QByteArray line;
    switch (chunkStep) {
    case ChunkStep::Size: {
        if (!takeLine(data, size, kMaximumChunkLine, &line)) {
            if (pending.size() > kMaximumChunkLine)
                fail(QStringLiteral("the reply's chunks are malformed"));
            return;
        }
        const int extension = line.indexOf(';');
        const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
        bool valid = !digits.isEmpty() && digits.size() <= 15;
        for (char c : digits)
            valid = valid && isHexDigit(c);
        if (!valid) {
            fail(QStringLiteral("the reply's chunks are malformed"));
            return;
        }
        remaining = digits.toLongLong(nullptr, 16);
        chunkStep = remaining == 0 ? ChunkStep::Trailers : ChunkStep::Data;
        return;
    }
    case ChunkStep::Data: {
        const qint64 taken = qMin(size, remaining);
        bodyBytes(data, taken);
        data += taken;
        size -= taken;
        remaining -= taken;
        if (remaining == 0)
            chunkStep = ChunkStep::DataEnd;
        return;
    }
    case ChunkStep::DataEnd:
        // Nothing but the line end after a chunk's data.
        if (!takeLine(data, size, 2, &line)) {
            if (pending.size() > 2)
                fail(QStringLiteral("the reply's chunks are malformed"));
            return;
        }
        if (!line.isEmpty()) {
            fail(QStringLiteral("the reply's chunks are malformed"));
            return;
        }
        chunkStep = ChunkStep::Size;
        return;
    case ChunkStep::Trailers: {
        // Header lines after the body, counted with the header's.
        const bool whole = takeLine(data, size, maximumHeader - headerBytes + pending.size(), &line);
        headerBytes += lastTaken;
        if (headerBytes > maximumHeader) {
            fail(QStringLiteral("the reply's header is larger than %1 bytes").arg(maximumHeader));
            return;
        }
        if (whole && line.isEmpty())
            endBody();
        return;
    }
    }
}

void HttpReplyReader::bodyBytes(const char* data, qint64 size)
{
    if (size <= 0 || current != State::Body)
        return;
    if (!inflater) {
        encodedSize += size;
        decoded(data, size);
        return;
    }
    // A compressed body far longer than anything it may inflate to is
    // padding, not content. What comes within the limit is still inflated,
    // so the outcome does not depend on how the bytes were cut up.
    const qint64 encodedLimit = maximumBody > (std::numeric_limits<qint64>::max() - 65536) / 2
                                    ? std::numeric_limits<qint64>::max()
                                    : 2 * maximumBody + 65536;
    const qint64 within = qMin(size, encodedLimit - encodedSize);
    encodedSize += within;
    inflateBody(data, within);
    if (current == State::Body && within < size)
        fail(largerThan(maximumBody));
}

void HttpReplyReader::inflateBody(const char* data, qint64 size)
{
    if (size <= 0)
        return;
    Inflater& z = *inflater;
    if (!z.started) {
        if (!z.gzip) {
            // "deflate" is a zlib stream by the standard and a bare one
            // from some servers: the first two bytes tell.
            z.lead.append(data, int(size));
            if (z.lead.size() < 2)
                return;
            data = z.lead.constData();
            size = z.lead.size();
        }
        const auto b0 = uchar(data[0]);
        const auto b1 = uchar(size > 1 ? data[1] : 0);
        const bool zlibHeader = (b0 & 0x0f) == 8 && (b0 >> 4) <= 7 && ((b0 << 8) | b1) % 31 == 0;
        const int windowBits = z.gzip ? 16 + MAX_WBITS : (zlibHeader ? MAX_WBITS : -MAX_WBITS);
        if (inflateInit2(&z.stream, windowBits) != Z_OK) {
            fail(QStringLiteral("the compressed reply cannot be read"));
            return;
        }
        z.started = true;
    }

    z.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.stream.avail_in = uInt(size);
    char out[kInflateStep];
    for (;;) {
        if (z.ended) {
            if (z.stream.avail_in == 0)
                break;
            // Another gzip member may follow; anything else is damage.
            if (!z.gzip || inflateReset(&z.stream) != Z_OK) {
                fail(QStringLiteral("the compressed reply is damaged"));
                break;
            }
            z.ended = false;
        }
        z.stream.next_out = reinterpret_cast<Bytef*>(out);
        z.stream.avail_out = sizeof out;
        const int result = inflate(&z.stream, Z_NO_FLUSH);
        const qint64 produced = qint64(sizeof out) - z.stream.avail_out;
        if (produced > 0) {
            decoded(out, produced);
            if (current != State::Body)
                break;
        }
        if (result == Z_STREAM_END) {
            z.ended = true;
            continue;
        }
        if (result == Z_BUF_ERROR || (result == Z_OK && z.stream.avail_in == 0 && z.stream.avail_out > 0))
            break; // all taken in; more output needs more input
        if (result != Z_OK) {
            fail(QStringLiteral("the compressed reply is damaged"));
            break;
        }
    }
    z.stream.next_in = nullptr;
    z.stream.avail_in = 0;
    z.lead.clear();
}

void HttpReplyReader::decoded(const char* data, qint64 size)
{
    decodedSize += size;
    if (decodedSize > maximumBody) {
        fail(largerThan(maximumBody));
        return;
    }
    if (keepBody)
        kept.append(data, int(size));
}

void HttpReplyReader::endBody()
{
    if (current != State::Body)
        return;
    if (inflater && encodedSize > 0 && !inflater->ended) {
        fail(QStringLiteral("the compressed reply is cut short"));
        return;
    }
    current = State::Done;
}

void HttpReplyReader::fail(const QString& why)
{
    if (current == State::Failed || current == State::Done)
        return;
    current = State::Failed;
    failure = why;
    // Nothing more is needed of what was read. The inflater stays: this
    // may be called while it works.
    pending.clear();
    kept.clear();
}

} // namespace QZRequest
