/*
 * Checks a byte string class that may hold NUL bytes, and the wrapper that builds such strings
 * from raw buffers, numbers and characters. Contents are compared through bytesOf(), which goes by
 * length, so that a NUL never cuts a comparison short. The file tests write into one temporary
 * directory owned by the test object and pick their own file names there. Failures are thrown as
 * const char* and caught by thrownText(). The instance counter is shared by the whole process, so
 * its test measures against the count it finds at the start.
 */
#include "ZTools/ZString.h"
#include "ZTools/ZStringWrap.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

using ZTools::ZStringWrap;

namespace {

// Copies by length rather than up to a terminator, so zero bytes are kept and the data need not be
// terminated.
QByteArray bytesOf(const ZString& s)
{
    return QByteArray(s.data(), s.length());
}

// Passes the length along, because a test value may contain zero bytes or be empty.
ZStringWrap fromBytes(const QByteArray& bytes)
{
    return ZStringWrap(bytes.constData(), bytes.size());
}

// The instance id is only visible through keyWithId().
int idOf(const ZString& s)
{
    // The key is the default key followed by the id in decimal, so cutting off the first part
    // leaves the number: "K-7" with the key "K-" gives 7.
    const QByteArray key = bytesOf(s.keyWithId());
    return key.mid(s.defaultKey().length()).toInt();
}

// Runs `action` and returns the const char* it throws, or nullptr.
template<typename Action>
QByteArray thrownText(Action action)
{
    // Only const char* is caught. An exception of another type leaves this function and fails the
    // test instead of passing as a message. When nothing is thrown the result is empty, which
    // differs from each expected message.
    try {
        action();
    } catch (const char* message) {
        return QByteArray(message);
    }
    return QByteArray();
}

// Replaces the default key with a short known one, to show that keyWithId() uses the override.
class KeyedString : public ZString
{
public:
    KeyedString()
        : ZString("x")
    {
    }
    ZString defaultKey() const override { return ZString("K-"); }
};

} // namespace

class TestZString : public QObject
{
    Q_OBJECT

private:
    // Created with the test object and removed together with its files when that object is
    // destroyed.
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void emptyTextAndTermination()
    {
        ZString empty("");
        QCOMPARE(empty.length(), 0);
        QVERIFY(empty.isEmpty());
        // Even an empty string must hand out a usable pointer, so callers need no null check.
        QVERIFY(empty.data() != nullptr);
        QCOMPARE(std::strcmp(empty.c_str(), ""), 0);
        // Asking for the C string may add a terminator, but that must not count towards the
        // length.
        QCOMPARE(empty.length(), 0);

        ZString abc("abc");
        const char* text = abc.c_str();
        QCOMPARE(abc.length(), 3);
        QVERIFY(!abc.isEmpty());
        // Reads one byte beyond the length on purpose: c_str() must have put the terminator there.
        QCOMPARE(QByteArray(text, 4), QByteArray("abc\0", 4));
        QVERIFY(abc == ZString("abc"));
    }

    void ordering_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<int>("order");
        // Bytes are compared by value, not alphabetically: "c" is 0x63 and "D" is 0x44.
        QTest::newRow("lower case above upper case") << QByteArray("abc") << QByteArray("abD") << 1;
        QTest::newRow("prefix is less") << QByteArray("ab") << QByteArray("abc") << -1;
        // Bytes compare as signed values: 0xE9 is -23 and so comes before "a", which is 97. An
        // unsigned comparison such as memcmp would turn this order round.
        QTest::newRow("high byte below ASCII") << QByteArray("\xE9z") << QByteArray("a") << -1;
        QTest::newRow("equal") << QByteArray("same") << QByteArray("same") << 0;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
        // When one string is the start of the other, the length decides, even if the extra byte is
        // zero.
        QTest::newRow("empty below NUL") << QByteArray() << QByteArray("\0", 1) << -1;
        QTest::newRow("NUL byte counts") << QByteArray("a\0b", 3) << QByteArray("a", 1) << 1;
    }

    void ordering()
    {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(int, order);
        const ZStringWrap a = fromBytes(left);
        const ZStringWrap b = fromBytes(right);
        // Only the sign of the expected order matters. All six operators are checked, so that none
        // can drift away from the others.
        QCOMPARE(a > b, order > 0);
        QCOMPARE(a < b, order < 0);
        QCOMPARE(a >= b, order >= 0);
        QCOMPARE(a <= b, order <= 0);
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a != b, order != 0);
        // The mirror image must agree.
        QCOMPARE(b > a, order < 0);
        QCOMPARE(b<a, order> 0);
    }

    void find_data()
    {
        QTest::addColumn<QByteArray>("haystack");
        QTest::addColumn<QByteArray>("needle");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("index");
        QTest::newRow("overlapping start") << QByteArray("aab") << QByteArray("ab") << 0 << 1;
        QTest::newRow("from after the match") << QByteArray("aab") << QByteArray("ab") << 2 << -1;
        QTest::newRow("needle longer") << QByteArray("ab") << QByteArray("abc") << 0 << -1;
        QTest::newRow("match at the end") << QByteArray("abcab") << QByteArray("ab") << 1 << 3;
        QTest::newRow("from at the end") << QByteArray("abc") << QByteArray("c") << 3 << -1;
        QTest::newRow("from far past the end") << QByteArray("abc") << QByteArray("c") << 99 << -1;
        // A negative start is treated as 0.
        QTest::newRow("negative from") << QByteArray("abc") << QByteArray("a") << -5 << 0;
        // The first zero byte, at 1, is followed by "b", so the search has to go on to the second
        // one at 3.
        QTest::newRow("across NUL bytes") << QByteArray("a\0b\0c", 5) << QByteArray("\0c", 2) << 0 << 3;
        // An empty needle matches at the start position, but only while that position lies inside
        // the text. At 3 in a text of length 3 the answer is -1.
        QTest::newRow("empty needle") << QByteArray("abc") << QByteArray() << 1 << 1;
        QTest::newRow("empty needle at the end") << QByteArray("abc") << QByteArray() << 3 << -1;
        QTest::newRow("empty in empty") << QByteArray() << QByteArray() << 0 << -1;
    }

    void find()
    {
        QFETCH(QByteArray, haystack);
        QFETCH(QByteArray, needle);
        QFETCH(int, from);
        QFETCH(int, index);
        QCOMPARE(fromBytes(haystack).find(fromBytes(needle), from), index);
    }

    void printAndWriteHandleNul()
    {
        // The two outputs treat a zero byte differently: printTo() puts a blank in its place and
        // goes on, while writeTo() stops there.
        ZStringWrap s("a\0b", 3);
        std::ostringstream printed;
        std::ostringstream written;
        s.printTo(printed);
        s.writeTo(written);
        QCOMPARE(QByteArray::fromStdString(printed.str()), QByteArray("a b"));
        QCOMPARE(QByteArray::fromStdString(written.str()), QByteArray("a"));

        // An unterminated buffer is written in full, never beyond.
        ZString plain("xyz");
        std::ostringstream whole;
        plain.writeTo(whole);
        QCOMPARE(QByteArray::fromStdString(whole.str()), QByteArray("xyz"));
    }

    void midAndCase()
    {
        const ZString s("abcd");
        // The second argument is the position behind the last byte, not a count as in
        // QString::mid(). So mid(1, 3) gives two bytes, and equal positions give an empty string.
        QVERIFY(s.mid(2, 2).isEmpty());
        QCOMPARE(bytesOf(s.mid(1, 3)), QByteArray("bc"));
        QCOMPARE(bytesOf(s.mid(0, 4)), QByteArray("abcd"));

        // 0xE9 and 0xC9 are a small and a capital letter in Latin-1. Both must stay as they are,
        // since only ASCII letters change case.
        ZStringWrap mixed("aZ\xE9\xC9-q", 6);
        mixed.toUpper();
        QCOMPARE(bytesOf(mixed), QByteArray("AZ\xE9\xC9-Q"));
        mixed.toLower();
        QCOMPARE(bytesOf(mixed), QByteArray("az\xE9\xC9-q"));
        mixed.reverse();
        QCOMPARE(bytesOf(mixed), QByteArray("q-\xC9\xE9za"));
    }

    void appendAndAssign()
    {
        ZString s("ab");
        // Source and target are the same buffer here, so growing the target must not lose the
        // bytes still to be copied.
        s += s;
        QCOMPARE(bytesOf(s), QByteArray("abab"));

        const ZString left("x");
        const ZString joined = left + ZString("yz");
        QCOMPARE(bytesOf(joined), QByteArray("xyz"));
        QCOMPARE(bytesOf(left), QByteArray("x"));

        ZString chain("1");
        // Each step returns the string it appended to, so the chain builds up in one object. The
        // wrapped zero byte must count as content.
        chain << ZString("2") << ZStringWrap("\0", 1) << ZString("3");
        // The literal is split because "\03" would be read as a single octal escape.
        QCOMPARE(bytesOf(chain), QByteArray("12\0"
                                            "3",
                                            4));

        // Assigning the object's own c_str() must copy before freeing.
        ZString own("keep me");
        own = own.c_str();
        QCOMPARE(bytesOf(own), QByteArray("keep me"));

        ZString self("same");
        ZString& alias = self;
        // Assigning a string to itself must not release the buffer it is about to read.
        self = alias;
        QCOMPARE(bytesOf(self), QByteArray("same"));

        ZString copy(chain);
        // A copy owns its bytes, so changing one string must not show in the other.
        copy[0] = '9';
        QCOMPARE(bytesOf(chain), QByteArray("12\0"
                                            "3",
                                            4));
        QCOMPARE(bytesOf(copy), QByteArray("92\0"
                                           "3",
                                           4));
    }

    void saveAndLoadRoundTrip()
    {
        QVERIFY(dir.isValid());
        // Zero bytes at both ends and bytes above 0x7F show that saving neither stops early nor
        // converts anything.
        const QByteArray content("\0head\xFF\x80tail\0", 12);
        ZStringWrap original(content.constData(), content.size());
        ZString target(QFile::encodeName(path("round.bin")).constData());
        original.save(target);
        // The file name is itself a ZString, and using it for saving must leave its text as it
        // was.
        QCOMPARE(bytesOf(target), QFile::encodeName(path("round.bin")));

        QFile file(path("round.bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);

        // Loading replaces the earlier content instead of appending to it.
        ZString loaded("old");
        loaded.load(target);
        QCOMPARE(bytesOf(loaded), content);

        ZString empty("");
        // The temporary path lives until the end of the statement, so its pointer stays valid
        // during the call.
        empty.save(QFile::encodeName(path("empty.bin")).constData());
        ZString reread("not empty");
        reread.load(QFile::encodeName(path("empty.bin")).constData());
        QVERIFY(reread.isEmpty());
    }

    void loadPart_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("inside") << 2 << 3 << QByteArray("234");
        QTest::newRow("whole") << 0 << 10 << QByteArray("0123456789");
        // The file has 10 bytes. From offset 8 only "89" can be read, and the other three of the
        // five requested bytes are zero.
        QTest::newRow("tail is zero-filled") << 8 << 5 << QByteArray("89\0\0\0", 5);
        QTest::newRow("past the end") << 20 << 3 << QByteArray("\0\0\0", 3);
        QTest::newRow("nothing") << 4 << 0 << QByteArray();
    }

    void loadPart()
    {
        QFETCH(int, offset);
        QFETCH(int, count);
        QFETCH(QByteArray, expected);
        // The file is written anew for each row, so a row can also be run alone.
        const QByteArray file = QFile::encodeName(path("digits.txt"));
        ZString("0123456789").save(file.constData());
        ZString part("previous content");
        part.loadPart(file.constData(), offset, count);
        // The length is the requested count even where the file holds fewer bytes, so a short read
        // can't be told from the length.
        QCOMPARE(part.length(), count);
        QCOMPARE(bytesOf(part), expected);
    }

    void fileFailuresKeepContent()
    {
        const QByteArray missing = QFile::encodeName(path("missing.bin"));
        const QByteArray noFolder = QFile::encodeName(path("no/such/folder/out.bin"));
        ZString s("unchanged");

        QCOMPARE(thrownText([&] { s.load(missing.constData()); }), QByteArray("can not open the file"));
        QCOMPARE(thrownText([&] { s.loadPart(missing.constData(), 0, 4); }), QByteArray("can not open the file"));
        // The message ends with the system's own text for the error, so this comparison expects
        // that text in English.
        QCOMPARE(thrownText([&] { s.save(noFolder.constData()); }),
                 "can not create the file " + noFolder + ": No such file or directory");
        // Saving must not create missing folders on its way.
        QVERIFY(!QFile::exists(path("no")));
        // On Linux a folder can be opened for reading, and only the read fails. That is why the
        // message differs from the one for a missing file, even when no bytes are requested.
        const QByteArray folder = QFile::encodeName(dir.path());
        QCOMPARE(thrownText([&] { s.load(folder.constData()); }), QByteArray("can not read the file"));
        QCOMPARE(thrownText([&] { s.loadPart(folder.constData(), 0, 0); }), QByteArray("can not read the file"));
        const QByteArray small = QFile::encodeName(path("small.txt"));
        ZString("abc").save(small.constData());
        QCOMPARE(thrownText([&] { s.loadPart(small.constData(), -1, 2); }), QByteArray("can not read the file"));
        QCOMPARE(bytesOf(s), QByteArray("unchanged"));

        // A full disk must not pass as a successful save.
        if (QFile::exists("/dev/full"))
            QCOMPARE(thrownText([&] { s.save("/dev/full"); }),
                     QByteArray("can not write the file /dev/full: No space left on device"));
        QCOMPARE(bytesOf(s), QByteArray("unchanged"));
    }

    void instanceIdsAndCounter()
    {
        ZString probe("p");
        // The count includes the probe and any other string alive at this moment, so the checks
        // below use differences.
        const int live = probe.instanceCount();
        auto first = std::make_unique<ZString>("a");
        auto second = std::make_unique<ZStringWrap>("b");
        QCOMPARE(probe.instanceCount(), live + 2);
        const int firstId = idOf(*first);
        QVERIFY(firstId != idOf(*second));
        // Ids follow the number of living instances. If live is 1, the two strings get 1 and 2 and
        // the temporary copy gets 3, which is live + 2.
        QCOMPARE(idOf(ZString(*first)), live + 2); // a copy counts as a new instance
        second.reset();
        first.reset();
        QCOMPARE(probe.instanceCount(), live);
        const ZString later("c");
        // With the count back at its old value the id is handed out again, so an id does not
        // identify a string for the whole run.
        QCOMPARE(idOf(later), firstId);
    }

    void keysAndClassName()
    {
        const ZString s("x");
        const QByteArray key = bytesOf(s.defaultKey());
        // The default key has the usual form of a UUID in small letters, with groups of 8, 4, 4, 4
        // and 12 digits.
        QVERIFY2(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                     .match(QString::fromLatin1(key))
                     .hasMatch(),
                 key.constData());
        QVERIFY(bytesOf(s.keyWithId()).startsWith(key));
        QCOMPARE(bytesOf(s.className()), QByteArray("ZString"));

        // keyWithId asks for the key virtually.
        const KeyedString keyed;
        QCOMPARE(bytesOf(keyed.keyWithId()), "K-" + QByteArray::number(idOf(keyed)));
    }

    void wrapNumbers_data()
    {
        // The conversions already run while this table is filled, and the test itself only
        // compares bytes.
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");
        const int negative = -42;
        const int smallest = INT_MIN;
        const long largeLong = LONG_MAX;
        const unsigned int largest = UINT_MAX;
        const char letter = 'x';
        const char nul = '\0';
        const float half = 1.5f;
        const double quarter = -0.25;
        const long double tiny = 1e-7L;
        QTest::newRow("int") << bytesOf(ZStringWrap(negative)) << QByteArray("-42");
        QTest::newRow("int minimum") << bytesOf(ZStringWrap(smallest)) << QByteArray("-2147483648");
        // The size of long depends on the platform, so the expected digits are computed from
        // LONG_MAX instead of written out.
        QTest::newRow("long keeps all digits")
            << bytesOf(ZStringWrap(largeLong)) << QByteArray::number(qlonglong(LONG_MAX));
        QTest::newRow("unsigned") << bytesOf(ZStringWrap(largest)) << QByteArray("4294967295");
        QTest::newRow("char") << bytesOf(ZStringWrap(letter)) << QByteArray("x");
        QTest::newRow("NUL char") << bytesOf(ZStringWrap(nul)) << QByteArray("\0", 1);
        QTest::newRow("float") << bytesOf(ZStringWrap(half)) << QByteArray("1.500000");
        QTest::newRow("double") << bytesOf(ZStringWrap(quarter)) << QByteArray("-0.250000");
        // Six decimals are kept, so 0.0000001 rounds to zero and no exponent appears.
        QTest::newRow("long double") << bytesOf(ZStringWrap(tiny)) << QByteArray("0.000000");
        QTest::newRow("raw bytes") << bytesOf(ZStringWrap("a\0b\0", 4)) << QByteArray("a\0b\0", 4);
        // The type chooses the constructor: a size_t asks for that many zero bytes, while an int
        // with the value 3 would give the text "3".
        QTest::newRow("zeroed buffer") << bytesOf(ZStringWrap(std::size_t(3))) << QByteArray(3, '\0');
    }

    void wrapNumbers()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual, expected);
    }

    void wrapLongNumberTexts()
    {
        // Far more than 128 characters: must be complete, not overflow.
        const double huge = 1e300;
        const QByteArray text = bytesOf(ZStringWrap(huge));
        // 1e300 has 301 digits before the point, and ".000000" adds 7 more characters.
        QCOMPARE(text.size(), 301 + 7);
        // The digits are the exact value of the nearest double, which is why they are not all
        // zeros after the 1.
        QVERIFY(text.startsWith("1000000000000000052504760255204420248704"));
        QVERIFY(text.endsWith(".000000"));

        // 1e400 is beyond the range of double, so this only works if the value stays a long double
        // all the way, on a platform where that type is wider.
        const long double bigger = 1e400L;
        QCOMPARE(bytesOf(ZStringWrap(bigger)).size(), 401 + 7);
    }

    void wrapShow()
    {
        ZStringWrap s("shown\0hidden", 12);
        std::ostringstream out;
        std::streambuf* old = std::cout.rdbuf(out.rdbuf());
        s.show();
        // The old buffer goes back before the checks. A failing QCOMPARE returns at once and would
        // otherwise leave std::cout pointing at a destroyed stream.
        std::cout.rdbuf(old);
        QCOMPARE(QByteArray::fromStdString(out.str()), QByteArray("shown\n"));
        // Output ends at the first zero byte, but the hidden rest must still be in the string.
        QCOMPARE(s.length(), 12);
    }
};

BC_TEST_CORE_MAIN(TestZString)
#include "tst_zstring.moc"
