// A contact file as any address book may write it: cards, folded lines,
// parameters and Base64 data, read and written back in both versions
// (0 writes 2.1, 1 writes 3.0).

#include "ZTools/vcard/VCard.h"

#include "FuzzTarget.h"

// Empty cards, and lines of a character (the most lines a text holds;
// refused once their cards would take too much), at 4 MiB and at the limit.
std::vector<BcFuzz::LimitInput> bcFuzzLimitInputs()
{
    const size_t limit = size_t(vCard::MaximumFileSize);
    return {{"4 MiB of empty cards", "", "BEGIN:VCARD\nEND:VCARD\n", "", 4 << 20},
            {"4 MiB of one-letter lines", "BEGIN:VCARD\n", "A:1\n", "END:VCARD\n", 4 << 20},
            {"empty cards up to the limit", "", "BEGIN:VCARD\nEND:VCARD\n", "", limit},
            {"one-letter lines up to the limit", "BEGIN:VCARD\n", "A:1\n", "END:VCARD\n", limit}};
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const QList<vCard> cards = vCard::fromByteArray(BcFuzz::bytes(data, size), &error);
    // The first cards are written back: millions of them would only make a
    // large input slow to replay.
    for (const vCard& card : cards.mid(0, 256)) {
        card.isValid();
        for (int version : {0, 1}) {
            const QByteArray written = card.toByteArray(version);
            vCard::fromByteArray(written);
        }
    }
    return 0;
}
