/*
 * Turns an instrument and a country into six links from a fixed table. The instrument's row is
 * found first, the default store's links and the English article are filled in, and then the
 * country's own store and article are laid over them. That order is what lets a regional store
 * leave out a category and still have a link there. Addresses come from the caller, so the table
 * holds only category numbers and article paths.
 */
#include "QZMusic/shops/ShopCatalogue.h"

namespace QZMusic {

namespace {

// Category numbers in the order must have, nice to have, read, hear, see;
// 0 keeps the default store's link for that entry.
using Categories = int[5];

// One instrument's data. Both arrays are read by enum value, so their order must follow Storefront
// and Encyclopedia; a reordered enum would silently pair stores with the wrong numbers.
struct ShopRow
{
    InstrumentId instrument;
    Categories stores[ShopAddresses::storefrontCount];      // in Storefront order
    const char* articles[ShopAddresses::encyclopediaCount]; // English, French, German; "" none
};

using I = InstrumentId;
// The first row with a matching instrument is used. In the ukulele row the groups run Default,
// France, GermanSpeaking, UnitedKingdom, Canada, so its must-have category is 35 by default and 31
// in France.
const ShopRow shopRows[] = {
    {I::Ukulele,
     {{35, 36, 37, 38, 39}, {31, 32, 33, 34, 36}, {36, 38, 43, 40, 44}, {32, 33, 34, 35, 36}, {31, 32, 33, 34, 35}},
     {"/wiki/Ukulele", "", "/wiki/Ukulele"}},
    {I::Guitar,
     {{8, 9, 10, 11, 12}, {6, 7, 8, 9, 10}, {8, 9, 10, 12, 13}, {6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}},
     {"/wiki/Guitar", "/wiki/Guitare", "/wiki/Gitarre"}},
    {I::Banjo,
     {{50, 51, 52, 53, 54}, {47, 48, 49, 50, 51}, {58, 59, 60, 61, 62}, {47, 48, 49, 50, 51}, {46, 47, 48, 49, 50}},
     {"/wiki/Banjo", "/wiki/Banjo", "/wiki/Banjo"}},
    {I::BassGuitar,
     {{19, 20, 21, 23, 24}, {16, 17, 18, 19, 20}, {20, 21, 22, 23, 24}, {17, 18, 19, 20, 21}, {16, 17, 18, 19, 20}},
     {"/wiki/Bass_guitar", "/wiki/Guitare_basse", "/wiki/E-Bass"}},
    {I::Balalaika,
     {{30, 31, 32, 33, 34}, {26, 27, 28, 29, 30}, {30, 31, 33, 32, 34}, {27, 28, 29, 30, 31}, {26, 27, 28, 29, 30}},
     {"/wiki/Balalaika", "", "/wiki/Balalaika"}},
    {I::Piano,
     {{60, 61, 62, 63, 64}, {57, 58, 59, 60, 61}, {63, 64, 65, 66, 67}, {57, 58, 59, 60, 61}, {56, 57, 58, 59, 60}},
     {"/wiki/Piano", "/wiki/Piano", "/wiki/Klavier"}},
    {I::Mandolin,
     {{13, 14, 15, 17, 18}, {11, 12, 13, 14, 15}, {14, 15, 17, 18, 19}, {11, 13, 14, 15, 16}, {11, 12, 13, 14, 15}},
     {"/wiki/Mandolin", "/wiki/Mandoline", "/wiki/Mandoline"}},
    {I::Violin,
     {{1, 3, 4, 5, 7}, {1, 2, 3, 4, 5}, {1, 2, 4, 6, 7}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
     {"/wiki/Violin", "/wiki/Violon", "/wiki/Violine"}},
    // The German-speaking store has no read and see categories.
    {I::Dombra,
     {{45, 46, 47, 48, 49}, {42, 43, 44, 45, 46}, {50, 51, 0, 52, 0}, {42, 43, 44, 45, 46}, {41, 42, 43, 44, 45}},
     {"/wiki/Dombra", "/wiki/Dombra", "/wiki/Dombra"}},
    {I::Cello,
     {{40, 41, 42, 43, 44}, {37, 38, 39, 40, 41}, {45, 46, 47, 48, 49}, {37, 38, 39, 40, 41}, {36, 37, 38, 39, 40}},
     {"/wiki/Cello", "/wiki/Violoncelle", "/wiki/Violoncello"}},
};

void assignStoreLinks(ShopLinks& links, const Categories& categories, Storefront store, const ShopAddresses& addresses)
{
    // Same order as the numbers in Categories; the index i pairs the two.
    QString* entries[5] = {&links.mustHave, &links.niceToHave, &links.read, &links.hear, &links.see};
    for (int i = 0; i < 5; ++i) {
        // A 0 leaves the entry as it was, while a positive category replaces it, even with an
        // empty text when the store has no host.
        if (categories[i] > 0)
            *entries[i] = addresses.storeLink(store, categories[i]);
    }
}

} // namespace

// A Swiss system gets the German-speaking store whatever its language, and a country not named
// here, such as Italy, gets the default one.
Storefront ShopCatalogue::storefrontFor(QLocale::Country country)
{
    switch (country) {
    case QLocale::France: return Storefront::France;
    case QLocale::Switzerland:
    case QLocale::Germany:
    case QLocale::Austria: return Storefront::GermanSpeaking;
    case QLocale::UnitedKingdom: return Storefront::UnitedKingdom;
    case QLocale::Canada: return Storefront::Canada;
    default: return Storefront::Default;
    }
}

ShopLinks ShopCatalogue::links(InstrumentId instrument, QLocale::Country country, const ShopAddresses& addresses)
{
    const ShopRow* found = nullptr;
    for (const ShopRow& candidate : shopRows) {
        if (candidate.instrument == instrument) {
            found = &candidate;
            break;
        }
    }
    // All six texts start empty, which is also the answer for an instrument without a row.
    ShopLinks links;
    if (!found)
        return links;
    const ShopRow& row = *found;
    // Must come before the country's store, which overwrites these entries. For the dombra in
    // Germany, must have, nice to have and hear become 50, 51 and 52 of the German-speaking store,
    // while read and see keep 47 and 49 of the default store.
    assignStoreLinks(links, row.stores[int(Storefront::Default)], Storefront::Default, addresses);
    links.wikipedia = addresses.articleLink(Encyclopedia::English, QLatin1String(row.articles[0]));

    const Storefront store = storefrontFor(country);
    // The default links are already complete, so a second pass would only write the same texts
    // again.
    if (store == Storefront::Default)
        return links;
    assignStoreLinks(links, row.stores[int(store)], store, addresses);
    // The British and Canadian stores keep the English article.
    if (store == Storefront::France)
        links.wikipedia = addresses.articleLink(Encyclopedia::French, QLatin1String(row.articles[1]));
    else if (store == Storefront::GermanSpeaking)
        links.wikipedia = addresses.articleLink(Encyclopedia::German, QLatin1String(row.articles[2]));
    return links;
}

} // namespace QZMusic
