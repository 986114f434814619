// Reads files at each text reader's size limit, of the shapes that cost it
// most and of a realistic shape, and prints the memory the read took (the
// peak of the resident set over what it was before), that memory per byte
// of the file, the bound every reader keeps to (64 MB up to 4 MiB, eight
// times the file beyond) and the time (median of 3). No other program
// reads into these same structures, so the figures are absolute, without a
// ratio.
//
//     QT_QPA_PLATFORM=offscreen build/bench/bench_readers [reader...]
//
// Readers: csv, vcard, qvsettings, settings.

#include "QZContext/SettingsFile.h"
#include "ZTools/csv/CsvModel.h"
#include "ZTools/vcard/VCard.h"
#include "widgets/settings/SettingsDialog.h"

#include "MemoryGrowth.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Shape
{
    const char* name;
    // Writes a file of at most `size` bytes of the shape.
    std::function<QByteArray(qint64 size)> make;
};

struct Reader
{
    const char* key;
    const char* name;
    qint64 limit;
    std::vector<Shape> shapes;
    // Reads the file as the program does; false when it refuses it.
    std::function<bool(const QString& path)> read;
};

// `unit(i)` for i = 0, 1, ... between `head` and `tail`, within `size`.
QByteArray filled(qint64 size, const QByteArray& head, const std::function<QByteArray(int)>& unit,
                  const QByteArray& tail)
{
    QByteArray bytes = head;
    bytes.reserve(int(size));
    for (int i = 0;; ++i) {
        const QByteArray next = unit(i);
        if (bytes.size() + next.size() + tail.size() > size)
            break;
        bytes += next;
    }
    return bytes + tail;
}

std::function<QByteArray(qint64)> repeated(const QByteArray& head, const QByteArray& unit, const QByteArray& tail)
{
    return [=](qint64 size) {
        return filled(
            size, head, [&unit](int) { return unit; }, tail);
    };
}

std::vector<Reader> readers()
{
    return {
        {"csv",
         "CSV table",
         ZTools::CsvModel::MaximumFileSize,
         {{"a table of names, ages and towns",
           [](qint64 size) {
               return filled(
                   size, "name,age,town,note\n",
                   [](int i) {
                       return QByteArray("Person ") + QByteArray::number(i) + ",31,Oslo,\"says \"\"hi\"\"\"\n";
                   },
                   "");
           }},
          {"commas", repeated("", ",", "")},
          {"lines of two empty fields", repeated("", ",\n", "")}},
         [](const QString& path) { return ZTools::CsvModel().load(path); }},
        {"vcard",
         "vCard",
         vCard::MaximumFileSize,
         {{"an address book of small cards",
           [](qint64 size) {
               return filled(
                   size, "",
                   [](int i) {
                       const QByteArray n = QByteArray::number(i);
                       return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe" + n + ";John;;;\r\nFN:John Doe " + n
                              + "\r\nTEL;TYPE=CELL:+1 555 " + n + "\r\nEMAIL;TYPE=INTERNET:john" + n
                              + "@example.com\r\nEND:VCARD\r\n";
                   },
                   "");
           }},
          {"empty cards", repeated("", "BEGIN:VCARD\nEND:VCARD\n", "")},
          {"one-letter lines (refused)", repeated("BEGIN:VCARD\n", "A:1\n", "END:VCARD\n")}},
         [](const QString& path) {
             QString error;
             return !vCard::fromFile(path, &error).isEmpty();
         }},
        {"qvsettings",
         "settings file (.qvsettings)",
         QZWidgets::SettingsDialog::MaximumFileSize,
         {{"empty elements", repeated("<Settings>", "<a/>", "</Settings>")},
          {"elements with an attribute",
           [](qint64 size) {
               return filled(
                   size, "<Settings>", [](int i) { return "<Page value=\"" + QByteArray::number(i) + "\"/>"; },
                   "</Settings>");
           }}},
         [](const QString& path) { return QZWidgets::SettingsDialog::readFile(path); }},
        {"settings",
         "settings store",
         QZContext::SettingsFile::MaximumSize,
         {{"short keys",
           [](qint64 size) {
               return filled(
                   size, "[General]\n", [](int i) { return QByteArray::number(i, 16) + "=\n"; }, "");
           }},
          {"groups of a key",
           [](qint64 size) {
               return filled(
                   size, "", [](int i) { return "[" + QByteArray::number(i, 16) + "]\na=\n"; }, "");
           }}},
         [](const QString&) {
             // The store is the program's own file, where the folder
             // settings below put it.
             QSettings* store = QZContext::SettingsFile::open("BcBench", "Readers", nullptr);
             const bool read = !store->allKeys().isEmpty();
             delete store;
             return read;
         }},
    };
}

struct Measure
{
    double seconds = 0;
    long grownKilobytes = 0;
    bool read = false;
};

Measure measure(const std::function<bool()>& read)
{
    Measure result;
    result.grownKilobytes = BcMemory::growthKilobytes([&] {
        QElapsedTimer clock;
        clock.start();
        result.read = read();
        result.seconds = clock.nsecsElapsed() / 1e9;
    });
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // A refused file is part of the figures, not news.
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    QApplication app(argc, argv);
    const QStringList chosen = app.arguments().mid(1);
    QTemporaryDir folder;
    std::printf("%-28s %-34s %8s %9s %8s %9s %8s %s\n", "reader", "shape", "MiB", "grown MB", "x file", "bound MB",
                "seconds", "");
    for (const Reader& reader : readers()) {
        if (!chosen.isEmpty() && !chosen.contains(QLatin1String(reader.key)))
            continue;
        const QString path = reader.key == QByteArray("settings")
                                 ? QZContext::SettingsFile::fileName("BcBench", "Readers")
                                 : folder.filePath(QStringLiteral("limit.in"));
        for (const Shape& shape : reader.shapes) {
            const QByteArray bytes = shape.make(reader.limit);
            QFile::remove(path);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 1;
            file.close();
            std::vector<Measure> runs;
            for (int round = 0; round < 3; ++round)
                runs.push_back(measure([&] { return reader.read(path); }));
            std::sort(runs.begin(), runs.end(),
                      [](const Measure& a, const Measure& b) { return a.seconds < b.seconds; });
            long grown = 0;
            for (const Measure& run : runs)
                grown = std::max(grown, run.grownKilobytes);
            const double mib = bytes.size() / 1048576.0;
            const long bound = bytes.size() <= (4 << 20) ? 64 : long(8 * mib);
            std::printf("%-28s %-34s %8.1f %9ld %8.1f %9ld %8.3f %s\n", reader.name, shape.name, mib, grown / 1024,
                        grown / 1024.0 / mib, bound, runs[1].seconds,
                        grown / 1024 > bound ? "OVER THE BOUND" : (runs[1].read ? "read" : "refused"));
            std::fflush(stdout);
        }
    }
    std::printf("grown MB: the most the resident set rose above its start in 3 reads; x file: that per MiB of the "
                "file;\nbound MB: 64 up to 4 MiB, 8 times the file beyond; seconds: the median read\n");
    return 0;
}
