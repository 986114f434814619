// The media library's windows.

#include "QZMultiMedia/search/MediaSearchDialog.h"

#include "PageRegistry.h"

// The macro stores this function's pointer at start-up; the body runs at the first lookup.
BC_VIEWER_PAGES(MediaPages)
{
    registry.add("media-search", "Search of folders for audio files",
                 [] { return new QZMultiMedia::MediaSearchDialog; });
}
