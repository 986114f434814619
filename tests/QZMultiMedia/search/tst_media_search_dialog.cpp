/*
 * Runs the media search dialog over temporary folder trees and checks the lists into which it
 * sorts files and folders. runSearch() hands over the start items, queues slotStart() and enters
 * exec(), which returns Accepted after a complete walk and Rejected after a cancel; the lists are
 * read from the closed dialog. A SoundRecorder decides which duration a probed file reports.
 * WatchedSearch overrides isMediaFile() instead, to count the probes, read the counts label in the
 * middle of the walk and cancel at a chosen file.
 */
#include "QZMultiMedia/search/MediaSearchDialog.h"

#include "FaceLook.h"
#include "SoundRecorder.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using QZMultiMedia::MediaSearchDialog;

namespace {

// Makes an empty file; the search goes by names and by what a probe reports, so no content is
// needed.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Opens the dialog modally, starts the search from the event loop as a
// caller would, and answers with the dialog's result.
int runSearch(MediaSearchDialog& dialog, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    dialog.setSearchUrls(urls);
    // The timer cannot fire before exec() runs its event loop. With a direct call the search would
    // be over before the dialog opened, and exec() would then wait for an end that had already
    // come.
    QTimer::singleShot(0, &dialog, SLOT(slotStart()));
    return dialog.exec();
}

// Sorts a copy, so the tests compare what was found without depending on the order of the walk.
QStringList sorted(QVector<QString> list)
{
    std::sort(list.begin(), list.end());
    return list.toList();
}

// Finds the label by its place as the third item of the dialog's layout, so a change to that
// layout has to be followed here.
QLabel* countsLabelOf(MediaSearchDialog& dialog)
{
    return qobject_cast<QLabel*>(dialog.layout()->itemAt(2)->widget());
}

// Snapshots the counts label whenever a candidate is probed, and can press
// Cancel (or Escape) at a chosen probe.
class WatchedSearch : public MediaSearchDialog
{
public:
    // Takes the place of the real probe and accepts any file it is asked about; with .wav names
    // each probe therefore ends in one more audio file.
    bool isMediaFile(const QString&) override
    {
        ++probes;
        seenCounts.append(countsLabelOf(*this)->text());
        if (probes == cancelAtProbe) {
            // QTest delivers the click or key at once, so the cancel reaches the dialog in the
            // middle of the walk, before the probed file is sorted.
            if (cancelWithEscape)
                QTest::keyClick(this, Qt::Key_Escape);
            else
                QTest::mouseClick(findChild<QPushButton*>("SearchStopButton"), Qt::LeftButton);
        }
        return true;
    }

    int probes = 0;
    // No probe has the number -1, since the counter starts at 0 and only grows; the default thus
    // means no cancel.
    int cancelAtProbe = -1;
    bool cancelWithEscape = false;
    QStringList seenCounts;
};

} // namespace

// The media search dialog over real temporary folders; probing players are
// silent stand-ins.
class TestMediaSearchDialog : public QObject
{
    Q_OBJECT
private slots:
    // One folder tree and one single file are searched together, and each item has to land in its
    // list: five lists by kind, the folders found below the start folder, and the empty folders.
    void sortsAFolderTree()
    {
        BcTest::SoundRecorder recorder;
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        QVERIFY(QDir().mkpath(root + "/e"));
        QVERIFY(QDir().mkpath(root + "/sub"));
        for (const char* name : {"a.mp3", "b.txt", "c.jpg", "sub/clip.avi", "sub/notes.bin", ".x.mp3"})
            QVERIFY(touch(root + "/" + QString(name)));
        const QString single = dir.filePath("single.png");
        QVERIFY(touch(single));

        MediaSearchDialog dialog;
        QCOMPARE(dialog.objectName(), QString("MediaSearchDialog"));
        QCOMPARE(dialog.findChild<QPushButton*>("SearchStopButton")->text(), QString("&Cancel"));
        QCOMPARE(runSearch(dialog, {root, single}), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());

        QCOMPARE(sorted(dialog.audioFiles()), QStringList{root + "/a.mp3"});
        QCOMPARE(sorted(dialog.videoFiles()), QStringList{root + "/sub/clip.avi"});
        QCOMPARE(sorted(dialog.textFiles()), QStringList{root + "/b.txt"});
        QCOMPARE(sorted(dialog.imageFiles()), (QStringList{root + "/c.jpg", single}));
        // Hidden media is not trusted by its extension.
        QCOMPARE(sorted(dialog.otherFiles()), (QStringList{root + "/.x.mp3", root + "/sub/notes.bin"}));
        QCOMPARE(sorted(dialog.folders()), (QStringList{root + "/e", root + "/sub"}));
        // Empty folders are given by canonical path, while folders() keeps the path as walked; the
        // two differ when the temporary folder itself lies behind a link.
        QCOMPARE(dialog.emptyFolders(), QVector<QString>{QFileInfo(root + "/e").canonicalFilePath()});
        // Probing never plays anything.
        QVERIFY(recorder.paths().isEmpty());
    }

    // The reported column is the duration a probe would give for the file, and the list column
    // names the one list in which the file has to end.
    void unknownExtensionsAreProbed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("reported");
        QTest::addColumn<QString>("list");
        // An extension is trusted only in lower case: X.MP3 is probed, so here the duration
        // decides between audio and other.
        QTest::newRow("upper-case MP3 with a duration") << "X.MP3" << qint64(1000) << "audio";
        QTest::newRow("upper-case MP3 without one") << "X.MP3" << qint64(0) << "other";
        QTest::newRow("wav with a duration") << "take.wav" << qint64(1) << "audio";
        QTest::newRow("mkv without one") << "film.mkv" << qint64(0) << "other";
        // With a duration of 0 a probe would send the file to the other list; that it ends in
        // audio shows its extension was enough.
        QTest::newRow("trusted mp3 is not probed") << "song.mp3" << qint64(0) << "audio";
        QTest::newRow("trusted mov is not probed") << "film.mov" << qint64(0) << "video";
    }

    void unknownExtensionsAreProbed()
    {
        QFETCH(QString, name);
        QFETCH(qint64, reported);
        QFETCH(QString, list);
        BcTest::SoundRecorder recorder;
        recorder.setReportedDuration(reported);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(touch(path));

        MediaSearchDialog dialog;
        QCOMPARE(runSearch(dialog, {path}), int(QDialog::Accepted));
        const QMap<QString, QVector<QString>> lists
            = {{"audio", dialog.audioFiles()}, {"video", dialog.videoFiles()}, {"other", dialog.otherFiles()}};
        QCOMPARE(lists.value(list), QVector<QString>{path});
        // Together with the check before, this shows that the file is in its list and in neither
        // of the other two.
        QCOMPARE(dialog.audioFiles().size() + dialog.videoFiles().size() + dialog.otherFiles().size(), 1);
    }

    void countsAreShownAfterTheFirstFourAndEveryTenth()
    {
        QTemporaryDir dir;
        // Names t00.wav to t20.wav: 21 files, and the .wav extension makes the dialog probe them.
        for (int i = 0; i < 21; ++i)
            QVERIFY(touch(dir.filePath(QString("t%1.wav").arg(i, 2, 10, QChar('0')))));

        WatchedSearch dialog;
        QCOMPARE(runSearch(dialog, {dir.path()}), int(QDialog::Accepted));
        QCOMPARE(dialog.probes, 21);

        // Probe k sees the counts as last written before file k was sorted.
        QStringList shown;
        const QRegularExpression audio("Audio Files: (\\d+)<BR>");
        for (const QString& text : dialog.seenCounts)
            shown.append(text.isEmpty() ? "-" : audio.match(text).captured(1));
        // The label is written after files 1 to 4, 10 and 20. So probe 1 sees an empty label,
        // probes 2 to 4 see 1, 2 and 3, probes 5 to 10 see 4, probes 11 to 20 see 10 and probe 21
        // sees 20.
        QStringList expected{"-", "1", "2", "3"};
        for (int k = 5; k <= 21; ++k)
            expected.append(k <= 10 ? "4" : k <= 20 ? "10" : "20");
        QCOMPARE(shown, expected);
        // The label still says 20 although 21 files were found: the end of the walk does not write
        // it once more.
        QCOMPARE(
            countsLabelOf(dialog)->text(),
            QString(
                "<H3>Video Files: 0<BR>Audio Files: 20<BR>Image Files: 0<BR>Text Files: 0<BR>Other Files: 0<BR></H3>"));
    }

    void symbolicLinkLoopsAreNotFollowed()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        const QString outside = dir.filePath("outside");
        QVERIFY(QDir().mkpath(root + "/sub"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(touch(root + "/sub/song.mp3"));
        QVERIFY(touch(outside + "/readme.txt"));
        // The link back leads to an ancestor and self to its own folder; out leaves the tree, and
        // again leads from there to the start folder.
        QVERIFY(QFile::link(root, root + "/sub/back"));
        QVERIFY(QFile::link(root + "/sub", root + "/sub/self"));
        QVERIFY(QFile::link(outside, root + "/out"));
        QVERIFY(QFile::link(root, outside + "/again"));

        MediaSearchDialog dialog;
        QCOMPARE(runSearch(dialog, {root}), int(QDialog::Accepted));
        QCOMPARE(dialog.audioFiles(), QVector<QString>{root + "/sub/song.mp3"});
        // A link out of the tree is still followed, its link home is not.
        QCOMPARE(dialog.textFiles(), QVector<QString>{root + "/out/readme.txt"});
        // A followed link is listed under its own name and not its target's. The links back, self
        // and again do not count as folders, since their targets were already searched.
        QCOMPARE(sorted(dialog.folders()), (QStringList{root + "/out", root + "/sub"}));
        QVERIFY(dialog.emptyFolders().isEmpty());
    }

    // Two names for every folder of a deep chain: walked by its names the
    // tree doubles at every level; each real folder is searched once.
    void linksThatMeetAgainAreSearchedOnce()
    {
        // By names there would be 2 + 4 + ... + 16384 = 32766 folders below the root and 16384
        // paths to the song; in truth there are 14 folders and one file.
        constexpr int depth = 14;
        QTemporaryDir dir;
        QString level = dir.filePath("root");
        const QString root = level;
        for (int i = 0; i < depth; ++i) {
            QVERIFY(QDir().mkpath(level + "/a"));
            QVERIFY(QFile::link(level + "/a", level + "/b"));
            level += "/a";
        }
        QVERIFY(touch(level + "/song.mp3"));

        MediaSearchDialog dialog;
        // The second start item lies inside the first, so it is covered already and must add
        // nothing to the counts.
        QCOMPARE(runSearch(dialog, {root, root + "/a"}), int(QDialog::Accepted));
        QCOMPARE(dialog.folders().size(), depth);
        QCOMPARE(dialog.audioFiles().size(), 1);
        // The song may have been reached by any mix of the names a and b, so only the canonical
        // paths can be compared.
        QCOMPARE(QFileInfo(dialog.audioFiles().first()).canonicalFilePath(),
                 QFileInfo(level + "/song.mp3").canonicalFilePath());
        QCOMPARE(dialog.emptyFolders().size(), 0);
    }

    void unknownStartItemAddsNothing()
    {
        QTemporaryDir dir;
        MediaSearchDialog dialog;
        // The message is written in a category that has to be switched on first; without it
        // ignoreMessage() would wait for a message that never comes and fail the test.
        QLoggingCategory::setFilterRules("qzmultimedia.debug=true");
        QTest::ignoreMessage(QtDebugMsg, "Unknown");
        QCOMPARE(runSearch(dialog, {dir.filePath("missing")}), int(QDialog::Accepted));
        QVERIFY(dialog.folders().isEmpty() && dialog.emptyFolders().isEmpty());
        QVERIFY(dialog.audioFiles().isEmpty() && dialog.otherFiles().isEmpty());
        QLoggingCategory::setFilterRules("qzmultimedia.debug=false");
    }

    // The Cancel button is dressed by the dialog itself, dark with light
    // words like the program's dialog buttons, whatever the application's
    // style sheet names.
    void cancelButtonIsDarkWithLightWords()
    {
        MediaSearchDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* cancel = dialog.findChild<QPushButton*>("SearchStopButton");
        QVERIFY(cancel);
        // Grabs only the area of the button, so the colours of the dialog around it do not count.
        QVERIFY(BcTest::darkWithLightWords(dialog.grab(cancel->geometry()).toImage()));
    }

    void cancelEndsRejectedAndEmpty_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }

    void cancelEndsRejectedAndEmpty()
    {
        QFETCH(bool, escape);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("deeper")));
        // Four .wav files, one of them a folder deeper, are probed; e.txt is sorted by its
        // extension and adds no probe.
        for (const char* name : {"a.wav", "b.wav", "c.wav", "deeper/d.wav", "e.txt"})
            QVERIFY(touch(dir.filePath(QString(name))));

        WatchedSearch dialog;
        // Cancels at the very first probe, while three more files that need probing are still
        // ahead.
        dialog.cancelAtProbe = 1;
        dialog.cancelWithEscape = escape;
        QCOMPARE(runSearch(dialog, {dir.path()}), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        // The walk stops at the next file; nothing half-found is left.
        QCOMPARE(dialog.probes, 1);
        // The probe accepted its file, and other items may have been sorted before it, yet a
        // cancelled search has to hand over empty lists.
        QVERIFY(dialog.audioFiles().isEmpty() && dialog.textFiles().isEmpty());
        QVERIFY(dialog.folders().isEmpty() && dialog.otherFiles().isEmpty());

        // The same dialog searches again in full.
        dialog.cancelAtProbe = -1;
        dialog.probes = 0;
        // A cancel must not stick to the dialog: the second run finds all four .wav files and the
        // text file, with nothing counted twice.
        QCOMPARE(runSearch(dialog, {dir.path()}), int(QDialog::Accepted));
        QCOMPARE(dialog.audioFiles().size(), 4);
        QCOMPARE(dialog.textFiles().size(), 1);
    }
};

BC_TEST_MAIN(TestMediaSearchDialog)
#include "tst_media_search_dialog.moc"
