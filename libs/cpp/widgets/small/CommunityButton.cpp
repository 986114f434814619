/*
 * Builds a menu once in the constructor and afterwards only shows or hides its link entries. Apart
 * from Twitter's, a URL setter stores the link and lets LinkOpener decide whether the entry is
 * visible. The entry's slot hands the stored link to LinkOpener again, so a new link counts from
 * the next click without reconnecting. Sharing goes to the shell as a command instead. MenuButton
 * is independent of all this and just paints a word over an ordinary button.
 */
#include "widgets/small/CommunityButton.h"

#include "QZContext/ShellServices.h"
#include "widgets/helpers/LinkOpener.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace QZWidgets {

CommunityButton::CommunityButton(QWidget* parent)
    : QPushButton(parent)
    , m_menu(new QMenu(this))
{
    QAction* share = m_menu->addAction(QIcon(QStringLiteral(":/share_hover.png")), tr("Share"), this, [] {
        QZContext::ShellServices::current().runCommand(QZContext::ShellServices::Command::ShareApp);
    });
    // Asked once here, so the entry does not follow a shell that starts or stops offering the
    // command later.
    share->setVisible(QZContext::ShellServices::current().offersCommand(QZContext::ShellServices::Command::ShareApp));
    m_menu->addSeparator();
    // The services' own names stay as they are in every language. Hidden
    // until the owner gives the page: an empty link opens nothing.
    m_faceBookAction = m_menu->addAction(QIcon(QStringLiteral(":/pix/facebook.png")), QStringLiteral("FaceBook"), this,
                                         &CommunityButton::slotFaceBook);
    m_youTubeAction = m_menu->addAction(QIcon(QStringLiteral(":/pix/youtube.png")), QStringLiteral("YouTube"), this,
                                        &CommunityButton::slotYouTube);
    m_xingAction = m_menu->addAction(QIcon(QStringLiteral(":/pix/xing.png")), QStringLiteral("Xing"), this,
                                     &CommunityButton::slotXing);
    m_moiMirAction = m_menu->addAction(QIcon(QStringLiteral(":/pix/mailru.png")), QStringLiteral("MoiMir"), this,
                                       &CommunityButton::slotMoiMir);
    for (QAction* action : {m_faceBookAction, m_youTubeAction, m_xingAction, m_moiMirAction})
        action->setVisible(false);
    // setMenu does not take ownership; the menu is freed because the button is its parent.
    setMenu(m_menu);
}

void CommunityButton::setFaceBookUrl(const QString& url)
{
    // The link is stored even if it is refused; the entry is then hidden, and a later good link
    // brings it back.
    m_faceBook = url;
    m_faceBookAction->setVisible(LinkOpener::isWebOrFileLink(url));
}

void CommunityButton::setYouTubeUrl(const QString& url)
{
    m_youTube = url;
    m_youTubeAction->setVisible(LinkOpener::isWebOrFileLink(url));
}

void CommunityButton::setTwitterUrl(const QString& url)
{
    m_twitter = url;
}

void CommunityButton::setMoiMirUrl(const QString& url)
{
    m_moiMir = url;
    m_moiMirAction->setVisible(LinkOpener::isWebOrFileLink(url));
}

void CommunityButton::setXingUrl(const QString& url)
{
    m_xing = url;
    m_xingAction->setVisible(LinkOpener::isWebOrFileLink(url));
}

void CommunityButton::slotFaceBook()
{
    LinkOpener::openWebOrFileLink(m_faceBook);
}

void CommunityButton::slotYouTube()
{
    LinkOpener::openWebOrFileLink(m_youTube);
}

void CommunityButton::slotTwitter()
{
    LinkOpener::openWebOrFileLink(m_twitter);
}

void CommunityButton::slotMoiMir()
{
    LinkOpener::openWebOrFileLink(m_moiMir);
}

void CommunityButton::slotXing()
{
    LinkOpener::openWebOrFileLink(m_xing);
}

MenuButton::MenuButton(QWidget* parent)
    : QPushButton(parent)
{
}

MenuButton::MenuButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

void MenuButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    // Drawn after the base class so that the word lies on top; a button 40 high gets it centred in
    // the band from y = 20 to 40.
    painter.drawText(QRect(0, height() / 2, width(), height() / 2), Qt::AlignCenter, tr("Menu"));
}

} // namespace QZWidgets
