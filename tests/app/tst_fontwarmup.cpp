#include "AppTestMain.h"
#include "FontWarmUp.h"

#include <QFontDatabase>
#include <QFontInfo>

class TestFontWarmUp : public QObject
{
    Q_OBJECT

private slots:
    // However far the program gets, the thread ends with its owner: after
    // the configuration only, or with Qt's database loaded.
    void endsWithItsOwner_data()
    {
        QTest::addColumn<bool>("applicationReady");
        QTest::newRow("the application object never came") << false;
        QTest::newRow("the database loaded") << true;
    }
    void endsWithItsOwner()
    {
        QFETCH(bool, applicationReady);
        {
            FontWarmUp fonts;
            fonts.waitForConfiguration();
            if (applicationReady)
                fonts.applicationReady();
            // Asked twice, as the start-up may: no second thread, no hang.
            fonts.waitForConfiguration();
        }
        // The fonts the GUI thread then finds are the desktop's own.
        QVERIFY(!QFontDatabase().families().isEmpty());
        QVERIFY(!QFontInfo(QGuiApplication::font()).family().isEmpty());
    }
};

BC_APP_TEST_MAIN(TestFontWarmUp)
#include "tst_fontwarmup.moc"
