#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace QZWidgets {

// The makers' other applications offered in the More menu: the catalogue
// rows, the rules by which a requested key selects a row and the running
// program's own key excludes one, and the key lists of the instruments and
// topics. The menu bar turns them into menu entries.
class PromoCatalogue
{
public:
    enum class Kind {
        Single,       // selected and excluded by its own key
        FamilyMember, // also excluded when the own key is a general key of its family
        Suffix,       // selected and excluded by keys ending in its match text
        Substring,    // selected and excluded by keys containing its match text
    };
    enum class Family { None, ChordFinders, NoteFinders };
    // What the application is; its picture shows it.
    enum class Product {
        ImageTool,
        WebTool,
        ScreenTool,
        DeveloperTool,
        ChordFinder,
        ChordBook,
        Tuner,
        NoteFinder,
        Metronome,
        Clock
    };

    struct Row
    {
        QString storeKey;    // in the link
        QString description; // the entry's text, not translated
        QString picture;     // the icon is ":/" + picture + "64x64.png"
        Kind kind;
        QString match; // the key, suffix or contained text that selects the row
        Family family;
        Product product;
        QString instrument; // "" for tools and the general music applications
    };

    // A separator in a key list.
    static QString separator() { return QStringLiteral("|"); }

    static const QVector<Row>& rows();

    // The application name in lower case without "lite" and without blanks.
    static QString ownKey(const QString& applicationName);

    static bool selects(const Row& row, const QString& key);
    static bool excludes(const Row& row, const QString& ownKey);
    // The first row the key selects that the own key does not exclude, or null.
    static const Row* find(const QString& key, const QString& ownKey);

    static QString iconPath(const Row& row);
    // The cross-promotion page of an application on the makers' service
    // (https); empty without a service address.
    static QString pageLink(const QString& storeKey);

    // The key lists, with separator() between groups. Keys of applications
    // the catalogue lacks select nothing.
    static QStringList instrumentKeys(const QString& instrument); // "bass", "guitar" ...; empty if unknown
    static QStringList toolKeys();
    // What a category appends before the closing "More Apps" part.
    static QStringList categoryKeys(const QString& category, const QString& applicationName);
    // The instrument whose list an empty category takes from the name.
    static QString instrumentInName(const QString& applicationName);
};

} // namespace QZWidgets
