/*
 * Builds the intro dialog around a HelpViewArea, whose slide show runs from the dialog's show
 * event to its hide event. The skip button stores a setting that shouldShowIntro() reads back,
 * both for callers and for the button's own visibility. The video button tries the given link
 * first, then a page address built from it, and last the shell's support command.
 */
#include "widgets/intro/HelpDialog.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/intro/HelpViewArea.h"
#include "widgets/online/StringScrambler.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace QZWidgets {

namespace {

// Written by slotNeverShowItAgain() and read by shouldShowIntro(); under another key the intro
// would come back for users who had skipped it.
const char* const NeverShowKey = "NeverShowItAgain";
const char* const ShortLinkPrefix = "https://youtu.be/";
const char* const WatchLinkPrefix = "https://www.youtube.com/watch?v=";

QVariant setting(const QString& key, const QVariant& defaultValue)
{
    return QZContext::AppContext::value(key, defaultValue);
}

// True means that the system took the request, not that the page loaded, so the fallbacks in
// slotWatchVideo() start only when nothing could be launched.
bool openHelpLink(const QString& link)
{
    return QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

} // namespace

HelpDialog::HelpDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::applicationName() + tr(" Introduction"));
    setObjectName(QStringLiteral("Dialog"));

    // Created without a parent: setLayout() below hands the widgets to the dialog, which then
    // deletes them.
    m_closeButton = new QPushButton(tr("&Close"));
    m_skipButton = new QPushButton(tr("&Always skip intro"));
    m_videoButton = new QPushButton(tr("&Watch videos"));
    styleDialogButton(m_closeButton);
    styleDialogButton(m_skipButton);
    m_videoButton->setFlat(true);
    m_videoButton->setObjectName(QStringLiteral("VideoButton"));
    // Hidden explicitly, so showing the dialog does not bring the button up with the rest;
    // setVideoLink() does that.
    m_videoButton->hide();

    connect(m_closeButton, &QPushButton::clicked, this, &HelpDialog::slotReject);
    connect(m_skipButton, &QPushButton::clicked, this, &HelpDialog::slotNeverShowItAgain);
    connect(m_videoButton, &QPushButton::clicked, this, &HelpDialog::slotWatchVideo);

    m_viewArea = new HelpViewArea;

    // The direction is chosen once, here. In a row the stretch keeps the video button at the left
    // and pushes the other two to the right.
    auto* buttons = new QBoxLayout(QZContext::ShellServices::current().isSmallScreen() ? QBoxLayout::TopToBottom
                                                                                       : QBoxLayout::LeftToRight);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addWidget(m_videoButton);
    buttons->addStretch(1);
    buttons->addWidget(m_skipButton);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(m_viewArea);
    layout->addLayout(buttons);
    setLayout(layout);

    m_closeButton->setFocus(Qt::OtherFocusReason);
}

HelpDialog::~HelpDialog() = default;

void HelpDialog::addSlide(const QString& path)
{
    m_viewArea->addSlide(path);
}

void HelpDialog::hideSkipIntroButton()
{
    m_hideSkipButton = true;
}

// An ignored link leaves things as they were: passing an empty one does not clear an earlier link
// or hide the button again.
void HelpDialog::setVideoLink(const QString& link)
{
    if (link.isEmpty() || QZContext::ShellServices::current().isPromotionHidden())
        return;
    m_videoLink = link;
    m_videoButton->show();
}

bool HelpDialog::shouldShowIntro()
{
    return !setting(NeverShowKey, false).toBool();
}

QString HelpDialog::videoPagePrefix(const QString& language)
{
    // The sites are settings: the default one falls back to the build's
    // service host, a language's own to the default site.
    const QString serviceHost = QUrl(StringScrambler::serviceBaseUrl()).host();
    // host() keeps only the host name, so scheme and path of the service address do not get into
    // the prefix.
    QString host = setting(QStringLiteral("VideoSite/default"), serviceHost).toString().trimmed();
    for (const char* code : {"de", "ru", "fr", "it", "nl"}) {
        if (language == QLatin1String(code)) {
            // The host found so far serves as the default value. The code must match exactly: "de"
            // reads "VideoSite/de", while "de_DE" matches no entry and stays with the default
            // site.
            host = setting(QStringLiteral("VideoSite/") + language, host).toString().trimmed();
            break;
        }
    }
    if (host.isEmpty())
        return QString();
    return QStringLiteral("http://") + host + QStringLiteral("/video.php?view=");
}

// The prefix must not be empty: every text starts with an empty one, so a watch link would never
// reach the second replacement. With prefix P, a short link ending in "abc" becomes P followed by
// "abc"; a watch link passes the first replacement untouched and is turned by the second.
QString HelpDialog::videoPageAddress(const QString& link, const QString& prefix)
{
    QString address = link;
    address.replace(QLatin1String(ShortLinkPrefix), prefix);
    if (!address.startsWith(prefix)) {
        address = link;
        address.replace(QLatin1String(WatchLinkPrefix), prefix);
    }
    return address;
}

void HelpDialog::showEvent(QShowEvent* event)
{
    // The flag wins over the setting, which is read again at every show.
    if (m_hideSkipButton)
        m_skipButton->hide();
    else
        m_skipButton->setVisible(shouldShowIntro());
    m_viewArea->slotStartSlideShow();
    QDialog::showEvent(event);
}

// Close, skip and Escape all end in hiding the dialog, so stopping the timer here covers them
// together.
void HelpDialog::hideEvent(QHideEvent* event)
{
    m_viewArea->slotStopSlideShow();
    QWidget::hideEvent(event);
}

void HelpDialog::slotReject()
{
    reject();
}

void HelpDialog::slotNeverShowItAgain()
{
    // accept() ends exec() with Accepted, the Close button with Rejected, so the result tells the
    // two apart.
    QZContext::AppContext::setValue(NeverShowKey, true);
    accept();
}

void HelpDialog::slotWatchVideo()
{
    if (m_videoLink.isEmpty())
        return;
    if (openHelpLink(m_videoLink))
        return;

    QZContext::ShellServices& shell = QZContext::ShellServices::current();
    const QString prefix = videoPagePrefix(shell.language());
    if (!prefix.isEmpty() && openHelpLink(videoPageAddress(m_videoLink, prefix)))
        return;

    // The support page belongs to the shell's links; without a shell it
    // is left at that.
    shell.runCommand(QZContext::ShellServices::Command::SupportPage);
}

} // namespace QZWidgets
