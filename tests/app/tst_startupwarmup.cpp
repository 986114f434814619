#include "AppTestMain.h"
#include "StartupWarmUp.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>

class TestStartupWarmUp : public QObject
{
    Q_OBJECT

private slots:
    // However far the program gets, the thread ends with its owner: after
    // the configuration only, or with Qt's database loaded.
    void endsWithItsOwner_data()
    {
        QTest::addColumn<bool>("applicationReady");
        QTest::addColumn<QString>("picture");
        QTest::newRow("the application object never came") << false << QString();
        QTest::newRow("the database loaded") << true << QString();
        QTest::newRow("with a picture's reader") << true << QStringLiteral("picture.jpg");
        QTest::newRow("with a missing picture") << true << QStringLiteral("missing.jpg");
        QTest::newRow("with a broken picture") << true << QStringLiteral("broken.jpg");
    }
    void endsWithItsOwner()
    {
        QFETCH(bool, applicationReady);
        QFETCH(QString, picture);
        QTemporaryDir dir;
        QImage(16, 16, QImage::Format_RGB32).save(dir.filePath("picture.jpg"));
        QFile broken(dir.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("\xff\xd8 not a picture") > 0);
        broken.close();
        if (!picture.isEmpty())
            picture = dir.filePath(picture);
        {
            StartupWarmUp warmUp;
            warmUp.waitForConfiguration();
            if (applicationReady)
                warmUp.applicationReady(picture);
            // Asked twice, as the start-up may: no second thread, no hang.
            warmUp.waitForConfiguration();
        }
        // The fonts the GUI thread then finds are the desktop's own.
        QVERIFY(!QFontDatabase().families().isEmpty());
        QVERIFY(!QFontInfo(QGuiApplication::font()).family().isEmpty());
    }
};

BC_APP_TEST_MAIN(TestStartupWarmUp)
#include "tst_startupwarmup.moc"
