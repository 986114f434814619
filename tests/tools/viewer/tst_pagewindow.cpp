#include "QZMusic/tuner/TunerMainPages.h"
#include "widgets/app/App.h"
#include "widgets/promo/PromoMenuBar.h"

#include "PageRegistry.h"
#include "PageWindow.h"
#include "StyleSheet.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The viewer pictures a page as a window of it opens: at the size its
// program or the page gives the window, never below what the window can
// be, and whatever the pages pictured before it stored.
class TestPageWindow : public QObject
{
    Q_OBJECT

    static std::unique_ptr<QWidget> shown(const QString& name, const QSize& asked)
    {
        const Viewer::Page* page = Viewer::PageRegistry::instance().find(name);
        if (!page)
            return nullptr;
        std::unique_ptr<QWidget> widget(page->make());
        Viewer::showPage(widget.get(), asked);
        Viewer::settle(widget.get());
        return widget;
    }

private slots:
    // Every note trainer is a program's main window of at least 800 x 600;
    // the wide picture is as high as that window can be low.
    void noteFindersKeepTheProgramMinimum_data()
    {
        QTest::addColumn<QString>("page");
        for (const char* page : {"bass-note-finder", "ukulele-note-finder", "violin-note-finder", "viola-note-finder",
                                 "balalaika-note-finder", "banjo-note-finder", "mandolin-note-finder",
                                 "guitar-note-finder", "piano-note-finder"})
            QTest::newRow(page) << page;
    }

    void noteFindersKeepTheProgramMinimum()
    {
        QFETCH(QString, page);
        Viewer::FreshSettings settings;
        const auto own = shown(page, QSize());
        QVERIFY(own);
        QCOMPARE(own->size(), QSize(800, 600));
        const auto wide = shown(page, Viewer::WideSize);
        QCOMPARE(wide->size(), QSize(1500, 600));
    }

    // A tuner stores its window's size; the next page pictured must not
    // open at the size the last one was pictured in.
    void picturesDoNotInheritEarlierPages()
    {
        QTemporaryDir folder;
        Viewer::FreshSettings settings;
        QString error;
        QVERIFY2(Viewer::savePicture("tuner-violin", Viewer::WideSize, folder.filePath("violin.png"), &error),
                 qPrintable(error));
        settings.clear();
        QVERIFY2(Viewer::savePicture("tuners", QSize(), folder.filePath("tuners.png"), &error), qPrintable(error));

        settings.clear();
        const QString styleSheet = qApp->styleSheet();
        QSize firstWindow;
        {
            QZMusic::SonaryxMainPage window;
            firstWindow = window.size();
            QCOMPARE(firstWindow, QSize(736, 636 + window.menuBar()->sizeHint().height()));
        }
        qApp->setStyleSheet(styleSheet); // the tuners put on their own
        QCOMPARE(QImage(folder.filePath("tuners.png")).size(), firstWindow);
    }

    // A dialog opens at its own size, not at the program's window size.
    void dialogsOpenAtTheirOwnSize_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("reminder") << "rate-mail-reminder";
        QTest::newRow("settings") << "note-finder-settings";
        QTest::newRow("message box") << "message-box";
    }

    void dialogsOpenAtTheirOwnSize()
    {
        QFETCH(QString, page);
        Viewer::FreshSettings settings;
        const auto dialog = shown(page, QSize());
        QVERIFY(dialog);
        QVERIFY2(dialog->height() < 600 && dialog->width() < 800,
                 qPrintable(QString("%1 x %2").arg(dialog->width()).arg(dialog->height())));
    }
};

BC_TEST_CASE_MAIN
{
    BcTest::prepareSandbox();
    QZWidgets::App app(argc, argv, QStringLiteral("Lumetra"), QStringLiteral("BassCleforaViewer"));
    app.setStyleSheet(styleSheetText());
    TestPageWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagewindow.moc"
