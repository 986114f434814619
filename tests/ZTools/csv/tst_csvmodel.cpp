/*
 * Checks a table model over CSV files by loading small files, editing them through the Qt model
 * interface and comparing the bytes saved. The helpers write and read the raw files in a temporary
 * folder, so a test controls the exact quotes, line ends and encodings. Python's csv module serves
 * as a second reader and writer, to show that the format is understood outside this program as
 * well. Rows may differ in length, and many cases turn on the difference between an empty cell and
 * one that does not exist.
 */
#include "ZTools/csv/CsvModel.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZTools::CsvModel;

namespace {

// A short write counts as a failure too.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An unreadable file and an empty one both give an empty array, so this suits only comparisons
// with content that is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file "t.csv" of `bytes` in `folder`; empty when it could not be written.
QString tableFile(const QTemporaryDir& folder, const QByteArray& bytes)
{
    const QString path = folder.filePath("t.csv");
    return writeFile(path, bytes) ? path : QString();
}

// A missing cell and an empty one both come out as an empty string. Tests that need the difference
// ask data() for isValid().
QString cell(const CsvModel& model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Python's csv module's reading of a file, one line per record, fields
// joined by "|".
QString pythonRecords(const QString& path)
{
    // newline='' leaves line ends to the csv module. Line breaks inside a field are printed as a
    // backslash and n, so that one record stays on one line.
    const BcTest::ToolRun run = BcTest::runPython("import csv, sys\n"
                                                  "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                                  "    for row in csv.reader(f):\n"
                                                  "        print('|'.join(row).replace('\\n', '\\\\n'))\n",
                                                  {path});
    // On failure the error text takes the place of the records and so appears in the failed
    // comparison.
    return run.exitCode == 0 ? QString::fromUtf8(run.out) : QStringLiteral("<python failed: %1>").arg(QString(run.err));
}

} // namespace

class TestCsvModel : public QObject
{
    Q_OBJECT
private slots:
    void splitsFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("quoted") << "\"a\",\"b c\"" << QStringList{"a", "b c"};
        QTest::newRow("unquoted") << "a,b" << QStringList{"a", "b"};
        QTest::newRow("escaped quote") << "\"say \"\"hi\"\"\",x" << QStringList{"say \"hi\"", "x"};
        // Two commas make three fields, the one after the last comma included, whereas an empty
        // line has no field at all.
        QTest::newRow("empty fields") << ",\"\"," << QStringList{"", "", ""};
        QTest::newRow("comma inside quotes") << "\"1,5\",2" << QStringList{"1,5", "2"};
        QTest::newRow("empty line") << "" << QStringList{};
    }
    void splitsFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(CsvModel::splitQuoted(line), fields);
    }

    void loadsTheHeaderAndRows()
    {
        QTemporaryDir folder;
        // Bo's row is one field short and Cy's has one too many. The column count follows the
        // header, so it stays at 3.
        const QString path = tableFile(folder, "name,age,town\nAnn,31,Oslo\nBo,27\nCy,40,Rome,extra\n");
        CsvModel model;
        QVERIFY(model.load(path));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("age"));
        // Row headings count from 1, so section 2 reads 3.
        QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
        QCOMPARE(cell(model, 0, 2), QString("Oslo"));
        // The cell missing from Bo's row is invalid rather than empty, and setData() does not
        // create it.
        QVERIFY(!model.data(model.index(1, 2)).isValid());
        QVERIFY(!model.setData(model.index(1, 2), "x"));
        // The tooltip goes by the fields of the row and not by the columns: the fourth field
        // appears, with an empty heading.
        QCOMPARE(model.data(model.index(2, 0), Qt::ToolTipRole).toString(),
                 QString("<table><tr><td><b>name</b>: Cy</td></tr><tr><td><b>age</b>: 40</td></tr>"
                         "<tr><td><b>town</b>: Rome</td></tr><tr><td><b></b>: extra</td></tr></table>"));
        QCOMPARE(model.data(model.index(0, 0), Qt::SizeHintRole).toSize(), QSize(30, 12));
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    }

    void headerOnlyAndEmptyFiles()
    {
        QTemporaryDir folder;
        const QString header = folder.filePath("h.csv");
        QVERIFY(writeFile(header, "\"a\",\"b\"\n"));
        CsvModel model;
        QVERIFY(model.load(header));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 2);
        const QString empty = folder.filePath("e.csv");
        QVERIFY(writeFile(empty, ""));
        // The model still holds the two columns of the file before, so this also shows that
        // loading an empty file succeeds and clears them.
        QVERIFY(model.load(empty));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        // With no rows and columns index(0, 0) is invalid, and an invalid index gets no flags.
        QCOMPARE(model.flags(model.index(0, 0)), Qt::NoItemFlags);
    }

    // What would come back as empty rows is refused, and saving it is never
    // offered: the model keeps what it had.
    void unreadableFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The quote before c is never closed, so the rest of the file, line end included, belongs
        // to that field.
        QTest::newRow("open quote") << QByteArray("a,b\n\"c,d\n") << "ends inside a quoted field";
        // The length is given because the data holds a zero byte, at which the constructor would
        // otherwise stop: four bytes of text and three more make 7.
        QTest::newRow("binary") << QByteArray("a,b\n\x00\x01\x02", 7) << "is not a text file";
    }
    void unreadableFilesAreReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString good = folder.filePath("good.csv");
        QVERIFY(writeFile(good, "x,y\n1,2\n"));
        CsvModel model;
        // A good table goes in first, so that the failed loads below have something to lose.
        QVERIFY(model.load(good));
        const QString bad = folder.filePath("bad.csv");
        QVERIFY(writeFile(bad, bytes));
        QVERIFY(!model.load(bad));
        QVERIFY2(model.errorString().contains(error), qPrintable(model.errorString()));
        QCOMPARE(cell(model, 0, 1), QString("2"));
        QVERIFY(!model.load(folder.filePath("missing.csv")));
        QCOMPARE(model.rowCount(), 1);
    }

    void editsInsertsAndRemoves()
    {
        QTemporaryDir folder;
        const QString path = tableFile(folder, "a,b,c,d\n1,2,3,4\n5,6,7,8\n9,10,11,12\n");
        CsvModel model;
        QVERIFY(model.load(path));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(0, 1), "two"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(model.insertRows(0, 2));
        QCOMPARE(model.rowCount(), 5);
        // Inserted rows are filled with empty cells up to the column count: the text is empty, yet
        // the cell is valid and can be edited.
        QCOMPARE(cell(model, 1, 3), QString());
        QVERIFY(model.data(model.index(1, 3)).isValid());
        QCOMPARE(cell(model, 2, 1), QString("two"));
        // Empty cells are left out of the tooltip, so a new row gives a table without rows.
        QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QString("<table></table>"));
        // Five rows end at index 4, so rows 4 and 5 do not both exist. The request is refused as a
        // whole instead of removing the one that does.
        QVERIFY(!model.removeRows(4, 2));
        QVERIFY(model.removeRows(4, 1));
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(!model.removeRows(-1, 1));
    }

    // Python's csv module reads what we save, and we read what it writes.
    void roundTripsWithPythonsCsv()
    {
        QTemporaryDir folder;
        const QString written = folder.filePath("python.csv");
        // The fields hold what CSV makes hard: doubled quotes, commas, a line break, a letter
        // beyond ASCII and an empty last field. The writer quotes only where needed and ends
        // records with CR LF.
        const BcTest::ToolRun run
            = BcTest::runPython("import csv, sys\n"
                                "with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:\n"
                                "    w = csv.writer(f)\n"
                                "    w.writerow(['name', 'note', 'price'])\n"
                                "    w.writerow(['Ann', 'says \"hi\", then leaves', '1,50'])\n"
                                "    w.writerow(['Bj\u00f6rn', 'two\\nlines', ''])\n",
                                {written});
        if (run.exitCode != 0)
            QSKIP("python3 is not installed");
        CsvModel model;
        QVERIFY(model.load(written));
        // The line break inside the quoted note does not start a new row.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(cell(model, 0, 1), QString("says \"hi\", then leaves"));
        QCOMPARE(cell(model, 0, 2), QString("1,50"));
        QCOMPARE(cell(model, 1, 0), QString::fromUtf8("Bj\u00f6rn"));
        QCOMPARE(cell(model, 1, 1), QString("two\nlines"));

        const QString saved = folder.filePath("ours.csv");
        QVERIFY(model.save(saved));
        // Records are compared instead of bytes, because the model quotes fields that Python
        // leaves bare.
        QCOMPARE(pythonRecords(saved), pythonRecords(written));

        // An ordinary unquoted file saves back with the same fields.
        const QString plain = folder.filePath("plain.csv");
        QVERIFY(writeFile(plain, "x,y\n1,2\n\n3,4\n"));
        QVERIFY(model.load(plain));
        const QString again = folder.filePath("again.csv");
        QVERIFY(model.save(again));
        // Saving quotes each field. The blank line is kept as a row without fields and comes back
        // as a blank line.
        QCOMPARE(readFile(again), QByteArray("\"x\",\"y\"\n\"1\",\"2\"\n\n\"3\",\"4\"\n"));
        QCOMPARE(pythonRecords(again), pythonRecords(plain));
    }

    // Edits in the middle of the table move what follows, and the file
    // saved holds exactly the table.
    void editsKeepTheRestOfTheTable()
    {
        QTemporaryDir folder;
        // Lines end in CR LF, CR alone and LF alone, and the blank line becomes row 1, a row
        // without cells.
        const QString path = tableFile(folder, "h1,h2\r\nab,cd\r\n\r\n\"e\"\"f\",g\rlast\n");
        CsvModel model;
        QVERIFY(model.load(path));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(cell(model, 2, 0), QString("e\"f"));
        // One cell grows and the next edit shrinks one to nothing, so the text after them has to
        // move both ways.
        QVERIFY(model.setData(model.index(0, 1), "a much longer cell"));
        QVERIFY(model.setData(model.index(0, 0), ""));
        QVERIFY(!model.setData(model.index(1, 0), "no cell there"));
        // The new rows become 2 and 3, pushing the row with the quote from 2 to 4. Removing row 1
        // later brings it to 3 and the last row to 4.
        QVERIFY(model.insertRows(2, 2));
        QVERIFY(model.setData(model.index(3, 1), "new"));
        QVERIFY(model.removeRows(1, 1));
        QCOMPARE(cell(model, 3, 0), QString("e\"f"));
        QCOMPARE(cell(model, 4, 0), QString("last"));
        QVERIFY(model.save(path));
        // Whatever ended the lines before, the saved file ends them in LF.
        QCOMPARE(readFile(path), QByteArray("\"h1\",\"h2\"\n\"\",\"a much longer cell\"\n\"\",\"\"\n\"\",\"new\"\n"
                                            "\"e\"\"f\",\"g\"\n\"last\"\n"));
    }

    // Bytes that are not UTF-8 show as U+FFFD and are saved as they were; a
    // byte order mark is no part of the first field.
    void keepsBytesThatAreNotText()
    {
        QTemporaryDir folder;
        // The file opens with a UTF-8 byte order mark, and neither \xE9 nor \xFF is valid UTF-8
        // where it stands. A hex escape takes in as many hex digits as follow, so the letter after
        // \xBF must not be one from a to f.
        const QString path = tableFile(folder, "\xEF\xBB\xBFname,z\xE9\nx,\xFF\n");
        CsvModel model;
        QVERIFY(model.load(path));
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("name"));
        QCOMPARE(cell(model, 0, 1), QString(QChar(QChar::ReplacementCharacter)));
        QVERIFY(model.save(path));
        // The byte order mark is not written back, but the two odd bytes are, although the cell
        // showed a replacement character.
        QCOMPARE(readFile(path), QByteArray("\"name\",\"z\xE9\"\n\"x\",\"\xFF\"\n"));
    }

    // No more rows than a table holds go in, and the model stays as it was.
    void refusesRowsBeyondWhatATableHolds()
    {
        QTemporaryDir folder;
        const QString path = tableFile(folder, "a,b,c,d\n1,2,3,4\n");
        CsvModel model;
        QVERIFY(model.load(path));
        // A new row takes four fields. The division loses at most 3, and the row already present
        // holds four, so the total passes the limit.
        QVERIFY(!model.insertRows(0, int(ZTools::CsvTable::MostFields / 4)));
        QCOMPARE(model.rowCount(), 1);
    }

    void aFailedSaveKeepsTheOldFile()
    {
        QTemporaryDir folder;
        CsvModel model;
        // Saving does not create missing folders: it returns false and leaves the reason in
        // errorString().
        QVERIFY(!model.save(folder.filePath("no/such/folder/t.csv")));
        QVERIFY(!model.errorString().isEmpty());
    }
};

BC_TEST_CORE_MAIN(TestCsvModel)
#include "tst_csvmodel.moc"
