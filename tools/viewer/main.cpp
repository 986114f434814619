// Opens any page of the library family by name, for the project's own
// people: the program itself builds only the bass trainer.
//
//   bc_viewer --list                      every page with what it is
//   bc_viewer <page>                      opens the page
//   bc_viewer <page> --screenshot <png>   shows it, saves a picture, leaves
//   bc_viewer --smoke                     opens and closes every page
//   bc_viewer --all-screenshots <folder>  a picture of every page at its own
//                                         size and at a wide, short size
//   bc_viewer <tuner page> --wav <file>   the tuners hear a WAV file instead
//                                         of the microphone
//
// It runs with the real application object and the program's style sheet
// and pictures, under its own settings name, so it never touches the
// program's own settings.

#include "QZMultiMedia/player/PoolSoundBackend.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticWidget.h"
#include "widgets/app/App.h"

#include "PageRegistry.h"
#include "PageWindow.h"
#include "StyleSheet.h"

#include <QCommandLineParser>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Whether a tuner dial on the page shows a reading.
bool showsAReading(const QWidget* page)
{
    const auto dials = page->findChildren<QZMusic::ChromaticWidget*>();
    return std::any_of(dials.begin(), dials.end(), [](const QZMusic::ChromaticWidget* dial) {
        return dial->isVisible() && !dial->note().isEmpty() && dial->showsTexts();
    });
}

QSize sizeOf(const QString& text, const QSize& fallback)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return fallback;
    const QSize size(parts.at(0).toInt(), parts.at(1).toInt());
    return size.isValid() && !size.isEmpty() ? size : fallback;
}

int listPages()
{
    for (const Viewer::Page& page : Viewer::PageRegistry::instance().pages())
        std::printf("%-32s %s\n", qPrintable(page.name), qPrintable(page.description));
    return 0;
}

int smoke()
{
    int failures = 0;
    for (const Viewer::Page& page : Viewer::PageRegistry::instance().pages()) {
        std::unique_ptr<QWidget> widget(page.make());
        if (!widget) {
            std::fprintf(stderr, "%s: no widget\n", qPrintable(page.name));
            ++failures;
            continue;
        }
        Viewer::showPage(widget.get());
        QCoreApplication::processEvents();
        const bool shown = widget->isVisible() && !widget->size().isEmpty();
        std::printf("%-32s %s\n", qPrintable(page.name), shown ? "shown" : "NOT SHOWN");
        if (!shown)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// Listing makes no widget, so it needs no display.
bool onlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--list") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (onlyListing(argc, argv)) {
        QCoreApplication listing(argc, argv);
        return listPages();
    }
    QZWidgets::App app(argc, argv, QStringLiteral("Lumetra"), QStringLiteral("BassCleforaViewer"));
    app.setStyleSheet(styleSheetText());
    // The tuner and metronome pages link Qt Multimedia anyway: note sounds
    // play in this process rather than through the program's sound module.
    QZMultiMedia::PoolSoundBackend::installInProcess();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens any page of the BassClefora library family."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("page"), QStringLiteral("The page to open (see --list)."));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("List every page."));
    const QCommandLineOption smokeRun(QStringLiteral("smoke"), QStringLiteral("Open and close every page."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the shown page and leave."),
                                        QStringLiteral("png"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, e.g. 1024x700."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption wav(QStringLiteral("wav"),
                                 QStringLiteral("Let the tuners hear this WAV file, again and again, instead of the "
                                                "microphone."),
                                 QStringLiteral("file"));
    const QCommandLineOption allScreenshots(
        QStringLiteral("all-screenshots"),
        QStringLiteral("Save a picture of every page into the folder, at the page's own size and at the --size "
                       "given (1500x450 by default), then leave."),
        QStringLiteral("folder"));
    parser.addOptions({list, smokeRun, screenshot, size, wav, allScreenshots});
    parser.process(app);

    if (parser.isSet(list))
        return listPages();
    if (parser.isSet(smokeRun))
        return smoke();
    if (parser.isSet(allScreenshots)) {
        const QSize wide = sizeOf(parser.value(size), Viewer::WideSize);
        return Viewer::saveAllPictures(parser.value(allScreenshots), wide) == 0 ? 0 : 1;
    }
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "Name one page; --list shows them all.\n");
        return 2;
    }

    const QString name = parser.positionalArguments().first();
    const Viewer::Page* page = Viewer::PageRegistry::instance().find(name);
    if (!page) {
        std::fprintf(stderr, "No page \"%s\"; --list shows them all.\n", qPrintable(name));
        return 2;
    }
    // A picture shows the page as its first window opens, whatever the
    // pages opened before stored.
    std::optional<Viewer::FreshSettings> fresh;
    if (parser.isSet(screenshot))
        fresh.emplace();
    QPointer<QWidget> widget = page->make();
    if (!widget)
        return 1;
    if (parser.isSet(wav)) {
        QString error;
        if (!QZMusic::ChromaticTunerManager::instance()->feedWavFile(parser.value(wav), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    widget->setAttribute(Qt::WA_DeleteOnClose);
    app.setMainWidget(widget);
    if (!parser.isSet(screenshot))
        Viewer::endWhenNoWindowIsLeft([&app] { app.quit(); });
    Viewer::showPage(widget, sizeOf(parser.value(size), QSize()));

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        const auto save = [&app, widget, file] {
            const bool saved = widget && widget->grab().save(file);
            if (!saved)
                std::fprintf(stderr, "Could not save %s\n", qPrintable(file));
            app.exit(saved ? 0 : 1);
        };
        // Pictures and layouts settle over the first rounds of events. A
        // tuner fed a file is pictured once its dial shows the reading,
        // however long the machine takes to get there; a file it never
        // reads is pictured as it stands after a while.
        QTimer::singleShot(parser.isSet(wav) ? 20000 : 300, &app, save);
        if (parser.isSet(wav)) {
            auto* watch = new QTimer(&app);
            QObject::connect(watch, &QTimer::timeout, &app, [watch, widget, save] {
                if (widget && showsAReading(widget)) {
                    watch->stop();
                    save();
                }
            });
            QTimer::singleShot(300, watch, [watch] { watch->start(50); });
        }
    }
    return app.exec();
}
