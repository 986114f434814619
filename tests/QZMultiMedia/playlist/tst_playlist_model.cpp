/*
 * Checks the play list model and two helpers beside it: the classification of file names by
 * extension and the text for a duration in milliseconds. Functions ending in _data supply rows to
 * the test of the same name, which runs once for each row. The model tests fill a model with
 * setFiles(), addFiles() or setFolder(), read it back through its roles, and use signal spies to
 * see what a view would be told. Entries are plain paths that need not exist; real files are made
 * just where modification times or a folder listing matter.
 */
#include "QZMultiMedia/playlist/MediaDuration.h"
#include "QZMultiMedia/playlist/MediaType.h"
#include "QZMultiMedia/playlist/PlayListModel.h"

#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using QZMultiMedia::MediaType;
using QZMultiMedia::PlayListModel;

// QTest::addColumn() and QFETCH keep values in a QVariant, which needs the type declared as a
// metatype; the macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(QZMultiMedia::MediaType)

// The play list model (checked by Qt's model tester throughout), the
// media-type classification and the duration text.
class TestPlayListModel : public QObject
{
    Q_OBJECT
private:
    // The model's own player never reaches the sound system.
    BcTest::SoundRecorder recorder;

    // Collects the text of one role from the first row to the last, so a test can compare the
    // whole list, order included, in one step.
    static QStringList column(const PlayListModel& model, int role)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values.append(model.index(row).data(role).toString());
        return values;
    }

private slots:
    void mediaTypeByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<MediaType>("type");
        QTest::newRow("upper-case mp3") << "SONG.MP3" << MediaType::Audio;
        QTest::newRow("flac") << "/music/take 1.flac" << MediaType::Audio;
        QTest::newRow("upper-case ts") << "clip.TS" << MediaType::Video;
        // An mp4 file can hold sound alone, but the name has to give a single answer: Video, and
        // so isAudioFile() must say no.
        QTest::newRow("mp4 is video first") << "a.mp4" << MediaType::Video;
        QTest::newRow("tiff") << "scan.tiff" << MediaType::Image;
        QTest::newRow("upper-case htm") << "PAGE.HTM" << MediaType::Text;
        QTest::newRow("docx") << "letter.docx" << MediaType::Text;
        QTest::newRow("zip") << "a.zip" << MediaType::Other;
        // The letters count as an extension only behind a dot, so a file simply called mp3 is
        // Other.
        QTest::newRow("bare mp3 without dot") << "mp3" << MediaType::Other;
        QTest::newRow("empty") << "" << MediaType::Other;
    }

    void mediaTypeByExtension()
    {
        QFETCH(QString, name);
        QFETCH(MediaType, type);
        QCOMPARE(QZMultiMedia::mediaType(name), type);
        // The four questions have to agree with mediaType(): for a classified name just one of
        // them is true, and for Other all four are false.
        QCOMPARE(QZMultiMedia::isAudioFile(name), type == MediaType::Audio);
        QCOMPARE(QZMultiMedia::isVideoFile(name), type == MediaType::Video);
        QCOMPARE(QZMultiMedia::isImageFile(name), type == MediaType::Image);
        QCOMPARE(QZMultiMedia::isTextFile(name), type == MediaType::Text);
    }

    void durationText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // 3723000 ms is 1 * 3600000 + 2 * 60000 + 3 * 1000.
        QTest::newRow("1 h 2 min 3 s") << qint64(3723000) << "01:02:03";
        // Milliseconds are cut off, not rounded: 59 s and 999 ms must not turn into a full minute.
        QTest::newRow("just under a minute") << qint64(59999) << "00:00:59";
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        // One millisecond short of 24 hours (86400000 ms) and still shown. The 25 hours of the
        // next row give an empty text instead of wrapping round to 01:00:00.
        QTest::newRow("last second of a day") << qint64(86399999) << "23:59:59";
        QTest::newRow("25 hours") << qint64(90000000) << "";
        QTest::newRow("negative") << qint64(-1000) << "";
        QTest::newRow("one millisecond") << qint64(1) << "00:00:00";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "";
    }

    void durationText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(QZMultiMedia::durationText(ms), text);
    }

    // Reads two entries through the model's roles, one file that exists and one that does not; the
    // model takes both, and just the answers that need the file itself differ.
    void rolesAnswerNamePathTimeAndDuration()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bass line.mp3");
        QFile file(path);
        // Opened and closed only so that the file exists; it stays empty, which is enough for a
        // name and a modification time.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        PlayListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setFiles({path, "/nowhere/gone.wav"});
        const QModelIndex first = model.index(0);
        QCOMPARE(first.data(Qt::DisplayRole).toString(), QString("bass line.mp3"));
        QCOMPARE(first.data(Qt::EditRole).toString(), QString("bass line.mp3"));
        QCOMPARE(first.data(PlayListModel::FilePathRole).toString(), path);
        QCOMPARE(first.data(PlayListModel::LastModifiedRole).toDateTime(), QFileInfo(path).lastModified());
        // A role the model does not know has to give an invalid QVariant, not an empty text or a
        // zero, so that a view falls back to its own default.
        QVERIFY(!first.data(Qt::UserRole + 2).isValid());
        QVERIFY(!first.data(Qt::ToolTipRole).isValid());
        // The platform cannot tell durations: every row answers zero.
        for (int row = 0; row < 2; ++row) {
            // Asked twice, since a second answer may come from a stored value; it has to equal the
            // first.
            for (int ask = 0; ask < 2; ++ask)
                QCOMPARE(model.index(row).data(PlayListModel::DurationRole).toTime(), QTime(0, 0));
        }
        QCOMPARE(PlayListModel::fileDuration(path), QTime(0, 0));
        // The missing file still has a row, but its modification time is an invalid QDateTime.
        QVERIFY(!model.index(1).data(PlayListModel::LastModifiedRole).toDateTime().isValid());

        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Number"));
        // The model has two rows, yet section 4 is answered: the row header is the section number
        // itself, counted from 0 and not checked against the row count.
        QCOMPARE(model.headerData(4, Qt::Vertical).toString(), QString("4"));
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(model.mimeTypes(), QStringList{"text/uri-list"});
        QVERIFY(model.flags(first) & Qt::ItemIsEditable);
        QVERIFY(model.flags(first) & Qt::ItemIsDropEnabled);
        QVERIFY(model.flags(first) & Qt::ItemIsSelectable);
    }

    // The rows cut ranges out of the list a, b, c, d. Besides the return value they give the
    // entries left and the first and last row that rowsRemoved has to name, after the range was
    // cut to the rows that exist.
    void removeRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QList<int>>("announced"); // first, last; empty: none
        QTest::newRow("middle two") << 1 << 2 << true << QStringList{"a", "d"} << QList<int>{1, 2};
        QTest::newRow("all") << 0 << 4 << true << QStringList{} << QList<int>{0, 3};
        // Five rows from row 2 would end at row 6, but the last row is 3, so 2 to 3 is removed and
        // announced.
        QTest::newRow("reaching past the end") << 2 << 5 << true << QStringList{"a", "b"} << QList<int>{2, 3};
        // Rows -1 and 0 are asked for and only row 0 exists: a goes, and the signal names 0 to 0,
        // never a negative row.
        QTest::newRow("starting before the start") << -1 << 2 << true << QStringList{"b", "c", "d"} << QList<int>{0, 0};
        QTest::newRow("wholly past the end") << 4 << 2 << false << QStringList{"a", "b", "c", "d"} << QList<int>{};
        QTest::newRow("nothing") << 1 << 0 << false << QStringList{"a", "b", "c", "d"} << QList<int>{};
        QTest::newRow("negative count") << 1 << -3 << false << QStringList{"a", "b", "c", "d"} << QList<int>{};
        // Row 2 plus the largest int does not fit into an int, so the end of the range has to be
        // limited without forming that sum; the outcome equals that of the row reaching past the
        // end.
        QTest::newRow("overflowing count")
            << 2 << std::numeric_limits<int>::max() << true << QStringList{"a", "b"} << QList<int>{2, 3};
    }

    void removeRows()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(QList<int>, announced);
        PlayListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setFiles({"/m/a", "/m/b", "/m/c", "/m/d"});
        // Asks for the durations before removing anything, so whatever the model keeps for its
        // rows is filled and has to shrink along with them.
        for (int i = 0; i < 4; ++i)
            model.index(i).data(PlayListModel::DurationRole);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        QTEST(model.removeRows(row, count), "result");
        QTEST(column(model, Qt::DisplayRole), "left");
        // A refused call must stay silent: a view told of a removal that did not happen would lose
        // track of the rows.
        if (announced.isEmpty()) {
            QCOMPARE(removed.count(), 0);
        } else {
            QCOMPARE(removed.count(), 1);
            // rowsRemoved carries the parent, the first and the last row, so the rows are
            // arguments 1 and 2.
            QCOMPARE(removed.first().at(1).toInt(), announced.at(0));
            QCOMPARE(removed.first().at(2).toInt(), announced.at(1));
        }
        // The durations stay in step with what is left.
        for (int i = 0; i < model.rowCount(); ++i)
            QCOMPARE(model.index(i).data(PlayListModel::DurationRole).toTime(), QTime(0, 0));
        // A list has no rows below its entries, so a valid parent is refused. In the data row that
        // removes everything index(0) is invalid, and the call fails because no row is left.
        QVERIFY(!model.removeRows(0, 1, model.index(0)));
    }

    // An edit may give a bare name or a whole path; the stored column holds the path that row 1
    // must have afterwards, which for a refused edit is the old one.
    void editingRenamesInPlace_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("stored");
        // A value without a folder replaces only the last part of the path: /music/ stays and
        // a.mp3 becomes b.mp3.
        QTest::newRow("name keeps its folder")
            << "/music/a.mp3" << QVariant("b.mp3") << int(Qt::EditRole) << true << "/music/b.mp3";
        // Entering the same name again counts as a success and is announced like any other edit.
        QTest::newRow("unchanged name") << "/music/a.mp3" << QVariant("a.mp3") << int(Qt::EditRole) << true
                                        << "/music/a.mp3";
        QTest::newRow("path replaces") << "/music/a.mp3" << QVariant("/other/c.mp3") << int(Qt::EditRole) << true
                                       << "/other/c.mp3";
        // The entry has no folder, so none may be put in front of the new name.
        QTest::newRow("bare entry") << "a.mp3" << QVariant("b.mp3") << int(Qt::EditRole) << true << "b.mp3";
        QTest::newRow("empty refused") << "/music/a.mp3" << QVariant("") << int(Qt::EditRole) << false
                                       << "/music/a.mp3";
        // A QRect has no conversion to text, so it arrives as nothing usable and is refused like
        // the empty name.
        QTest::newRow("no text refused") << "/music/a.mp3" << QVariant(QRect(1, 2, 3, 4)) << int(Qt::EditRole) << false
                                         << "/music/a.mp3";
        QTest::newRow("display role refused")
            << "/music/a.mp3" << QVariant("b.mp3") << int(Qt::DisplayRole) << false << "/music/a.mp3";
    }

    void editingRenamesInPlace()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, value);
        QFETCH(int, role);
        QFETCH(bool, result);
        PlayListModel model;
        // The edited entry stands in row 1 behind another one, so an edit that hit the wrong row
        // would show in files().at(0).
        model.setFiles({"/music/first.mp3", path});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QCOMPARE(model.setData(model.index(1), value, role), result);
        QTEST(model.files().at(1), "stored");
        QCOMPARE(model.files().at(0), QString("/music/first.mp3"));
        // dataChanged is sent exactly when setData() answers true; a refused edit tells the view
        // nothing.
        QCOMPARE(changed.count(), result ? 1 : 0);
        if (result)
            QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1));
    }

    void settingAndAddingFiles()
    {
        PlayListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setFiles({"/m/a.mp3"});
        // Adding an empty list must not reset the model, since a reset costs a view its selection
        // and scroll position; the count stays at the 1 from setFiles().
        model.addFiles({});
        QCOMPARE(reset.count(), 1);
        // New files go behind the old ones, and the model reports this as a reset, not as inserted
        // rows.
        model.addFiles({"/m/b.mp3", "/m/c.mp3"});
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.files(), (QStringList{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}));
        QCOMPARE(model.index(2).data(PlayListModel::DurationRole).toTime(), QTime(0, 0));
        model.setFiles({});
        QCOMPARE(reset.count(), 3);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.rowCount(QModelIndex()), 0);
    }

    void folderIsListedNewestFirst()
    {
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTime();
        // Offsets in seconds from now, in an order that is neither by age nor by name. The text
        // file is the newest, so it would come first if the name filter let it through.
        const QList<QPair<QString, int>> files
            = {{"old.mp3", -300}, {"new.mp3", -10}, {"mid.mp3", -100}, {"skip.txt", 0}};
        for (const auto& entry : files) {
            QFile file(dir.filePath(entry.first));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(now.addSecs(entry.second), QFileDevice::FileModificationTime));
        }
        // A folder whose name fits the filter: it must not appear among the files.
        QVERIFY(QDir(dir.path()).mkdir("folder.mp3"));

        PlayListModel model;
        model.setFolder(QDir(dir.path()), {"*.mp3"});
        QCOMPARE(model.files(),
                 (QStringList{dir.filePath("new.mp3"), dir.filePath("mid.mp3"), dir.filePath("old.mp3")}));
        QCOMPARE(column(model, Qt::DisplayRole), (QStringList{"new.mp3", "mid.mp3", "old.mp3"}));
    }
};

BC_TEST_MAIN(TestPlayListModel)
#include "tst_playlist_model.moc"
