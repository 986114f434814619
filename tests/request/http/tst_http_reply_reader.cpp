/*
 * Builds whole HTTP replies in memory and feeds them to an HttpReplyReader, with no server or
 * socket involved, then compares what the reader reports with what each reply should give. Rows of
 * raw bytes, settings and expected results go through readAll(), which cuts the bytes into pieces,
 * optionally signals the close, and returns a snapshot as an Outcome. Each row is repeated with
 * several piece sizes, so parsing must not depend on where a read happens to end. Header lookup
 * and the announced size are checked on readers driven directly.
 */
#include "request/http/HttpReplyReader.h"

#include "TestEnvironment.h"

#include <QTest>

#include <zlib.h>

using QZRequest::HttpReplyReader;
using State = HttpReplyReader::State;

// Lets a State travel in a QVariant, which is how Qt Test stores the cells behind
// addColumn<State>() and QFETCH. The macro has to stand at global scope, before the first use of
// the type in a column.
Q_DECLARE_METATYPE(HttpReplyReader::State)

namespace {

// The expected errors spell this out as 65536 bytes, so a change here has to be made in those
// texts too.
constexpr qint64 kHeaderCap = 64 * 1024;
// Appears as 1048576 in the expected errors, and as 1048577 in the row that announces one byte too
// many.
constexpr qint64 kBodyCap = 1024 * 1024;

enum class Format { Gzip, Zlib, Bare };

// `data` compressed as a gzip member, a zlib stream or bare deflate.
QByteArray compressed(const QByteArray& data, Format format)
{
    // zlib picks the wrapper from this number: with MAX_WBITS at 15, 31 writes a gzip header and
    // trailer, 15 a zlib stream, and -15 deflate data with no wrapper at all.
    const int windowBits = format == Format::Gzip ? 16 + MAX_WBITS : format == Format::Zlib ? MAX_WBITS : -MAX_WBITS;
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the worst-case size, so the single deflate() call below has room to
    // finish. It must come after deflateInit2(), since the bound depends on the chosen settings.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts off the unused zero bytes. Left in, they would be sent as part of the body and counted
    // by withLength().
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// `headers` must be empty or whole lines, each ending in \r\n, because only the blank line that
// closes the head is added here.
QByteArray reply(const QByteArray& headers, const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

// The length is that of the body as sent, so for a compressed body it is the packed size and not
// what it inflates to.
QByteArray withLength(const QByteArray& headers, const QByteArray& body)
{
    return reply(headers + "Content-Length: " + QByteArray::number(body.size()) + "\r\n", body);
}

// readAll() fills this from a braced list, so the order of the fields must match its return
// statement.
struct Outcome
{
    State state = State::Head;
    int status = 0;
    QByteArray body;
    qint64 bodySize = 0;
    QString error;
};

// Fed in pieces of `piece` bytes (the whole at once when 0), then the close
// when asked for.
Outcome readAll(const QByteArray& bytes, qint64 maxHeader, qint64 maxBody, bool keep, bool closes, int piece)
{
    HttpReplyReader reader(maxHeader, maxBody, keep);
    // At least 1, so the step cannot be zero. Empty input skips the loop and the reader is not fed
    // at all, which is what "closed without a word" relies on. Ten bytes in pieces of 7 arrive as
    // 7 and then 3.
    const int step = piece > 0 ? piece : qMax(1, bytes.size());
    for (int at = 0; at < bytes.size(); at += step)
        reader.feed(bytes.constData() + at, qMin(step, bytes.size() - at));
    // Feeding does not stop at Done or Failed, and the close may follow either, so the reader has
    // to keep its first result through both.
    if (closes)
        reader.close();
    return {reader.state(), reader.status(), reader.body(), reader.bodySize(), reader.errorString()};
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data, and runs it once for each
// row added there.
class TestHttpReplyReader : public QObject
{
    Q_OBJECT

private slots:
    // Every reply reads the same however the connection cuts it up.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxBody");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // For a Failed row `body` is empty, since a failed reader must hand out nothing, even if
        // good bytes came first.
        QTest::addColumn<QString>("error");

        const QByteArray text = "build:1.9.0;date:2030-01-01;windows:all";
        const QByteArray page = QByteArray("<html>a page that compresses well</html>\n").repeated(400);
        // Sixteen times the body cap, some 16 kB on the wire.
        const QByteArray bomb = compressed(QByteArray(16 * kBodyCap, '\0'), Format::Gzip);

        QTest::newRow("length") << withLength("", text) << kBodyCap << true << false << State::Done << 200 << text
                                << "";
        QTest::newRow("bytes after the length are not read")
            << reply("Content-Length: 5\r\n", "build:1.9") << kBodyCap << true << false << State::Done << 200
            << QByteArray("build") << "";
        QTest::newRow("bare line feeds") << QByteArray("HTTP/1.0 200 OK\nContent-Length: 2\n\nok") << kBodyCap << true
                                         << false << State::Done << 200 << QByteArray("ok") << "";
        // Sizes are hexadecimal and count data only: 5 and 6 bytes join to "build:1.9.0". The
        // extension after the semicolon is ignored, and the trailer has to be read through before
        // the reply is Done.
        QTest::newRow("chunks, an extension and a trailer")
            << reply("Transfer-Encoding: chunked\r\n", "5;name=x\r\nbuild\r\n6\r\n:1.9.0\r\n0\r\nX-Check: 1\r\n\r\n")
            << kBodyCap << true << false << State::Done << 200 << QByteArray("build:1.9.0") << "";
        QTest::newRow("to the close") << reply("", text) << kBodyCap << true << true << State::Done << 200 << text
                                      << "";
        // With neither a length nor chunks only the close can end the body, so the reader stays in
        // Body while already giving out what has come.
        QTest::newRow("to the close, still open")
            << reply("", text) << kBodyCap << true << false << State::Body << 200 << text << "";
        QTest::newRow("an interim reply first") << "HTTP/1.1 100 Continue\r\n\r\n" + withLength("", text) << kBodyCap
                                                << true << false << State::Done << 200 << text << "";
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << kBodyCap << true << false
                                    << State::Done << 204 << QByteArray() << "";
        // Done comes with the head, so "gone" is neither kept nor counted, although its length was
        // announced.
        QTest::newRow("an error ends with its head")
            << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone") << kBodyCap << true << false
            << State::Done << 404 << QByteArray() << "";
        QTest::newRow("gzip") << withLength("Content-Encoding: gzip\r\n", compressed(page, Format::Gzip)) << kBodyCap
                              << true << false << State::Done << 200 << page << "";
        QTest::newRow("deflate, zlib stream")
            << withLength("Content-Encoding: deflate\r\n", compressed(page, Format::Zlib)) << kBodyCap << true << false
            << State::Done << 200 << page << "";
        // Same header value as the row before but no zlib wrapper, so the reader must tell the two
        // apart from the data, even when its first byte arrives alone.
        QTest::newRow("deflate, bare") << withLength("Content-Encoding: deflate\r\n", compressed(page, Format::Bare))
                                       << kBodyCap << true << false << State::Done << 200 << page << "";
        // One chunk holds two complete gzip members. The end of the first must not end the body:
        // both are inflated and joined.
        QTest::newRow("gzip, two members, chunked")
            << reply("Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n",
                     QByteArray::number(compressed(page, Format::Gzip).size() * 2, 16) + "\r\n"
                         + compressed(page, Format::Gzip) + compressed(page, Format::Gzip) + "\r\n0\r\n\r\n")
            << kBodyCap << true << false << State::Done << 200 << page + page << "";
        // Zero bytes are no valid gzip stream, yet this counts as an empty body, not as damaged or
        // cut short.
        QTest::newRow("an empty compressed body") << withLength("Content-Encoding: gzip\r\n", "") << kBodyCap << true
                                                  << false << State::Done << 200 << QByteArray() << "";
        // `body` is given in full here because its size is still compared with bodySize(), while
        // the reader's own body is expected to be empty.
        QTest::newRow("counted, not kept")
            << withLength("", text) << kBodyCap << false << false << State::Done << 200 << text << "";

        // Caps.
        QTest::newRow("gzip bomb") << reply("Content-Encoding: gzip\r\n", bomb) << kBodyCap << true << true
                                   << State::Failed << 200 << QByteArray() << "the reply is larger than 1048576 bytes";
        QTest::newRow("gzip bomb, not kept")
            << reply("Content-Encoding: gzip\r\n", bomb) << kBodyCap << false << true << State::Failed << 200
            << QByteArray() << "the reply is larger than 1048576 bytes";
        // Fails on the announced number alone, as no body byte is ever fed.
        QTest::newRow("announced past the cap")
            << reply("Content-Length: 1048577\r\n", "") << kBodyCap << true << false << State::Failed << 200
            << QByteArray() << "the reply is larger than 1048576 bytes";
        QTest::newRow("unannounced past the cap")
            << reply("", QByteArray(kBodyCap + 1, 'x')) << kBodyCap << true << true << State::Failed << 200
            << QByteArray() << "the reply is larger than 1048576 bytes";
        // Each chunk is 0x100, or 256 bytes, well under the cap of 1000. The sum is what counts:
        // 768 after three chunks, 1024 after the fourth.
        QTest::newRow("chunks past the cap") << reply("Transfer-Encoding: chunked\r\n",
                                                      QByteArray("100\r\n" + QByteArray(256, 'x') + "\r\n").repeated(5))
                                             << qint64(1000) << true << false << State::Failed << 200 << QByteArray()
                                             << "the reply is larger than 1000 bytes";
        // The cap is inclusive: exactly 1000 bytes pass.
        QTest::newRow("up to the cap") << withLength("", QByteArray(1000, 'x')) << qint64(1000) << true << false
                                       << State::Done << 200 << QByteArray(1000, 'x') << "";
        QTest::newRow("one long header line")
            << reply("X-Filler: " + QByteArray(kHeaderCap, 'a') + "\r\n", "") << kBodyCap << true << false
            << State::Failed << 200 << QByteArray() << "the reply's header is larger than 65536 bytes";
        QTest::newRow("many header lines")
            << reply(QByteArray("X-Filler: aaaaaaaaaaaaaaaaaaaa\r\n").repeated(3000), "") << kBodyCap << true << false
            << State::Failed << 200 << QByteArray() << "the reply's header is larger than 65536 bytes";
        // Each interim head is tiny, so this fails only if the header count carries on from one
        // head to the next. The status stays at 100, the last one read.
        QTest::newRow("endless interim replies")
            << QByteArray("HTTP/1.1 100 Continue\r\nX-Filler: aaaaaaaaaaaaaaaaaaaa\r\n\r\n").repeated(2000) << kBodyCap
            << true << false << State::Failed << 100 << QByteArray() << "the reply's header is larger than 65536 bytes";
        // The body "ok" is already complete when the trailers pass the cap, but the reply still
        // fails and the body is withheld.
        QTest::newRow("trailers count with the header")
            << reply("Transfer-Encoding: chunked\r\n",
                     "2\r\nok\r\n0\r\n" + QByteArray("X-Filler: aaaaaaaaaaaaaaaaaaaa\r\n").repeated(3000) + "\r\n")
            << kBodyCap << true << false << State::Failed << 200 << QByteArray()
            << "the reply's header is larger than 65536 bytes";

        // Replies that are broken.
        QTest::newRow("not HTTP") << QByteArray("<html>hello</html>\r\n\r\n") << kBodyCap << true << false
                                  << State::Failed << 0 << QByteArray() << "the answer is not an HTTP reply";
        // Leading digits are not enough: "12abc" must not be read as 12.
        QTest::newRow("a length that is no number")
            << reply("Content-Length: 12abc\r\n", "x") << kBodyCap << true << false << State::Failed << 200
            << QByteArray() << "the reply's length is not a number";
        QTest::newRow("two lengths") << reply("Content-Length: 2\r\nContent-Length: 3\r\n", "abc") << kBodyCap << true
                                     << false << State::Failed << 200 << QByteArray()
                                     << "the reply's length is not a number";
        QTest::newRow("a chunk size that is no number")
            << reply("Transfer-Encoding: chunked\r\n", "zz\r\n") << kBodyCap << true << false << State::Failed << 200
            << QByteArray() << "the reply's chunks are malformed";
        // After the two bytes "ab" a line end is due, and "c" stands in its place.
        QTest::newRow("chunk data overrunning its size")
            << reply("Transfer-Encoding: chunked\r\n", "2\r\nabc\r\n0\r\n\r\n") << kBodyCap << true << false
            << State::Failed << 200 << QByteArray() << "the reply's chunks are malformed";
        QTest::newRow("an unknown encoding")
            << withLength("Content-Encoding: br\r\n", "xxxx") << kBodyCap << true << false << State::Failed << 200
            << QByteArray() << "the reply is encoded as \"br\", which cannot be read";
        QTest::newRow("an unknown transfer coding")
            << reply("Transfer-Encoding: gzip, chunked\r\n", "") << kBodyCap << true << false << State::Failed << 200
            << QByteArray() << "the reply is sent as \"gzip, chunked\", which cannot be read";
        QTest::newRow("compressed, damaged")
            << withLength("Content-Encoding: gzip\r\n", "this is not gzip") << kBodyCap << true << false
            << State::Failed << 200 << QByteArray() << "the compressed reply is damaged";
        // No length is given, so the close would be a proper end for a plain body. Only the
        // unfinished gzip stream shows that data is lacking.
        QTest::newRow("compressed, cut short")
            << reply("Content-Encoding: gzip\r\n", compressed(page, Format::Gzip).left(100)) << kBodyCap << true << true
            << State::Failed << 200 << QByteArray() << "the compressed reply is cut short";
        // Only 39 of the 100 announced bytes arrive.
        QTest::newRow("closed before the length")
            << reply("Content-Length: 100\r\n", text) << kBodyCap << true << true << State::Failed << 200
            << QByteArray() << "the connection closed before the reply was complete";
        // The status line was complete, so 200 is reported even though the header never ended.
        QTest::newRow("closed in the header")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-") << kBodyCap << true << true << State::Failed << 200
            << QByteArray() << "the connection closed in the middle of the reply's header";
        QTest::newRow("closed without a word") << QByteArray() << kBodyCap << true << true << State::Failed << 0
                                               << QByteArray() << "the server closed the connection without an answer";
    }

    void replies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxBody);
        QFETCH(bool, keep);
        QFETCH(bool, closes);
        QFETCH(State, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // 0 feeds everything at once. Single bytes split every line end, chunk size and compressed
        // header, and 7 and 4096 put the cuts at other places.
        for (const int piece : {0, 1, 7, 4096}) {
            const Outcome got = readAll(bytes, kHeaderCap, maxBody, keep, closes, piece);
            const QByteArray where = "in pieces of " + QByteArray::number(piece);
            QVERIFY2(got.state == state, where + ": " + got.error.toUtf8());
            QCOMPARE(got.status, status);
            QCOMPARE(got.body, keep ? body : QByteArray());
            QCOMPARE(got.error, error);
            // A failed reply has no exact count, only a bound. Fed in sevens, the gzip bomb may
            // count up to 1048576 + 32768 = 1081344 bytes, far below the 16777216 it would inflate
            // to, which shows that inflating stops early.
            if (state != State::Failed) {
                QCOMPARE(got.bodySize, qint64(body.size()));
            } else {
                // Counted while it arrived: never more than one step of
                // inflating (or one piece fed) past the cap.
                QVERIFY2(got.bodySize <= maxBody + qMax<qint64>(32 * 1024, piece ? piece : bytes.size()),
                         where + ": " + QByteArray::number(got.bodySize));
            }
        }
    }

    void headerFields()
    {
        HttpReplyReader reader(kHeaderCap, kBodyCap);
        reader.feed("HTTP/1.1 302 Found\r\nlocation: /next\r\nX-Folded: one\r\n two\r\nnonsense\r\n\r\n");
        QCOMPARE(reader.state(), State::Done);
        QCOMPARE(reader.status(), 302);
        QCOMPARE(reader.reasonPhrase(), QByteArray("Found"));
        QCOMPARE(reader.header("Location"), QByteArray("/next"));
        // A line starting with a space continues the one before, joined by a single space. The
        // name is found whatever its case.
        QCOMPARE(reader.header("x-folded"), QByteArray("one two"));
        // A line without a colon is skipped and does not fail the reply.
        QCOMPARE(reader.header("Nonsense"), QByteArray());
        // What arrives after the end is not read.
        QCOMPARE(reader.feed("HTTP/1.1 200 OK\r\n\r\n"), State::Done);
        QCOMPARE(reader.status(), 302);
    }

    // The length is told only when it is what the body will be.
    void announcedSize_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("announced");
        QTest::newRow("length") << QByteArray("Content-Length: 10\r\n") << qint64(10);
        QTest::newRow("none") << QByteArray() << qint64(-1);
        // 10 is the packed size, which says nothing about the inflated one, so the answer is -1,
        // as with no length.
        QTest::newRow("compressed") << QByteArray("Content-Length: 10\r\nContent-Encoding: gzip\r\n") << qint64(-1);
    }

    void announcedSize()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, announced);
        HttpReplyReader reader(kHeaderCap, kBodyCap);
        // Only the head is fed, so the size has to be known before the first body byte.
        QCOMPARE(reader.feed(reply(head, "")), State::Body);
        QCOMPARE(reader.announcedSize(), announced);
    }
};

BC_TEST_CORE_MAIN(TestHttpReplyReader)
#include "tst_http_reply_reader.moc"
