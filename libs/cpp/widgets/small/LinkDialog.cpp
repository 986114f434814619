/*
 * Offers the tutorial page and lets the user switch the offer off. Yes builds the address from the
 * shell's language, closes the dialog as accepted and then opens the link; No only rejects. The
 * checkbox works apart from both: each toggle writes the setting straight away, so the choice
 * stays whichever button closes the dialog.
 */
#include "widgets/small/LinkDialog.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "widgets/helpers/LinkOpener.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/social/MakerInfo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

// The spelling is part of the stored setting: under another key, saved choices would no longer be
// found and the default, true, would apply.
const QString kShowKey = QStringLiteral("ShowTutoralDialog");

} // namespace

LinkDialog::LinkDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" Information"));

    m_remember = new QCheckBox(this);
    // The box shows the opposite of the stored value: with nothing stored, the default true leaves
    // it unticked. It is set before the connect below, so that opening the dialog writes nothing.
    m_remember->setChecked(!QZContext::AppContext::value(kShowKey, true).toBool());
    connect(m_remember, &QCheckBox::toggled, this, &LinkDialog::slotRememberToggled);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("TutorialPicture"));
    picture->setFixedSize(360, 177);
    picture->setStyleSheet(QStringLiteral("QLabel { background-image: url(:/pix/tutorial.png); }"));
    // The closing tags are inside the second translated text, so translations must keep them.
    picture->setText(QStringLiteral("<CENTER><H3>")
                     + tr("Would you like to see what you can achieve with our notation program?")
                     + tr("<BR>(Watch the Video Introduction)</H3></CENTER>"));
    picture->setWordWrap(true);

    auto* yes = new QPushButton(tr("&Yes"), this);
    auto* no = new QPushButton(tr("&No"), this);
    styleDialogButton(yes);
    styleDialogButton(no);
    connect(yes, &QPushButton::clicked, this, &LinkDialog::slotGoToLink);
    connect(no, &QPushButton::clicked, this, &LinkDialog::slotReject);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addWidget(yes);
    buttons->addWidget(no);

    auto* rememberRow = new QHBoxLayout;
    rememberRow->setContentsMargins(0, 0, 0, 0);
    rememberRow->setSpacing(1);
    rememberRow->addWidget(m_remember);
    rememberRow->addWidget(new QLabel(tr("Do not show this dialog again"), this));
    rememberRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(picture);
    layout->addLayout(buttons);
    layout->addLayout(rememberRow);
}

QString LinkDialog::tutorialUrl(const QString& language)
{
    QString base = MakerInfo::webAddress();
    if (base.isEmpty())
        return QString();
    if (!base.endsWith('/'))
        base += '/';
    // A language containing "en" gets no folder, so "en_US" leads straight to the tutorial; "de"
    // puts "de/" in front of it.
    const QString folder = language.contains(QLatin1String("en")) ? QString() : language + '/';
    return base + folder + QStringLiteral("tutorial/tutorial.htm");
}

void LinkDialog::slotGoToLink()
{
    const QString url = tutorialUrl(QZContext::ShellServices::current().language());
    accept();
    LinkOpener::openWebOrFileLink(url);
}

void LinkDialog::slotReject()
{
    reject();
}

void LinkDialog::slotRememberToggled(bool checked)
{
    QZContext::AppContext::setValue(kShowKey, !checked);
}

} // namespace QZWidgets
