#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace QZWidgets {
class App;
class OnlineApp;
} // namespace QZWidgets

namespace QZMusic {
class BassCleforaMainPage;
}

class QWidget;

// How the program starts: the application object, its identity, texts and
// links, the style sheet, the bass page at its stored size with the intro
// slides of the user's language, the quit-time rate reminder, and the event
// loop.
class ProgramStartup
{
public:
    using ShownHook = std::function<void(QZWidgets::OnlineApp&, QZMusic::BassCleforaMainPage&)>;
    // Tells that the program's files are missing from `resourcesDirectory`.
    using MissingFilesHook = std::function<void(const QString& resourcesDirectory)>;

    static constexpr int MinimumWidth = 800;
    static constexpr int MinimumHeight = 600;
    // The exit status of a program that found its files missing.
    static constexpr int MissingFilesStatus = 3;

    // The whole program; returns the event loop's result. `whenShown` runs
    // once the window is up and the reminder armed, just before the loop.
    // Without its files (samples, slides, licences) the program shows no
    // window: it tells the user in a message box, or through
    // `whenFilesMissing` where nobody is there to answer one, and returns
    // MissingFilesStatus.
    static int run(int& argc, char** argv, const ShownHook& whenShown = ShownHook(),
                   const MissingFilesHook& whenFilesMissing = MissingFilesHook());

    // Everything between the application object and the event loop; the
    // page is shown when this returns. `beforeFirstWidget` runs just before
    // the first widget is made (the first that needs fonts).
    static std::unique_ptr<QZMusic::BassCleforaMainPage>
    start(QZWidgets::App& app, const std::function<void()>& beforeFirstWidget = std::function<void()>());

    static QString shortShareText();
    static QString longShareText();
    // The makers' domain and privacy-policy page set for this build; empty
    // when none is set (the app menu then offers no "Privacy Policy").
    static QString organizationDomain();
    static QString privacyPolicyUrl();

    // "en", "de" and "ru" have slides of their own; any other language
    // gets the English ones.
    static QString introSlideLanguage(const QString& language);
    // The six intro slides in `resourcesDirectory` (which ends in "/").
    static QStringList introSlides(const QString& resourcesDirectory, const QString& language);

    // The stored window size kept between the minimum and the available
    // screen (an empty one leaves only the minimum).
    static QSize windowSize(const QSize& stored, const QSize& minimum, const QSize& available);

    // Whether the program's files are where it looks for them.
    static bool hasItsFiles(const QString& resourcesDirectory);
    static QString missingFilesText(const QString& resourcesDirectory);
    // The message box that says so; returns when the user closed it.
    static void tellFilesAreMissing(const QString& resourcesDirectory);

    // Tells, once, that the settings file was damaged and where it was kept;
    // the box shows over `window` without blocking.
    static QString settingsResetText(const QString& keptAs);
    static void tellSettingsWereReset(const QString& keptAs, QWidget* window);

    // The shorter side of the screen divided by n; 0 for n = 0.
    static int screenFraction(int n);
};
