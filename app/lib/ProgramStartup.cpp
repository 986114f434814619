#include "ProgramStartup.h"

#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "QZMusic/notefinder/PictureBoard.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/EmblemIcon.h"
#include "widgets/helpers/StyleSheetPictures.h"
#include "widgets/online/OnlineApp.h"

#include "MainPageSetup.h"
#include "StartupWarmUp.h"
#include "StyleSheet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#if !defined(BC_ORGANIZATION_DOMAIN) || !defined(BC_PRIVACY_POLICY_HOST)
#error "The program's build settings are missing (see cmake/ServiceSettings.cmake)."
#endif

namespace {
const char kOrganization[] = "Lumetra";
const char kApplication[] = "BassClefora";
const char kVersion[] = "1.8.2";
const char kLibraryResourcePrefix[] = "libs/cpp/QZMusic/";
const char kDisplayName[] = "Bass Clefora";
constexpr int kIntroSlideCount = 6;
} // namespace

int ProgramStartup::run(int& argc, char** argv, const ShownHook& whenShown, const MissingFilesHook& whenFilesMissing)
{
    // The fonts and the picture reader load on another core while the
    // application object is built and the window after it.
    StartupWarmUp warmUp;
    // Nothing here draws with OpenGL. Without this, Qt readies every window
    // for it and loads the machine's OpenGL driver at the first window (on
    // Mesa with LLVM), whose unloading held the process for a good while
    // after Quit had closed the window.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QZWidgets::OnlineApp app(argc, argv, QLatin1String(kOrganization), QLatin1String(kApplication));
    const QString resources = app.resourcesDirectory();
    if (!hasItsFiles(resources)) {
        warmUp.finish();
        // Without samples and slides the window would only stay silent and
        // show black slides; better to say why and leave.
        if (whenFilesMissing) {
            whenFilesMissing(resources);
        } else {
            app.setStyleSheet(styleSheetText());
            tellFilesAreMissing(resources);
        }
        return MissingFilesStatus;
    }
    warmUp.applicationReady(QZMusic::Instrument::get(QZMusic::InstrumentId::BassGuitar).boardPicture());
    int result = 0;
    {
        // Leaves scope, and goes, before the application object.
        const std::unique_ptr<QZMusic::BassCleforaMainPage> page
            = start(app, [&warmUp] { warmUp.waitForConfiguration(); });
        if (whenShown)
            whenShown(app, *page);
        result = app.exec();
    }
    warmUp.finish();
    return result;
}

std::unique_ptr<QZMusic::BassCleforaMainPage> ProgramStartup::start(QZWidgets::App& app,
                                                                    const std::function<void()>& beforeFirstWidget)
{
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    QCoreApplication::setOrganizationDomain(organizationDomain());
    app.setLibraryResourcePrefix(QLatin1String(kLibraryResourcePrefix));
    app.setPrivacyPolicyUrl(privacyPolicyUrl());
    // Every window of the program shows the emblem in the desktop's frame.
    QApplication::setWindowIcon(QZWidgets::emblemIcon());
    // Before any window is built, so every widget is polished with it.
    app.setStyleSheet(styleSheetText());
    app.setShortShareText(shortShareText());
    app.setLongShareText(longShareText());
    // The first question for the language: the translators are installed
    // here, so the page below is built in the user's language.
    app.setupShareUrls(QString());

    // The sound system loads while the user looks at the shown window.
    QZMusic::PictureBoard::setWarmsSoundWhenShown(true);
    if (beforeFirstWidget)
        beforeFirstWidget();
    auto page = std::make_unique<QZMusic::BassCleforaMainPage>();
    // The makers' bass applications and the shop, the minimum size, the title.
    setUpMainPage(*page);
    const int width = app.settingsValue(QStringLiteral("Width"), page->minimumWidth()).toInt();
    const int height = app.settingsValue(QStringLiteral("Height"), page->minimumHeight()).toInt();
    const QScreen* screen = QGuiApplication::primaryScreen();
    page->resize(
        windowSize(QSize(width, height), page->minimumSize(), screen ? screen->availableGeometry().size() : QSize()));

    app.setIntroSlides(introSlides(app.resourcesDirectory(), app.language()));
    page->setWindowTitle(QCoreApplication::applicationName());
    app.setMainWidget(page.get());
    // Polishing the window would read the style sheet's pictures one by one.
    QZWidgets::StyleSheetPictures::preload(QZWidgets::StyleSheetPictures::picturesFor(app.styleSheet(), *page));
    page->show();
    if (!app.damagedSettingsFile().isEmpty())
        tellSettingsWereReset(app.damagedSettingsFile(), page.get());

    // The rate question on every second quit.
    app.setupReminder(2, 1);
    return page;
}

QString ProgramStartup::shortShareText()
{
    return QStringLiteral("Learn how to read music notes for bass guitar with \"") + QLatin1String(kDisplayName)
           + QStringLiteral("\" App!");
}

QString ProgramStartup::longShareText()
{
    return QStringLiteral(
               "Learn how to read music  notes for bass guitar or improve your music-reading skills using \"")
           + QLatin1String(kDisplayName) + QStringLiteral("\" App just a few minutes a day!");
}

QString ProgramStartup::organizationDomain()
{
    return QStringLiteral(BC_ORGANIZATION_DOMAIN);
}

QString ProgramStartup::privacyPolicyUrl()
{
    const QString host = QStringLiteral(BC_PRIVACY_POLICY_HOST);
    if (host.isEmpty())
        return QString();
    // Over https, so the page the user reads cannot be altered on its way.
    return QStringLiteral("https://") + host + QStringLiteral("/bassclefora-privacy-policy/");
}

QString ProgramStartup::introSlideLanguage(const QString& language)
{
    if (language == QLatin1String("en") || language == QLatin1String("de") || language == QLatin1String("ru"))
        return language;
    return QStringLiteral("en");
}

QStringList ProgramStartup::introSlides(const QString& resourcesDirectory, const QString& language)
{
    const QString code = introSlideLanguage(language);
    QStringList slides;
    for (int i = 0; i < kIntroSlideCount; ++i)
        slides << resourcesDirectory + QStringLiteral("BassCLSlide%1_%2.jpg").arg(i).arg(code);
    return slides;
}

QSize ProgramStartup::windowSize(const QSize& stored, const QSize& minimum, const QSize& available)
{
    // Qt allocates a backing store of the window's size: a stored size the
    // screen cannot hold must never reach resize().
    const QSize largest = minimum.expandedTo(available);
    return QSize(qBound(minimum.width(), stored.width(), largest.width()),
                 qBound(minimum.height(), stored.height(), largest.height()));
}

bool ProgramStartup::hasItsFiles(const QString& resourcesDirectory)
{
    return QFileInfo(resourcesDirectory).isDir();
}

QString ProgramStartup::missingFilesText(const QString& resourcesDirectory)
{
    return QCoreApplication::translate("ProgramStartup",
                                       "The program's files (its sounds, slides and licences) are missing, so it "
                                       "cannot start.\n\nThey belong in:\n%1\n\nPlease install the program "
                                       "again, or move it back beside its files.")
        .arg(QDir::toNativeSeparators(resourcesDirectory));
}

void ProgramStartup::tellFilesAreMissing(const QString& resourcesDirectory)
{
    QZWidgets::ZMessageBox::critical(nullptr, QCoreApplication::applicationName(), missingFilesText(resourcesDirectory),
                                     QMessageBox::Ok);
}

QString ProgramStartup::settingsResetText(const QString& keptAs)
{
    return QCoreApplication::translate("ProgramStartup",
                                       "Your settings could not be read, so the program starts with its default "
                                       "settings.\n\nThe damaged settings file was kept as:\n%1")
        .arg(QDir::toNativeSeparators(keptAs));
}

void ProgramStartup::tellSettingsWereReset(const QString& keptAs, QWidget* window)
{
    // Over the window and without holding up the start: the program is
    // usable at once, and the box goes with the window.
    auto* box = new QZWidgets::ZMessageBox(QZWidgets::ZMessageBox::Warning, QCoreApplication::applicationName(),
                                           settingsResetText(keptAs), QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("SettingsResetBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

int ProgramStartup::screenFraction(int n)
{
    const QZWidgets::App* app = QZWidgets::App::instance();
    if (!app || n == 0)
        return 0;
    return app->shorterScreenSide() / n;
}
