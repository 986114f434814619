/*
 * Checks the date and time helpers against tables of known results: clock times from counts of
 * milliseconds and microseconds, day and month names, star signs, whole years passed, the moon's
 * age and phase, and seconds since the start of a year. The rows sit mostly at borders, where a
 * range ends or a sign changes. Some answers depend on the day the test runs, such as the sign for
 * 29 February or the years since a date, so those expectations are worked out from the current
 * date.
 */
#include "ZTools/datetime/CalendarNames.h"
#include "ZTools/datetime/ElapsedTime.h"
#include "ZTools/datetime/Moon.h"
#include "ZTools/datetime/Zodiac.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QTest>

#include <limits>

class TestDateTimeHelpers : public QObject
{
    Q_OBJECT
private slots:
    // The clock shows whole seconds within one day. Division drops the fraction towards zero, so
    // -1 to -999 ms still count as second 0, while -1000 ms is second -1 and gives the null time.
    // From 86400000 ms, a full day, there is no such clock time either.
    void clockFromMilliseconds_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("clock"); // empty: the null time

        QTest::newRow("zero") << Q_INT64_C(0) << "00:00:00";
        QTest::newRow("below a second") << Q_INT64_C(999) << "00:00:00";
        QTest::newRow("below a minute") << Q_INT64_C(59999) << "00:00:59";
        QTest::newRow("below an hour") << Q_INT64_C(3599999) << "00:59:59";
        // 3723500 is 1 * 3600000 + 2 * 60000 + 3 * 1000 + 500, and the last 500 are dropped.
        QTest::newRow("mixed, ms dropped") << Q_INT64_C(3723500) << "01:02:03";
        QTest::newRow("last of the day") << Q_INT64_C(86399999) << "23:59:59";
        QTest::newRow("a full day") << Q_INT64_C(86400000) << "";
        QTest::newRow("25h 1m 1s") << Q_INT64_C(90061000) << "";
        QTest::newRow("-1 ms") << Q_INT64_C(-1) << "00:00:00";
        QTest::newRow("-999 ms") << Q_INT64_C(-999) << "00:00:00";
        QTest::newRow("-1000 ms") << Q_INT64_C(-1000) << "";
        // 2^32 hours and 01:02:03: the hour count must not wrap into range.
        QTest::newRow("2^32 hours on") << Q_INT64_C(4294967296) * 3600000 + 3723500 << "";
        // The two ends of the range must give the null time as well, with no overflow on the way
        // that lands on a valid clock.
        QTest::newRow("int64 max") << std::numeric_limits<qint64>::max() << "";
        QTest::newRow("int64 min") << std::numeric_limits<qint64>::min() << "";
    }

    void clockFromMilliseconds()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, clock);
        const QTime time = ZTools::timeFromMsecs(ms);
        QCOMPARE(time.isNull(), clock.isEmpty());
        // toString() of a null time is empty, so the empty text in a row fits this comparison too.
        QCOMPARE(time.toString("hh:mm:ss"), clock);
        // A null time is left out because its msec() is -1.
        if (!time.isNull())
            QCOMPARE(time.msec(), 0);
    }

    void clockFromMicroseconds_data()
    {
        QTest::addColumn<qint64>("us");
        QTest::addColumn<QString>("clock");

        // 3723000000 is more than a signed 32-bit integer holds, so the count has to stay 64 bits
        // wide until it is divided.
        QTest::newRow("mixed") << Q_INT64_C(3723000000) << "01:02:03";
        // 700000000 us are 700 seconds, 11 * 60 + 40.
        QTest::newRow("11m 40s") << Q_INT64_C(700000000) << "00:11:40";
        QTest::newRow("last of the day") << Q_INT64_C(86399999999) << "23:59:59";
        QTest::newRow("a full day") << Q_INT64_C(86400000000) << "";
        QTest::newRow("-1 us") << Q_INT64_C(-1) << "00:00:00";
        QTest::newRow("int64 max") << std::numeric_limits<qint64>::max() << "";
    }

    void clockFromMicroseconds()
    {
        QFETCH(qint64, us);
        QFETCH(QString, clock);
        const QTime time = ZTools::timeFromUsecs(us);
        QCOMPARE(time.isNull(), clock.isEmpty());
        QCOMPARE(time.toString("hh:mm:ss"), clock);
    }

    void names()
    {
        // Days are numbered from 0 and months from 1, so 0 is a valid day but an unknown month.
        // Numbers outside 0 to 6 and 1 to 12 give "Unknown" instead of an empty string.
        QCOMPARE(ZTools::dayName(0), QString("Monday"));
        QCOMPARE(ZTools::dayName(3), QString("Thursday"));
        QCOMPARE(ZTools::dayName(6), QString("Sunday"));
        QCOMPARE(ZTools::dayName(7), QString("Unknown"));
        QCOMPARE(ZTools::dayName(-1), QString("Unknown"));

        QCOMPARE(ZTools::monthName(1), QString("January"));
        QCOMPARE(ZTools::monthName(5), QString("May"));
        QCOMPARE(ZTools::monthName(12), QString("December"));
        for (int bad : {0, 13, -1})
            QCOMPARE(ZTools::monthName(bad), QString("Unknown"));
        // Index 0 is Monday, one less than Qt's day of the week.
        for (int day = 1; day <= 7; ++day)
            QCOMPARE(ZTools::dayName(day - 1), QLocale::c().dayName(day));
    }

    // The rows stand on both sides of a border, as a sign's first and last days both belong to it:
    // 20 April is still Aries and 21 April is Taurus.
    void zodiacSign_data()
    {
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QString>("sign");

        QTest::newRow("first of Aries") << QDate(1990, 3, 21) << "Aries";
        QTest::newRow("last of Pisces") << QDate(1990, 3, 20) << "Pisces";
        QTest::newRow("last of Aries") << QDate(1985, 4, 20) << "Aries";
        QTest::newRow("first of Taurus") << QDate(1985, 4, 21) << "Taurus";
        QTest::newRow("last of Sagittarius") << QDate(2001, 12, 21) << "Sagittarius";
        // This sign runs over the end of the year, from 22 December to 23 January, so no single
        // range within one year covers it. Its text must match the one zodiacEpithet() looks up,
        // letter for letter.
        QTest::newRow("first of goat") << QDate(2001, 12, 22) << "Capricom";
        QTest::newRow("new year's eve") << QDate(2001, 12, 31) << "Capricom";
        QTest::newRow("new year") << QDate(2002, 1, 1) << "Capricom";
        QTest::newRow("19 January") << QDate(1977, 1, 19) << "Capricom";
        QTest::newRow("last of goat") << QDate(1977, 1, 23) << "Capricom";
        QTest::newRow("first of Aquarius") << QDate(1977, 1, 24) << "Aquarius";
        QTest::newRow("last of Aquarius") << QDate(1977, 2, 19) << "Aquarius";
        QTest::newRow("first of Pisces") << QDate(1977, 2, 20) << "Pisces";
        QTest::newRow("null date") << QDate() << "";
        // The answer for 29 February depends on the current year and not on the year of birth: a
        // sign in a leap year, an empty text otherwise.
        const bool leap = QDate::isLeapYear(QDate::currentDate().year());
        QTest::newRow("29 February") << QDate(2000, 2, 29) << (leap ? "Pisces" : "");
    }

    void zodiacSign()
    {
        QFETCH(QDate, birthday);
        QFETCH(QString, sign);
        QCOMPARE(ZTools::zodiacSign(birthday), sign);
    }

    void everyDayHasASignWithAnEpithet()
    {
        const bool leap = QDate::isLeapYear(QDate::currentDate().year());
        // 2024 is a leap year, so the loop meets all 366 days. 29 February is passed over when the
        // current year lacks it, as it has no sign then.
        for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
            if (day.month() == 2 && day.day() == 29 && !leap)
                continue;
            const QString sign = ZTools::zodiacSign(day);
            QVERIFY2(!sign.isEmpty(), qPrintable(day.toString()));
            // Feeds the sign straight into the epithet lookup, so a spelling that differs between
            // the two functions fails here.
            QVERIFY2(!ZTools::zodiacEpithet(sign).isEmpty(), qPrintable(sign));
        }
    }

    void zodiacEpithet()
    {
        QCOMPARE(ZTools::zodiacEpithet("Aries"), QString("The Ram"));
        QCOMPARE(ZTools::zodiacEpithet("Capricom"), QString("The Sea-Goat"));
        QCOMPARE(ZTools::zodiacEpithet("Aquarius"), QString("The Water-Bearer"));
        QCOMPARE(ZTools::zodiacEpithet("Pisces"), QString("The Fishes"));
        // The lookup is exact: another case, another spelling or a trailing blank gives a null
        // string.
        for (const char* other : {"aries", "Capricorn", "Aries ", ""})
            QVERIFY(ZTools::zodiacEpithet(other).isNull());
    }

    void yearsSince()
    {
        const QDate today = QDate::currentDate();
        QCOMPARE(ZTools::yearsSince(today), 0);
        QCOMPARE(ZTools::yearsSince(today.addYears(-1)), 1);
        // Only completed years count, so one day before the anniversary the year is not yet added.
        // The same step turns 30 into 29 below.
        QCOMPARE(ZTools::yearsSince(today.addYears(-1).addDays(1)), 0);
        QCOMPARE(ZTools::yearsSince(today.addYears(-30)), 30);
        QCOMPARE(ZTools::yearsSince(today.addYears(-30).addDays(1)), 29);
        QCOMPARE(ZTools::yearsSince(QDate()), 0);
    }

    void moon_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("phase");

        // The age goes from 28 straight to 0 on the next day here, while the cycle of January 2000
        // below reaches 29. A cycle therefore has no fixed number of days.
        QTest::newRow("1965-01-01") << QDate(1965, 1, 1) << 28 << 0;
        QTest::newRow("1965-01-02") << QDate(1965, 1, 2) << 0 << 0;
        QTest::newRow("2015-12-25") << QDate(2015, 12, 25) << 14 << 4;
        // Ages count up by one a day from the new moon of 6 January 2000.
        const QDate newMoon(2000, 1, 6);
        // The index is the age in days. Phases 2, 4 and 7 last one day each, at ages 7, 14 and 21,
        // and the others six days, except 0, which covers ages 28 and 29 as well as 0. Phase 7
        // comes before 6.
        const int phases[30]
            = {0, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5, 5, 5, 7, 6, 6, 6, 6, 6, 6, 0, 0};
        for (int age = 0; age < 30; ++age)
            QTest::addRow("2000-01-06 + %d", age) << newMoon.addDays(age) << age << phases[age];
        // 5 February is 30 days after 6 January, so the age has started over.
        QTest::newRow("next new moon") << QDate(2000, 2, 5) << 0 << 0;
    }

    void moon()
    {
        QFETCH(QDate, date);
        QFETCH(int, age);
        QFETCH(int, phase);
        QCOMPARE(ZTools::moonAge(date), age);
        QCOMPARE(ZTools::moonPhase(date), phase);
    }

    void secondsSinceYearStart()
    {
        // The clock is read before and after the call, and the result must lie between the two. An
        // exact comparison would fail whenever a second ends in between.
        const QDateTime before = QDateTime::currentDateTime();
        const int year = before.date().year();
        const qint64 secs = ZTools::secsSinceYearStart(year);
        const QDateTime after = QDateTime::currentDateTime();
        // The year starts at local midnight, the same clock that currentDateTime() reads.
        const QDateTime start(QDate(year, 1, 1), QTime(0, 0));
        QVERIFY(secs >= start.secsTo(before));
        QVERIFY(secs <= start.secsTo(after));
        // An earlier year began longer ago and gives more seconds; next year has not begun, so its
        // count is negative.
        QVERIFY(ZTools::secsSinceYearStart(year - 1) > secs);
        QVERIFY(ZTools::secsSinceYearStart(year + 1) < 0);
    }
};

BC_TEST_CORE_MAIN(TestDateTimeHelpers)
#include "tst_datetimehelpers.moc"
