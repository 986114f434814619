/*
 * Shows an invitation above a column of follow buttons and opens the page behind the one clicked.
 * The constructor creates and connects every button, then hides the networks for which MakerInfo
 * has no page. A click reads the page from MakerInfo again, and followLink chooses between the
 * page itself and a redirect; VKontakte and e-mail do not go through it.
 */
#include "widgets/social/JoinWidget.h"

#include "QZContext/ShellServices.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/SmallDesktop.h"
#include "widgets/social/MakerInfo.h"
#include "widgets/social/SocialButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

// Empty when the build names no such page: nothing opens then.
QString followLink(const QString& page)
{
    if (page.isEmpty())
        return QString();
    // An independent build reaches the page through the join redirect; any other build opens it
    // directly.
    const bool independent = QZContext::ShellServices::current().isIndependentBuild();
    return independent ? MakerInfo::throughRedirect(MakerInfo::joinRedirect(), page) : page;
}

bool offersVKontakte()
{
    // The comparison is exact: "ru" qualifies and "ru_RU" does not.
    return QZContext::ShellServices::current().language() == QLatin1String("ru")
           && !MakerInfo::vkontaktePage().isEmpty();
}

} // namespace

bool JoinWidget::hasFollowPages()
{
    // True when at least one network has a button to show; keep the conditions in step with the
    // hide() calls in the constructor.
    return !MakerInfo::youTubeChannel().isEmpty() || !MakerInfo::facebookPage().isEmpty()
           || !MakerInfo::twitterPage().isEmpty() || offersVKontakte();
}

JoinWidget::JoinWidget(QWidget* parent)
    : QFrame(parent)
{
    // The buttons are given no parent here; they get this widget as parent once their row joins
    // the outer layout. An explicit hide() before that still holds when the parent is shown.
    QPushButton* facebook = newSocialButton(QStringLiteral("FaceBookJoinButton"));
    QPushButton* youtube = newSocialButton(QStringLiteral("YouTubeJoinButton"));
    QPushButton* twitter = newSocialButton(QStringLiteral("TwitterJoinButton"));
    QPushButton* vkontakte = newSocialButton(QStringLiteral("VKontakteJoinButton"));
    QPushButton* email = newSocialButton(QStringLiteral("EmailJoinButton"));

    // A page the build does not name gets no button; VKontakte is offered
    // in Russian only.
    if (MakerInfo::youTubeChannel().isEmpty())
        youtube->hide();
    if (MakerInfo::facebookPage().isEmpty())
        facebook->hide();
    if (MakerInfo::twitterPage().isEmpty())
        twitter->hide();
    if (!offersVKontakte())
        vkontakte->hide();
    email->hide();

    connect(youtube, &QPushButton::clicked, this, &JoinWidget::slotYouTubeClicked);
    connect(facebook, &QPushButton::clicked, this, &JoinWidget::slotFaceBookClicked);
    connect(twitter, &QPushButton::clicked, this, &JoinWidget::slotTwitterClicked);
    connect(vkontakte, &QPushButton::clicked, this, &JoinWidget::slotVKontakteClicked);
    connect(email, &QPushButton::clicked, this, &JoinWidget::slotEmailClicked);

    const bool small = isSmallDesktop();
    const QString first = small ? QStringLiteral("H5") : QStringLiteral("H3");
    const QString list = small ? QStringLiteral("H4") : QStringLiteral("H3");
    const QString text = "<" + first + ">" + tr("Follow us and stay informed<br>about our") + "</" + first + ">" + "<"
                         + list + ">" + tr("   1. Important News<br>") + tr("   2. New APPs<br>")
                         + tr("   3. APP Updates<br>") + tr("   and more...") + "</" + list + ">";
    auto* invitation = new QLabel(text);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->setContentsMargins(10, 10, 10, 10);
    // This list sets the order from top to bottom; hidden buttons take up no space.
    for (QPushButton* button : {youtube, facebook, twitter, vkontakte, email})
        buttons->addWidget(button);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(0);
    row->addLayout(buttons);
    row->addStretch(0);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(invitation);
    layout->addLayout(row);
}

JoinWidget::~JoinWidget() = default;

void JoinWidget::slotYouTubeClicked()
{
    openSocialLink(followLink(MakerInfo::youTubeChannel()));
}

void JoinWidget::slotFaceBookClicked()
{
    // Checked before the message, so nobody is asked to like a page that cannot be opened.
    if (MakerInfo::facebookPage().isEmpty())
        return;
    ZMessageBox::information(QZContext::ShellServices::current().mainWidget(), tr("Information"),
                             tr("<H3>\"Like\" Lumetra on Facebook to join us!<br>Thank you!</H3>"), 0x400);
    openSocialLink(followLink(MakerInfo::facebookPage()));
}

void JoinWidget::slotTwitterClicked()
{
    openSocialLink(followLink(MakerInfo::twitterPage()));
}

void JoinWidget::slotVKontakteClicked()
{
    // Opened as it is, without the redirect, in independent builds as well.
    openSocialLink(MakerInfo::vkontaktePage());
}

void JoinWidget::slotEmailClicked()
{
    // An empty template opens nothing. One arg() call fills in both values, so a percent sign in
    // the application name is not taken for a placeholder.
    if (!m_mailLinkTemplate.isEmpty())
        openSocialLink(m_mailLinkTemplate.arg(QCoreApplication::applicationName(), QStringLiteral("email")));
}

} // namespace QZWidgets
