#pragma once

#include "QZMusic/shops/ShopCatalogue.h"

#include <QObject>
#include <QString>

namespace QZMusic {

// Six web links of an instrument: five store categories ("Must Have",
// "Nice to Have", "Read", "Hear", "See") and the encyclopedia article,
// chosen once, when the shop is built, by the country of the system
// locale. A link whose address is not configured is empty.
class MusicShopBase : public QObject
{
    Q_OBJECT
public:
    explicit MusicShopBase(QObject* parent = nullptr);

    QString mustHaveLink() const { return mustHave; }
    QString niceToHaveLink() const { return niceToHave; }
    QString readLink() const { return read; }
    QString hearLink() const { return hear; }
    QString seeLink() const { return see; }
    QString wikipediaLink() const { return wikipedia; }

protected:
    // The instrument's links for the system locale's country.
    void chooseLinks(InstrumentId instrument);

    QString mustHave;
    QString niceToHave;
    QString read;
    QString hear;
    QString see;
    QString wikipedia;
};

} // namespace QZMusic
