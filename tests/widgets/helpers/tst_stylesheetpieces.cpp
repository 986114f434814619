#include "widgets/helpers/StyleSheetPieces.h"

#include "TestEnvironment.h"

#include <QPushButton>
#include <QTest>

namespace {

QStringList& parseWarnings()
{
    static QStringList warnings;
    return warnings;
}

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg)
        parseWarnings() << message;
}

} // namespace

namespace Pieces = QZWidgets::StyleSheetPieces;

// Each piece is spliced between other rules of several sheets: a piece that
// ends inside a rule, or leaves text outside one, would swallow or break the
// rule after it in every one of them.
class TestStyleSheetPieces : public QObject
{
    Q_OBJECT
private slots:
    void pieceIsWholeRules_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::newRow("text") << Pieces::textRules();
        QTest::newRow("menu") << Pieces::menuRules();
        QTest::newRow("tab bar") << Pieces::tabBarRules();
        QTest::newRow("shell pictures") << Pieces::shellPictureRules();
        QTest::newRow("play button") << Pieces::playButtonStateRules();
        QTest::newRow("add and remove") << Pieces::addRemoveDisabledRule();
        QTest::newRow("music panels") << Pieces::musicPanelRules();
        QTest::newRow("scroll bars") << Pieces::scrollBarRules();
    }
    void pieceIsWholeRules()
    {
        QFETCH(QString, piece);
        QVERIFY(piece.endsWith('}'));
        int depth = 0;
        for (const QChar c : piece) {
            if (c == '{')
                ++depth;
            else if (c == '}')
                --depth;
            QVERIFY2(depth == 0 || depth == 1, qPrintable(piece));
        }
        QCOMPARE(depth, 0);
        for (const QString& rule : piece.split('}', Qt::SkipEmptyParts))
            QVERIFY2(rule.indexOf('{') > 0, qPrintable(rule));

        // Qt reads it without a complaint.
        parseWarnings().clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
        QPushButton button;
        button.setStyleSheet(piece);
        button.ensurePolished();
        qInstallMessageHandler(previous);
        QVERIFY2(parseWarnings().isEmpty(), qPrintable(parseWarnings().join('\n')));
    }
};

BC_TEST_MAIN(TestStyleSheetPieces)
#include "tst_stylesheetpieces.moc"
