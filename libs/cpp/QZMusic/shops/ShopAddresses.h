#pragma once

#include <QString>

namespace QZMusic {

// The five storefronts the shop links point at, chosen by the country.
enum class Storefront { Default, France, GermanSpeaking, UnitedKingdom, Canada };
// The encyclopedia editions of the article links.
enum class Encyclopedia { English, French, German };

// Where the shop links lead: each storefront's host and id and each
// encyclopedia edition's host. They are build settings; an empty host
// turns its links into empty texts, which open nothing.
class ShopAddresses
{
public:
    static constexpr int storefrontCount = 5;
    static constexpr int encyclopediaCount = 3;

    ShopAddresses() = default;

    // The addresses of this build.
    static ShopAddresses built();
    // The addresses the shops use: the build's, unless replaced. Tests put
    // their own in place; returns the ones replaced.
    static const ShopAddresses& current();
    static ShopAddresses setCurrent(const ShopAddresses& addresses);

    void setStorefront(Storefront store, const QString& host, const QString& id);
    void setEncyclopediaHost(Encyclopedia edition, const QString& host);
    QString storeHost(Storefront store) const { return m_storeHosts[int(store)]; }

    // "http://<host>/<id>?_encoding=UTF8&node=<category>", "" without a host.
    QString storeLink(Storefront store, int category) const;
    // "http://<host><articlePath>", "" without a host or an article.
    QString articleLink(Encyclopedia edition, const QString& articlePath) const;

private:
    QString m_storeHosts[storefrontCount];
    QString m_storefrontIds[storefrontCount];
    QString m_encyclopediaHosts[encyclopediaCount];
};

} // namespace QZMusic
