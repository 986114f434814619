// The program's compiled-in pictures: "startup", the few it reads before
// its window shows, apart so that they share a few pages, and "artwork".

#include "EmbeddedResource.h"

BC_EMBED_RESOURCE(bcStartupData, BC_STARTUP_RCC)
BC_EMBED_RESOURCE(bcArtworkData, BC_ARTWORK_RCC)
