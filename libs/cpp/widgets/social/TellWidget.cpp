#include "widgets/social/TellWidget.h"

#include "QZContext/ShellServices.h"
#include "widgets/social/MakerInfo.h"
#include "widgets/social/SocialButton.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

using QZContext::ShellServices;

bool independentBuild()
{
    return ShellServices::current().isIndependentBuild();
}

QString shareLink(QString (ShellServices::*link)() const)
{
    return (ShellServices::current().*link)();
}

bool offersMail()
{
    return !ShellServices::current().tellFriendLink().isEmpty();
}

} // namespace

bool TellWidget::hasShareTargets()
{
    return !shareLink(&ShellServices::facebookShareUrl).isEmpty()
           || !shareLink(&ShellServices::twitterShareUrl).isEmpty() || offersMail();
}

TellWidget::TellWidget(QWidget* parent)
    : QFrame(parent)
{
    QPushButton* facebook = newSocialButton(QStringLiteral("FaceBookShareButton"));
    QPushButton* twitter = newSocialButton(QStringLiteral("TwitterShareButton"));
    QPushButton* vkontakte = newSocialButton(QStringLiteral("VKontakteShareButton"));
    QPushButton* linkedin = newSocialButton(QStringLiteral("LinkedinShareButton"));
    QPushButton* email = newSocialButton(QStringLiteral("EmailShareButton"));

    if (shareLink(&ShellServices::facebookShareUrl).isEmpty())
        facebook->hide();
    if (shareLink(&ShellServices::twitterShareUrl).isEmpty())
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
    const QString link = shareLink(&ShellServices::facebookShareUrl);
    openSocialLink(independentBuild() ? MakerInfo::throughRedirect(MakerInfo::shareRedirect(), link) : link);
}

void TellWidget::slotTwitterClicked()
{
    const QString link = shareLink(&ShellServices::twitterShareUrl);
    openSocialLink(independentBuild() ? MakerInfo::throughRedirect(MakerInfo::shareRedirect(), link) : link);
}

void TellWidget::slotVKontakteClicked()
{
    openSocialLink(shareLink(&ShellServices::vkontakteShareUrl));
}

void TellWidget::slotEmailClicked()
{
    emit tellFriendRequested();
}

} // namespace QZWidgets
