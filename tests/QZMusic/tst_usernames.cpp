// Readers and writers of a user's file given a name whose bytes are not
// text in the system's encoding (UTF-8): a Latin-1 letter, a cut sequence,
// an overlong one, an encoded surrogate, beside names that are text (an
// accent, a leading byte order mark, which Qt's own decoding drops). Each
// reaches exactly the named file or refuses with a reason that says so;
// none reaches the file the lossy text would name (a decoy holding
// another file's content waits there). The folder is listed byte for byte
// afterwards: nothing else was made, changed or removed.

#include "QZMultiMedia/_QuorvAudio/Common/EBUInfo.h"
#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"
#include "QZMultiMedia/capture/AudioCapture.h"
#include "ZTools/FileNames.h"
#include "ZTools/ZString.h"
#include "ZTools/csv/CsvModel.h"
#include "ZTools/vcard/VCard.h"
#include "graphics/ImageProcess.h"
#include "widgets/settings/SettingsDialog.h"
#include "widgets/settings/SettingsWidget.h"

#include "AppTestMain.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// What a reader made of a name: what it read (empty when nothing) and its
// reason for a refusal (empty when it gives none).
struct NameOutcome
{
    QByteArray read;
    QString error;
};

// A reader of a user's file, with `content(tag)`, a file it reads as
// `tag`, or a writer (no content), which writes a file holding `tag`.
// Readers and writers of the system's bytes take the name as they are, the
// others as the text the program makes of them.
struct NameUser
{
    const char* what;
    std::function<QByteArray(const QByteArray& tag)> content;
    std::function<NameOutcome(const QByteArray& name8, const QString& name, const QByteArray& tag)> use;

    bool writes() const { return !content; }
};

QByteArray wavOfRate(int rate)
{
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 data = 200;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + data);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << data;
    return wav + QByteArray(int(data), '\0');
}

// The tags stand for rates and picture widths where the content is not text.
int tagNumber(const QByteArray& tag)
{
    return tag == "named" ? 8000 : 11025;
}

QByteArray numberTag(int number)
{
    return number == 8000 ? "named" : number == 11025 ? "decoy" : QByteArray();
}

QByteArray pngOfWidth(int width)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(width, 2, QImage::Format_RGB32).save(&buffer, "PNG");
    return png;
}

// Read by the system's own bytes, not by a name decoded from them.
QByteArray readAll(const QByteArray& name8)
{
    QFile file;
    const int fd = ::open(name8.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// A settings page that keeps the "tag" of its element; registered while
// the test runs.
class TagPage : public QZWidgets::SettingsWidget
{
public:
    void readSettings(const QDomNode& node) override { tag = node.toElement().attribute("tag").toUtf8(); }
    QDomElement writeSettings(QDomDocument& document) override
    {
        QDomElement element = document.createElement(elementName());
        element.setAttribute("tag", QString::fromUtf8(tag));
        return element;
    }
    QString elementName() const override { return QStringLiteral("TagPage"); }
    QByteArray tag;
};

TagPage* g_tagPage = nullptr;

std::vector<NameUser> nameUsers()
{
    using namespace QZMultiMedia;
    const auto text = [](const QByteArray& tag) { return tag; };
    const auto csv = [](const QByteArray& tag) { return "\"name\"\n\"" + tag + "\"\n"; };
    const auto card = [](const QByteArray& tag) { return "BEGIN:VCARD\r\nFN:" + tag + "\r\nEND:VCARD\r\n"; };
    const auto settings = [](const QByteArray& tag) { return "<Settings><TagPage tag=\"" + tag + "\"/></Settings>"; };
    const auto wav = [](const QByteArray& tag) { return wavOfRate(tagNumber(tag)); };
    return {
        {"byte string, load", text,
         [](const QByteArray& name8, const QString&, const QByteArray&) {
             ZString loaded("");
             try {
                 loaded.load(name8.constData());
             } catch (const char* message) {
                 return NameOutcome{QByteArray(), QString::fromUtf8(message)};
             }
             return NameOutcome{QByteArray(loaded.data(), loaded.length()), QString()};
         }},
        {"byte string, save", nullptr,
         [](const QByteArray& name8, const QString&, const QByteArray& tag) {
             try {
                 ZString(tag.constData()).save(name8.constData());
             } catch (const char* message) {
                 return NameOutcome{QByteArray(), QString::fromUtf8(message)};
             }
             return NameOutcome{tag, QString()};
         }},
        {"CSV table, load", csv,
         [](const QByteArray&, const QString& name, const QByteArray&) {
             ZTools::CsvModel model;
             if (!model.load(name))
                 return NameOutcome{QByteArray(), model.errorString()};
             return NameOutcome{model.data(model.index(0, 0)).toString().toUtf8(), QString()};
         }},
        {"CSV table, save", nullptr,
         [](const QByteArray&, const QString& name, const QByteArray& tag) {
             ZTools::CsvModel model;
             const QString source = QDir::temp().filePath("bc-usernames-source.csv");
             QFile out(source);
             if (!out.open(QIODevice::WriteOnly) || out.write("\"name\"\n\"" + tag + "\"\n") < 0)
                 return NameOutcome{QByteArray(), "no table to save"};
             out.close();
             model.load(source);
             QFile::remove(source);
             return model.save(name) ? NameOutcome{tag, QString()} : NameOutcome{QByteArray(), model.errorString()};
         }},
        {"vCard, read", card,
         [](const QByteArray&, const QString& name, const QByteArray&) {
             QString error;
             const QList<vCard> cards = vCard::fromFile(name, &error);
             if (cards.isEmpty())
                 return NameOutcome{QByteArray(), error};
             return NameOutcome{cards.first().line("FN", {}).value().toUtf8(), QString()};
         }},
        {"vCard, save", nullptr,
         [](const QByteArray&, const QString& name, const QByteArray& tag) {
             vCard card;
             card.addLine(vCardLine("FN", QString::fromUtf8(tag)));
             QString error;
             return card.saveToFile(name, &error) ? NameOutcome{tag, QString()} : NameOutcome{QByteArray(), error};
         }},
        {"settings file, load", settings,
         [](const QByteArray&, const QString& name, const QByteArray&) {
             g_tagPage->tag.clear();
             QString error;
             if (!QZWidgets::SettingsDialog::readFile(name, &error))
                 return NameOutcome{QByteArray(), error};
             return NameOutcome{g_tagPage->tag, QString()};
         }},
        {"settings file, save", nullptr,
         [](const QByteArray&, const QString& name, const QByteArray& tag) {
             g_tagPage->tag = tag;
             QString error;
             if (!QZWidgets::SettingsDialog::writeFile(name, &error))
                 return NameOutcome{QByteArray(), error};
             return NameOutcome{tag, QString()};
         }},
        {"WAV or AIFF", wav,
         [](const QByteArray& name8, const QString&, const QByteArray&) {
             GeneralFileInput input;
             if (!input.openFile(name8.constData(), true))
                 return NameOutcome{QByteArray(), input.errorString()};
             return NameOutcome{numberTag(input.sampleRate()), QString()};
         }},
        {"capture WAV", wav,
         [](const QByteArray&, const QString& name, const QByteArray&) {
             QAudioFormat format;
             QByteArray pcm;
             QString error;
             if (!AudioCapture::readWav(name, &format, &pcm, &error))
                 return NameOutcome{QByteArray(), error};
             return NameOutcome{numberTag(format.sampleRate()), QString()};
         }},
        {"bext record, save", nullptr,
         [](const QByteArray& name8, const QString&, const QByteArray& tag) {
             EBUInfo info;
             info.setDescription(QString::fromUtf8(tag));
             QString error;
             return info.save(name8.constData(), &error) ? NameOutcome{tag, QString()}
                                                         : NameOutcome{QByteArray(), error};
         }},
        {"picture (image processing)", [](const QByteArray& tag) { return pngOfWidth(tagNumber(tag)); },
         [](const QByteArray& name8, const QString&, const QByteArray&) {
             const ZGraphX::ImageProcess image(name8.constData());
             return NameOutcome{numberTag(image.width), QString()};
         }},
    };
}

// Every entry of a folder and its bytes, by the system's names.
QMap<QByteArray, QByteArray> listing(const QString& folder)
{
    QMap<QByteArray, QByteArray> entries;
    const QByteArray base = QFile::encodeName(folder);
    DIR* dir = ::opendir(base.constData());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            entries.insert(name, readAll(base + '/' + name));
    }
    ::closedir(dir);
    return entries;
}

// A temporary folder whose entries go by their bytes when it goes: Qt
// lists names it cannot decode as other names and could not remove them.
struct ByteNamedFolder
{
    QTemporaryDir dir;
    ~ByteNamedFolder()
    {
        const QByteArray base = QFile::encodeName(dir.path()) + '/';
        for (const QByteArray& name : listing(dir.path()).keys())
            ::unlink((base + name).constData());
    }
};

bool writeBytes(const QByteArray& name8, const QByteArray& bytes)
{
    const int fd = ::open(name8.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    QFile file;
    return file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && file.write(bytes) == bytes.size();
}

} // namespace

class TestUserNames : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TagPage> page;

    // What a writer makes of a name that is text, in a folder of its own.
    static QByteArray writtenBy(const NameUser& writer, const QByteArray& tag)
    {
        QTemporaryDir folder;
        const QByteArray name8 = QFile::encodeName(folder.filePath("reference"));
        writer.use(name8, QFile::decodeName(name8), tag);
        return readAll(name8);
    }

private slots:
    void initTestCase()
    {
        // The rows name bytes that are, or are not, UTF-8.
        if (QTextCodec::codecForLocale()->name() != "UTF-8")
            QSKIP("the names are chosen for a system whose names are UTF-8");
        page = std::make_unique<TagPage>();
        g_tagPage = page.get();
        QZWidgets::SettingsDialog::addPage(QStringLiteral("tags"), page.get());
    }

    void nameReachesItsFileOrIsRefused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QByteArray>("name");
        // The file the name's text would reach once Qt had decoded it.
        QTest::addColumn<QByteArray>("decoy");
        QTest::addColumn<bool>("refused");
        const std::vector<NameUser> users = nameUsers();
        struct Name
        {
            const char* what;
            QByteArray bytes;
            QByteArray decoy;
            bool refused;
        };
        const Name names[] = {
            {"plain", "plain.in", "", false},
            {"accent in UTF-8", "z\xC3\xA9.in", "", false},
            {"leading byte order mark", "\xEF\xBB\xBFz.in", "z.in", false},
            {"Latin-1 letter", "z\xE9.in", "z\xEF\xBF\xBD.in", true},
            {"cut sequence", "z\xC3.in", "z\xEF\xBF\xBD.in", true},
            {"overlong slash", "a\xC0\xAF.in", "a\xEF\xBF\xBD\xEF\xBF\xBD.in", true},
            {"encoded surrogate", "a\xED\xA0\x80.in", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.in", true},
        };
        for (int i = 0; i < int(users.size()); ++i) {
            for (const Name& name : names)
                QTest::addRow("%s, %s", users[size_t(i)].what, name.what)
                    << i << name.bytes << name.decoy << name.refused;
        }
    }

    void nameReachesItsFileOrIsRefused()
    {
        QFETCH(int, user);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, decoy);
        QFETCH(bool, refused);
        const NameUser use = nameUsers()[size_t(user)];
        ByteNamedFolder named;
        const QTemporaryDir& folder = named.dir;
        QVERIFY(folder.isValid());
        const QByteArray base = QFile::encodeName(folder.path()) + '/';
        const QByteArray name8 = base + name;

        // A reader finds the named file and the decoy; a writer is to
        // replace the named file's old content.
        QMap<QByteArray, QByteArray> expected;
        expected.insert(name, use.writes() ? QByteArray("old content") : use.content("named"));
        if (!decoy.isEmpty())
            expected.insert(decoy, use.writes() ? QByteArray("decoy content") : use.content("decoy"));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY(writeBytes(base + it.key(), it.value()));
        QCOMPARE(listing(folder.path()), expected);

        const NameOutcome outcome = use.use(name8, ZTools::fileNameFromBytes(name8.constData()), "named");
        if (refused) {
            QVERIFY2(outcome.read.isEmpty(), outcome.read.constData());
            // Where a reason is given, it says what is wrong with the name.
            if (QByteArray(use.what) != "picture (image processing)")
                QVERIFY2(outcome.error.contains("its name holds bytes that are not valid UTF-8 text"),
                         qPrintable(outcome.error));
        } else {
            QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
            QCOMPARE(outcome.read, QByteArray("named"));
            if (use.writes())
                expected.insert(name, writtenBy(use, "named"));
        }
        QCOMPARE(listing(folder.path()), expected);
    }
};

BC_APP_TEST_MAIN(TestUserNames)
#include "tst_usernames.moc"
