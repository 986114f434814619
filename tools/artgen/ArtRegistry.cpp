/*
 * Keeps the list of pictures to make: family functions are filed by name before main, and
 * collect() later runs them so that they append their images through add().
 */
#include "ArtRegistry.h"

#include <QMap>

#include <stdexcept>

namespace Artgen {

namespace {

// Function-local, so the map exists whenever another file's static registration calls addFamily(),
// in whatever order those run.
QMap<QString, ArtRegistry::FamilyFunction>& families()
{
    static QMap<QString, ArtRegistry::FamilyFunction> all;
    return all;
}

} // namespace

ArtRegistry& ArtRegistry::instance()
{
    static ArtRegistry registry;
    return registry;
}

void ArtRegistry::add(const QString& name, std::function<QImage()> paint, Destination destination, int jpegQuality,
                      Painting painting)
{
    // The compiled-in pictures must be ready before any widget is shown.
    if (painting == Painting::WithWidgets && destination == Destination::Compiled)
        throw std::runtime_error("a picture of the program cannot be compiled into it: " + name.toStdString());
    for (const ArtImage& image : qAsConst(m_images)) {
        if (image.name == name)
            throw std::runtime_error("image added twice: " + name.toStdString());
    }
    m_images.append({name, std::move(paint), destination, jpegQuality, painting});
}

void ArtRegistry::addToCollection(const QString& collection, const QString& name, std::function<QImage()> paint,
                                  int jpegQuality)
{
    // add() appends or throws, so last() is the picture just added.
    add(name, std::move(paint), Destination::Compiled, jpegQuality);
    m_images.last().collection = collection;
}

void ArtRegistry::addFamily(const char* name, FamilyFunction function)
{
    families().insert(QString::fromLatin1(name), function);
}

void ArtRegistry::collect()
{
    // A second run would add the same names again and make add() throw.
    for (FamilyFunction function : families())
        function(*this);
}

} // namespace Artgen
