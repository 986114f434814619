/*
 * Puts a JoinWidget into a titled dialog and leaves the arrangement and the Close button to
 * layOutSocialDialog.
 */
#include "widgets/social/JoinDialog.h"

#include "widgets/social/JoinWidget.h"
#include "widgets/social/SocialDialogLayout.h"

namespace QZWidgets {

JoinDialog::JoinDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Join us"));
    setObjectName(QStringLiteral("Dialog"));
    layOutSocialDialog(this, nullptr, new JoinWidget, tr("&Close"));
}

JoinDialog::~JoinDialog() = default;

} // namespace QZWidgets
