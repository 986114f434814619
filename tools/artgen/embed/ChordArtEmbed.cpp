// The chord pages' pictures: the binary resource that rcc made of the
// "chordart" collection, embedded byte for byte and registered before
// main(), so that ":/..." finds them as it finds the compiled-in artwork.
// Nothing is decoded until a page paints a picture.

#include <QResource>

asm(".section .rodata\n"
    ".balign 16\n"
    ".global bcChordArtData\n"
    ".hidden bcChordArtData\n"
    ".type bcChordArtData, @object\n"
    "bcChordArtData:\n"
    ".incbin \"" BC_CHORDART_RCC "\"\n"
    ".previous\n");

extern "C" const unsigned char bcChordArtData[];

namespace {

const bool registered = QResource::registerResource(bcChordArtData);

} // namespace
