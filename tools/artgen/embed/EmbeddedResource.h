#pragma once

// A binary resource that rcc packed, embedded byte for byte and registered
// before main(), so that ":/..." finds its files. The assembler copies the
// file in: no array for the compiler to chew on, and nothing is decoded
// until a picture is painted.

#include <QResource>

#define BC_EMBED_RESOURCE(symbol, file) \
    asm(".section .rodata\n" \
        ".balign 16\n" \
        ".global " #symbol "\n" \
        ".hidden " #symbol "\n" \
        ".type " #symbol ", @object\n" #symbol ":\n" \
        ".incbin \"" file "\"\n" \
        ".previous\n"); \
    extern "C" const unsigned char symbol[]; \
    namespace { \
    const bool symbol##Registered = QResource::registerResource(symbol); \
    }
