// The chord pages' pictures: the "chordart" collection, kept out of the
// program itself.

#include "EmbeddedResource.h"

BC_EMBED_RESOURCE(bcChordArtData, BC_CHORDART_RCC)
