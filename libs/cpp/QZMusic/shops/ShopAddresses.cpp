/*
 * Holds one process-wide set of hosts and storefront ids and joins them with a category or an
 * article path into links. The set starts from the build's values on first use and can be swapped
 * whole with setCurrent; links are plain strings, so those made before a swap keep the old
 * addresses.
 */
#include "QZMusic/shops/ShopAddresses.h"

// The BC_SHOP_* values are build settings (cmake/ShopSettings.cmake).

namespace QZMusic {

namespace {

ShopAddresses& inEffect()
{
    // Made on the first call, so it does not depend on the order in which other static objects are
    // set up.
    static ShopAddresses addresses = ShopAddresses::built();
    return addresses;
}

} // namespace

ShopAddresses ShopAddresses::built()
{
    ShopAddresses addresses;
    // QStringLiteral needs a string literal, so each of these macros must expand to a quoted text,
    // "" for none.
    addresses.setStorefront(Storefront::Default, QStringLiteral(BC_SHOP_STORE_HOST_DEFAULT),
                            QStringLiteral(BC_SHOP_STOREFRONT_DEFAULT));
    addresses.setStorefront(Storefront::France, QStringLiteral(BC_SHOP_STORE_HOST_FRANCE),
                            QStringLiteral(BC_SHOP_STOREFRONT_FRANCE));
    addresses.setStorefront(Storefront::GermanSpeaking, QStringLiteral(BC_SHOP_STORE_HOST_GERMANY),
                            QStringLiteral(BC_SHOP_STOREFRONT_GERMANY));
    addresses.setStorefront(Storefront::UnitedKingdom, QStringLiteral(BC_SHOP_STORE_HOST_UK),
                            QStringLiteral(BC_SHOP_STOREFRONT_UK));
    addresses.setStorefront(Storefront::Canada, QStringLiteral(BC_SHOP_STORE_HOST_CANADA),
                            QStringLiteral(BC_SHOP_STOREFRONT_CANADA));
    addresses.setEncyclopediaHost(Encyclopedia::English, QStringLiteral(BC_SHOP_WIKIPEDIA_HOST_EN));
    addresses.setEncyclopediaHost(Encyclopedia::French, QStringLiteral(BC_SHOP_WIKIPEDIA_HOST_FR));
    addresses.setEncyclopediaHost(Encyclopedia::German, QStringLiteral(BC_SHOP_WIKIPEDIA_HOST_DE));
    return addresses;
}

const ShopAddresses& ShopAddresses::current()
{
    // A reference to the shared object, not a snapshot: a later setCurrent changes what it shows.
    return inEffect();
}

ShopAddresses ShopAddresses::setCurrent(const ShopAddresses& addresses)
{
    // Must be a copy: a reference would show the new addresses after the assignment below.
    const ShopAddresses previous = inEffect();
    inEffect() = addresses;
    return previous;
}

void ShopAddresses::setStorefront(Storefront store, const QString& host, const QString& id)
{
    // The enum value is the array index, so a new storefront also needs a larger storefrontCount.
    m_storeHosts[int(store)] = host;
    m_storefrontIds[int(store)] = id;
}

void ShopAddresses::setEncyclopediaHost(Encyclopedia edition, const QString& host)
{
    m_encyclopediaHosts[int(edition)] = host;
}

QString ShopAddresses::storeLink(Storefront store, int category) const
{
    const QString& host = m_storeHosts[int(store)];
    // The host alone decides whether there is a link. Category 35 makes the text end in
    // "&node=35".
    if (host.isEmpty())
        return QString();
    return QStringLiteral("http://") + host + QLatin1Char('/') + m_storefrontIds[int(store)]
           + QStringLiteral("?_encoding=UTF8&node=") + QString::number(category);
}

QString ShopAddresses::articleLink(Encyclopedia edition, const QString& articlePath) const
{
    const QString& host = m_encyclopediaHosts[int(edition)];
    if (host.isEmpty() || articlePath.isEmpty())
        return QString();
    // No slash is added, unlike in storeLink: the article path brings its own, as in
    // "/wiki/Banjo".
    return QStringLiteral("http://") + host + articlePath;
}

} // namespace QZMusic
