/*
 * Builds the update notice and carries out the user's answer. The caller sets text, picture and,
 * if needed, another service address before running the dialog; "Yes" opens the update page in the
 * desktop's browser and then closes like "No". The check box is tied directly to the stored
 * setting, so a change takes effect at once, whichever way the dialog is closed.
 */
#include "widgets/update/AppUpdateDialog.h"

#include "QZContext/AppContext.h"
#include "request/download/Downloader.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/online/StringScrambler.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const char kCheckUpdatesKey[] = "checkupdates";
} // namespace

AppUpdateDialog::AppUpdateDialog(QWidget* parent)
    : QDialog(parent)
    , serviceBase(QZWidgets::StringScrambler::serviceBaseUrl())
{
    setObjectName(QStringLiteral("UpdateDialog"));
    setWindowTitle(QCoreApplication::applicationName() + tr(" Updates Notification"));

    pictureLabel = new QLabel;
    messageLabel = new QLabel;
    messageLabel->setTextFormat(Qt::RichText);
    // Lines break rather than widen the dialog past the screen.
    messageLabel->setWordWrap(true);
    // Wide enough that a short message keeps its lines and the dialog its
    // height; a wrapped label cannot tell the dialog how tall it needs to be.
    messageLabel->setMinimumWidth(420);
    checkUpdatesBox = new QCheckBox(tr("Check for updates on start"));
    // The sheet gives the box light text, and the tick takes that colour:
    // on the style's white field it hardly showed. A dark field, as the
    // dialog's own face.
    QPalette field = checkUpdatesBox->palette();
    field.setColor(QPalette::Base, QColor(36, 36, 38));
    checkUpdatesBox->setPalette(field);
    pictureLabel->setAlignment(Qt::AlignHCenter);
    connect(checkUpdatesBox, &QCheckBox::toggled, this, &AppUpdateDialog::slotSetChecked);

    auto* yesButton = new QPushButton(tr("Yes"));
    connect(yesButton, &QPushButton::clicked, this, &AppUpdateDialog::slotUpdate);
    auto* noButton = new QPushButton(tr("No"));
    connect(noButton, &QPushButton::clicked, this, &AppUpdateDialog::slotCancel);
    QZWidgets::styleDialogButton(yesButton);
    QZWidgets::styleDialogButton(noButton);

    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    buttonsRow->setSpacing(3);
    buttonsRow->addWidget(yesButton);
    buttonsRow->addWidget(noButton);

    auto* checkBoxRow = new QHBoxLayout;
    checkBoxRow->setContentsMargins(2, 2, 2, 2);
    checkBoxRow->setSpacing(1);
    checkBoxRow->addWidget(checkUpdatesBox);
    checkBoxRow->addStretch(1);

    auto* dialogLayout = new QVBoxLayout;
    dialogLayout->setContentsMargins(6, 6, 6, 6);
    dialogLayout->setSpacing(6);
    dialogLayout->addWidget(pictureLabel);
    dialogLayout->addWidget(messageLabel);
    dialogLayout->addLayout(buttonsRow);
    dialogLayout->addLayout(checkBoxRow);
    setLayout(dialogLayout);

    // The box starts unchecked and its signal is already connected, so a stored or default true
    // emits toggled() and is written back to the settings here. A stored false changes nothing and
    // writes nothing.
    checkUpdatesBox->setChecked(isCheckUpdatesOnStart());
}

// The label renders rich text, so callers must escape whatever they did not write themselves, as
// UpdateCheck does with the build text.
void AppUpdateDialog::setText(const QString& text)
{
    messageLabel->setText(text);
}

void AppUpdateDialog::setPixmap(const QPixmap& pixmap)
{
    pictureLabel->setPixmap(pixmap);
}

// A missing setting reads as true, so checks at start are on until the user clears the box.
bool AppUpdateDialog::isCheckUpdatesOnStart()
{
    return QZContext::AppContext::value(kCheckUpdatesKey, true).toBool();
}

void AppUpdateDialog::setCheckUpdatesOnStart(bool check)
{
    QZContext::AppContext::setValue(kCheckUpdatesKey, check);
}

// The application name goes in lower case: for "Foo" the address ends in
// "updatepage.php?appname=foo". The empty result for an empty base keeps slotUpdate() from opening
// a page without a host.
QString AppUpdateDialog::updatePageAddress(const QString& base)
{
    if (base.isEmpty())
        return QString();
    return QZRequest::Downloader::httpUrl(base + QStringLiteral("/apps/updatepage.php?appname=")
                                          + QCoreApplication::applicationName().toLower());
}

void AppUpdateDialog::slotCancel()
{
    reject();
}

void AppUpdateDialog::slotUpdate()
{
    const QString address = updatePageAddress(serviceBase);
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
    // Rejects even after opening the page, so the result of exec() does not tell "Yes" from "No".
    reject();
}

void AppUpdateDialog::slotSetChecked(bool checked)
{
    setCheckUpdatesOnStart(checked);
}
