/*
 * Checks the slide pictures that lie beside the program and the table of texts in the source tree.
 * The two picture tests go through slideNames() and slide(): the first looks at each picture alone
 * for size and contrast, the second compares the German and Russian pictures with the English one.
 * The text test works on the table that readTexts() returns and opens no picture. The order of the
 * language list ties these together, since it is also the order of the table's columns.
 */
#include "TestEnvironment.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// Also the column order of the table after its key, so index 2 has to stay Russian for the
// Cyrillic check below. A language added here needs a column in every row of the table.
const QStringList languages = {"en", "de", "ru"};

QStringList slideNames()
{
    QStringList names;
    // arg(i) fills only %1 and leaves %2 for the language. The next arg() takes the lowest marker
    // still present, so slide() can treat these names and the SoundSettings ones, which have just
    // %1, alike.
    for (int i = 0; i < 6; ++i)
        names << QString("BassCLSlide%1_%2.jpg").arg(i);
    names << "SoundSettings1_%1.jpg"
          << "SoundSettings2_%1.jpg";
    return names;
}

QImage slide(const QString& name, const QString& language)
{
    // A file that is absent or can't be decoded gives a null image, so callers test for that
    // before they measure anything.
    return QImage(BcTest::resourcesDirectory() + "/" + QString(name).arg(language));
}

// Standard deviation of the grey values, sampled on a grid.
double greySpread(const QImage& image)
{
    // Uses the mean of the squares less the square of the mean. With half the samples at 0 and
    // half at 200 that is 20000 - 10000, a spread of 100. The image must not be null, or count
    // stays 0.
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const int grey = qGray(image.pixel(x, y));
            sum += grey;
            squares += grey * grey;
            ++count;
        }
    const double mean = sum / count;
    return std::sqrt(squares / count - mean * mean);
}

// Walks the size of a and reads the same places in b, so b must be at least as large.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            ++count;
        }
    return sum / count;
}

// key -> texts of the table, or an error text.
QMap<QString, QStringList> readTexts(QString* error)
{
    // On failure the map is empty and *error is set. On success *error is left untouched, so the
    // caller has to pass it in empty.
    QFile file(BcTest::sourceDirectory() + "/tools/artgen/slides/slides.tsv");
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + file.fileName();
        return {};
    }
    QMap<QString, QStringList> texts;
    int number = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Counted before blank lines and # lines are skipped, so the number in an error message is
        // the line in the file.
        ++number;
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        QStringList cells = line.split('\t');
        const QString key = cells.takeFirst();
        // With the key taken off, three cells must remain. A line without tabs leaves none and is
        // refused here too.
        if (cells.size() != languages.size() || texts.contains(key)) {
            *error = QString("line %1 (%2): a key must come once, with one text per language").arg(number).arg(key);
            return {};
        }
        texts.insert(key, cells);
    }
    return texts;
}

} // namespace

class TestSlides : public QObject
{
    Q_OBJECT
private slots:
    void everySlideIsBesideTheProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        for (const QString& name : slideNames())
            for (const QString& language : languages)
                QTest::newRow(qPrintable(QString(name).arg(language))) << name << language;
    }
    void everySlideIsBesideTheProgram()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        const QImage image = slide(name, language);
        QVERIFY2(!image.isNull(), qPrintable(QString(name).arg(language)));
        // 4:3, as the slide area of the intro dialog.
        QCOMPARE(image.size(), QSize(1024, 768));
        // A picture with text on it, not an empty or flat area.
        QVERIFY2(greySpread(image) > 25, qPrintable(QString::number(greySpread(image))));
    }

    void eachLanguageHasItsOwnWords()
    {
        for (const QString& name : slideNames()) {
            const QImage english = slide(name, "en");
            for (const char* language : {"de", "ru"}) {
                const QImage other = slide(name, language);
                // The equal sizes are what lets meanDifference() read both pictures with one set
                // of coordinates.
                QVERIFY(!english.isNull() && other.size() == english.size());
                QVERIFY2(meanDifference(english, other) > 0.5, qPrintable(QString(name).arg(language)));
            }
        }
    }

    void textsHaveEveryKeyInAllLanguages()
    {
        QString error;
        const QMap<QString, QStringList> texts = readTexts(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QStringList needed;
        for (int i = 0; i < 6; ++i)
            for (const char* part : {"title", "line1", "line2", "line3"})
                needed << QString("intro%1.%2").arg(i).arg(part);
        for (int i = 1; i <= 2; ++i)
            for (const char* part : {"title", "line1", "line2"})
                needed << QString("sound%1.%2").arg(i).arg(part);
        needed << "intro2.octavedown"
               << "intro2.plain"
               << "sound2.panel"
               << "sound2.volume"
               << "sound2.output"
               << "sound2.speakers"
               << "sound2.headphones";
        for (const QString& key : needed)
            QVERIFY2(texts.contains(key), qPrintable(key));

        // Runs over all rows, not just the needed keys, so an extra key must be complete as well.
        // at(column) stays in range because readTexts() accepts rows of exactly three texts.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            for (int column = 0; column < languages.size(); ++column)
                QVERIFY2(!it.value().at(column).trimmed().isEmpty(),
                         qPrintable(it.key() + " in " + languages.at(column)));
            // The Russian texts are written in Cyrillic.
            QVERIFY2(it.value().at(2).contains(QRegularExpression("[\\x{0400}-\\x{04FF}]")), qPrintable(it.key()));
        }
    }
};

BC_TEST_MAIN(TestSlides)
#include "tst_slides.moc"
