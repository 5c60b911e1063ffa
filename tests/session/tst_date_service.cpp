// The date service over the Jalali calendar: validity, comparison, today and the shared instance.
#include <QCalendar>
#include <QTest>

#include "session/date_service.h"
#include "session/module1.h"
#include "support/fixture.h"

// Pins session::DateService to Qt's Jalali calendar: fixed-width "yyyy/mm/dd" text in, validity,
// signed day differences and a settable "today" out.
class DateServiceTest : public QObject {
  Q_OBJECT

 private slots:
  // The service rows below depend on these Qt calendar facts, since 1403 being leap decides the
  // Esfand 30 rows and the 366-day difference.
  void leapYearsFollowTheCalendar() {
    // 1403 is a leap year (Esfand has 30 days), 1404 is not, the next is 1408.
    const QCalendar jalali(QCalendar::System::Jalali);
    QVERIFY(jalali.isLeapYear(1403));
    QVERIFY(!jalali.isLeapYear(1404));
    QVERIFY(jalali.isLeapYear(1408));
    QCOMPARE(jalali.dateFromParts(1404, 1, 1), QDate(2025, 3, 21));
  }

  // Valid text must be exactly four digits, slash, two digits, slash, two digits, with nothing
  // extra, and the day must exist in that month. Underscores are what a masked input box shows
  // before it is filled.
  void isValidDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("first day") << "1380/01/01" << true;
    QTest::newRow("leap Esfand 30") << "1403/12/30" << true;
    QTest::newRow("Esfand 30 of a common year") << "1404/12/30" << false;
    QTest::newRow("Esfand 29 of a common year") << "1404/12/29" << true;
    QTest::newRow("next leap year") << "1408/12/30" << true;
    QTest::newRow("Mehr 31") << "1403/07/31" << false;
    QTest::newRow("Shahrivar 31") << "1403/06/31" << true;
    QTest::newRow("month 13") << "1403/13/01" << false;
    QTest::newRow("day 0") << "1403/01/00" << false;
    QTest::newRow("empty masked box") << "____/__/__" << false;
    QTest::newRow("half typed") << "1403/05/__" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no leading zeros") << "1403/5/1" << false;
    QTest::newRow("other separator") << "1403-05-10" << false;
    QTest::newRow("trailing text") << "1403/05/10 " << false;
    QTest::newRow("Persian digits") << QStringLiteral("۱۴۰۳/۰۵/۱۰") << true;
  }
  void isValidDate() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(session::DateService().IsValidDate(text), valid);
  }

  void compareDates_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("same day") << "1403/05/10" << "1403/05/10" << 0;
    QTest::newRow("earlier") << "1380/01/01" << "1403/05/10" << -1;
    QTest::newRow("later") << "1403/05/11" << "1403/05/10" << 1;
    QTest::newRow("across the leap day") << "1404/01/01" << "1403/12/30" << 1;
    QTest::newRow("month beats day") << "1403/02/01" << "1403/01/31" << 1;
    QTest::newRow("invalid with itself") << "____/__/__" << "____/__/__" << 0;
  }
  // Only the sign is compared because CompareDates returns a day count; (c > 0) - (c < 0) maps any
  // int to -1, 0 or 1.
  void compareDates() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int c = session::DateService().CompareDates(a, b);
    QCOMPARE((c > 0) - (c < 0), sign);
  }

  void differenceInDays() {
    session::DateService s;
    // Result is a minus b in days: from 1403/12/29 the leap year adds 1403/12/30, then 1404/01/01,
    // giving 2.
    QCOMPARE(s.CompareDates("1404/01/01", "1403/12/29"), 2);
    // All of leap year 1403 lies between these dates, so the gap is 366 days, negative because a
    // is earlier.
    QCOMPARE(s.CompareDates("1403/01/01", "1404/01/01"), -366);
  }

  void fixedToday() {
    testsupport::ProgramFolder pf(false);   // fixes today to 1403/05/10
    // The shared instance reads the fixed date on each call, so setFixedToday below changes it
    // without a new instance.
    session::DateService& s = Module1::datesrv();
    QCOMPARE(s.Shamsi(), testsupport::ProgramFolder::today());
    QCOMPARE(s.Shamsi(), QStringLiteral("1403/05/10"));
    QCOMPARE(s.CurrentYear(), 1403);
    QCOMPARE(s.DayText(), QStringLiteral("چهارشنبه"));   // 31 July 2024 was a Wednesday
    QCOMPARE(session::DateService::today(), QDate(2024, 7, 31));

    QVERIFY(session::DateService::setFixedToday(QStringLiteral("1380/01/01")));
    QCOMPARE(s.Shamsi(), QStringLiteral("1380/01/01"));   // month and day keep two digits
    QCOMPARE(QString::number(s.CurrentYear()) + "/01" + "/01", QStringLiteral("1380/01/01"));
    // A date that does not exist is refused and the previous fixed date stays.
    QVERIFY(!session::DateService::setFixedToday(QStringLiteral("1404/12/30")));
    QCOMPARE(s.Shamsi(), QStringLiteral("1380/01/01"));
  }

  void systemToday() {
    // Any fixed date is static state shared with earlier tests; clearing it makes Shamsi follow
    // the system clock.
    session::DateService::clearFixedToday();
    session::DateService s;
    QCOMPARE(s.Shamsi().size(), 10);
    QVERIFY(s.IsValidDate(s.Shamsi()));
    QCOMPARE(session::DateService::toDate(s.Shamsi()), QDate::currentDate());
  }
};

QTEST_GUILESS_MAIN(DateServiceTest)
#include "tst_date_service.moc"
