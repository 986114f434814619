/*
 * Shows share buttons according to the links that the shell services report. Links are read when
 * the widget is built, to decide which buttons are visible, and again at each click, to open the
 * current one. Facebook and Twitter links may pass through the makers' redirect, while the mail
 * button only emits a signal for the owner to handle.
 */
#include "widgets/social/TellWidget.h"

#include "QZContext/ShellServices.h"
#include "widgets/social/MakerInfo.h"
#include "widgets/social/SocialButton.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

using QZContext::ShellServices;

ShellServices& shell()
{
    return ShellServices::current();
}

// An independent build shares through the makers' redirect.
QString shareTarget(const QString& link)
{
    // An empty link would still give a non-empty address here when a redirect exists, so the
    // constructor hides the Facebook and Twitter buttons that have no link.
    return shell().isIndependentBuild() ? MakerInfo::throughRedirect(MakerInfo::shareRedirect(), link) : link;
}

bool offersMail()
{
    return !shell().tellFriendLink().isEmpty();
}

} // namespace

// Counts just the targets whose buttons the constructor can leave visible; a VKontakte link alone
// does not count, as that button is hidden in every build.
bool TellWidget::hasShareTargets()
{
    return !shell().facebookShareUrl().isEmpty() || !shell().twitterShareUrl().isEmpty() || offersMail();
}

TellWidget::TellWidget(QWidget* parent)
    : QFrame(parent)
{
    QPushButton* facebook = newSocialButton(QStringLiteral("FaceBookShareButton"));
    QPushButton* twitter = newSocialButton(QStringLiteral("TwitterShareButton"));
    QPushButton* vkontakte = newSocialButton(QStringLiteral("VKontakteShareButton"));
    QPushButton* linkedin = newSocialButton(QStringLiteral("LinkedinShareButton"));
    QPushButton* email = newSocialButton(QStringLiteral("EmailShareButton"));

    if (shell().facebookShareUrl().isEmpty())
        facebook->hide();
    if (shell().twitterShareUrl().isEmpty())
        twitter->hide();
    vkontakte->hide();
    // A mail with nothing to point to is not worth sending.
    if (!offersMail())
        email->hide();

    connect(facebook, &QPushButton::clicked, this, &TellWidget::slotFaceBookClicked);
    connect(twitter, &QPushButton::clicked, this, &TellWidget::slotTwitterClicked);
    connect(linkedin, &QPushButton::clicked, this, &TellWidget::slotLinkedinClicked);
    connect(vkontakte, &QPushButton::clicked, this, &TellWidget::slotVKontakteClicked);
    connect(email, &QPushButton::clicked, this, &TellWidget::slotEmailClicked);
    // An explicit hide() outlasts the move into the layout and the showing of the frame, so hidden
    // buttons take no space.
    linkedin->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(10, 10, 10, 10);
    for (QPushButton* button : {facebook, twitter, linkedin, vkontakte, email})
        layout->addWidget(button);
}

TellWidget::~TellWidget() = default;

void TellWidget::slotLinkedinClicked() {}

void TellWidget::slotFaceBookClicked()
{
    openSocialLink(shareTarget(shell().facebookShareUrl()));
}

void TellWidget::slotTwitterClicked()
{
    openSocialLink(shareTarget(shell().twitterShareUrl()));
}

void TellWidget::slotVKontakteClicked()
{
    openSocialLink(shell().vkontakteShareUrl());
}

void TellWidget::slotEmailClicked()
{
    emit tellFriendRequested();
}

} // namespace QZWidgets
