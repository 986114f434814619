#include "ArtRegistry.h"

#include <QMap>

#include <stdexcept>

namespace Artgen {

namespace {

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

void ArtRegistry::add(const QString& name, std::function<QImage()> paint, Destination destination, int jpegQuality)
{
    for (const ArtImage& image : qAsConst(m_images)) {
        if (image.name == name)
            throw std::runtime_error("image added twice: " + name.toStdString());
    }
    m_images.append({name, std::move(paint), destination, jpegQuality});
}

void ArtRegistry::addFamily(const char* name, FamilyFunction function)
{
    families().insert(QString::fromLatin1(name), function);
}

void ArtRegistry::collect()
{
    for (FamilyFunction function : families())
        function(*this);
}

} // namespace Artgen
