#include "widgets/app/App.h"
#include "widgets/imagenote/ImageNoteEditor.h"
#include "widgets/imagenote/ImageNoteWorkArea.h"
#include "widgets/imagenote/NoteEditWidget.h"
#include "widgets/screen/ScreenCropper.h"
#include "widgets/settings/SettingsDialog.h"
#include "widgets/settings/SettingsWidget.h"

#include "FaceLook.h"
#include "MessageLog.h"
#include "MouseDrag.h"
#include "PageRegistry.h"
#include "PageWindow.h"
#include "StyleSheet.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

// The viewer's pages as a person meets them in their own windows: a page
// that puts its last window away ends the viewer, the screen cropper keeps
// its cut where it says, the pages that sit in the dark program are dark
// themselves, and a layout scaled into a window stays readable.
namespace {

std::unique_ptr<QWidget> open(const QString& name)
{
    const Viewer::Page* page = Viewer::PageRegistry::instance().find(name);
    if (!page)
        return nullptr;
    std::unique_ptr<QWidget> window(page->make());
    Viewer::showPage(window.get());
    Viewer::settle(window.get());
    return window;
}

// The heights of the runs of rows that hold light pixels: the lines of
// light text on a dark face.
QList<int> lightLineHeights(const QImage& image)
{
    QList<int> heights;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool light = false;
        for (int x = 0; x < image.width() && !light; ++x)
            light = image.pixelColor(x, y).lightness() > 160;
        if (light) {
            ++run;
        } else if (run > 0) {
            heights << run;
            run = 0;
        }
    }
    if (run > 0)
        heights << run;
    return heights;
}

} // namespace

class TestPageWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Viewer::endWhenNoWindowIsLeft([this] { ++m_ends; });
    }
    void init()
    {
        // What the last test's windows left behind settles first.
        QTest::qWait(20);
        m_ends = 0;
        const QString pictures = QZWidgets::ScreenCropper().saveFolder();
        for (const QString& file : QDir(pictures).entryList({"ScreenShot_*.png"}, QDir::Files))
            QDir(pictures).remove(file);
    }

    // Hidden without being closed (a dialog's answer, the measurer's
    // Escape, the cropper after its cut), the page's last window ends the
    // viewer as a closed one does.
    void pageThatPutsItsWindowAwayEndsTheViewer_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("measurer, Escape") << "screen-measurer";
        QTest::newRow("cropper, a cut") << "screen-cropper";
        QTest::newRow("settings, Ok") << "settings-dialog";
    }
    void pageThatPutsItsWindowAwayEndsTheViewer()
    {
        QFETCH(QString, page);
        std::unique_ptr<QWidget> window = open(page);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(m_ends, 0);
        if (page == "screen-measurer") {
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QTest::keyClick(window.get(), Qt::Key_Escape);
        } else if (page == "screen-cropper") {
            BcTest::drag(window.get(), QPoint(100, 100), QPoint(300, 200));
        } else {
            for (QPushButton* button : window->findChildren<QPushButton*>())
                if (button->text() == "&Ok")
                    QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(window->isHidden());
        QTRY_COMPARE(m_ends, 1);
    }

    // A page that hides its window only to show it again at once (the
    // image note editor taking a new screenshot) does not end the viewer.
    void windowShownAgainAtOnceKeepsTheViewer()
    {
        std::unique_ptr<QWidget> window = open("round-progress");
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->hide();
        window->show();
        QTest::qWait(50);
        QCOMPARE(m_ends, 0);
    }

    // The settings dialog's page goes with its dialog, shown or not: one
    // closed unseen left its page behind, owned by nobody.
    void settingsPageGoesWithItsDialog_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("unseen") << false;
        QTest::newRow("shown") << true;
    }

    void settingsPageGoesWithItsDialog()
    {
        QFETCH(bool, shown);
        const Viewer::Page* page = Viewer::PageRegistry::instance().find("settings-dialog");
        QVERIFY(page);
        std::unique_ptr<QWidget> window(page->make());
        if (shown)
            Viewer::showPage(window.get());
        QCOMPARE(QZWidgets::SettingsDialog::settingsPages().size(), 1);
        window.reset();
        QVERIFY(QZWidgets::SettingsDialog::settingsPages().isEmpty());
    }

    // The cropper saves each cut where its instructions say.
    void cropperPageSavesTheCut()
    {
        std::unique_ptr<QWidget> window = open("screen-cropper");
        auto* cropper = qobject_cast<QZWidgets::ScreenCropper*>(window.get());
        QVERIFY(cropper);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(cropper->instructionText().contains(cropper->locationText()));
        BcTest::drag(cropper, QPoint(40, 30), QPoint(159, 89));
        const QStringList files = QDir(cropper->saveFolder()).entryList({"ScreenShot_*.png"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(QImage(QDir(cropper->saveFolder()).filePath(files.first())).size(), QSize(120, 60));
    }

    // A text box placed and accepted in the image note editor reaches its
    // preview without a paint inside a paint.
    void imageNoteTextWithoutRecursiveRepaint()
    {
        std::unique_ptr<QWidget> window = open("image-note-editor");
        auto* editor = qobject_cast<QZWidgets::ImageNoteEditor*>(window.get());
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QZWidgets::ImageNoteWorkArea* area = editor->workArea();
        BcTest::MessageLog warnings(nullptr, QtWarningMsg);
        area->slotSetMode(QZWidgets::ImageNoteWorkArea::Text);
        BcTest::drag(area, QPoint(300, 60), QPoint(310, 70));
        QVERIFY(area->textBox()->isVisible());
        QTest::keyClicks(area->textBox()->textEdit(), "Bass clef");
        area->textBox()->findChild<QPushButton*>("NoteEditWidgetAccept")->click();
        QApplication::processEvents();
        QVERIFY2(warnings.lines().filter("Recursive repaint").isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Pages that stand in the dark program wear its dark face themselves,
    // not Qt's light default one.
    void pagesInTheDarkProgramAreDark_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("part"); // object name, or empty for the window
        QTest::newRow("css-editor") << "css-editor" << QString();
        QTest::newRow("dir-view") << "dir-view" << QString();
        QTest::newRow("list-widget-items") << "list-widget-items" << QString();
        QTest::newRow("media-search") << "media-search"
                                      << "SearchStopButton";
        QTest::newRow("round-progress") << "round-progress" << QString();
    }
    void pagesInTheDarkProgramAreDark()
    {
        QFETCH(QString, page);
        QFETCH(QString, part);
        std::unique_ptr<QWidget> window = open(page);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QRect area = window->rect();
        if (!part.isEmpty()) {
            auto* widget = window->findChild<QWidget*>(part);
            QVERIFY(widget);
            area = QRect(widget->mapTo(window.get(), QPoint()), widget->size());
        }
        const QImage image = window->grab(area).toImage();
        const BcTest::FaceLook look = BcTest::faceLook(image);
        QVERIFY2(BcTest::darkWithLightWords(image), qPrintable(look.face.name()));
        // No light corners either.
        for (const QPoint& corner : {QPoint(4, 4), QPoint(image.width() - 5, image.height() - 5)})
            QVERIFY(image.pixelColor(corner).lightness() < 128);
    }

    // A layout for a larger screen, scaled into the window the viewer opens
    // it in, keeps its lines of text readable: not below 12 pixels.
    void scaledLayoutStaysReadable()
    {
        std::unique_ptr<QWidget> window = open("virtual-resolution-view");
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QList<int> lines = lightLineHeights(window->grab(window->rect().adjusted(8, 8, -8, -8)).toImage());
        QVERIFY(!lines.isEmpty());
        QVERIFY2(*std::min_element(lines.begin(), lines.end()) >= 12, qPrintable(QString::number(lines.size())));
    }

private:
    int m_ends = 0;
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    QZWidgets::App app(argc, argv, QStringLiteral("Lumetra"), QStringLiteral("BassCleforaViewer"));
    app.setStyleSheet(styleSheetText());
    TestPageWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagewindows.moc"
