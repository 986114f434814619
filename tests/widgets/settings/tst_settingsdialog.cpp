/*
 * Checks the settings dialog and its static registry of pages: tab order, Apply, the XML file
 * written and read, refused files, and the save and load buttons. Two text pages and a plain label
 * are registered once and shared by the tests. A dialog's tabs take them over as children, so
 * takePagesBack has to run before a dialog is destroyed. Tests that change a page's text put it
 * back to what later tests expect. File and message dialogs are answered by a script that is
 * filled before the click that opens them.
 */
#include "widgets/helpers/ShellStyleSheet.h"
#include "widgets/settings/SettingsDialog.h"
#include "widgets/settings/SettingsWidget.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "ExternalTool.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace QZWidgets;

namespace {

// A page holding one text, written as an attribute and a child element.
class TextPage : public SettingsWidget
{
public:
    TextPage(const QString& element, const QString& text)
        : m_element(element)
        , text(text)
    {
    }
    void readSettings(const QDomNode& node) override
    {
        // Only the attribute is read back, so the Child element matters to the written bytes and
        // not to a load. Without the attribute the text becomes empty.
        text = node.toElement().attribute("text");
        ++reads;
    }
    QDomElement writeSettings(QDomDocument& document) override
    {
        QDomElement element = document.createElement(m_element);
        element.setAttribute("text", text);
        QDomElement child = document.createElement("Child");
        child.appendChild(document.createTextNode(text));
        element.appendChild(child);
        return element;
    }
    QString elementName() const override { return m_element; }
    void slotApply() override { ++applies; }

    QString m_element;
    QString text;
    int reads = 0;
    int applies = 0;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    // One registry for the whole process: the pages are made once here.
    void initTestCase()
    {
        // Two letters outside ASCII and the characters XML treats as markup, so one text covers
        // both encoding and escaping.
        zed = new TextPage("Zed", QString::fromUtf8("gr\u00fc\u00df <&>"));
        alpha = new TextPage("Alpha", "first");
        plain = new QLabel("not a settings page");
        // These tab names make the two orders differ: alpha is registered first, but by character
        // code Zeta comes first, because Z (0x5A) is below a (0x61).
        SettingsDialog::addPage("alpha", alpha);
        SettingsDialog::addPage("Zeta", zed);
        // A page need not be a SettingsWidget: the label gets a tab, but settingsPages leaves it
        // out and the file has no element for it.
        SettingsDialog::addPage("plain", plain);
    }

    void tabsKeepRegistrationOrderAndApplyWalksNames()
    {
        SettingsDialog dialog;
        QCOMPARE(dialog.windowTitle(), QCoreApplication::applicationName() + " Settings");
        dialog.show();
        QCOMPARE(dialog.tabs()->count(), 3);
        QCOMPARE(dialog.tabs()->tabText(0), QString("alpha"));
        QCOMPARE(dialog.tabs()->tabText(1), QString("Zeta"));
        QCOMPARE(SettingsDialog::settingsPages(), (QList<SettingsWidget*>{zed, alpha}));
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "&Apply")
                button->click();
        // The counters are not reset between tests, so 1 holds as long as no test that runs
        // earlier presses Apply.
        QCOMPARE(alpha->applies, 1);
        QCOMPARE(zed->applies, 1);
        takePagesBack();
    }

    // UTF-8 with a declaration, elements in name order ("Zeta" before
    // "alpha"), one blank per level; xmllint reads it back.
    void writesTheFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("s.qvsettings");
        QString error;
        QVERIFY(SettingsDialog::writeFile(path, &error));
        const QByteArray bytes = readAll(path);
        // Compared byte by byte, so the blanks and line breaks count too. The less-than sign and
        // the ampersand are escaped while the greater-than sign stays as it is, in the attribute
        // and in the content alike.
        QCOMPARE(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<Settings>\n"
                                   " <Zed text=\"gr\xc3\xbc\xc3\x9f &lt;&amp;>\">\n"
                                   "  <Child>gr\xc3\xbc\xc3\x9f &lt;&amp;></Child>\n"
                                   " </Zed>\n"
                                   " <Alpha text=\"first\">\n"
                                   "  <Child>first</Child>\n"
                                   " </Alpha>\n"
                                   "</Settings>\n"));
        const QString xmllint = BcTest::debianTool("xmllint");
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed");
        const BcTest::ToolRun run = BcTest::runTool(xmllint, {"--xpath", "string(/Settings/Zed/@text)", path});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromUtf8(run.out).trimmed(), QString::fromUtf8("gr\u00fc\u00df <&>"));
    }

    void readsBackIntoThePagesOfEachElement()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("s.qvsettings");
        QVERIFY(SettingsDialog::writeFile(path));
        const QString saved = zed->text;
        zed->text = "changed";
        alpha->text = "changed";
        QVERIFY(SettingsDialog::readFile(path));
        QCOMPARE(zed->text, saved);
        QCOMPARE(alpha->text, QString("first"));

        // Any root will do; two elements of a name both reach their page.
        const QString other = folder.filePath("other.qvsettings");
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Other><Alpha text=\"one\"/><!-- c --><Alpha text=\"two\"/><Unknown/></Other>");
        file.close();
        // The comment and the Unknown element reach no page. The two Alpha elements are read in
        // document order, so reads goes up by 2 and the second text is the one that remains.
        const int reads = alpha->reads;
        QVERIFY(SettingsDialog::readFile(other));
        QCOMPARE(alpha->reads, reads + 2);
        QCOMPARE(alpha->text, QString("two"));
        alpha->text = "first";
    }

    void failuresSaySoAndChangeNothing()
    {
        QTemporaryDir folder;
        const QString broken = folder.filePath("broken.qvsettings");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The root is not closed, but a complete Alpha element stands before the error. Its text
        // must not arrive, so pages may be touched only after the whole document has parsed.
        file.write("<Settings><Alpha text=\"x\"/>");
        file.close();
        QString error;
        QVERIFY(!SettingsDialog::readFile(broken, &error));
        QVERIFY(error.contains("not readable"));
        QCOMPARE(alpha->text, QString("first"));
        // The old message is still in error and lacks the words looked for next, so this call has
        // to set it anew.
        QVERIFY(!SettingsDialog::readFile(folder.filePath("missing.qvsettings"), &error));
        QVERIFY(error.contains("could not be read"));

        const QString kept = folder.filePath("kept.qvsettings");
        QVERIFY(SettingsDialog::writeFile(kept));
        const QByteArray before = readAll(kept);
        QVERIFY(!SettingsDialog::writeFile(folder.filePath("no/folder/x.qvsettings"), &error));
        QVERIFY(error.contains("could not be written"));
        QCOMPARE(readAll(kept), before);
    }

    // Files made to exhaust the reader are refused with a clear message
    // before Qt's DOM sees them, and no page changes.
    void hostileFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const int deep = 40000; // overflowed the stack of Qt's DOM parser
        QTest::newRow("nested 40000 deep")
            << "<Settings>" + QByteArray("<a>").repeated(deep) + QByteArray("</a>").repeated(deep) + "</Settings>"
            << "nested too deeply";
        // Settings itself is the first level, so MaximumDepth elements inside it make MaximumDepth
        // + 1, the smallest depth that must be refused.
        QTest::newRow("one level too deep")
            << "<Settings>" + QByteArray("<a>").repeated(SettingsDialog::MaximumDepth)
                   + QByteArray("</a>").repeated(SettingsDialog::MaximumDepth) + "</Settings>"
            << "nested too deeply";
        // The attribute value alone fills MaximumFileSize, and the markup around it takes the file
        // over the limit.
        QTest::newRow("huge attribute") << "<Settings><Alpha text=\"" + QByteArray(SettingsDialog::MaximumFileSize, 'x')
                                               + "\"/></Settings>"
                                        << "too large";
        // Here b stands for 8 times 10 letters and the attribute for 4 times b, 320 letters in
        // all. That is small, so the refusal has to come from the document type and not from a
        // size.
        QTest::newRow("entities that multiply")
            << QByteArray("<!DOCTYPE S [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                          "<Settings><Alpha text=\"&b;&b;&b;&b;\"/></Settings>")
            << "document type";
        // The content is not used in this row; the message tells the test function to make a pipe
        // instead.
        QTest::newRow("a pipe") << QByteArray() << "not a file";
    }

    void hostileFilesAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath("hostile.qvsettings");
        if (message == "not a file") {
            // A plain blocking open of a FIFO for reading waits for a writer, and none comes here,
            // so the load has to turn the path down before that or the test would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            // The inner scope closes the file, which flushes the content before the dialog reads
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Through the dialog's own load button, as the user would.
        SettingsDialog dialog;
        dialog.show();
        auto* load = dialog.findChild<QPushButton*>("StorageBrowserLS");
        QVERIFY(load);
        const int reads = alpha->reads;
        BcTest::DialogScript dialogs;
        // Two answers in the order they are needed: the file to choose, then Ok for the message
        // that refuses it.
        dialogs.file(path).button(QMessageBox::Ok);
        load->click();
        QCOMPARE(dialogs.asked().size(), 2);
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::Message);
        QVERIFY2(dialogs.lastAsked().text.contains(message) && dialogs.lastAsked().text.contains(path),
                 qPrintable(dialogs.lastAsked().text));
        QCOMPARE(alpha->text, QString("first"));
        // Catches a page that was handed an element but ended up with the same text.
        QCOMPARE(alpha->reads, reads);
        takePagesBack();
    }

    // The deepest nesting allowed still loads.
    void nestingUpToTheLimitLoads()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("deep.qvsettings");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Settings and Alpha use two levels, so MaximumDepth - 2 elements inside them reach
        // MaximumDepth exactly, one less than the refused row above.
        const int inner = SettingsDialog::MaximumDepth - 2;
        file.write("<Settings><Alpha text=\"deep\">" + QByteArray("<a>").repeated(inner)
                   + QByteArray("</a>").repeated(inner) + "</Alpha></Settings>");
        file.close();
        QVERIFY(SettingsDialog::readFile(path));
        QCOMPARE(alpha->text, QString("deep"));
        alpha->text = "first";
    }

    void extensionIsAddedOnce_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "a"
                              << "a.qvsettings";
        QTest::newRow("lower") << "a.qvsettings"
                               << "a.qvsettings";
        // The ending is recognised whatever its case, and the name keeps the case it was given.
        QTest::newRow("upper") << "a.QVSETTINGS"
                               << "a.QVSETTINGS";
    }
    void extensionIsAddedOnce()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(SettingsDialog::withExtension(chosen), written);
    }

    void saveButtonGoesThroughTheFileDialog()
    {
        QTemporaryDir folder;
        SettingsDialog dialog;
        dialog.show();
        auto* save = dialog.findChild<QPushButton*>("StorageBrowserSS");
        QVERIFY(save);
        QCOMPARE(save->toolTip(), QString("Save the Settings"));
        BcTest::DialogScript dialogs;
        dialogs.file(folder.filePath("mine"));
        // Read before the click, because a save moves this directory to the folder chosen.
        const QString start = QZWidgets::App::instance()->lastSaveDirectory();
        save->click();
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.lastAsked().kind, DialogAnswers::SaveFile);
        QCOMPARE(dialogs.lastAsked().title, QString("Save Settings"));
        QCOMPARE(dialogs.lastAsked().directory, start + "/Settings.qvsettings");
        QCOMPARE(dialogs.lastAsked().filter, QString("*.qvsettings"));
        QVERIFY(QFile::exists(folder.filePath("mine.qvsettings")));
        QCOMPARE(QZWidgets::App::instance()->lastSaveDirectory(), folder.path());

        // A cancelled dialog writes nothing.
        dialogs.cancel();
        save->click();
        QCOMPARE(dialogs.asked().size(), 2);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
        takePagesBack();
    }

    // A page destroyed elsewhere is never used again.
    // In the program's look the save and load buttons show their pictures
    // where they stand, and a real click on each opens its own question.
    void saveAndLoadButtonsShowAndAnswer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("question");
        QTest::newRow("save") << "StorageBrowserSS"
                              << "Save Settings";
        QTest::newRow("load") << "StorageBrowserLS"
                              << "Load Settings";
    }
    void saveAndLoadButtonsShowAndAnswer()
    {
        QFETCH(QString, name);
        QFETCH(QString, question);
        qApp->setStyleSheet(QZWidgets::shellStyleSheet());
        // Declared before the guard. Locals are destroyed in reverse order, so the guard frees the
        // pages while the dialog still exists, even when a failed check returns early.
        SettingsDialog dialog;
        // Whatever the outcome, before the dialog takes the pages with it.
        const auto restore = qScopeGuard([this] {
            qApp->setStyleSheet(QString());
            takePagesBack();
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* button = dialog.findChild<QPushButton*>(name);
        QVERIFY(button);
        const QImage face = dialog.grab(button->geometry()).toImage();
        // A patch of the same size and height, starting at the middle of the dialog, serves as the
        // background to compare with.
        const QImage behind = dialog.grab(QRect(QPoint(dialog.width() / 2, button->y()), button->size())).toImage();
        // Counts the pixels whose lightness, on a scale to 255, differs from the background by
        // more than 60. A button of 40 by 40 has 1600 pixels and would need more than 200 such
        // pixels.
        int marked = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                marked += std::abs(face.pixelColor(x, y).lightness() - behind.pixelColor(x, y).lightness()) > 60;
        QVERIFY2(marked > face.width() * face.height() / 8, qPrintable(QString::number(marked)));

        BcTest::DialogScript dialogs;
        dialogs.cancel();
        // childAt gives the widget that lies on top at the button's centre, so a button covered by
        // another one would miss the click and the test would fail. The geometry is taken as
        // dialog coordinates, which suits a direct child.
        QTest::mouseClick(dialog.childAt(button->geometry().center()), Qt::LeftButton);
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.lastAsked().title, question);
    }

    void destroyedPagesDropOut()
    {
        auto* gone = new TextPage("Gone", "x");
        SettingsDialog::addPage("gone", gone);
        QCOMPARE(SettingsDialog::settingsPages().size(), 3);
        // The registry is not told. It has to notice by itself, or writeFile and the new dialog
        // below would use a dead pointer.
        delete gone;
        QCOMPARE(SettingsDialog::settingsPages().size(), 2);
        QTemporaryDir folder;
        QVERIFY(SettingsDialog::writeFile(folder.filePath("s.qvsettings")));
        SettingsDialog dialog;
        dialog.show();
        QCOMPARE(dialog.tabs()->count(), 3);
        takePagesBack();
    }

    // The test owns the pages; the registry only watches them.
    void cleanupTestCase() { qDeleteAll(QList<QWidget*>{zed, alpha, plain}); }

private:
    // Pages move with their tabs: take them back before a dialog goes.
    void takePagesBack()
    {
        // Without a parent a page is no longer deleted along with the tabs, and the next dialog
        // can take it.
        for (QWidget* page : QList<QWidget*>{zed, alpha, plain})
            page->setParent(nullptr);
    }

    TextPage* zed = nullptr;
    TextPage* alpha = nullptr;
    QLabel* plain = nullptr;
};

BC_APP_TEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
