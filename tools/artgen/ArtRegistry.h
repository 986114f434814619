#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

#include <functional>

namespace Artgen {

constexpr int GifFrameMs = 80;
const QColor GifMatte(40, 40, 44);

// Where a finished image goes.
enum class Destination {
    Compiled,        // into artwork.qrc, compiled into the program (":/name")
    ResourcesFolder, // into the Resources/ folder beside the program
};

// How a picture is painted.
enum class Painting {
    AnyThread,   // on its own QImage, on one of several worker threads
    WithWidgets, // shows the program's own widgets: painted one after the
                 // other on the GUI thread, once the compiled-in pictures
                 // answer to ":/name" and the style sheet is applied
};

struct ArtImage
{
    QString name;                  // file name with extension: "Bass_0@2x.jpg"
    std::function<QImage()> paint; // AnyThread: must be safe to call from a worker thread
    Destination destination = Destination::Compiled;
    int jpegQuality = 90;
    Painting painting = Painting::AnyThread;
    // Compiled pictures: the resource collection ("artwork", or "chordart"
    // for the chord pages' many pictures, which only their programs link).
    QString collection = QStringLiteral("artwork");
};

// Every image the generator makes. Each family of pictures lives in its own
// source file and adds its images with BC_ART_FAMILY; the generator paints
// them all (on several threads) and writes them out.
//
// To add a family, create tools/artgen/<Family>Art.cpp (the folder is
// globbed) with
//
//     namespace ControlsArt {
//     ... its painters ...
//     BC_ART_FAMILY(ControlsArt)
//     {
//         registry.add("Key.png", [] { return paintKey(false); });
//         registry.add("slide.jpg", [] { return paintSlide(); },
//                      Artgen::Destination::ResourcesFolder, 85);
//     }
//     } // namespace ControlsArt
//
// The generator is compiled in batches of files (a unity build), so each
// family keeps its painters in a namespace of its own name.
//
// Names are the resource names without ":/" ("Key.png" is ":/Key.png"),
// folders included ("a/b/c.png"); the extension picks PNG, JPEG or GIF, a
// name without one is a PNG. A GIF is painted as a film strip of square
// frames side by side (each as high as the picture) and becomes a looping
// animation, GifFrameMs per frame, its soft edges laid over GifMatte, the
// dark of the program's panels. addToCollection() puts a compiled picture
// into another collection than "artwork" (see tools/artgen/CMakeLists.txt).
// Paint from the program's own tables where a picture must match them, and
// use ArtKit for the shared look.
// Painters run on worker threads: each one paints its own QImage only.
//
// The pictures shown scaled to their widget's size (picturesWithReducedCopies()
// in StartupPictures.h) are also written smaller, as "reduced/<percent>/name"
// at each of QZWidgets::ScaledPicture::ReducedCopyPercents, in the same
// collection: the widget decodes the smallest copy large enough.
//
// A picture of the program itself (a slide) is added with
// Painting::WithWidgets and goes to the Resources/ folder: it may build
// the program's widgets and grab them, since the compiled-in pictures
// exist by then.
class ArtRegistry
{
public:
    using FamilyFunction = void (*)(ArtRegistry&);

    static ArtRegistry& instance();

    void add(const QString& name, std::function<QImage()> paint, Destination destination = Destination::Compiled,
             int jpegQuality = 90, Painting painting = Painting::AnyThread);
    void addToCollection(const QString& collection, const QString& name, std::function<QImage()> paint,
                         int jpegQuality = 90);
    const QVector<ArtImage>& images() const { return m_images; }

    // Called by BC_ART_FAMILY before main; the families add their images
    // when collect() runs, in the order of their names.
    static void addFamily(const char* name, FamilyFunction function);
    void collect();

private:
    QVector<ArtImage> m_images;
};

struct ArtFamilyRegistration
{
    ArtFamilyRegistration(const char* name, ArtRegistry::FamilyFunction function)
    {
        ArtRegistry::addFamily(name, function);
    }
};

} // namespace Artgen

// BC_ART_FAMILY(BoardArt) { registry.add("x.png", [] { return paintX(); }); }
#define BC_ART_FAMILY(Name) \
    static void bcArtFamily_##Name(Artgen::ArtRegistry& registry); \
    static const Artgen::ArtFamilyRegistration bcArtFamilyRegistration_##Name(#Name, &bcArtFamily_##Name); \
    static void bcArtFamily_##Name(Artgen::ArtRegistry& registry)
