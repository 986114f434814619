/*
 * Compares each reduced copy with the picture it stands in for, for the instruments' pictures and
 * the two clefs. Each copy must have the size ScaledPicture computes for its percentage. Copy and
 * original are then decoded to the same size, in the scaling mode given by the data row, and their
 * pixels compared.
 */
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "widgets/helpers/ScaledPicture.h"

#include "AppTestMain.h"
#include "ArtworkTestSupport.h"

#include <QImageReader>

using QZWidgets::ScaledPicture;

// The pictures shown scaled come with reduced copies, which must show the
// same at any size they serve.
class TestReducedCopies : public QObject
{
    Q_OBJECT
private slots:
    void copiesShowThePicture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("afterReading"); // the clefs are read whole, then scaled
        for (const QZMusic::Instrument* instrument : QZMusic::Instrument::all()) {
            for (const QString& path : {instrument->boardPicture(), instrument->leftPicture, instrument->rightPicture,
                                        instrument->paperPicture}) {
                if (!path.isEmpty())
                    QTest::newRow(qPrintable(path)) << path << false;
            }
        }
        for (const QString& clef : {QZMusic::NotesWidget::trebleClefPicture(), QZMusic::NotesWidget::bassClefPicture()})
            QTest::newRow(qPrintable(clef)) << clef << true;
    }
    void copiesShowThePicture()
    {
        QFETCH(QString, path);
        QFETCH(bool, afterReading);
        const auto scaling = afterReading ? ScaledPicture::Scaling::AfterReading : ScaledPicture::Scaling::WhileReading;
        const QSize size = QImageReader(path).size();
        // A missing or unreadable picture gives an invalid size, which counts as empty, so the
        // test stops before deriving copy sizes from it.
        QVERIFY2(!size.isEmpty(), qPrintable(path));
        for (const int percent : ScaledPicture::ReducedCopyPercents) {
            const QString copy = ScaledPicture::reducedCopyPath(path, percent);
            const QSize copySize = ScaledPicture::reducedCopySize(size, percent);
            QCOMPARE(QImageReader(copy).size(), copySize);
            // The largest size the copy serves, and a smaller one.
            for (const QSize& shown : {copySize, copySize * 0.6}) {
                // A copy of 150 by 50 is compared at that size and at 90 by 30. The mean is cut to
                // a whole number, so anything below 4 per channel passes; a failed decode or
                // differing sizes give INT_MAX and fail.
                QVERIFY2(BcTest::meanDifference(
                             ScaledPicture::decode(copy, shown, scaling).convertToFormat(QImage::Format_ARGB32),
                             ScaledPicture::decode(path, shown, scaling).convertToFormat(QImage::Format_ARGB32))
                             <= 3,
                         qPrintable(QStringLiteral("%1 at %2x%3").arg(copy).arg(shown.width()).arg(shown.height())));
            }
        }
    }
};

BC_APP_TEST_MAIN(TestReducedCopies)
#include "tst_reducedcopies.moc"
