// The string scrambler: any stored text decodes without harm, and every
// text comes back from its scrambled form as it was.

#include "widgets/online/StringScrambler.h"

#include "FuzzTarget.h"

#include <QString>

using QZWidgets::StringScrambler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = BcFuzz::bytes(data, size);

    // A stored value as a hand-edited settings file may hold it.
    StringScrambler::decodeString(QString::fromLatin1(input));
    StringScrambler::decodeString(QString::fromUtf8(input));

    // Text of any script survives the round trip; the decoder stops at a
    // NUL, so texts holding one are not expected back whole.
    const QString text = QString::fromUtf8(input);
    if (!text.contains(QChar(0)) && text.toUtf8() == input)
        BC_FUZZ_CHECK(StringScrambler::decodeString(StringScrambler::encodeString(text)) == text);
    return 0;
}
