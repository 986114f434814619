/*
 * Arranges the share and follow dialogs from parts the caller supplies; installing the main layout
 * on the dialog also makes the text, frame and close button its children, so they are deleted with
 * it.
 */
#include "widgets/social/SocialDialogLayout.h"

#include "widgets/helpers/SmallDesktop.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace QZWidgets {

void layOutSocialDialog(QDialog* dialog, QLabel* text, QWidget* frame, const QString& closeText)
{
    auto* closeButton = new QPushButton(closeText);
    styleDialogButton(closeButton);
    QObject::connect(closeButton, &QPushButton::clicked, dialog, &QDialog::accept);

    auto* frameRow = new QHBoxLayout;
    frameRow->setSpacing(7);
    frameRow->setContentsMargins(15, 15, 15, 15);
    frameRow->addStretch(1);
    frameRow->addWidget(frame);
    frameRow->addStretch(1);

    // Both branches are cast to the common base because the conditional operator needs one type;
    // on a small desktop the stretches then centre the button vertically instead of horizontally.
    QBoxLayout* buttonRow
        = isSmallDesktop() ? static_cast<QBoxLayout*>(new QVBoxLayout) : static_cast<QBoxLayout*>(new QHBoxLayout);
    buttonRow->setContentsMargins(10, 10, 10, 10);
    buttonRow->setSpacing(7);
    buttonRow->addStretch(1);
    buttonRow->addWidget(closeButton);
    buttonRow->addStretch(1);

    auto* mainLayout = new QVBoxLayout(dialog);
    mainLayout->setSpacing(7);
    mainLayout->setContentsMargins(10, 10, 10, 10);
    if (text)
        mainLayout->addWidget(text);
    mainLayout->addLayout(frameRow);
    mainLayout->addLayout(buttonRow);
}

} // namespace QZWidgets
