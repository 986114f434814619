/*
 * Checks the dialog that tells of a newer version: its text and picture, the tick box for the
 * check at start, and what Yes, No and Escape do. The box and the static functions share one
 * stored setting, which init() clears together with the recorded links. The tests read it both
 * through the dialog's functions and straight from the settings, so a late write is noticed. Yes
 * and No both end the dialog as rejected; they differ in whether a page is opened.
 */
#include "widgets/update/AppUpdateDialog.h"

#include "AppTestMain.h"
#include "DialogButtons.h"
#include "UrlRecorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The default is an invalid QVariant, so a setting that was never written can be told from a
// stored false.
QVariant storedCheckUpdates()
{
    return QZWidgets::App::instance()->settingsValue("checkupdates", QVariant());
}

} // namespace

class TestAppUpdateDialog : public QObject
{
    Q_OBJECT

    // Takes the links the dialog opens instead of the desktop's browser.
    BcTest::UrlRecorder catcher{{"http", "https"}};

private slots:
    void init()
    {
        QZWidgets::App::instance()->settings()->clear();
        // The recorder lives as long as the test object, so links from an earlier test would still
        // be in its list.
        catcher.urls.clear();
    }

    void construction()
    {
        AppUpdateDialog dialog;
        QCOMPARE(dialog.objectName(), QString("UpdateDialog"));
        QCOMPARE(dialog.windowTitle(), QString("BassClefora Updates Notification"));
        for (const QString& text : {QString("Yes"), QString("No")}) {
            QPushButton* b = BcTest::buttonWithText(&dialog, text);
            QVERIFY2(b, qPrintable(text));
            QCOMPARE(b->objectName(), QString("PushButton"));
            QVERIFY(b->isFlat());
            QCOMPARE(b->minimumHeight(), 32);
        }
        auto* box = dialog.findChild<QCheckBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), QString("Check for updates on start"));

        dialog.setText("<CENTER><H2>Hello</H2></CENTER>");
        dialog.setPixmap(QPixmap(":/update_available.png"));
        bool textShown = false;
        bool pictureShown = false;
        // The dialog has more than one label and their order does not matter here: one must carry
        // the text and one the picture. A label without a picture gives a null pixmap.
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            textShown |= label->text().contains("Hello") && label->textFormat() == Qt::RichText;
            pictureShown |= !label->pixmap(Qt::ReturnByValue).isNull();
        }
        QVERIFY(textShown);
        QVERIFY(pictureShown);
    }

    // The box shows the stored switch; opening the dialog never changes it.
    void boxFollowsSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("missing means true") << QVariant() << true;
    }

    void boxFollowsSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, checked);
        // Nothing is written for the "missing" row. init() has emptied the settings, so the true
        // expected there is the default.
        if (stored.isValid())
            AppUpdateDialog::setCheckUpdatesOnStart(stored.toBool());
        AppUpdateDialog dialog;
        QCOMPARE(dialog.findChild<QCheckBox*>()->isChecked(), checked);
        QCOMPARE(AppUpdateDialog::isCheckUpdatesOnStart(), checked);
        if (stored.isValid())
            QCOMPARE(storedCheckUpdates(), stored);
    }

    // Unticking is stored at once, whatever button closes the dialog.
    void untickAndNo()
    {
        AppUpdateDialog::setCheckUpdatesOnStart(true);
        AppUpdateDialog dialog;
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* box = dialog.findChild<QCheckBox*>();
        // The click goes near the left edge, where the box is drawn. The middle of a wide check
        // box can lie beyond its text, where a click does nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(!box->isChecked());
        // Read before any button is pressed, which proves that the write does not wait for the
        // dialog to close.
        QCOMPARE(storedCheckUpdates(), QVariant(false));

        QTest::mouseClick(BcTest::buttonWithText(&dialog, "No"), Qt::LeftButton);
        QCOMPARE(rejected.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(AppUpdateDialog::isCheckUpdatesOnStart(), false);
        QVERIFY(catcher.urls.isEmpty());

        // Ticking it again stores true.
        AppUpdateDialog again;
        // The new dialog starts unticked because false is stored, so one click() turns it to true.
        // It works without showing the dialog.
        again.findChild<QCheckBox*>()->click();
        QCOMPARE(storedCheckUpdates(), QVariant(true));
    }

    void yesOpensUpdatePage_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("page");
        QTest::newRow("https base") << "https://service.example"
                                    << "https://service.example/apps/updatepage.php?appname=bassclefora";
        QTest::newRow("base without scheme") << "service.example"
                                             << "http://service.example/apps/updatepage.php?appname=bassclefora";
        // With no service address Yes still closes the dialog but opens nothing.
        QTest::newRow("no service set") << ""
                                        << "";
    }

    void yesOpensUpdatePage()
    {
        QFETCH(QString, base);
        QFETCH(QString, page);
        AppUpdateDialog dialog;
        dialog.setServiceBaseUrl(base);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(BcTest::buttonWithText(&dialog, "Yes"), Qt::LeftButton);
        QCOMPARE(rejected.count(), 1);
        QVERIFY(!dialog.isVisible());
        if (page.isEmpty()) {
            QVERIFY(catcher.urls.isEmpty());
        } else {
            QCOMPARE(catcher.urls.size(), 1);
            QCOMPARE(catcher.urls.first().toString(), page);
        }
    }

    void escapeRejects()
    {
        AppUpdateDialog dialog;
        // A timer of 0 fires only once an event loop runs, here the one inside exec(), so the key
        // reaches the open dialog.
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(catcher.urls.isEmpty());
    }
};

BC_APP_TEST_MAIN(TestAppUpdateDialog)
#include "tst_appupdatedialog.moc"
