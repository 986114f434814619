/*
 * Builds a box with two pages in one layout and switches between them by hiding and showing
 * widgets. Legal texts are collected in a process-wide string, which may happen before any box
 * exists. The constructor moves what is new there into the shell's About text, and showInfoPage()
 * reads that text whenever the legal page opens. Links on the legal page come to a slot, which
 * shows the licence in the same browser or hands the address to the desktop.
 */
#include "widgets/about/AboutDialog.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "widgets/app/ProcessGlobals.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/social/MakerInfo.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

// How much of the registered legal text the About text already holds: each
// part is appended once, however often the box opens.
int& legalTextAppended()
{
    static int length = 0;
    return length;
}

// Works by length: with 100 characters already appended and 40 registered since, mid(100) appends
// just the 40 and the count becomes 140. It runs only in the constructor, so a text registered
// while a box is open shows up with the next box.
void appendNewLegalText(QZContext::ShellServices& shell)
{
    const QString& registered = ProcessGlobals::aboutBoxText();
    // A registered text shorter than the count is no longer the one that was counted, so it is
    // appended from its start.
    if (legalTextAppended() > registered.size())
        legalTextAppended() = 0;
    if (legalTextAppended() < registered.size())
        shell.appendAboutText(registered.mid(legalTextAppended()));
    legalTextAppended() = registered.size();
}

// A plain-text licence as HTML paragraphs that flow with the browser's
// width: the text's own line breaks are for 80 columns. Blocks indented as a
// centred title keep their lines and are centred.
QString licenceHtml(const QString& text)
{
    QString html;
    QStringList block;
    // Ends the current block and writes it out; with no lines gathered it does nothing, so several
    // blank lines in a row leave no empty paragraphs.
    auto flush = [&html, &block] {
        if (block.isEmpty())
            return;
        // A title needs at least 8 leading spaces on every line; a single line with 7 makes the
        // whole block an ordinary paragraph.
        bool title = true;
        for (const QString& line : qAsConst(block)) {
            int indent = 0;
            while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
                ++indent;
            title = title && indent >= 8;
        }
        QStringList lines;
        // Escaped so that "<address>" in the licence is shown as text and not taken for a tag.
        for (const QString& line : qAsConst(block))
            lines << line.simplified().toHtmlEscaped();
        html += title ? QStringLiteral("<p align=\"center\"><b>") + lines.join(QStringLiteral("<br>"))
                            + QStringLiteral("</b></p>")
                      : QStringLiteral("<p>") + lines.join(QLatin1Char(' ')) + QStringLiteral("</p>");
        block.clear();
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // trimmed() also drops a carriage return, so a blank line of a CRLF file ends a block too.
        if (line.trimmed().isEmpty())
            flush();
        else
            block << QString(line).remove(QLatin1Char('\r'));
    }
    // The last block may have no blank line after it.
    flush();
    return html;
}

// The widgets come here without a parent; they get the dialog as parent when the row joins its
// layout.
void centredRow(QBoxLayout* layout, QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    layout->addLayout(row);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    QZContext::ShellServices& shell = QZContext::ShellServices::current();
    appendNewLegalText(shell);

    // With CustomizeWindowHint the title bar gets only what is listed here, and a close button is
    // not.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint);
    setWindowTitle(QCoreApplication::applicationName() + tr(" Info"));

    logoLabel = new QLabel;
    logoLabel->setObjectName(QStringLiteral("LogoLabel"));
    logoLabel->setFixedSize(290, 290);
    logoLabel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    logoLabel->setLineWidth(5);
    logoLabel->setAutoFillBackground(true);

    legalButton = new QPushButton(tr("&Legal Notices"));
    styleDialogButton(legalButton);
    auto* okButton = new QPushButton(tr("&Ok"));
    styleDialogButton(okButton);
    connect(legalButton, &QPushButton::clicked, this, &AboutDialog::slotLegalNoticesClicked);
    connect(okButton, &QPushButton::clicked, this, &AboutDialog::slotOkClicked);

    infoLabel = new QLabel;
    infoLabel->setObjectName(QStringLiteral("AboutInfoLabel"));
    infoLabel->setStyleSheet(QStringLiteral("background: black;"));
    infoLabel->setOpenExternalLinks(true);
    infoLabel->setFixedHeight(87);

    legalBrowser = new QTextBrowser;
    legalBrowser->setObjectName(QStringLiteral("AboutLegalInfo"));
    legalBrowser->setReadOnly(true);
    legalBrowser->setOpenExternalLinks(false);
    // Keeps the browser from loading a clicked link by itself; slotAnchorClicked() decides what
    // happens.
    legalBrowser->setOpenLinks(false);
    legalBrowser->hide();
    connect(legalBrowser, &QTextBrowser::anchorClicked, this, &AboutDialog::slotAnchorClicked);

    const QDate built = shell.buildDate();
    const QString address = MakerInfo::webAddress();
    // With promotion hidden the makers' address is still shown, but as text that cannot be
    // clicked.
    const bool promotionHidden = shell.isPromotionHidden();
    QString info = "<BODY BGCOLOR=#000000><FONT COLOR=#00A0E0 SIZE=2><CENTER>";
    // A program that sets no version (the page viewer) shows none, not a
    // lone "v".
    const QString version = QCoreApplication::applicationVersion();
    info += QCoreApplication::applicationName() + (version.isEmpty() ? QString() : " v" + version)
            + " Build: " + built.toString(QStringLiteral("dd.MM.yyyy")) + "<BR>";
    info += QString(QChar(0x00A9)) + " " + built.toString(QStringLiteral("yyyy")) + " " + MakerInfo::name() + " <BR>";
    if (!address.isEmpty())
        info += promotionHidden ? address + "<BR>" : "<A HREF=\"" + address + "\">" + address + "</A><BR>";
    info += "<IMG SRC=\":/makerlogo.png\">";
    info += "</CENTER>";
    infoLabel->setText(info);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(5);
    centredRow(layout, logoLabel);
    layout->addWidget(infoLabel);
    layout->addWidget(legalBrowser);
    centredRow(layout, legalButton);
    centredRow(layout, okButton);

    okButton->setFocus(Qt::OtherFocusReason);
}

AboutDialog::~AboutDialog() = default;

// The folder is filled in at registration, not at display, so the resources directory must be set
// in AppContext before this is called.
void AboutDialog::addLegalText(const QString& html)
{
    QString text = html;
    text.replace(QLatin1String("<!bundlepath!>"), QZContext::AppContext::resourcesDirectory());
    ProcessGlobals::aboutBoxText() += text;
}

void AboutDialog::showInfoPage(bool info)
{
    // Taken before the widgets change and fixed again afterwards, as the two pages ask for
    // different sizes and the box would otherwise jump.
    const QSize size = this->size();
    infoLabel->setVisible(info);
    logoLabel->setVisible(info);
    legalBrowser->setVisible(!info);
    if (info) {
        legalButton->setText(tr("&Legal Notices"));
    } else {
        legalButton->setText(tr("&Back"));
        // Set afresh at each switch, which also replaces a licence shown by slotAnchorClicked().
        legalBrowser->setHtml("<BODY><CENTER>" + QZContext::ShellServices::current().aboutText() + "</CENTER></BODY>");
    }
    setFixedSize(size);
}

void AboutDialog::slotLegalNoticesClicked()
{
    // isHidden() tells the page even while the dialog itself is not on screen. From the licence,
    // too, the button leads back to the info page, since the logo is hidden there.
    showInfoPage(logoLabel->isHidden());
}

void AboutDialog::slotOkClicked()
{
    close();
    // The object may be shown again, and then starts with the info page.
    showInfoPage(true);
}

void AboutDialog::slotAnchorClicked(const QUrl& url)
{
    // toLocalFile() is empty for a web address, so such links go to the desktop. The link only
    // selects the licence: the file read below is the one in the resources, whatever folder the
    // link names.
    if (!url.toLocalFile().contains(QLatin1String(".LGPL"))) {
        QDesktopServices::openUrl(url);
        return;
    }
    QFile file(QZContext::AppContext::resourcePath(QStringLiteral("LICENSE.LGPL")));
    // Without the file the notices stay as they are.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // The text ends at the first zero byte; whatever follows it is not shown.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    const QString text = QString::fromUtf8(bytes);
    // The licence may come as plain text; read as HTML it would lose its
    // paragraphs and every "<address>" in it. It is never given as plain
    // text to the browser either: that takes the format at the cursor, which
    // after this click is the link's, and shows the licence as one link.
    legalBrowser->setHtml(Qt::mightBeRichText(text) ? text : licenceHtml(text));
}

} // namespace QZWidgets
