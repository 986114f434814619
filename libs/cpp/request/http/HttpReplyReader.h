#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace QZRequest {

// Reads one HTTP/1.x reply from the bytes of a connection as they arrive:
// the status line and header lines, then the body, unframed (length,
// chunks or the close) and decoded (gzip, deflate). Every byte is counted
// as it comes, so a reply past a cap fails at once and no more than a cap
// is ever held: the header lines (interim replies and trailers included)
// against one cap, the body after decoding against the other, since a
// small compressed body may inflate a thousandfold.
//
// A reply whose status is not a success ends with its header: nothing
// here reads the body of a redirect or of an error.
class HttpReplyReader
{
public:
    enum class State { Head, Body, Done, Failed };

    // `keepBody` false drops the body once it is counted.
    HttpReplyReader(qint64 maximumHeaderSize, qint64 maximumBodySize, bool keepBody = true);
    ~HttpReplyReader();
    HttpReplyReader(const HttpReplyReader&) = delete;
    HttpReplyReader& operator=(const HttpReplyReader&) = delete;

    // The next bytes of the connection. Bytes after the end of the reply
    // are ignored, and so is everything once it has failed.
    State feed(const char* data, qint64 size);
    State feed(const QByteArray& bytes) { return feed(bytes.constData(), bytes.size()); }
    // The connection has closed: ends a body that runs to the close; a
    // reply still incomplete fails.
    State close();

    State state() const { return current; }
    int status() const { return statusCode; }
    QByteArray reasonPhrase() const { return reason; }
    // The first value of a header line, matched without regard to case.
    QByteArray header(const QByteArray& name) const;
    // The body's length as the reply announces it; -1 when it names none
    // or the body is compressed (its length then says nothing of what it
    // inflates to).
    qint64 announcedSize() const { return inflater ? -1 : announced; }
    // Body bytes after decoding, counted whether kept or not.
    qint64 bodySize() const { return decodedSize; }
    QByteArray body() const { return kept; }
    // Why the reply failed, in words; empty unless it did.
    QString errorString() const { return failure; }

private:
    enum class Framing { None, Length, Chunked, Close };
    enum class ChunkStep { Size, Data, DataEnd, Trailers };
    struct Inflater;

    void readHead(const char*& data, qint64& size);
    bool startBody();
    void readBody(const char*& data, qint64& size);
    void readChunked(const char*& data, qint64& size);
    bool takeLine(const char*& data, qint64& size, qint64 limit, QByteArray* line);
    void bodyBytes(const char* data, qint64 size);
    void inflateBody(const char* data, qint64 size);
    void decoded(const char* data, qint64 size);
    void endBody();
    void fail(const QString& why);

    const qint64 maximumHeader;
    const qint64 maximumBody;
    const bool keepBody;

    State current = State::Head;
    QString failure;
    QByteArray pending; // a header or a chunk line not yet whole
    qint64 headerBytes = 0;
    qint64 lastTaken = 0; // bytes the last takeLine() consumed

    int statusCode = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> fields;

    Framing framing = Framing::None;
    ChunkStep chunkStep = ChunkStep::Size;
    qint64 announced = -1;
    qint64 remaining = 0;
    qint64 encodedSize = 0;
    qint64 decodedSize = 0;
    std::unique_ptr<Inflater> inflater;
    QByteArray kept;
};

} // namespace QZRequest
