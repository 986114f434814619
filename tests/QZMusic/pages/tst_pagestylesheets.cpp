/*
 * Checks that a page's style sheet stays on the page. Each row makes one page under a known
 * application sheet, opens its settings dialog by a click, and reads the dialog's text colour. The
 * application sheet is compared while the page exists, after the dialog and after the page is
 * gone.
 */
#include "QZMusic/chordbook/ChordsInstrumentPages.h"
#include "QZMusic/chordfinder/ChordsHarmodexMainPages.h"
#include "QZMusic/tuner/TunerMainPages.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "ShowAndWait.h"

#include <QPushButton>
#include <QScopeGuard>

#include <functional>
#include <memory>

using PageMaker = std::function<QWidget*()>;
// Lets a std::function travel through a test data column and QFETCH.
Q_DECLARE_METATYPE(PageMaker)

// The pages with a look of their own wear it themselves: the application's
// sheet is the host's, before, while and after one is open, and the
// dialogs a page opens take the page's look from it.
class TestPageStyleSheets : public QObject
{
    Q_OBJECT
private slots:
    void pageStylesOnlyItself_data()
    {
        // The rows hold makers, not pages, so that a page is built only after the host's sheet is
        // set.
        QTest::addColumn<PageMaker>("make");
        QTest::newRow("one tuner") << PageMaker([] { return new QZMusic::BassTonnixMainPage; });
        QTest::newRow("all tuners") << PageMaker([] { return new QZMusic::SonaryxMainPage; });
        QTest::newRow("chord finder") << PageMaker([] { return new QZMusic::GuitarChordsHarmodexMainPage; });
        QTest::newRow("chord book") << PageMaker([] { return new QZMusic::GuitarChordsMainPage; });
    }
    void pageStylesOnlyItself()
    {
        QFETCH(PageMaker, make);
        const QString host = QStringLiteral("QLabel{color:rgb(1,2,3);}");
        qApp->setStyleSheet(host);
        // A failed check returns from the test at once; the guard still clears the sheet for the
        // next row.
        const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        {
            // The inner block destroys the page before the last comparison.
            std::unique_ptr<QWidget> page(make());
            QVERIFY(!page->styleSheet().isEmpty());
            QCOMPARE(qApp->styleSheet(), host);
            BcTest::showAndWait(page.get());

            QColor dialogText;
            BcTest::DialogScript dialogs;
            // Set up before the click, because a modal dialog would hold the click until something
            // closes it.
            dialogs.window("QDialog", [&dialogText](QWidget* shown) {
                dialogText = shown->palette().color(QPalette::WindowText);
                shown->close();
            });
            auto* settings = page->findChild<QPushButton*>(QStringLiteral("SettingsButton"));
            QVERIFY(settings);
            QTest::mouseClick(settings, Qt::LeftButton);
            QCOMPARE(dialogs.pending(), 0);
            QCOMPARE(dialogText, QColor(Qt::white));
            QCOMPARE(qApp->styleSheet(), host);
        }
        QCOMPARE(qApp->styleSheet(), host);
    }
};

BC_APP_TEST_MAIN(TestPageStyleSheets)
#include "tst_pagestylesheets.moc"
