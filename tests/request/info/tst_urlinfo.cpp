/*
 * Exercises UrlInfo as a plain value: empty and filled entries, copies, names taken from URLs, and
 * the static comparisons used for sorting. The comparison and sorting tests get their records from
 * entry(), which varies only the name, size and modification time, the three things the sort keys
 * look at. Slots ending in _data supply rows that the slot of the same name fetches one at a time.
 */
#include "request/info/UrlInfo.h"

#include "TestEnvironment.h"

#include <QTest>

#include <algorithm>

using QZRequest::UrlInfo;

// Needed for UrlInfo to be a column type: Qt Test keeps the cells as QVariant.
Q_DECLARE_METATYPE(QZRequest::UrlInfo)

namespace {
UrlInfo entry(const QString& name, qint64 size, const QDateTime& modified)
{
    return UrlInfo(name, 0644, "owner", "group", size, modified, QDateTime(), false, true, false, true, true, false);
}
} // namespace

class TestUrlInfo : public QObject
{
    Q_OBJECT

private slots:
    void emptyEntry()
    {
        // Without a record the getters still answer, with an empty name, size 0, a null date and
        // false flags.
        UrlInfo info;
        QVERIFY(!info.isValid());
        QVERIFY(info.name().isEmpty());
        QCOMPARE(info.size(), qint64(0));
        QVERIFY(info.lastModified().isNull());
        QVERIFY(!info.isFile());
        QVERIFY(!info.isWritable());
        QVERIFY(!info.isReadable());

        // The first setter brings the record with its defaults.
        info.setName("a.txt");
        QVERIFY(info.isValid());
        QCOMPARE(info.name(), QString("a.txt"));
        QVERIFY(info.isFile());
        QVERIFY(info.isWritable());
        QVERIFY(info.isReadable());
        QVERIFY(!info.isDir());
        QVERIFY(!info.isExecutable());
        // The flags and the permission bits are separate: the entry is readable and writable while
        // its permissions are still 0.
        QCOMPARE(info.permissions(), 0);

        // Starts again from an empty entry to show that setSize() brings the defaults too, not
        // just setName().
        UrlInfo sized;
        sized.setSize(12);
        QVERIFY(sized.isFile());
        QCOMPARE(sized.size(), qint64(12));
    }

    void copyAndAssign()
    {
        // A fixed UTC time keeps the test independent of the machine's zone. The last read is a
        // day later, so mixing up the two dates would show.
        const QDateTime when(QDate(2020, 2, 3), QTime(4, 5, 6), Qt::UTC);
        const UrlInfo full("f", 0755, "me", "us", 42, when, when.addDays(1), true, false, true, false, true, true);
        UrlInfo copy(full);
        QVERIFY(copy == full);
        QCOMPARE(copy.owner(), QString("me"));
        QCOMPARE(copy.group(), QString("us"));
        QCOMPARE(copy.lastRead(), when.addDays(1));
        QVERIFY(copy.isDir() && copy.isSymLink() && copy.isExecutable() && !copy.isFile());

        // Copies are independent.
        copy.setSize(43);
        QCOMPARE(full.size(), qint64(42));
        QVERIFY(copy != full);

        UrlInfo assigned;
        assigned = full;
        QVERIFY(assigned == full);
        // Assigning an empty entry takes the record away again: the target turns invalid instead
        // of keeping old fields.
        assigned = UrlInfo();
        QVERIFY(!assigned.isValid());
        QVERIFY(assigned == UrlInfo());
        QVERIFY(assigned != full);
        QVERIFY(UrlInfo(UrlInfo()) == UrlInfo());
    }

    void nameFromUrl_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << QUrl("ftp://host/pub/notes.txt") << "notes.txt";
        // The name is what follows the last slash, here nothing. The entry is valid all the same,
        // as nameFromUrl() checks for each row.
        QTest::newRow("trailing slash") << QUrl("ftp://host/pub/") << "";
        // The query is left out and %20 becomes a space.
        QTest::newRow("encoded") << QUrl("http://host/a/my%20song.mp3?x=1") << "my song.mp3";
        QTest::newRow("local") << QUrl::fromLocalFile("/tmp/dir/file") << "file";
    }

    void nameFromUrl()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, name);
        const UrlInfo info(url, 0, "", "", 0, QDateTime(), QDateTime(), false, true, false, true, true, false);
        QCOMPARE(info.name(), name);
        QVERIFY(info.isValid());
    }

    void comparisons_data()
    {
        const QDateTime early(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
        const QDateTime late = early.addSecs(60);
        QTest::addColumn<UrlInfo>("first");
        QTest::addColumn<UrlInfo>("second");
        // Given as plain numbers: 0 compares names, 1 modification times, 2 sizes.
        QTest::addColumn<int>("sortBy");
        QTest::addColumn<bool>("greater");
        QTest::addColumn<bool>("less");
        QTest::addColumn<bool>("equal");
        QTest::newRow("name greater") << entry("b", 1, early) << entry("a", 1, early) << 0 << true << false << false;
        // Names compare by character code, so "B" (66) comes before "a" (97). Ignoring case would
        // reverse the result.
        QTest::newRow("name less") << entry("B", 1, early) << entry("a", 1, early) << 0 << false << true << false;
        // Only the chosen key counts: size and time differ here, yet the entries are equal by
        // name.
        QTest::newRow("name equal") << entry("a", 1, early) << entry("a", 2, late) << 0 << false << false << true;
        QTest::newRow("time greater") << entry("a", 1, late) << entry("a", 1, early) << 1 << true << false << false;
        QTest::newRow("time equal") << entry("x", 1, late) << entry("y", 1, late) << 1 << false << false << true;
        QTest::newRow("size less") << entry("a", 1, early) << entry("a", 2, early) << 2 << false << true << false;
        QTest::newRow("size equal") << entry("a", 7, early) << entry("b", 7, late) << 2 << false << false << true;
        // With a key that is none of the three, all comparisons say false, so "neither greater nor
        // less" does not imply equal.
        QTest::newRow("unknown key") << entry("a", 1, early) << entry("b", 2, late) << 3 << false << false << false;
    }

    void comparisons()
    {
        QFETCH(UrlInfo, first);
        QFETCH(UrlInfo, second);
        QFETCH(int, sortBy);
        QFETCH(bool, greater);
        QFETCH(bool, less);
        QFETCH(bool, equal);
        QCOMPARE(UrlInfo::greaterThan(first, second, sortBy), greater);
        QCOMPARE(UrlInfo::lessThan(first, second, sortBy), less);
        QCOMPARE(UrlInfo::equal(first, second, sortBy), equal);
    }

    // A listing with many equal sizes sorts without trouble.
    void sortsWithDuplicates()
    {
        // Sizes are i % 3, so 200 entries share three values: 67 of size 0, 67 of size 1 and 66 of
        // size 2.
        QVector<UrlInfo> listing;
        for (int i = 0; i < 200; ++i)
            listing.append(entry(QString::number(i), i % 3, QDateTime()));
        // std::sort needs a strict order: lessThan() must be false for equal sizes, or the
        // behaviour is undefined.
        std::sort(listing.begin(), listing.end(),
                  [](const UrlInfo& a, const UrlInfo& b) { return UrlInfo::lessThan(a, b, UrlInfo::BySize); });
        // Only sizes are checked, because std::sort does not keep equal entries in their earlier
        // order.
        for (int i = 1; i < listing.size(); ++i)
            QVERIFY(listing.at(i - 1).size() <= listing.at(i).size());
    }
};

BC_TEST_CORE_MAIN(TestUrlInfo)
#include "tst_urlinfo.moc"
