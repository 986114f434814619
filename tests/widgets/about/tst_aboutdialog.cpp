/*
 * Tests the About dialog by building fresh dialogs, finding their labels and text browser by
 * object name, clicking buttons or emitting anchorClicked, and comparing text, visibility and
 * size. Legal text registered with the dialog ends up in the application object's About text, so
 * it outlives the dialog and shows in the tests that follow. The licence page needs a licence file
 * that can be written and removed, so the licence test copies the program into a temporary folder
 * and runs the probe slot there as a child process. The last test compares the licence file beside
 * the built program with the system's copy.
 */
#include "widgets/about/AboutDialog.h"
#include "widgets/social/MakerInfo.h"

#include "AppTestMain.h"
#include "ChildProcess.h"
#include "DialogButtons.h"
#include "DialogScript.h"
#include "ShowAndWait.h"
#include "UrlRecorder.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

using namespace QZWidgets;

namespace {

// The callers use the result without a null check, so the object names in these three helpers have
// to match those the dialog sets.
QLabel* infoLabel(QWidget* dialog)
{
    return dialog->findChild<QLabel*>("AboutInfoLabel");
}

QTextBrowser* legalBrowser(QWidget* dialog)
{
    return dialog->findChild<QTextBrowser*>("AboutLegalInfo");
}

QLabel* logoLabel(QWidget* dialog)
{
    return dialog->findChild<QLabel*>("LogoLabel");
}

// The "(more)" link of the About text.
QUrl licenceLink()
{
    const QRegularExpressionMatch match
        = QRegularExpression("HREF=\"(file://[^\"]*)\">\\(more\\)").match(App::instance()->aboutText());
    return QUrl(match.captured(1));
}

// Opening with WriteOnly drops the earlier content. The file is closed when the function returns,
// so a reader that opens it afterwards finds the bytes on disk.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion("1.8.2"); }
    // The makers' address is a build setting, empty unless set.
    void init() { MakerInfo::setAddress(MakerInfo::WebAddress, "https://www.lumetra.example"); }

    void infoPageNamesTheBuildAndTheMakers()
    {
        App* app = App::instance();
        AboutDialog dialog;
        QCOMPARE(dialog.objectName(), QString("AboutDialog"));
        QCOMPARE(dialog.windowTitle(), QString("BassClefora Info"));
        QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);
        // The mask is nonzero if either button flag is set, so the negation demands that both are
        // off.
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        const QDate built = app->buildDate();
        QVERIFY(built.isValid());
        const QString address = MakerInfo::webAddress();
        QCOMPARE(infoLabel(&dialog)->text(),
                 "<BODY BGCOLOR=#000000><FONT COLOR=#00A0E0 SIZE=2><CENTER>BassClefora v1.8.2 Build: "
                     + built.toString("dd.MM.yyyy") + "<BR>" + QChar(0x00A9) + " " + built.toString("yyyy")
                     + " Lumetra <BR><A HREF=\"" + address + "\">" + address
                     + "</A><BR><IMG SRC=\":/makerlogo.png\"></CENTER>");
        QCOMPARE(infoLabel(&dialog)->height(), 87);
        QVERIFY(infoLabel(&dialog)->openExternalLinks());

        QLabel* logo = logoLabel(&dialog);
        QCOMPARE(logo->minimumSize(), QSize(290, 290));
        QCOMPARE(logo->maximumSize(), QSize(290, 290));
        QCOMPARE(logo->frameStyle(), int(QFrame::WinPanel | QFrame::Sunken));
        QCOMPARE(logo->lineWidth(), 5);

        QTextBrowser* browser = legalBrowser(&dialog);
        // The dialog is not shown yet, so isVisible() would be false for the logo too. isHidden()
        // tells whether the browser itself was hidden.
        QVERIFY(browser->isHidden());
        // With openLinks off the browser does not load a clicked target by itself; what a click
        // does is left to whoever handles anchorClicked, the signal the link tests emit.
        QVERIFY(!browser->openLinks());
        QVERIFY(!browser->openExternalLinks());

        BcTest::showAndWait(&dialog);
        QCOMPARE(dialog.focusWidget(), BcTest::buttonWithText(&dialog, "&Ok"));
    }

    void hiddenPromotionShowsTheAddressAsPlainText()
    {
        App::instance()->setPromotionHidden(true);
        AboutDialog dialog;
        // Switched back before the first check, because a failing QVERIFY leaves the function at
        // once and would pass the hidden state on to later tests. It also shows that the dialog
        // reads the switch while it is constructed.
        App::instance()->setPromotionHidden(false);
        const QString text = infoLabel(&dialog)->text();
        QVERIFY(!text.contains("<A HREF"));
        QVERIFY(text.contains(" Lumetra <BR>" + MakerInfo::webAddress() + "<BR><IMG"));
    }

    void noAddressNoAddressLine()
    {
        // No clean-up is needed here, since init() sets the address again before the next test.
        MakerInfo::setAddress(MakerInfo::WebAddress, QString());
        AboutDialog dialog;
        const QString text = infoLabel(&dialog)->text();
        QVERIFY(!text.contains("<A HREF"));
        QVERIFY(text.contains(" Lumetra <BR><IMG SRC=\":/makerlogo.png\">"));
    }

    void legalButtonTogglesThePagesAndTheSizeStays()
    {
        AboutDialog dialog;
        BcTest::showAndWait(&dialog);
        const QSize size = dialog.size();
        QTest::mouseClick(BcTest::buttonWithText(&dialog, "&Legal Notices"), Qt::LeftButton);
        QVERIFY(legalBrowser(&dialog)->isVisible());
        QVERIFY(!logoLabel(&dialog)->isVisible());
        QVERIFY(!infoLabel(&dialog)->isVisible());
        QVERIFY(legalBrowser(&dialog)->toPlainText().contains("This Application Uses:"));
        QCOMPARE(dialog.size(), size);
        QCOMPARE(dialog.minimumSize(), size);
        QCOMPARE(dialog.maximumSize(), size);

        // Buttons are looked up by their text, so finding "&Back" now and "&Legal Notices" after
        // the click also checks that the caption changes with the page.
        QTest::mouseClick(BcTest::buttonWithText(&dialog, "&Back"), Qt::LeftButton);
        QVERIFY(logoLabel(&dialog)->isVisible());
        QVERIFY(!legalBrowser(&dialog)->isVisible());
        QVERIFY(BcTest::buttonWithText(&dialog, "&Legal Notices"));
        QCOMPARE(dialog.size(), size);
    }

    void okClosesOnTheInfoPage()
    {
        AboutDialog dialog;
        BcTest::DialogScript dialogs;
        // exec() does not return until the dialog closes, so the clicks have to be arranged
        // beforehand.
        dialogs.window("QZWidgets::AboutDialog", [](QWidget* shown) {
            QTest::mouseClick(BcTest::buttonWithText(shown, "&Legal Notices"), Qt::LeftButton);
            QTest::mouseClick(BcTest::buttonWithText(shown, "&Ok"), Qt::LeftButton);
        });
        dialog.exec();
        QVERIFY(!dialog.isVisible());
        // The dialog is closed by now and nothing in it is visible; isHidden() still tells which
        // page it would show next.
        QVERIFY(!logoLabel(&dialog)->isHidden());
        QVERIFY(legalBrowser(&dialog)->isHidden());
        QVERIFY(BcTest::buttonWithText(&dialog, "&Legal Notices"));
    }

    void registeredLegalTextShowsOnceAndPointsIntoTheResources()
    {
        App* app = App::instance();
        const QString original = app->aboutText();
        AboutDialog::addLegalText("<P><A HREF=\"file://<!bundlepath!>NOTICE.html\">Notice</A></P>");
        const QString notice = "<P><A HREF=\"file://" + app->resourcesDirectory() + "NOTICE.html\">Notice</A></P>";
        // Three dialogs come and go, yet the notice may be in the About text just once:
        // constructing a dialog must not append text that was added before.
        for (int i = 0; i < 3; ++i)
            AboutDialog dialog;
        QCOMPARE(app->aboutText(), original + notice);

        // Text registered after dialogs have already been built must still arrive, behind the
        // earlier notice and without repeating it.
        AboutDialog::addLegalText("<P>Second</P>");
        AboutDialog dialog;
        AboutDialog again;
        QCOMPARE(app->aboutText(), original + notice + "<P>Second</P>");

        dialog.showInfoPage(false);
        const QString html = legalBrowser(&dialog)->toHtml();
        QVERIFY(html.contains(app->resourcesDirectory() + "NOTICE.html"));
        QCOMPARE(legalBrowser(&dialog)->toPlainText().count("Notice"), 1);
    }

    void webLinksOpenInTheBrowser()
    {
        AboutDialog dialog;
        dialog.showInfoPage(false);
        const QString before = legalBrowser(&dialog)->toHtml();
        BcTest::UrlRecorder links;
        emit legalBrowser(&dialog)->anchorClicked(QUrl("https://www.qt.io"));
        QCOMPARE(links.urls, QList<QUrl>{QUrl("https://www.qt.io")});
        QCOMPARE(legalBrowser(&dialog)->toHtml(), before);
    }

    // Runs beside a Resources/ folder of its own; started by the test below.
    void licenceProbe()
    {
        BC_CHILD_PROBE_ONLY();
        const QString licence = App::instance()->resourcesDirectory() + "LICENSE.LGPL";
        // The steps below write to this path and click this link, so they test nothing unless both
        // mean the same file.
        QVERIFY(licenceLink().toLocalFile() == licence);
        AboutDialog dialog;
        dialog.showInfoPage(false);
        QTextBrowser* browser = legalBrowser(&dialog);
        BcTest::UrlRecorder links;

        // Missing: the page stays as it was.
        const QString about = browser->toPlainText();
        emit browser->anchorClicked(licenceLink());
        QCOMPARE(browser->toPlainText(), about);

        // Plain text keeps its paragraphs and its <addresses>; a paragraph's
        // lines flow together, a centred title keeps its lines.
        const QByteArray plain = "            GNU LESSER GENERAL PUBLIC LICENSE\n                Version 3\n\n"
                                 " Copyright <http://fsf.org/>\n Everyone may copy.\n";
        // The first two lines, indented by 12 and 16 spaces, stay two lines without their indent.
        // The two lines after the blank one are joined by a space, and the blank line itself
        // leaves no empty paragraph.
        QVERIFY(writeFile(licence, plain));
        emit browser->anchorClicked(licenceLink());
        QCOMPARE(
            browser->toPlainText(),
            QString("GNU LESSER GENERAL PUBLIC LICENSE\nVersion 3\nCopyright <http://fsf.org/> Everyone may copy."));
        QCOMPARE(int(browser->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask),
                 int(Qt::AlignHCenter));

        // The real licence, reached as the user does: the cursor stands in
        // the "(more)" link when it is clicked. It reads as text, no part of
        // it a link.
        dialog.showInfoPage(true);
        // Coming back to the legal page restores the About text; the licence shown before has no
        // "(more)" to find.
        dialog.showInfoPage(false);
        // QFile::copy() does not overwrite, so the short licence has to go first.
        QVERIFY(QFile::remove(licence));
        QVERIFY(QFile::copy("/usr/share/common-licenses/LGPL-3", licence));
        QTextCursor inLink = browser->document()->find("(more)");
        QVERIFY(!inLink.isNull());
        QVERIFY(inLink.charFormat().isAnchor());
        // The selection gives the cursor the link's character format. A text edit can carry that
        // format over to text set afterwards, which is what the loop over the fragments would
        // catch.
        browser->setTextCursor(inLink);
        emit browser->anchorClicked(licenceLink());
        int paragraphs = 0;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            ++paragraphs;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                QVERIFY2(!format.isAnchor() && !format.fontUnderline(), qPrintable(it.fragment().text()));
            }
        }
        // A count this high shows that blank lines still separate paragraphs; a licence flowed
        // into one block would count 1.
        QVERIFY2(paragraphs > 30, qPrintable(QString::number(paragraphs)));
        QVERIFY(browser->toPlainText().contains(
            "This version of the GNU Lesser General Public License incorporates the terms and conditions of "
            "version 3 of the GNU General Public License, supplemented by the additional permissions listed below.\n"));

        // HTML, up to the first zero byte; any link with ".LGPL" in it.
        QVERIFY(writeFile(licence, QByteArray("<html><body><b>Licence</b> text", 31) + QByteArray(1, '\0') + "hidden"));
        // This path is not the licence in Resources, yet that file's text is expected: the name in
        // the link selects the licence, not its folder.
        emit browser->anchorClicked(QUrl::fromLocalFile("/elsewhere/COPYING.LGPL-2.1.txt"));
        QCOMPARE(browser->toPlainText(), QString("Licence text"));
        QVERIFY(links.urls.isEmpty());

        // Back and forth shows the About text again.
        dialog.showInfoPage(true);
        dialog.showInfoPage(false);
        QCOMPARE(browser->toPlainText(), about);
    }

    void licenceLinkShowsTheResourcesLicence()
    {
        // Keeps a child process from starting children of its own.
        if (ChildProcess::isChild())
            QSKIP("parent only");
        QTemporaryDir place;
        const QString copy = place.path() + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        // The folder starts without a licence, which the probe's first click relies on, and
        // writeFile() does not create folders.
        QVERIFY(QDir(place.path()).mkpath("Resources"));
        const auto child = ChildProcess::run("licenceProbe", {}, copy);
        QVERIFY2(child.ok(), child.output.constData());
        // A skipped slot does not make the run fail either, so the PASS line is needed as proof
        // that the probe really ran.
        QVERIFY2(child.output.contains("PASS   : TestAboutDialog::licenceProbe()"), child.output.constData());
    }

    void buildPutsTheLgplBesideTheProgram()
    {
        QFile built(BcTest::resourcesDirectory() + "/LICENSE.LGPL");
        QFile debian("/usr/share/common-licenses/LGPL-3");
        QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(built.fileName()));
        QVERIFY(debian.open(QIODevice::ReadOnly));
        QCOMPARE(built.readAll(), debian.readAll());
    }
};

BC_APP_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
