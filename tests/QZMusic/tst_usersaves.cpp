// Every writer of a file a user keeps, on a full disk and killed in the
// middle of a save: the old file survives byte for byte, or the new one is
// there whole, and a failure is reported (shown where a page saves).

#include "QZContext/AppContext.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUEnvelope.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"
#include "QZMultiMedia/_QuorvAudio/Common/PeakVector.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"
#include "QZMultiMedia/midi/MidiFile.h"
#include "QZMultiMedia/tags/MetaTagsBase.h"
#include "QZMusic/chordbook/ChordBaseView.h"
#include "QZMusic/chorddrag/ChordDragData.h"
#include "ZDesktop/AutostartEntry.h"
#include "ZTools/FileWriting.h"
#include "ZTools/ZString.h"
#include "ZTools/csv/CsvModel.h"
#include "ZTools/vcard/VCard.h"
#include "graphics/ColorReducer.h"
#include "graphics/Xani.h"
#include "widgets/cssedit/CssDoc.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/imagenote/ImageNoteWorkArea.h"
#include "widgets/settings/SettingsDialog.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "FullDisk.h"
#include "Pipes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writePlain(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray path8(const QString& path)
{
    return QFile::encodeName(path);
}

// A folder for what a save reads, away from the full disk.
QString scratch()
{
    static QTemporaryDir folder;
    return folder.path();
}

// What a save said went wrong; empty when it reports success.
using Save = std::function<QString(const QString& path, int version)>;

struct Writer
{
    // The file it writes, in the test's folder or where the program keeps
    // it (then no real small disk can be put under it).
    std::function<QString(const QString& folder)> place;
    Save save;
    // What the caller learns of a failure: the system's reason, only that
    // it failed (the writer logs the reason), or nothing (the program lets
    // it fail quietly). The old file must survive all the same.
    enum Report { Reason, Failure, Nothing } report = Reason;
};

// `seconds` of a stereo tone whose pitch tells the versions apart.
std::vector<float> tone(int version, int seconds)
{
    std::vector<float> samples(size_t(48000 * seconds * 2));
    const double step = 2 * M_PI * (version ? 660.0 : 440.0) / 48000;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(0.5 * std::sin(step * double(i / 2)));
    return samples;
}

// A short mono WAV file, written without the writer under test.
QByteArray silentWav()
{
    const auto word = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    const int data = 2000;
    return "RIFF" + word(36 + data, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(48000, 4)
           + word(96000, 4) + word(2, 2) + word(16, 2) + "data" + word(data, 4) + QByteArray(data, '\0');
}

QString saveWave(const QString& path, int version, int seconds)
{
    // Made before the file is opened, so the save is all writing.
    static std::vector<float> tones[2];
    std::vector<float>& samples = tones[version];
    if (samples.size() != size_t(48000 * seconds * 2))
        samples = tone(version, seconds);
    QZMultiMedia::WaveOutput out(path8(path).constData(), QZMultiMedia::Settings(48000, 2, 0, 16), "take");
    out.write(samples.data(), int(samples.size()));
    return out.close() ? QString() : out.errorString();
}

class Tags : public QZMultiMedia::MetaTagsBase
{
public:
    using MetaTagsBase::m_strTitle;
    bool readTags(const QString&) override { return true; }
    bool writeTags(const QString& path) override { return writeId3Tag(path); }
};

QString saveTag(const QString& path, int version)
{
    Tags tags;
    tags.m_strTitle = version ? "Second take" : "First take";
    QString error;
    return tags.writeId3Tag(path, &error) ? QString() : error;
}

QString saveVCard(const QString& path, int version, int noteBytes)
{
    vCard card;
    card.addLine(vCardLine("FN", version ? "Anna Bass" : "Bert Clef"));
    card.addLine(vCardLine("NOTE", QString(noteBytes, version ? 'b' : 'a')));
    QString error;
    return card.saveToFile(path, &error) ? QString() : error;
}

QImage picture(int version)
{
    QImage image(120, 80, QImage::Format_ARGB32);
    image.fill(version ? Qt::darkBlue : Qt::darkRed);
    return image;
}

// Whether the test means the save to fail.
bool s_failing = false;

// The answer to the warning a page shows when its save fails, queued only
// then: a box nobody expected fails the test.
QString savedThroughPage(const std::function<bool()>& save)
{
    BcTest::DialogScript dialogs;
    if (s_failing)
        dialogs.button(QMessageBox::Ok);
    const bool saved = save();
    if (saved)
        return QString();
    const BcTest::Asked box = dialogs.lastAsked();
    return box.kind == DialogAnswers::Message && box.icon == int(QZWidgets::ZMessageBox::Warning)
               ? box.text
               : QString("failed without a message");
}

QString saveBytes(const QString& path, int version)
{
    ZString bytes(version ? "second version of the bytes" : "first");
    try {
        bytes.save(path8(path).constData());
        return QString();
    } catch (const char* error) {
        return QString(error);
    }
}

QString saveTable(const QString& path, int version)
{
    ZTools::CsvModel model;
    const QString source = scratch() + "/table.csv";
    const bool loaded
        = writePlain(source, QString("name,version\nrow,%1\n").arg(version).toUtf8()) && model.load(source);
    QFile::remove(source);
    if (!loaded)
        return model.errorString();
    return model.save(path) ? QString() : model.errorString();
}

QString saveAnimation(const QString& path, int version)
{
    ZGraphX::Xani animation;
    ZGraphX::XaniFrame frame;
    frame.setImage(picture(version));
    frame.setFormat("PNG");
    animation.addFrame(frame);
    return animation.save(path) ? QString() : animation.errorString();
}

QString saveReducedPicture(const QString& path, int version)
{
    QString error;
    return ZGraphX::reduceToPng(picture(version), path, 16, false, false, &error) ? QString() : error;
}

QString saveBext(const QString& path, int version)
{
    QZMultiMedia::EBUInfo info(48000 * (version + 1), 0, 25.0f);
    QString error;
    return info.save(path8(path).constData(), &error) ? QString() : error;
}

QString saveEnvelope(const QString& path, int version)
{
    QZMultiMedia::PeakVector peaks(2);
    for (int i = 0; i < 500; ++i) {
        peaks.append(0.5f + 0.1f * version, -0.5f, 0);
        peaks.append(0.25f, -0.25f, 1);
    }
    QZMultiMedia::EBUEnvelope envelope;
    QString error;
    return envelope.save(path8(path).constData(), peaks, 2, &error) ? QString() : error;
}

// One frame, read from a file of the format, for the decoder of a short
// WAV file; both written aside, without the writer under test.
QString saveTimecode(const QString& path, int version)
{
    QByteArray frames("LTCC\x01\0\0\0", 8);
    frames += QByteArray("\x01\x10\0\0\0\x01\x02\x03", 8) + char(version) + QByteArray(5, '\0');
    const QString source = scratch() + "/frames.ltc";
    const QString audio = scratch() + "/tiny.wav";
    QZMultiMedia::GeneralFileInput input;
    const bool opened = writePlain(audio, silentWav()) && input.openFile(path8(audio).constData(), false);
    QZMultiMedia::LTCDecoder decoder(&input);
    const bool loaded = opened && writePlain(source, frames) && decoder.load(path8(source).constData());
    QString error;
    const bool saved = loaded && decoder.save(path8(path).constData(), &error);
    QFile::remove(source);
    QFile::remove(audio);
    return saved ? QString() : loaded ? error : QString("the frames could not be read");
}

QString saveMidi(const QString& path, int version)
{
    QZMultiMedia::MidiFile file;
    return file.writeChord({"C4", version ? "D#4" : "E4", "G4"}, path, 1) ? QString() : file.errorString();
}

QString saveImageNote(const QString& path, int version)
{
    QZWidgets::ImageNoteWorkArea area;
    area.slotSetPixmap(QPixmap::fromImage(picture(version)));
    area.resize(120, 80);
    return savedThroughPage([&] { return area.saveTo(path); });
}

QString saveStyleSheet(const QString& path, int version)
{
    QZWidgets::CssDoc doc;
    doc.setPlainText(QString("QLabel { color: %1; }").arg(version ? "red" : "blue"));
    return savedThroughPage([&] { return doc.saveFile(path); });
}

QString saveSettingsFile(const QString& path, int)
{
    QString error;
    return QZWidgets::SettingsDialog::writeFile(path, &error) ? QString() : error;
}

QString addChordLine(const QString&, int version)
{
    QZMusic::appendLineIfMissing("/lines.txt", QString("line %1").arg(version));
    return QString();
}

QString dragChord(const QString&, int version)
{
    const QZMusic::PreparedDrag drag
        = QZMusic::ChordDragData::midiDrag({"C3", version ? "F3" : "E3"}, 1, QPixmap(10, 10));
    return drag.isReady() ? QString() : drag.failure;
}

QString enableAutostart(const QString&, int version)
{
    QString error;
    return AutostartEntry("BcSaves").enable(version ? "/usr/bin/second" : "/usr/bin/first", &error) ? QString() : error;
}

QMap<QString, Writer> writers()
{
    const auto in = [](const QString& name) { return [name](const QString& folder) { return folder + '/' + name; }; };
    const auto supportFile = [](const QString&) { return QZContext::AppContext::supportDirectory() + "/lines.txt"; };
    const auto chordFile = [](const QString&) { return QZMusic::ChordDragData::midiFilePath(); };
    const auto autostartFile = [](const QString&) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/BcSaves.desktop";
    };
    return {
        {"byte string", {in("bytes.bin"), saveBytes}},
        {"table", {in("table.csv"), saveTable}},
        {"vCard", {in("card.vcf"), [](const QString& path, int version) { return saveVCard(path, version, 100); }}},
        {"animation", {in("anim.xani"), saveAnimation}},
        {"reduced picture", {in("reduced.png"), saveReducedPicture}},
        {"ID3 tag of the user's audio", {in("song.mp3"), saveTag}},
        {"bext export", {in("take.bext"), saveBext}},
        {"peak envelope (.bef)", {in("take.bef"), saveEnvelope}},
        {"timecode file", {in("take.ltc"), saveTimecode}},
        {"MIDI chord", {in("chord.mid"), saveMidi}},
        {"WAV recording",
         {in("take.wav"), [](const QString& path, int version) { return saveWave(path, version, 3); }}},
        {"image note picture", {in("note.png"), saveImageNote}},
        {"style sheet", {in("sheet.qss"), saveStyleSheet}},
        {"settings file", {in("all.qvsettings"), saveSettingsFile}},
        {"chord lines", {supportFile, addChordLine, Writer::Nothing}},
        {"chord drag", {chordFile, dragChord}},
        {"autostart entry", {autostartFile, enableAutostart, Writer::Reason}},
    };
}

// What the file holds before the save that fails.
const QByteArray kOld = "the user's old file\n" + QByteArray(3000, 'o') + "\n";

} // namespace

class TestUserSaves : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ZTools::DiskFaults::clear(); }

    // The disk fills up at the first byte, half way, at the last byte (in
    // the last buffer, which only goes out when the save completes) and at
    // the sync.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        for (const QString& name : writers().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, writer);
        const Writer w = writers().value(writer);
        QTemporaryDir folder;
        const QString path = w.place(folder.path());
        const QString where = QFileInfo(path).absolutePath();

        QVERIFY(writePlain(path, kOld));
        const QString error = w.save(path, 1);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const qint64 size = QFileInfo(path).size();
        QVERIFY(size > 0);
        QVERIFY(readFile(path) != kOld);

        const QList<qint64> fullAt{0, size / 2, size - 1, -1};
        for (const qint64 at : fullAt) {
            QVERIFY(writePlain(path, kOld));
            QString reported;
            {
                const BcTest::FullDisk disk = at >= 0 ? BcTest::FullDisk(at) : BcTest::FullDisk::syncFails();
                s_failing = true;
                reported = w.save(path, 1);
                s_failing = false;
            }
            const QString reason = at >= 0 ? "No space left on device" : "Input/output error";
            const QString context = QString("full at %1: %2").arg(at).arg(reported);
            if (w.report == Writer::Reason)
                QVERIFY2(reported.contains(reason), qPrintable(context));
            if (w.report == Writer::Failure)
                QVERIFY2(!reported.isEmpty(), qPrintable(context));
            QVERIFY2(readFile(path) == kOld, qPrintable(QString("the old file changed, full at %1").arg(at)));
            QCOMPARE(BcTest::savingTemporaries(where), QStringList());
        }
    }

    // The same on a real file system of 64 KiB, full (needs root).
    void realFullDiskKeepsTheOldFile_data() { fullDiskKeepsTheOldFile_data(); }

    void realFullDiskKeepsTheOldFile()
    {
        QFETCH(QString, writer);
        const Writer w = writers().value(writer);
        QTemporaryDir folder;
        const QString path = w.place(folder.path());
        if (!path.startsWith(folder.path()))
            QSKIP("this writer saves where the program keeps the file");
        BcTest::SmallDisk disk(folder.path(), 64 * 1024);
        if (!disk.isMounted())
            QSKIP("mounting a small file system is not allowed here");
        QVERIFY(writePlain(path, kOld));
        QVERIFY(disk.fill());
        s_failing = true;
        const QString reported = w.save(path, 1);
        s_failing = false;
        if (w.report == Writer::Reason)
            QVERIFY2(reported.contains("No space left on device"), qPrintable(reported));
        if (w.report == Writer::Failure)
            QVERIFY(!reported.isEmpty());
        QCOMPARE(readFile(path), kOld);
        QCOMPARE(BcTest::savingTemporaries(folder.path()), QStringList());
    }

    // In place of the file a named pipe nobody reads, one a program reads,
    // a link to /dev/full, or a socket: every writer gives a clear error
    // naming the file or the right bytes, and none waits for a reader (the
    // watchdog only ends a regression's hang). About 0.1 s of CPU for all.
    void devicesAndPipes_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("place");
        for (const QString& name : writers().keys()) {
            for (const char* place : {"pipe without reader", "pipe with reader", "/dev/full", "socket"})
                QTest::addRow("%s, %s", qPrintable(name), place) << name << QString(place);
        }
    }

    void devicesAndPipes()
    {
        QFETCH(QString, writer);
        QFETCH(QString, place);
        const Writer w = writers().value(writer);
        QTemporaryDir folder;
        const QString path = w.place(folder.path());
        const QString where = QFileInfo(path).absolutePath();
        QDir().mkpath(where);

        // What the save makes of a plain file. A writer that saves where
        // the program keeps the file finds there what the row before left.
        QFile::remove(path);
        QVERIFY(writePlain(path, kOld));
        const QString plain = w.save(path, 1);
        QVERIFY2(plain.isEmpty(), qPrintable(plain));
        const QByteArray expected = unstamped(readFile(path));
        QVERIFY(QFile::remove(path));

        if (place == "socket") {
            BcTest::BoundSocket socket(path);
            QVERIFY(socket.isBound());
            s_failing = true;
            const QString reported = w.save(path, 1);
            s_failing = false;
            if (w.report == Writer::Reason) {
                QVERIFY2(reported.contains(QDir::toNativeSeparators(path).toHtmlEscaped()), qPrintable(reported));
                QVERIFY2(reported.contains("socket"), qPrintable(reported));
            }
            if (w.report == Writer::Failure)
                QVERIFY(!reported.isEmpty());
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        } else if (place == "/dev/full") {
            QVERIFY(QFile::link("/dev/full", path));
            s_failing = true;
            const QString reported = w.save(path, 1);
            s_failing = false;
            if (w.report == Writer::Reason && writer.startsWith("ID3"))
                QVERIFY2(reported.contains(", not a file"), qPrintable(reported));
            else if (w.report == Writer::Reason)
                QVERIFY2(reported.contains("No space left on device"), qPrintable(reported));
            if (w.report == Writer::Failure)
                QVERIFY(!reported.isEmpty());
            QCOMPARE(QFileInfo(path).symLinkTarget(), QString("/dev/full"));
        } else {
            QVERIFY(BcTest::makePipe(path));
            const BcTest::PipeWatchdog watchdog(path);
            QString reported;
            if (place == "pipe with reader") {
                BcTest::PipeReader reader(path);
                QVERIFY(reader.isOpen());
                reported = w.save(path, 1);
                const QByteArray received = reader.take();
                // Right bytes, or a clear no (a file finished out of order
                // cannot go through a pipe; a tag needs the audio of a file,
                // a line added to a file its old lines).
                if (reported.isEmpty() && w.report != Writer::Nothing)
                    QVERIFY2(
                        unstamped(received) == expected,
                        qPrintable(QString("%1 bytes of %2 came through").arg(received.size()).arg(expected.size())));
                else if (w.report == Writer::Reason)
                    QVERIFY2(reported.contains("pipe"), qPrintable(reported));
            } else {
                s_failing = true;
                reported = w.save(path, 1);
                s_failing = false;
                if (w.report == Writer::Reason && writer.startsWith("ID3"))
                    QVERIFY2(reported.contains(", not a file"), qPrintable(reported));
                else if (w.report == Writer::Reason)
                    QVERIFY2(reported.contains("No program is reading from this pipe"), qPrintable(reported));
                if (w.report == Writer::Failure)
                    QVERIFY(!reported.isEmpty());
            }
            QVERIFY2(!watchdog.fired(), "the save waited for the other end of the pipe");
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        }
        QCOMPARE(BcTest::savingTemporaries(where), QStringList());
        QVERIFY(QFile::remove(path));
    }

    // A child process is killed in the middle of a save, at points all
    // through the writing and after the sync, before the new file takes
    // the old one's place: the file is always the old version whole, and
    // what the kill left goes at the next save.
    void killedSaveLeavesAWholeFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("WAV recording") << "WAV recording";
        QTest::newRow("ID3 tag of the user's audio") << "ID3 tag of the user's audio";
        QTest::newRow("vCard") << "vCard";
    }

    void killedSaveLeavesAWholeFile()
    {
        QFETCH(QString, writer);
        QTemporaryDir folder;
        const QString path = folder.filePath("kept");
        const auto save = [&](const QString& target, int version) { return killTestSave(writer, target, version); };

        // The two versions as they are when whole.
        QByteArray versions[2];
        for (int version = 0; version < 2; ++version) {
            const QString sample = folder.filePath(QString("version%1").arg(version));
            QVERIFY(writePlain(sample, audioBytes()));
            QCOMPARE(save(sample, version), QString());
            versions[version] = unstamped(readFile(sample));
            QFile::remove(sample);
        }
        QVERIFY(writePlain(path, audioBytes()));
        QCOMPARE(save(path, 0), QString());

        // Each child's save begins by removing what the kill before left,
        // so one temporary stays, the last; the next whole save removes it.
        const qint64 size = versions[0].size();
        const QList<qint64> points{0, 1, 4096, size / 3, size * 2 / 3, size - 1, ZTools::DiskFaults::BeforeRename};
        for (const qint64 point : points) {
            const pid_t child = ::fork();
            if (child == 0) {
                ZTools::DiskFaults::setKilledAt(point);
                save(path, 1);
                ::_exit(0);
            }
            QVERIFY(child > 0);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                     qPrintable(QString("the save did not reach %1").arg(point)));
            QVERIFY2(unstamped(readFile(path)) == versions[0],
                     qPrintable(QString("killed at %1, the file is not the old one").arg(point)));
            QCOMPARE(BcTest::savingTemporaries(folder.path()).size(), 1);
        }
        QCOMPARE(save(path, 1), QString());
        QCOMPARE(unstamped(readFile(path)), versions[1]);
        QCOMPARE(BcTest::savingTemporaries(folder.path()), QStringList());
    }

private:
    // A peak envelope, alone or in a WAV file, carries the time it was
    // written.
    static QByteArray unstamped(QByteArray bytes)
    {
        const int levl = bytes.startsWith("levl") ? 0 : bytes.startsWith("RIFF") ? bytes.lastIndexOf("levl") : -1;
        if (levl >= 0 && levl + 8 + 32 + 28 <= bytes.size())
            bytes.replace(levl + 8 + 32, 28, QByteArray(28, ' '));
        return bytes;
    }

    // Larger than a write buffer, so a kill can meet the save on its way.
    static QByteArray audioBytes() { return QByteArray(400 * 1024, '\x55'); }

    static QString killTestSave(const QString& writer, const QString& path, int version)
    {
        if (writer == "WAV recording")
            return saveWave(path, version, 2);
        if (writer == "vCard")
            return saveVCard(path, version, 100 * 1024);
        return saveTag(path, version);
    }
};

BC_APP_TEST_MAIN(TestUserSaves)

#include "tst_usersaves.moc"
