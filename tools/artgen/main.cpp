// Paints every picture of the program from the program's own tables and
// writes them into an output folder, with a resource collection of those
// that are compiled in. Files are rewritten only when their bytes change,
// so an unchanged picture never triggers a rebuild. Pictures that show the
// program's own widgets (the slides) come last: the compiled-in pictures
// are then made into a binary resource with Qt's resource compiler and
// registered, so the widgets find them as they do in the program.
//
//   bc_artgen --out <folder> --resources <folder> --music-font <file> --rcc <rcc>
//             [--only <name>...]

#include "widgets/helpers/ScaledPicture.h"

#include "ArtKit.h"
#include "ArtRegistry.h"
#include "GifWriter.h"
#include "StartupPictures.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QResource>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Reduced copies smaller than this would save next to nothing.
constexpr int MinimumCopySide = 32;

QByteArray encode(const QImage& image, const QString& name, int jpegQuality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    if (suffix == "gif")
        return Artgen::GifWriter::encodeFilmStrip(image, Artgen::GifFrameMs, Artgen::GifMatte);
    QImageWriter writer(&buffer, suffix == "jpg" ? "jpeg" : suffix.toLatin1());
    if (suffix == "jpg") {
        writer.setQuality(jpegQuality);
        writer.setOptimizedWrite(true);
        if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
            return QByteArray();
    } else if (!writer.write(image)) {
        return QByteArray();
    }
    return bytes;
}

// Writes only when the content differs; returns false on a write error.
bool writeIfChanged(const QString& path, const QByteArray& bytes, int* written)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath()); // names may hold a folder: "pix/search.png"
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    ++*written;
    return true;
}

QByteArray collection(const QStringList& names)
{
    QByteArray text;
    QTextStream out(&text);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString& name : names)
        out << "    <file>" << name << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    out.flush();
    return text;
}

// The program's widgets talk while the slides are made (their debug
// lines, the off-screen platform's notes on window hints): keep the build
// log to what matters.
QtMessageHandler standardMessages = nullptr;

void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (standardMessages)
        standardMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Registers the compiled-in pictures listed in `collection` under ":/".
bool registerCompiledPictures(const QString& rcc, const QString& collection, QTemporaryDir& scratch)
{
    const QString binary = scratch.filePath(QFileInfo(collection).completeBaseName() + ".rcc");
    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::ForwardedChannels);
    compiler.start(rcc, {"--binary", "--no-compress", "-o", binary, collection});
    if (!compiler.waitForFinished(120000) || compiler.exitStatus() != QProcess::NormalExit || compiler.exitCode() != 0)
        return false;
    return QResource::registerResource(binary);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Widgets shown for the slides render at twice their size, as on a
    // high-density screen, so that they stay sharp when shown large.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"out", "Folder of the compiled-in pictures and artwork.qrc.", "folder"});
    parser.addOption({"resources", "The Resources/ folder beside the program.", "folder"});
    parser.addOption({"music-font", "Font file with the musical symbols.", "file"});
    parser.addOption({"rcc", "Qt's resource compiler, for the pictures that show the program.", "file"});
    parser.addOption({"only", "Paint only this picture (repeatable); writes no collection.", "name"});
    parser.process(app);

    const QString outDir = parser.value("out");
    const QString resourcesDir = parser.value("resources");
    if (outDir.isEmpty() || resourcesDir.isEmpty() || parser.value("music-font").isEmpty()) {
        std::fprintf(stderr, "bc_artgen: --out, --resources and --music-font are needed\n");
        return 2;
    }
    if (!Artgen::ArtKit::loadMusicFont(parser.value("music-font"))) {
        std::fprintf(stderr, "bc_artgen: cannot load the music font %s\n", qPrintable(parser.value("music-font")));
        return 1;
    }
    QDir().mkpath(outDir);
    QDir().mkpath(resourcesDir);

    QElapsedTimer clock;
    clock.start();

    Artgen::ArtRegistry& registry = Artgen::ArtRegistry::instance();
    registry.collect();
    const QStringList only = parser.values("only");
    QVector<Artgen::ArtImage> images;
    QVector<Artgen::ArtImage> programPictures;
    for (const Artgen::ArtImage& image : registry.images()) {
        if (!only.isEmpty() && !only.contains(image.name))
            continue;
        if (image.painting == Artgen::Painting::WithWidgets)
            programPictures.append(image);
        else
            images.append(image);
    }

    // Painting and encoding are independent per picture: spread them over
    // the cores (every painter works on its own QImage).
    std::vector<QByteArray> encoded(size_t(images.size()));
    // The reduced copies of a picture shown scaled: name and bytes.
    std::vector<QVector<QPair<QString, QByteArray>>> copies(size_t(images.size()));
    const QSet<QString> withCopies = Artgen::picturesWithReducedCopies();
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (int i = next++; i < images.size(); i = next++) {
            const Artgen::ArtImage& image = images.at(i);
            const QImage picture = image.paint();
            encoded[size_t(i)] = picture.isNull() ? QByteArray() : encode(picture, image.name, image.jpegQuality);
            if (encoded[size_t(i)].isEmpty()) {
                std::fprintf(stderr, "bc_artgen: could not paint %s\n", qPrintable(image.name));
                failed = true;
                continue;
            }
            if (!withCopies.contains(image.name))
                continue;
            for (const int percent : QZWidgets::ScaledPicture::ReducedCopyPercents) {
                const QSize size = QZWidgets::ScaledPicture::reducedCopySize(picture.size(), percent);
                if (qMin(size.width(), size.height()) < MinimumCopySide)
                    break;
                const QImage copy = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                copies[size_t(i)].append({QZWidgets::ScaledPicture::reducedCopyPath(image.name, percent),
                                          encode(copy, image.name, image.jpegQuality)});
            }
        }
    };
    const unsigned threads = qBound(1U, std::thread::hardware_concurrency(), 16U);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    if (failed)
        return 1;

    int written = 0;
    // What lands beside the program, so that another build folder can
    // take the same pictures (see tools/artgen/CMakeLists.txt).
    QStringList besideProgram;
    // Every collection's compiled pictures; "artwork" and "startup" are
    // always written. The pictures read before the window shows move from
    // "artwork" to "startup".
    const QString artwork = QStringLiteral("artwork");
    const QString startup = QStringLiteral("startup");
    const QSet<QString> readAtStart = Artgen::startupPictures();
    QMap<QString, QStringList> compiled;
    compiled.insert(artwork, QStringList());
    compiled.insert(startup, QStringList());
    for (int i = 0; i < images.size(); ++i) {
        const Artgen::ArtImage& image = images.at(i);
        const bool inProgram = image.destination == Artgen::Destination::Compiled;
        const QString path = (inProgram ? outDir : resourcesDir) + "/" + image.name;
        if (!writeIfChanged(path, encoded[size_t(i)], &written)) {
            std::fprintf(stderr, "bc_artgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        if (!inProgram)
            besideProgram.append(image.name);
        QStringList names{image.name};
        for (const auto& copy : copies[size_t(i)]) {
            const QString copyPath = (inProgram ? outDir : resourcesDir) + "/" + copy.first;
            if (copy.second.isEmpty() || !writeIfChanged(copyPath, copy.second, &written)) {
                std::fprintf(stderr, "bc_artgen: cannot write %s\n", qPrintable(copyPath));
                return 1;
            }
            names.append(copy.first);
            if (!inProgram)
                besideProgram.append(copy.first);
        }
        if (inProgram)
            compiled[image.collection == artwork && readAtStart.contains(image.name) ? startup : image.collection]
                .append(names);
    }

    if (only.isEmpty()) {
        QSet<QString> known;
        for (auto it = compiled.begin(); it != compiled.end(); ++it) {
            it->sort();
            if (!writeIfChanged(outDir + "/" + it.key() + ".qrc", collection(*it), &written)) {
                std::fprintf(stderr, "bc_artgen: cannot write the resource collection %s\n", qPrintable(it.key()));
                return 1;
            }
            for (const QString& name : qAsConst(*it))
                known.insert(name);
        }
        // Pictures no painter makes any more would linger in the folder.
        const QDir out(outDir);
        QDirIterator files(outDir, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString name = out.relativeFilePath(files.next());
            const bool ours = name.contains(QLatin1Char('/')) || !name.startsWith(QLatin1String("artwork"));
            if (ours && !name.endsWith(QLatin1String(".qrc")) && name != QLatin1String("resources.txt")
                && !known.contains(name))
                QFile::remove(outDir + "/" + name);
        }
    }

    // The pictures of the program itself, on this thread, one at a time.
    if (!programPictures.isEmpty()) {
        standardMessages = qInstallMessageHandler(quietMessages);
        QTemporaryDir scratch;
        if (parser.value("rcc").isEmpty() || !scratch.isValid()
            || !registerCompiledPictures(parser.value("rcc"), outDir + "/artwork.qrc", scratch)
            || !registerCompiledPictures(parser.value("rcc"), outDir + "/startup.qrc", scratch)) {
            std::fprintf(stderr, "bc_artgen: the compiled-in pictures could not be registered (--rcc, %s)\n",
                         qPrintable(outDir + "/artwork.qrc, startup.qrc"));
            return 1;
        }
        for (const Artgen::ArtImage& image : qAsConst(programPictures)) {
            const QByteArray bytes = encode(image.paint(), image.name, image.jpegQuality);
            if (bytes.isEmpty()) {
                std::fprintf(stderr, "bc_artgen: could not paint %s\n", qPrintable(image.name));
                return 1;
            }
            const QString path = resourcesDir + "/" + image.name;
            if (!writeIfChanged(path, bytes, &written)) {
                std::fprintf(stderr, "bc_artgen: cannot write %s\n", qPrintable(path));
                return 1;
            }
            besideProgram.append(image.name);
        }
    }
    if (only.isEmpty()) {
        besideProgram.sort();
        const QByteArray list = besideProgram.join(QLatin1Char('\n')).toUtf8() + '\n';
        if (!writeIfChanged(outDir + "/resources.txt", list, &written)) {
            std::fprintf(stderr, "bc_artgen: cannot write %s\n", qPrintable(outDir + "/resources.txt"));
            return 1;
        }
    }

    std::printf("bc_artgen: %d pictures painted, %d files changed, %lld ms\n",
                int(images.size() + programPictures.size()), written, static_cast<long long>(clock.elapsed()));
    return 0;
}
