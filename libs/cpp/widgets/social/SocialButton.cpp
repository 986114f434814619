/*
 * Builds the uniform social buttons and opens their links: the caller must give each button a
 * parent or layout, and an empty link is ignored.
 */
#include "widgets/social/SocialButton.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace QZWidgets {

QPushButton* newSocialButton(const QString& objectName)
{
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setFixedSize(190, 35);
    button->setObjectName(objectName);
    button->setCheckable(true);
    return button;
}

void openSocialLink(const QString& link)
{
    if (!link.isEmpty())
        QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

} // namespace QZWidgets
