/*
 * Checks that PackedDate and PackedTime put their fields into the right bits of a 16-bit number
 * and read them back, both for ordinary values and for ones too large for their field. The table
 * rows give an input with its expected number, and the test of the same name builds objects by
 * several routes and compares them with it. Dates are seen through raw(), times through their
 * getters and the DOS word, which is converted both ways.
 */
#include "ZTools/datetime/PackedDate.h"
#include "ZTools/datetime/PackedTime.h"

#include "TestEnvironment.h"

#include <QTest>

using ZTools::PackedDate;
using ZTools::PackedTime;

class TestPackedDateTime : public QObject
{
    Q_OBJECT
private slots:
    void packedDate_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("raw");

        QTest::newRow("first day") << 1970 << 1 << 1 << 1 + 1 * 32;
        // The raw value is day + month * 32 + years * 512, with years counted from 1970 modulo
        // 128. So 2024 stores 54, and 2097, at 127, is the last year before the count starts
        // again.
        QTest::newRow("leap day") << 2024 << 2 << 29 << 29 + 2 * 32 + 54 * 512;
        QTest::newRow("last day") << 2097 << 12 << 31 << 65439;
        QTest::newRow("2098 wraps to 0") << 2098 << 12 << 31 << 31 + 12 * 32;
        QTest::newRow("1969 wraps to 127") << 1969 << 7 << 4 << 4 + 7 * 32 + 127 * 512;
    }

    void packedDate()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, raw);

        const PackedDate fromFields(year, quint8(month), day);
        QCOMPARE(int(fromFields.raw()), raw);
        QCOMPARE(int(PackedDate(QDate(year, month, day)).raw()), raw);

        PackedDate copy(fromFields);
        QCOMPARE(copy.raw(), fromFields.raw());
        // A different date goes in first, so that the next assignment has something to replace.
        copy = PackedDate(1999, 9, 9);
        copy = fromFields;
        QCOMPARE(copy.raw(), fromFields.raw());
        QCOMPARE(sizeof(PackedDate), sizeof(quint16));
    }

    void packedDateFieldsWrap()
    {
        // Day modulo 32, month modulo 16: no validation.
        QCOMPARE(int(PackedDate(1970, quint8(17), 33).raw()), 1 + 1 * 32);
    }

    void packedTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("dos");
        QTest::addColumn<QTime>("fromDos");

        QTest::newRow("midnight") << QTime(0, 0, 0) << 0 << QTime(0, 0, 0);
        QTest::newRow("even second") << QTime(23, 59, 58) << 49021 << QTime(23, 59, 58);
        // 23 * 2048 + 59 * 32 + 29 = 49021. The DOS word counts seconds in twos, so 59 is stored
        // as 29 too and comes back as 58.
        QTest::newRow("odd second") << QTime(23, 59, 59) << 49021 << QTime(23, 59, 58);
        QTest::newRow("ms dropped") << QTime(12, 34, 56, 789) << 12 * 2048 + 34 * 32 + 28 << QTime(12, 34, 56);
    }

    void packedTime()
    {
        QFETCH(QTime, time);
        QFETCH(int, dos);
        QFETCH(QTime, fromDos);

        const PackedTime packed(time);
        QCOMPARE(packed.hour(), time.hour());
        QCOMPARE(packed.minute(), time.minute());
        QCOMPARE(packed.second(), time.second());
        QCOMPARE(int(packed.toDosTime()), dos);

        // Starting from 1:02:03 shows that fromDosTime overwrites the three fields, even with
        // zeros in the midnight row.
        PackedTime back(1, 2, 3);
        PackedTime::fromDosTime(back, quint16(dos));
        QCOMPARE(QTime(back.hour(), back.minute(), back.second()), fromDos);

        PackedTime copy(packed);
        QCOMPARE(copy.toDosTime(), packed.toDosTime());
        copy = back;
        QCOMPARE(copy.second(), back.second());
    }

    void packedTimeFieldsWrap()
    {
        // Hours are kept modulo 32, minutes and seconds modulo 64.
        const PackedTime wrapped(33, 64, 65);
        QCOMPARE(wrapped.hour(), 1);
        QCOMPARE(wrapped.minute(), 0);
        QCOMPARE(wrapped.second(), 1);

        // Every field of a DOS word survives the trip, seconds halved.
        PackedTime all(0, 0, 0);
        // 0xFFFF is 31 * 2048 + 63 * 32 + 31, and the 31 halved seconds read back as 62.
        PackedTime::fromDosTime(all, 0xFFFF);
        QCOMPARE(all.hour(), 31);
        QCOMPARE(all.minute(), 63);
        QCOMPARE(all.second(), 62);
        QCOMPARE(int(all.toDosTime()), 0xFFFF);
    }
};

BC_TEST_CORE_MAIN(TestPackedDateTime)
#include "tst_packeddatetime.moc"
