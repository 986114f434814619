/*
 * Checks the list model that shows the entries of a QMediaPlaylist by file name. The tests put a
 * play list behind the model with setPlaylist() and read it back through the item model interface,
 * so nothing is played. They cover what the roles and headers answer, that an edit is announced
 * without changing the play list, and that the model copes when the play list is deleted before
 * it.
 */
#include "QZMultiMedia/playlist/MediaTracksModel.h"

#include "TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QMediaPlaylist>
#include <QSignalSpy>
#include <QTest>

using QZMultiMedia::MediaTracksModel;

// The tracks model over a platform play list.
class TestMediaTracksModel : public QObject
{
    Q_OBJECT
private slots:
    void showsTheFileNamesOfThePlaylist()
    {
        MediaTracksModel model;
        // The tester is attached while the model is still empty, so it also watches what
        // setPlaylist() does to the rows; in QtTest mode a breach of the model rules fails the
        // running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);

        QMediaPlaylist playlist;
        QVERIFY(playlist.addMedia(QUrl::fromLocalFile("/music/a.mp3")));
        QVERIFY(playlist.addMedia(QUrl::fromLocalFile("/music/my song.mp3")));
        // QUrl::fromLocalFile() takes a path, not an encoded URL, so the percent signs belong to
        // the name and row 2 has to show them undecoded.
        QVERIFY(playlist.addMedia(QUrl::fromLocalFile("/music/%E2%99%AA.ogg")));
        model.setPlaylist(&playlist);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0).data().toString(), QString("a.mp3"));
        QCOMPARE(model.index(1).data().toString(), QString("my song.mp3"));
        QCOMPARE(model.index(2).data().toString(), QString("%E2%99%AA.ogg"));
        QVERIFY(!model.index(0).data(Qt::EditRole).isValid());
        QVERIFY(!model.index(0).data(Qt::ToolTipRole).isValid());

        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Number"));
        QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QString("2"));
        QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DecorationRole).isValid());
        QVERIFY(!(model.flags(model.index(0)) & Qt::ItemIsEditable));
    }

    void editingTellsTheViewAndKeepsThePlaylist()
    {
        QMediaPlaylist playlist;
        playlist.addMedia(QUrl::fromLocalFile("/music/a.mp3"));
        MediaTracksModel model;
        model.setPlaylist(&playlist);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // True means only that the edit was taken and announced: the checks below find the play
        // list's URL and the name shown in row 0 unchanged.
        QVERIFY(model.setData(model.index(0), "renamed.mp3", Qt::EditRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0));
        QCOMPARE(playlist.media(0).request().url(), QUrl::fromLocalFile("/music/a.mp3"));
        QCOMPARE(model.index(0).data().toString(), QString("a.mp3"));

        // Another role or an invalid index is refused without a signal, so the count stays at 1.
        QVERIFY(!model.setData(model.index(0), "x", Qt::DisplayRole));
        QVERIFY(!model.setData(QModelIndex(), "x", Qt::EditRole));
        QCOMPARE(changed.count(), 1);
    }

    void playlistGoneLeavesNoRows()
    {
        MediaTracksModel model;
        auto* playlist = new QMediaPlaylist;
        playlist->addMedia(QUrl::fromLocalFile("/music/a.mp3"));
        model.setPlaylist(playlist);
        QCOMPARE(model.rowCount(), 1);
        // The model outlives the play list here, so rowCount() has to notice the deletion and must
        // not follow a dangling pointer.
        delete playlist;
        QCOMPARE(model.rowCount(), 0);
    }
};

BC_TEST_MAIN(TestMediaTracksModel)
#include "tst_media_tracks_model.moc"
