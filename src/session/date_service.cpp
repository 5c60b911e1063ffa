/*
 * Converts between Jalali "yyyy/mm/dd" texts and QDate through one static Jalali QCalendar. A
 * process-wide optional fixed day stands in for the clock when set; every instance method reads
 * only these statics, which is why all instances answer alike.
 */
#include "session/date_service.h"

#include <limits>

#include <QCalendar>

#include "base/numbers.h"

namespace session {

namespace {

const QCalendar& jalali() {
  static const QCalendar calendar(QCalendar::System::Jalali);
  return calendar;
}

std::optional<QDate>& fixedToday() {
  static std::optional<QDate> day;
  return day;
}

bool allDigits(const QString& s) {
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return !s.isEmpty();
}

}  // namespace

std::optional<QDate> DateService::toDate(const QString& raw) {
  const QString t = base::asciiDigits(raw);
  // After Persian and Arabic-Indic digits become ASCII the shape must be exact: "1403/3/2" fails
  // on its length.
  if (t.size() != 10 || t.at(4) != u'/' || t.at(7) != u'/') return std::nullopt;
  const QString y = t.left(4), m = t.mid(5, 2), d = t.mid(8, 2);
  if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return std::nullopt;
  const int year = y.toInt(), month = m.toInt(), day = d.toInt();
  // Rejects year 0 and days the Jalali calendar lacks, such as "1403/07/31", since months 7 to 12
  // have at most 30 days.
  if (year < 1 || !jalali().isDateValid(year, month, day)) return std::nullopt;
  const QDate date = jalali().dateFromParts(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString DateService::toText(const QDate& day) {
  if (!day.isValid()) return QString();
  const QCalendar::YearMonthDay p = jalali().partsFromDate(day);
  return QStringLiteral("%1/%2/%3")
      .arg(p.year, 4, 10, QLatin1Char('0'))
      .arg(p.month, 2, 10, QLatin1Char('0'))
      .arg(p.day, 2, 10, QLatin1Char('0'));
}

QDate DateService::today() { return fixedToday() ? *fixedToday() : QDate::currentDate(); }
void DateService::setFixedToday(const QDate& day) { fixedToday() = day; }
void DateService::clearFixedToday() { fixedToday().reset(); }

bool DateService::setFixedToday(const QString& text) {
  const auto day = toDate(text);
  if (!day) return false;
  fixedToday() = *day;
  return true;
}

QString DateService::Shamsi() const { return toText(today()); }

int DateService::CurrentYear() const { return jalali().partsFromDate(today()).year; }

QString DateService::DayText() const {
  // Monday = 1 .. Sunday = 7.
  static const QString names[] = {
      QStringLiteral("دوشنبه"), QStringLiteral("سه شنبه"), QStringLiteral("چهارشنبه"),
      QStringLiteral("پنجشنبه"), QStringLiteral("جمعه"), QStringLiteral("شنبه"),
      QStringLiteral("يکشنبه")};
  // dayOfWeek gives Monday = 1, so Saturday (6) maps to index 5.
  return names[today().dayOfWeek() - 1];
}

bool DateService::IsValidDate(const QString& text) const { return toDate(text).has_value(); }

int DateService::CompareDates(const QString& a, const QString& b) const {
  const auto da = toDate(a), db = toDate(b);
  // If either text is not a valid date, a plain text comparison decides, reduced to -1, 0 or 1.
  if (!da || !db) {
    const int c = QString::compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // For two valid dates the result is the day difference: 1403/01/10 against 1403/01/01 gives 9.
  const qint64 days = da->toJulianDay() - db->toJulianDay();
  return static_cast<int>(std::clamp<qint64>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace session
