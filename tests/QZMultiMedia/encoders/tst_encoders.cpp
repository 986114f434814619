/*
 * Checks the encoder settings, the factory, the file type converter and the MP3 encoder, which is
 * run for real and whose result ffprobe reads back. Log output is part of what is tested:
 * messagesOf swaps in a message handler around one action and returns the lines it caught. The
 * support directory, PATH and the factory's encoder type are process-wide, so a test that changes
 * one sets it again before it ends. The two encoder runs do so before their first check, because a
 * failing check leaves the test function at once.
 */
#include "QZMultiMedia/encoders/EncoderBase.h"
#include "QZMultiMedia/encoders/TransCoders.h"

#include "ContextTestMain.h"
#include "ExternalTool.h"

#include <QDirIterator>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace QZMultiMedia;

namespace {

// An encoder that failed, as a concrete one would record it.
class FailedEncoder : public EncoderBase
{
public:
    // Sets the inherited status directly, so a failure can be reported without running an encoder.
    explicit FailedEncoder(int status) { m_nErrorStatus = status; }
};

// Static because a Qt message handler is a plain function and cannot carry a capture.
QStringList s_messages;

// Takes messages of every type and category, so a stray warning during the action also ends up in
// the compared list.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_messages.append(message);
}

// The debug messages of the library while `action` runs.
template<typename Action>
QStringList messagesOf(Action action)
{
    // Debug output of this category must be enabled before the action runs, or the list could stay
    // empty.
    QLoggingCategory::setFilterRules(QStringLiteral("qzmultimedia.debug=true"));
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    action();
    // Put back before the filter rules are cleared, so nothing logged from here on reaches
    // s_messages.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    return s_messages;
}

// Searches all levels below the folder, hidden files included. The results start with the folder
// as given, so an absolute folder yields absolute paths.
QStringList filesNamed(const QString& folder, const QString& pattern)
{
    QStringList found;
    QDirIterator it(folder, {pattern}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

} // namespace

class TestEncoders : public QObject
{
    Q_OBJECT
private slots:
    void baseHoldsItsSettings()
    {
        EncoderBase encoder;
        QCOMPARE(encoder.codec(), QString("WAV"));
        QCOMPARE(encoder.sampleRate(), 44100);
        QCOMPARE(encoder.channels(), 2);
        QCOMPARE(encoder.bits(), 16);
        QCOMPARE(encoder.bitRate(), 128000);
        QCOMPARE(encoder.option(), 3);
        QCOMPARE(encoder.flag(), false);
        QCOMPARE(encoder.errorStatus(), 0);
        encoder.setSettings({"MP3", 48000, 1, 24, 320000, 7});
        encoder.setText1("one");
        encoder.setText2("two");
        encoder.setFlag(true);
        QCOMPARE(encoder.codec(), QString("MP3"));
        QCOMPARE(encoder.sampleRate(), 48000);
        QCOMPARE(encoder.channels(), 1);
        QCOMPARE(encoder.bits(), 24);
        QCOMPARE(encoder.bitRate(), 320000);
        QCOMPARE(encoder.option(), 7);
        QCOMPARE(encoder.text1(), QString("one"));
        QCOMPARE(encoder.text2(), QString("two"));
        QVERIFY(encoder.flag());
    }

    void onlyANegativeStatusIsReported()
    {
        EncoderBase fresh;
        QCOMPARE(messagesOf([&] { fresh.reportErrorStatus("open", 0, QString()); }), QStringList());
        FailedEncoder failed(-2);
        // The line carries the stored -2, not the 5 passed in, and neither the step name nor the
        // text "disk full" appears.
        QCOMPARE(messagesOf([&] { failed.reportErrorStatus("open", 5, "disk full"); }),
                 QStringList{"Error Status: -2"});
    }

    void factoryMakesNoEncoder()
    {
        EncoderFactory factory;
        for (int type : {0, 1, -1, 99})
            QCOMPARE(factory.createEncoder(type), nullptr);
        QCOMPARE(EncoderFactory::encoderType(), 0);
        // The type is static and outlives this factory, hence the return to 0 below.
        EncoderFactory::setEncoderType(2);
        QCOMPARE(EncoderFactory::encoderType(), 2);
        EncoderFactory::setEncoderType(0);
    }

    void converterDescribesItsFileType()
    {
        AFTransCoder converter;
        QCOMPARE(converter.fileType(), QString("m4af"));
        QCOMPARE(converter.fileTypeName(), QString("Apple MPEG-4 Audio"));
        QCOMPARE(converter.extensions(), (QStringList{"m4a", "m4r"}));
        const QStringList formats = converter.dataFormats();
        QCOMPARE(formats.size(), 13);
        // Format codes have four characters, so "aac" keeps its trailing blank.
        QCOMPARE(formats.first(), QString("aac "));
        QCOMPARE(formats.last(), QString("pec3"));
        QCOMPARE(converter.quality(), 127);
        QCOMPARE(converter.bitRate(), 128000);
        converter.setQuality(64);
        converter.setBitRate(256000);
        QCOMPARE(converter.quality(), 64);
        QCOMPARE(converter.bitRate(), 256000);
        // QVERIFY returns only from the lambda here, so messagesOf still restores the handler if
        // the check fails. The end line is logged although convert returns false.
        QStringList messages = messagesOf([&] { QVERIFY(!converter.convert("a.wav", "a.m4a")); });
        QCOMPARE(messages, QStringList{"!!!END"});
    }

    void lameWritesTheTestFileInAnyFolder_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("plain") << "Support";
        QTest::newRow("blanks") << "My Music/Bass Clefora";
        QTest::newRow("quotes") << "it's \"quoted\"";
        QTest::newRow("command substitution") << "$(touch pwned)";
        QTest::newRow("backticks and separators") << "`touch pwned`; touch pwned2 && echo";
        QTest::newRow("looks like an option") << "-b 8 --help";
        QTest::newRow("not ASCII") << QString::fromUtf8("B\xc3\xa4sse \xe2\x99\xad");
    }
    void lameWritesTheTestFileInAnyFolder()
    {
        QFETCH(QString, folderName);
        QTemporaryDir dir;
        // Nobody creates this folder here. The file can only appear if the code under test makes
        // the whole path, several levels deep in the "blanks" row.
        const QString folder = dir.filePath(folderName + "/sub");
        QZContext::AppContext::setSupportDirectory(folder);
        LameTransCoder encoder;
        bool ok = false;
        const QStringList messages = messagesOf([&] { ok = encoder.test(); });
        QZContext::AppContext::setSupportDirectory(QString());
        QVERIFY(ok);
        QCOMPARE(messages.last(), QString("!!!END"));
        QVERIFY(messages.first().startsWith("Command: \"lame\""));

        const QString mp3 = folder + "/test.mp3";
        QVERIFY(QFileInfo(mp3).isFile());
        QByteArray output;
        // checkTool answers with an empty string on success. ffprobe prints the fields in its own
        // order, which is why sample_rate comes before bit_rate below.
        QCOMPARE(BcTest::checkTool("ffprobe",
                                   {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                    "stream=codec_name,bit_rate,sample_rate", "-of", "default=nw=1", mp3},
                                   &output),
                 QString());
        QCOMPARE(QString(output).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"codec_name=mp3", "sample_rate=44100", "bit_rate=128000"}));
        // No shell ever saw the folder name.
        QCOMPARE(filesNamed(dir.path(), "pwned*"), QStringList());
        // A relative "touch pwned" would leave its file in the working directory, not in the
        // temporary one.
        QCOMPARE(filesNamed(QDir::currentPath(), "pwned*"), QStringList());
        // Exactly one MP3 may exist, so a path split at a blank or a quote would show up here as
        // well.
        QCOMPARE(filesNamed(dir.path(), "*.mp3"), QStringList{mp3});
    }

    void missingEncoderIsReported()
    {
        QTemporaryDir dir;
        QZContext::AppContext::setSupportDirectory(dir.path());
        const QByteArray path = qgetenv("PATH");
        // The temporary directory holds no programs, so a search for lame along PATH finds
        // nothing.
        qputenv("PATH", QFile::encodeName(dir.path()));
        LameTransCoder encoder;
        // Has to be registered before the call. It also makes the test fail if the warning never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The MP3 encoder did not start"));
        const bool ok = encoder.test();
        qputenv("PATH", path);
        QZContext::AppContext::setSupportDirectory(QString());
        QVERIFY(!ok);
        QVERIFY(!QFile::exists(dir.filePath("test.mp3")));
    }
};

BC_CONTEXT_TEST_MAIN(TestEncoders)
#include "tst_encoders.moc"
