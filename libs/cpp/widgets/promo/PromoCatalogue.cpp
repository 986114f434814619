/*
 * Holds the table of promoted programs and decides which of them a given program offers.
 * categoryKeys() turns a category and an application name into an ordered list of keys and
 * separators, and find() turns one key into a table row. The lists may name keys that have no row,
 * and find() answers null for these. Leaving out the running program is the job of excludes(),
 * which compares its normalised name from ownKey() with each row. Lists and table are thus
 * independent: a key can be listed before its row exists.
 */
#include "widgets/promo/PromoCatalogue.h"

#include "widgets/social/MakerInfo.h"

#include <QHash>

namespace QZWidgets {

namespace {

using Kind = PromoCatalogue::Kind;
using Family = PromoCatalogue::Family;
using Product = PromoCatalogue::Product;

// Keys of rows that the lists ask for by name.
namespace Key {
// A key does several jobs: it selects the row, names the icon and is compared with the running
// program's normalised name. It must therefore be lower case, without spaces and without "lite",
// or a name that went through ownKey() could not equal it.
const QString photoResizer = QStringLiteral("photoresizer");
const QString imageConverter = QStringLiteral("imageconverter");
const QString batchPhoto = QStringLiteral("batchphoto");
const QString photoCollage = QStringLiteral("photocollage");
const QString watermarker = QStringLiteral("watermarker");
const QString imageToHtml = QStringLiteral("imagetohtml");
const QString screenRuler = QStringLiteral("screenruler");
const QString screenCapture = QStringLiteral("screencapture");
const QString colorPicker = QStringLiteral("colorpicker");
const QString chordFinder = QStringLiteral("harmodex");
const QString chordBook = QStringLiteral("chordora");
const QString tuner = QStringLiteral("sonaryx");
const QString noteFinder = QStringLiteral("clefora");
// No row carries this key. It is used in generalKeys(), where it makes a program with this name
// count as a general note finder.
const QString noteFinderStudio = QStringLiteral("cleforastudio");
const QString metronome = QStringLiteral("metronomix");
const QString clock = QStringLiteral("deskclock");
// Audio tools: no rows, so asking for them adds nothing.
const QString audioConverter = QStringLiteral("audioconverter");
const QString trayPlayer = QStringLiteral("trayplayer");
const QString audioRecorder = QStringLiteral("audiorecorder");
const QString audioCutter = QStringLiteral("audiocutter");
} // namespace Key

// The makers' tray player, as its name appears in application names.
const QString trayPlayerName = QStringLiteral("TrayPlayer");

// The key builders put the instrument in different places: in front of the general key for chord
// and note finders, but inside for the others, as in "photoguitarchords". Table and lists both use
// these functions, so a changed pattern stays consistent between them.
QString chordFinderKey(const QString& instrument)
{
    return instrument + Key::chordFinder;
}
QString photoBookKey(const QString& instrument)
{
    return QStringLiteral("photo") + instrument + QStringLiteral("chords");
}
QString tunerKey(const QString& instrument)
{
    return Key::tuner + instrument + QStringLiteral("tuner");
}
QString noteFinderKey(const QString& instrument)
{
    return instrument + Key::noteFinder;
}

// The key is also the match text and the picture name, so such a row is selected and excluded by
// plain equality.
PromoCatalogue::Row single(const QString& key, const QString& description, Product product)
{
    return {key, description, key, Kind::Single, key, Family::None, product, QString()};
}
// Works like single(), but the family lets excludes() drop the row when the running program is a
// general member of that family. The general programs themselves have no instrument.
PromoCatalogue::Row member(const QString& key, const QString& description, Family family, Product product,
                           const QString& instrument = QString())
{
    return {key, description, key, Kind::FamilyMember, key, family, product, instrument};
}

// The instruments differ by product: there is no chord finder for balalaika or violin, no photo
// book for violin, no tuner for piano, and no note finder for banjo or balalaika. instrumentKeys()
// follows the same gaps, so a new instrument here needs a matching entry there to be offered.
QVector<PromoCatalogue::Row> buildRows()
{
    QVector<PromoCatalogue::Row> rows;
    rows << single(Key::photoResizer, "Resize all your photos in one go", Product::ImageTool)
         << single(Key::imageConverter, "Convert pictures between all common formats", Product::ImageTool)
         << single(Key::batchPhoto, "Edit hundreds of photos at once", Product::ImageTool)
         << single(Key::photoCollage, "Make collages of your favourite photos", Product::ImageTool)
         << single(Key::watermarker, "Sign your pictures with a watermark", Product::ImageTool)
         << single(Key::imageToHtml, "Turn pictures into web pages", Product::WebTool)
         << single(Key::screenRuler, "Measure anything on your screen", Product::ScreenTool)
         << single(Key::screenCapture, "Capture your screen with one click", Product::ScreenTool)
         << single(Key::colorPicker, "Pick any colour from your screen", Product::ScreenTool)
         << single(QStringLiteral("styleedit"), "Edit Qt style sheets with a live preview", Product::DeveloperTool);

    rows << member(Key::chordFinder, "Find every chord on any instrument", Family::ChordFinders, Product::ChordFinder);
    const struct
    {
        const char* instrument;
        const char* description;
    } chordFinders[] = {
        {"piano", "Find every chord on the piano keyboard"}, {"guitar", "Find every chord on the guitar"},
        {"bass", "Find every chord on the bass guitar"},     {"ukulele", "Find every chord on the ukulele"},
        {"mandolin", "Find every chord on the mandolin"},    {"banjo", "Find every chord on the banjo"},
    };
    for (const auto& finder : chordFinders)
        rows << member(chordFinderKey(finder.instrument), finder.description, Family::ChordFinders,
                       Product::ChordFinder, finder.instrument);

    rows << single(Key::chordBook, "The chord book for every instrument", Product::ChordBook);
    const struct
    {
        const char* instrument;
        const char* description;
    } photoBooks[] = {
        {"guitar", "Guitar chords shown on real hands"},       {"piano", "Piano chords shown on real hands"},
        {"bass", "Bass chords shown on real hands"},           {"ukulele", "Ukulele chords shown on real hands"},
        {"mandolin", "Mandolin chords shown on real hands"},   {"banjo", "Banjo chords shown on real hands"},
        {"balalaika", "Balalaika chords shown on real hands"},
    };
    // Written out in full because match and key differ: the guitar row has the key
    // "photoguitarchords" but matches on the ending "guitarchords".
    for (const auto& book : photoBooks) {
        const QString key = photoBookKey(book.instrument);
        rows << PromoCatalogue::Row{key,
                                    book.description,
                                    key,
                                    Kind::Suffix,
                                    QString::fromLatin1(book.instrument) + QStringLiteral("chords"),
                                    Family::None,
                                    Product::ChordBook,
                                    book.instrument};
    }

    rows << single(Key::tuner, "Tune any instrument with your microphone", Product::Tuner);
    const struct
    {
        const char* instrument;
        const char* description;
    } tuners[] = {
        {"guitar", "Tune your guitar by ear or by microphone"},
        {"bass", "Tune your bass guitar by ear or by microphone"},
        {"ukulele", "Tune your ukulele by ear or by microphone"},
        {"mandolin", "Tune your mandolin by ear or by microphone"},
        {"banjo", "Tune your banjo by ear or by microphone"},
        {"balalaika", "Tune your balalaika by ear or by microphone"},
        {"violin", "Tune your violin by ear or by microphone"},
    };
    // Here the match may stand anywhere in a key: "guitartuner" is found in the full key, which
    // starts with the general tuner's key, and also in a name with words before or after it.
    for (const auto& tuner : tuners) {
        const QString key = tunerKey(tuner.instrument);
        rows << PromoCatalogue::Row{key,
                                    tuner.description,
                                    key,
                                    Kind::Substring,
                                    QString::fromLatin1(tuner.instrument) + QStringLiteral("tuner"),
                                    Family::None,
                                    Product::Tuner,
                                    tuner.instrument};
    }

    rows << member(Key::noteFinder, "Learn to read music for any instrument", Family::NoteFinders, Product::NoteFinder);
    const struct
    {
        const char* instrument;
        const char* description;
    } noteFinders[] = {
        {"guitar", "Learn to read music for the guitar"},   {"bass", "Learn to read music for the bass guitar"},
        {"ukulele", "Learn to read music for the ukulele"}, {"mandolin", "Learn to read music for the mandolin"},
        {"piano", "Learn to read music for the piano"},     {"violin", "Learn to read music for the violin"},
    };
    for (const auto& finder : noteFinders)
        rows << member(noteFinderKey(finder.instrument), finder.description, Family::NoteFinders, Product::NoteFinder,
                       finder.instrument);

    rows << single(Key::metronome, "A metronome that keeps perfect time", Product::Metronome)
         << single(Key::clock, "A beautiful clock for your desktop", Product::Clock);
    return rows;
}

// Lists the programs that cover a whole family. When one of them is running, excludes() drops
// every row of that family, including the ones for single instruments.
QStringList generalKeys(Family family)
{
    switch (family) {
    case Family::ChordFinders: return {Key::chordFinder};
    case Family::NoteFinders: return {Key::noteFinder, Key::noteFinderStudio};
    case Family::None: break;
    }
    return {};
}

// The general chord finder, chord book, tuner and note finder.
QStringList musicGroup()
{
    return {Key::chordFinder, Key::chordBook, Key::tuner, Key::noteFinder};
}

QStringList fiveImageTools()
{
    return {Key::photoResizer, Key::imageConverter, Key::batchPhoto, Key::photoCollage, Key::watermarker};
}

// categoryKeys() removes the tray player by its position, index 1, so the order here must not
// change without changing it there.
QStringList fourAudioTools()
{
    return {Key::audioConverter, Key::trayPlayer, Key::audioRecorder, Key::audioCutter};
}

QStringList htmlAndScreenTools()
{
    return {Key::imageToHtml, Key::screenRuler, Key::screenCapture, Key::colorPicker};
}

QStringList chordFinders(const QStringList& instruments)
{
    QStringList keys;
    for (const QString& instrument : instruments)
        keys << chordFinderKey(instrument);
    return keys;
}

QStringList photoBooks(const QStringList& instruments)
{
    QStringList keys;
    for (const QString& instrument : instruments)
        keys << photoBookKey(instrument);
    return keys;
}

} // namespace

const QVector<PromoCatalogue::Row>& PromoCatalogue::rows()
{
    // Built on the first call and constant afterwards, so the row pointers returned by find() stay
    // valid. The key strings are initialised at program start, so this should not be called from
    // static initialisers in other source files.
    static const QVector<Row> table = buildRows();
    return table;
}

QString PromoCatalogue::ownKey(const QString& applicationName)
{
    // "Photo Resizer Lite" becomes "photoresizer", so the lite and the full edition count as the
    // same program. Lowering the case must come first, because the removal of "lite" is
    // case-sensitive.
    QString key = applicationName.toLower();
    key.remove(QStringLiteral("lite"));
    key.remove(QLatin1Char(' '));
    return key;
}

// Tests a requested key against a row. For a Suffix row both "guitarchords" and
// "photoguitarchords" select the guitar book, while Single and FamilyMember rows need the exact
// key.
bool PromoCatalogue::selects(const Row& row, const QString& key)
{
    switch (row.kind) {
    case Kind::Single:
    case Kind::FamilyMember: return key == row.match;
    case Kind::Suffix: return key.endsWith(row.match);
    case Kind::Substring: return key.contains(row.match);
    }
    return false;
}

// Decides whether a row would advertise the running program itself or something it already covers.
// The piano chord finder drops only its own row and still offers the general one, whereas the
// general one drops the whole family.
bool PromoCatalogue::excludes(const Row& row, const QString& ownKey)
{
    switch (row.kind) {
    case Kind::Single: return ownKey == row.match;
    case Kind::FamilyMember: return ownKey == row.match || generalKeys(row.family).contains(ownKey);
    // The chord book covers every instrument, so it drops all the photo books as well. Tuners have
    // no such rule: the general tuner still offers those for single instruments.
    case Kind::Suffix: return ownKey.endsWith(row.match) || ownKey == Key::chordBook;
    case Kind::Substring: return ownKey.contains(row.match);
    }
    return false;
}

const PromoCatalogue::Row* PromoCatalogue::find(const QString& key, const QString& ownKey)
{
    // The first row that is selected and not excluded wins, so table order matters if two rows
    // ever match one key. Null means either that no row has the key or that the running program
    // rules it out, and callers can't tell which.
    for (const Row& row : rows())
        if (selects(row, key) && !excludes(row, ownKey))
            return &row;
    return nullptr;
}

QString PromoCatalogue::iconPath(const Row& row)
{
    // The path points into the Qt resources: the picture "photoresizer" gives
    // ":/photoresizer64x64.png". A new row needs an icon under that name.
    return QStringLiteral(":/") + row.picture + QStringLiteral("64x64.png");
}

QString PromoCatalogue::pageLink(const QString& storeKey)
{
    // Without a service address the link would be a bare path, so an empty string is returned
    // instead.
    if (MakerInfo::secureServiceAddress().isEmpty())
        return QString();
    return MakerInfo::secureServiceAddress() + QStringLiteral("/apps/crosspromo.php?appname=") + storeKey;
}

// Each list starts with the products made for the instrument, then a separator, the general music
// programs, and finders and books for other instruments. That last part leaves out the instrument
// itself, so no key appears twice. An unknown or empty instrument gives an empty list.
QStringList PromoCatalogue::instrumentKeys(const QString& instrument)
{
    const QString sep = separator();
    if (instrument == QLatin1String("banjo"))
        return QStringList{tunerKey("banjo"), photoBookKey("banjo"), chordFinderKey("banjo"), sep} + musicGroup()
               + chordFinders({"piano", "guitar", "bass", "ukulele"})
               + photoBooks({"guitar", "piano", "bass", "ukulele"});
    if (instrument == QLatin1String("balalaika"))
        return QStringList{tunerKey("balalaika"), photoBookKey("balalaika"), sep} + musicGroup()
               + chordFinders({"piano", "guitar", "bass", "ukulele", "mandolin"})
               + photoBooks({"guitar", "piano", "bass", "ukulele", "mandolin"});
    if (instrument == QLatin1String("piano"))
        return QStringList{photoBookKey("piano"), chordFinderKey("piano"), noteFinderKey("piano"), sep} + musicGroup()
               + chordFinders({"ukulele", "guitar"}) + photoBooks({"guitar", "ukulele"});
    if (instrument == QLatin1String("guitar"))
        return QStringList{tunerKey("guitar"), photoBookKey("guitar"), chordFinderKey("guitar"),
                           noteFinderKey("guitar"), sep}
               + musicGroup() + chordFinders({"piano", "bass"}) + photoBooks({"bass", "piano"});
    if (instrument == QLatin1String("violin"))
        return QStringList{tunerKey("violin"), noteFinderKey("violin"), sep} + musicGroup()
               + chordFinders({"piano", "guitar"}) + photoBooks({"guitar", "piano"});
    // These three have all four products, so their keys can be built from the argument. The other
    // instruments either lack a product or suggest different neighbours.
    if (instrument == QLatin1String("bass") || instrument == QLatin1String("ukulele")
        || instrument == QLatin1String("mandolin"))
        return QStringList{tunerKey(instrument), photoBookKey(instrument), chordFinderKey(instrument),
                           noteFinderKey(instrument), sep}
               + musicGroup() + chordFinders({"piano", "guitar"}) + photoBooks({"guitar", "piano"});
    return {};
}

QStringList PromoCatalogue::toolKeys()
{
    QStringList keys;
    keys << Key::audioConverter << Key::trayPlayer << Key::audioRecorder << separator() << fiveImageTools()
         << Key::screenRuler << Key::screenCapture << Key::clock;
    return keys;
}

QString PromoCatalogue::instrumentInName(const QString& applicationName)
{
    const QString name = applicationName.toLower();
    // The first word found wins, so the order of this list settles names with two instruments:
    // "Bass Guitar Tuner" yields bass, not guitar.
    for (const char* word : {"balalaika", "banjo", "bass", "guitar", "mandolin", "piano", "ukulele", "violin"})
        if (name.contains(QLatin1String(word)))
            return QLatin1String(word);
    return QString();
}

QStringList PromoCatalogue::categoryKeys(const QString& category, const QString& applicationName)
{
    const QString sep = separator();
    // Unlike musicGroup(), this has the clock in place of the note finder. The graphics and audio
    // categories use it.
    const QStringList musicTools = {Key::chordFinder, Key::chordBook, Key::tuner, Key::clock};
    static const QStringList instruments = {"guitar", "bass", "ukulele", "mandolin", "banjo", "balalaika", "piano"};
    QStringList keys;
    // Violin is missing from this list on purpose of the branch below, which substitutes another
    // instrument's list.
    if (instruments.contains(category)) {
        keys << instrumentKeys(category) << toolKeys();
    } else if (category == QLatin1String("violin")) {
        // The violin programs offer the piano's list.
        keys << instrumentKeys(QStringLiteral("piano")) << toolKeys();
    } else if (category == QLatin1String("graphics")) {
        keys << fiveImageTools() << sep << htmlAndScreenTools() << sep << fourAudioTools() << sep << musicTools << sep;
    } else if (category == QLatin1String("photo")) {
        // A name containing "batchphoto" in any letter case loses this whole group, separator
        // included, not just its own entry.
        if (!applicationName.toLower().contains(Key::batchPhoto))
            keys << Key::photoResizer << Key::imageConverter << Key::batchPhoto << sep;
        keys << Key::photoCollage << Key::watermarker << htmlAndScreenTools() << sep << fourAudioTools() << sep
             << musicGroup() << Key::clock << sep;
    } else if (category == QLatin1String("developer")) {
        keys << htmlAndScreenTools() << sep << Key::photoResizer << Key::imageConverter << Key::batchPhoto << sep
             << fourAudioTools() << sep << musicGroup() << Key::clock << sep;
    } else if (category == QLatin1String("audio")) {
        // Works on a copy, so the removal affects this call only. Index 1 is the tray player, and
        // the name test is case-sensitive.
        QStringList audio = fourAudioTools();
        if (applicationName.contains(trayPlayerName))
            audio.removeAt(1);
        keys << audio << sep << fiveImageTools() << sep << musicTools << sep << htmlAndScreenTools() << sep;
    } else if (category == QLatin1String("music")) {
        keys << musicGroup() << Key::metronome << sep << chordFinders({"piano", "guitar"})
             << photoBooks({"guitar", "piano"}) << sep << toolKeys();
    } else if (category.isEmpty()) {
        // With no category the instrument is taken from the application name, so "Ukulele Tuner"
        // gets the ukulele list. A name without an instrument leaves just the tools. A violin name
        // gets the violin's own list here, unlike the violin category.
        keys << instrumentKeys(instrumentInName(applicationName)) << toolKeys();
    }
    // A category that matches no branch yields an empty list, without falling back to the
    // application name.
    return keys;
}

} // namespace QZWidgets
