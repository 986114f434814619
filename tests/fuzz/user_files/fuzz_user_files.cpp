// Every reader of a file a user hands the program, on what the input names:
// its first line is "file" (the rest is the file's bytes), "zero" or
// "urandom" (the devices), "pipe" (a FIFO nobody writes), "held" (a FIFO
// open for writing that nothing is written to), "folder" or "link" (to
// /dev/zero). Only a regular file may be read; nothing else may block, read
// without end or be taken for a file. An alarm ends a hang.

#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUEnvelope.h"
#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/_QuorvAudio/Common/LTCDecoder.h"
#include "QZMultiMedia/capture/AudioCapture.h"
#include "ZTools/ZString.h"
#include "ZTools/csv/CsvModel.h"
#include "ZTools/vcard/VCard.h"
#include "graphics/ImageProcess.h"
#include "graphics/Xani.h"

#include "FuzzTarget.h"

#include <QAudioFormat>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs every reader on `path`; false when any of them took it.
bool anyReads(const QString& path)
{
    using namespace QZMultiMedia;
    const QByteArray name = QFile::encodeName(path);
    bool read = false;
    ZTools::CsvModel table;
    read |= table.load(path);
    read |= !vCard::fromFile(path).isEmpty();
    try {
        ZString text("");
        text.load(name.constData());
        read = true;
    } catch (const char*) {
    }
    GeneralFileInput audio;
    read |= audio.openFile(name.constData(), true);
    read |= EBUInfo().load(name.constData());
    read |= EBUEnvelope().load(name.constData());
    WaveInput wave;
    read |= LTCDecoder(&wave).load(name.constData());
    QAudioFormat format;
    QByteArray pcm;
    QString error;
    read |= AudioCapture::readWav(path, &format, &pcm, &error);
    read |= ZGraphX::Xani().load(path);
    read |= ZGraphX::ImageProcess(name.constData()).width > 0;
    return read;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = BcFuzz::bytes(data, size);
    const int end = input.indexOf('\n');
    const QByteArray kind = input.left(end < 0 ? input.size() : end).trimmed();
    const QString folder = BcFuzz::scratchFolder().path();
    QString path;
    int writer = -1;
    if (kind == "zero" || kind == "urandom") {
        path = QStringLiteral("/dev/") + QString::fromLatin1(kind);
    } else if (kind == "pipe" || kind == "held") {
        path = folder + QStringLiteral("/pipe");
        QFile::remove(path);
        BC_FUZZ_CHECK(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // Open for writing (and reading, so the open does not wait): a
        // reader that opens it would wait for bytes.
        if (kind == "held")
            BC_FUZZ_CHECK((writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) >= 0);
    } else if (kind == "folder") {
        path = folder + QStringLiteral("/folder");
        QDir().mkpath(path);
    } else if (kind == "link") {
        path = folder + QStringLiteral("/link");
        QFile::remove(path);
        BC_FUZZ_CHECK(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        // A regular file: whatever the readers make of it, they end.
        path = BcFuzz::writeScratchFile(QStringLiteral("input"), end < 0 ? QByteArray() : input.mid(end + 1));
        if (path.isEmpty())
            return 0;
        ::alarm(60);
        anyReads(path);
        ::alarm(0);
        return 0;
    }
    ::alarm(60); // a blocked open ends the run, with the input kept
    BC_FUZZ_CHECK(!anyReads(path));
    ::alarm(0);
    if (writer >= 0)
        ::close(writer);
    return 0;
}
