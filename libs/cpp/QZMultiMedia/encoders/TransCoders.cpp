/*
 * Checks that the external program lame can encode, and describes the MPEG-4 audio type without
 * converting anything. LameTransCoder::test() writes a tone to a temporary WAV file, hands it to
 * runLame() and leaves the MP3 in the support folder. Everything blocks the calling thread until
 * lame ends or a wait runs out.
 */
#include "QZMultiMedia/encoders/TransCoders.h"

#include "QZContext/AppContext.h"
#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/_QuorvAudio/Common/Settings.h"
#include "QZMultiMedia/_QuorvAudio/Output/WaveOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace QZMultiMedia {

namespace {

constexpr int WaitMs = 30000;

// One second of A4 at half scale, the test encoder's input.
bool writeTone(const QString& path)
{
    const int rate = 44100;
    std::vector<float> samples(rate);
    for (int i = 0; i < rate; ++i)
        samples[i] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * i / rate));
    WaveOutput output(QFile::encodeName(path).constData(), Settings(rate, 1, 0, 16));
    // The order matters: nothing is written to an output that did not open, and a short write or a
    // failed close also counts as failure.
    return output.isOpen() && output.write(samples.data(), rate) == rate && output.close();
}

// Runs lame with the arguments as they are: no shell sees them.
bool runLame(const QStringList& arguments)
{
    // A bare name, so the system's search path decides which lame is run.
    const QString program = QStringLiteral("lame");
    qCDebug(lcMedia) << "Command:" << program << arguments;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // With the null device as input, lame reads end of file at once instead of waiting for someone
    // to type.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(WaitMs)) {
        qCWarning(lcMedia) << "The MP3 encoder did not start:" << process.errorString();
        return false;
    }
    if (!process.waitForFinished(WaitMs)) {
        process.kill();
        // Waits for the killed process to be gone, so that the QProcess is not destroyed while its
        // program still runs.
        process.waitForFinished();
        qCWarning(lcMedia) << "The MP3 encoder did not finish in time";
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qCWarning(lcMedia) << "The MP3 encoder failed:" << process.readAllStandardError();
        return false;
    }
    return true;
}

} // namespace

LameTransCoder::LameTransCoder(QObject* parent)
    : QObject(parent)
{
}

QString LameTransCoder::testOutputPath()
{
    return QFileInfo(QZContext::AppContext::supportDirectory() + QStringLiteral("/test.mp3")).absoluteFilePath();
}

bool LameTransCoder::test()
{
    bool ok = false;
    const QString folder = QZContext::AppContext::supportDirectory();
    // Removes its folder, tone included, when test() returns. That is late enough, as runLame()
    // comes back only after lame has ended or failed to start.
    QTemporaryDir work;
    const QString input = work.filePath(QStringLiteral("tone.wav"));
    if (folder.isEmpty() || !QDir().mkpath(folder))
        qCWarning(lcMedia) << "No support folder for the encoder test:" << folder;
    else if (!work.isValid() || !writeTone(input))
        qCWarning(lcMedia) << "Cannot write the encoder test's input";
    else
        // Both paths are absolute, so lame never reads them as options.
        ok = runLame({QStringLiteral("--quiet"), QStringLiteral("--cbr"), QStringLiteral("-b"), QStringLiteral("128"),
                      QFileInfo(input).absoluteFilePath(), testOutputPath()});
    qCDebug(lcMedia) << "!!!END";
    return ok;
}

AFTransCoder::AFTransCoder(QObject* parent)
    : QObject(parent)
{
}

QString AFTransCoder::fileType() const
{
    return QStringLiteral("m4af");
}

QString AFTransCoder::fileTypeName() const
{
    return QStringLiteral("Apple MPEG-4 Audio");
}

QStringList AFTransCoder::extensions() const
{
    return {QStringLiteral("m4a"), QStringLiteral("m4r")};
}

QStringList AFTransCoder::dataFormats() const
{
    // Each code is four characters long, so the space in "aac " belongs to it.
    return {QStringLiteral("aac "), QStringLiteral("aace"), QStringLiteral("aacf"), QStringLiteral("aacg"),
            QStringLiteral("aach"), QStringLiteral("aacl"), QStringLiteral("aacp"), QStringLiteral("ac-3"),
            QStringLiteral("alac"), QStringLiteral("ec-3"), QStringLiteral("paac"), QStringLiteral("pac3"),
            QStringLiteral("pec3")};
}

bool AFTransCoder::convert(const QString&, const QString&)
{
    qCDebug(lcMedia) << "!!!END";
    return false;
}

} // namespace QZMultiMedia
