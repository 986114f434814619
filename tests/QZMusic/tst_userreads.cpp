// Every reader of a file a user hands the program, given what is no file:
// /dev/zero, /dev/urandom, a pipe nobody writes, a pipe another program
// holds open for writing, a folder, a link to a device, and a file larger
// than its format allows. Each refuses with a reason that names the file,
// at once (a watchdog ends a hang) and without reading the endless bytes
// into memory. /proc/kmsg, a regular file of no size to look at that hands
// out the kernel's messages as they come, gets an answer at once too. The program's own peak cache,
// found in its place, is ignored and made again.

#include "QZContext/SettingsFile.h"
#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUEnvelope.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"
#include "QZMultiMedia/capture/AudioCapture.h"
#include "QZMultiMedia/tags/MetaTagsBase.h"
#include "ZTools/FileReading.h"
#include "ZTools/ZString.h"
#include "ZTools/csv/CsvModel.h"
#include "ZTools/vcard/VCard.h"
#include "graphics/ImageProcess.h"
#include "graphics/Xani.h"
#include "widgets/app/AppFolders.h"
#include "widgets/cssedit/CssDoc.h"
#include "widgets/imageview/ImageArea.h"
#include "widgets/imageview/ImageViewer.h"
#include "widgets/settings/SettingsDialog.h"

#include "AppTestMain.h"
#include "DialogScript.h"
#include "MemoryGrowth.h"
#include "Pipes.h"

#include <QAudioFormat>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a reader made of a path: whether it took it, and its reason.
struct Outcome
{
    bool read = false;
    QString error;
};
using Reader = std::function<Outcome(const QString& path)>;

// A reader that gives no reason of its own (it logs it) answers only
// whether it read.
Outcome flag(bool read)
{
    return {read, QString()};
}

// Tags of no format of their own: only the ID3 writer is used.
class Tags : public QZMultiMedia::MetaTagsBase
{
public:
    bool readTags(const QString&) override { return true; }
    bool writeTags(const QString& path) override { return writeId3Tag(path); }
};

// Ends the test process when a read hangs, rather than the whole run.
struct Watchdog
{
    Watchdog() { ::alarm(30); }
    ~Watchdog() { ::alarm(0); }
};

// A second of a 16-bit mono sine at 8 kHz.
bool writeSine(const QString& path)
{
    QByteArray pcm;
    QDataStream out(&pcm, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < 8000; ++i)
        out << qint16(std::lround(12000 * std::sin(i * 0.05)));
    QByteArray wav;
    QDataStream header(&wav, QIODevice::WriteOnly);
    header.setByteOrder(QDataStream::LittleEndian);
    header.writeRawData("RIFF", 4);
    header << quint32(36 + pcm.size());
    header.writeRawData("WAVEfmt ", 8);
    header << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    header.writeRawData("data", 4);
    header << quint32(pcm.size());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav + pcm) == wav.size() + pcm.size();
}

// Peaks of a WAV whose cache's name holds what `planted` is (a device can
// stand there only as a link to it). Taken means they came from it rather
// than from a scan of the samples.
Outcome peakCacheOver(const QString& planted)
{
    using namespace QZMultiMedia;
    static QTemporaryDir audioDir;
    const QString audio = audioDir.filePath("take.wav");
    if (!QFile::exists(audio) && !writeSine(audio))
        return {true, "no audio to read"};
    WaveInput input;
    WaveInput scanned;
    if (!input.openFile(QFile::encodeName(audio).constData(), false)
        || !scanned.openFile(QFile::encodeName(audio).constData(), false))
        return {true, "the audio did not open"};
    const QString cache = input.envelopePath();
    auto clear = [&cache] {
        QFile::remove(cache);
        QDir(cache).removeRecursively();
    };
    clear();
    QDir().mkpath(QFileInfo(cache).absolutePath());
    struct stat status
    {};
    if (::lstat(QFile::encodeName(planted).constData(), &status) != 0)
        return {true, "nothing to plant"};
    if (S_ISLNK(status.st_mode) || S_ISCHR(status.st_mode)) {
        QFile::link(S_ISLNK(status.st_mode) ? QFileInfo(planted).symLinkTarget() : planted, cache);
    } else if (S_ISFIFO(status.st_mode)) {
        ::mkfifo(QFile::encodeName(cache).constData(), 0600);
    } else if (S_ISDIR(status.st_mode)) {
        QDir().mkpath(cache);
    } else {
        QFile file(cache);
        if (file.open(QIODevice::WriteOnly))
            file.resize(status.st_size); // sparse, as the planted one
    }
    input.buildPeaks();
    scanned.computePeaks();
    const bool rescanned = !scanned.peakVector()->channel(0).empty()
                           && input.peakVector()->channel(0) == scanned.peakVector()->channel(0);
    clear();
    return flag(!rescanned);
}

// Every reader, with the most its format allows (0: it streams a file of
// any size and takes no oversized row).
struct Entry
{
    const char* name;
    qint64 maximum;
    Reader read;
};

std::vector<Entry> readers()
{
    using namespace QZMultiMedia;
    return {
        {"CSV table", ZTools::CsvModel::MaximumFileSize,
         [](const QString& path) {
             ZTools::CsvModel model;
             const bool ok = model.load(path);
             return Outcome{ok, model.errorString()};
         }},
        {"vCard", vCard::MaximumFileSize,
         [](const QString& path) {
             QString error;
             const QList<vCard> cards = vCard::fromFile(path, &error);
             return Outcome{!cards.isEmpty(), error};
         }},
        {"byte string", qint64(INT_MAX),
         [](const QString& path) {
             ZString text("");
             try {
                 text.load(QFile::encodeName(path).constData());
             } catch (const char* message) {
                 return Outcome{false, QString::fromLatin1(message)};
             }
             return flag(true);
         }},
        {"WAV or AIFF", FileInput::MaxFileSize,
         [](const QString& path) {
             GeneralFileInput input;
             const bool ok = input.openFile(QFile::encodeName(path).constData(), true);
             return Outcome{ok, input.errorString()};
         }},
        {"WAV, opened directly", FileInput::MaxFileSize,
         [](const QString& path) {
             WaveInput input;
             const bool ok = input.open(QFile::encodeName(path).constData());
             return Outcome{ok, input.errorString()};
         }},
        {"AIFF", FileInput::MaxFileSize,
         [](const QString& path) {
             AiffInput input;
             const bool ok = input.openFile(QFile::encodeName(path).constData(), true);
             return Outcome{ok, input.errorString()};
         }},
        {"bext record", 8 + EBUInfo::FixedSize + EBUInfo::MaxCodingHistory + 1,
         [](const QString& path) { return flag(EBUInfo().load(QFile::encodeName(path).constData())); }},
        {"peak envelope (.bef)", EBUEnvelope::MaxFileSize,
         [](const QString& path) { return flag(EBUEnvelope().load(QFile::encodeName(path).constData())); }},
        {"timecode cache", LTCDecoder::MaxFileSize,
         [](const QString& path) {
             WaveInput input;
             LTCDecoder decoder(&input);
             return flag(decoder.load(QFile::encodeName(path).constData()));
         }},
        {"capture WAV", 256 * 1024 * 1024,
         [](const QString& path) {
             QAudioFormat format;
             QByteArray pcm;
             QString error;
             const bool ok = AudioCapture::readWav(path, &format, &pcm, &error);
             return Outcome{ok, error};
         }},
        {"ID3 tagging (reads the audio)", 0,
         [](const QString& path) {
             Tags tags;
             QString error;
             const bool ok = tags.writeId3Tag(path, &error);
             return Outcome{ok, error};
         }},
        {"animation", qint64(1) << 30,
         [](const QString& path) {
             ZGraphX::Xani animation;
             const bool ok = animation.load(path);
             return Outcome{ok, animation.errorString()};
         }},
        {"picture (image processing)", ZGraphX::ImageProcess::MaximumFileSize,
         [](const QString& path) {
             const ZGraphX::ImageProcess image(QFile::encodeName(path).constData());
             return flag(image.width > 0);
         }},
        {"picture viewer", QZWidgets::ImageViewer::MaximumFileSize,
         [](const QString& path) {
             QZWidgets::ImageViewer viewer;
             viewer.slotLoad(path);
             return Outcome{false, viewer.imageArea()->infoLabel()->text()};
         }},
        {"style sheet", 16 * 1024 * 1024,
         [](const QString& path) {
             QZWidgets::CssDoc doc;
             BcTest::DialogScript dialogs;
             dialogs.button(QMessageBox::Ok);
             const bool ok = doc.loadFile(path);
             return Outcome{ok, ok ? QString() : dialogs.lastAsked().text};
         }},
        {"settings file", QZWidgets::SettingsDialog::MaximumFileSize,
         [](const QString& path) {
             QString error;
             const bool ok = QZWidgets::SettingsDialog::readFile(path, &error);
             return Outcome{ok, error};
         }},
        {"support-folder copy", QZWidgets::AppFolders::MaximumCopySize,
         [](const QString& path) {
             const QZWidgets::AppFolders folders;
             const bool ok = folders.copyFileToSupportDirectory(path, "copy.in");
             const QString copy = folders.supportDirectory() + "/copy.in";
             const bool left = QFileInfo::exists(copy);
             QFile::remove(copy);
             return flag(ok || left);
         }},
        {"peak cache", QZMultiMedia::EBUEnvelope::MaxFileSize, peakCacheOver},
    };
}

} // namespace

class TestUserReads : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void nothingButARegularFileIsRead_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<QString>("kind");
        const std::vector<Entry> all = readers();
        for (int i = 0; i < int(all.size()); ++i) {
            for (const char* kind : {"/dev/zero", "/dev/urandom", "pipe", "pipe held open by a writer", "/proc/kmsg",
                                     "folder", "link to /dev/zero", "oversized"}) {
                if (QByteArray(kind) == "oversized" && all[size_t(i)].maximum == 0)
                    continue;
                QTest::addRow("%s, %s", all[size_t(i)].name, kind) << i << QString(kind);
            }
        }
    }
    void nothingButARegularFileIsRead()
    {
        QFETCH(int, reader);
        QFETCH(QString, kind);
        const Entry entry = readers()[size_t(reader)];
        QString path = kind;
        std::unique_ptr<BcTest::PipeHolder> writer;
        if (kind.startsWith("pipe")) {
            path = dir.filePath("pipe.in");
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            if (kind != "pipe") {
                writer = std::make_unique<BcTest::PipeHolder>(path);
                QVERIFY(writer->isHolding());
            }
        } else if (kind == "/proc/kmsg") {
            const int probe = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (probe < 0)
                QSKIP("/proc/kmsg cannot be read here (it needs root)");
            ::close(probe);
        } else if (kind == "folder") {
            path = dir.filePath("folder.in");
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "link to /dev/zero") {
            path = dir.filePath("link.in");
            QFile::remove(path);
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "oversized") {
            path = dir.filePath("oversized.in");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.resize(entry.maximum + 1)); // sparse: takes no space
        }
        const long before = BcMemory::peakKilobytes();
        Outcome outcome;
        {
            Watchdog watchdog;
            outcome = entry.read(path);
        }
        // The kernel's messages waiting there may be read (the byte string
        // takes the file's size, none, and reads nothing): only the answer
        // counts, and a refusal names the file.
        const bool kernelLog = kind == "/proc/kmsg";
        QVERIFY2(kernelLog || !outcome.read, qPrintable(path));
        // At most a few MB: nothing of the endless bytes is kept.
        QVERIFY2(BcMemory::peakKilobytes() - before < 64 * 1024,
                 qPrintable(QString::number(BcMemory::peakKilobytes() - before)));
        if (kernelLog && !outcome.error.isEmpty() && QByteArray(entry.name) != "byte string") {
            QVERIFY2(outcome.error.contains(path.toHtmlEscaped()), qPrintable(outcome.error));
        } else if (!outcome.error.isEmpty() && QByteArray(entry.name) != "byte string") {
            QVERIFY2(outcome.error.contains(QDir::toNativeSeparators(path).toHtmlEscaped()), qPrintable(outcome.error));
            QVERIFY2(outcome.error.contains(kind == "oversized" ? "too large" : "not a file"),
                     qPrintable(outcome.error));
        }
        if (kind == "oversized")
            QFile::remove(path);
    }
};

BC_APP_TEST_MAIN(TestUserReads)
#include "tst_userreads.moc"
