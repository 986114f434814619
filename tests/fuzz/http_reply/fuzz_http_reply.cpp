// A reply as any server (or anything posing as one) may send it, read by the
// reader every request goes through, with caps small enough to be reached.

#include "request/http/HttpReplyReader.h"

#include "FuzzTarget.h"

using QZRequest::HttpReplyReader;
using State = HttpReplyReader::State;

namespace {

constexpr qint64 kHeaderCap = 4096;
constexpr qint64 kBodyCap = 64 * 1024;
// The most inflated past a cap before it fires: one step of the reader.
constexpr qint64 kInflateStep = 32 * 1024;

struct Seen
{
    State state;
    int status;
    QByteArray body;
    qint64 bodySize;
    QString error;
};

// Fed in pieces of `piece` bytes (all at once when 0), then closed.
Seen read(const QByteArray& input, int piece, bool keep)
{
    HttpReplyReader reader(kHeaderCap, kBodyCap, keep);
    const int step = piece > 0 ? piece : qMax(1, input.size());
    for (int at = 0; at < input.size(); at += step)
        reader.feed(input.constData() + at, qMin(step, input.size() - at));
    reader.close();
    return {reader.state(), reader.status(), reader.body(), reader.bodySize(), reader.errorString()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = BcFuzz::bytes(data, size);
    const Seen whole = read(input, 0, true);
    const Seen cut = read(input, 1 + int(size ? data[size - 1] % 13 : 0), true);
    const Seen dropped = read(input, 0, false);

    // A closed connection leaves every reply done or failed, for a reason.
    BC_FUZZ_CHECK(whole.state == State::Done || whole.state == State::Failed);
    BC_FUZZ_CHECK((whole.state == State::Failed) == !whole.error.isEmpty());
    // However the connection cut the bytes up, and whether the body is
    // kept or not, the reply reads the same.
    for (const Seen* other : {&cut, &dropped}) {
        BC_FUZZ_CHECK(other->state == whole.state);
        BC_FUZZ_CHECK(other->status == whole.status);
        BC_FUZZ_CHECK(other->error == whole.error);
        if (whole.state == State::Done)
            BC_FUZZ_CHECK(other->bodySize == whole.bodySize);
    }
    BC_FUZZ_CHECK(cut.body == whole.body);
    BC_FUZZ_CHECK(dropped.body.isEmpty());
    // Never more kept than the cap, and the cap fires as the body grows.
    BC_FUZZ_CHECK(whole.body.size() <= kBodyCap);
    if (whole.state == State::Done)
        BC_FUZZ_CHECK(whole.bodySize == whole.body.size());
    else
        BC_FUZZ_CHECK(whole.bodySize <= kBodyCap + qMax<qint64>(kInflateStep, input.size()));
    // Only a success keeps a body.
    if (whole.state == State::Failed || whole.status < 200 || whole.status >= 300)
        BC_FUZZ_CHECK(whole.body.isEmpty());
    return 0;
}
