#pragma once
// The date service: today's Persian (Jalali) date and date checks, over QCalendar's Jalali
// calendar. Date texts are "yyyy/mm/dd" with four-digit years and two-digit months and days
// ("1380/01/01").
//
// Every instance answers alike; the shared one is Module1::datesrv(). A test fixes "today" with
// DateService::setFixedToday (tests/support's ProgramFolder fixes it to 1403/05/10).
#include <optional>

#include <QDate>
#include <QString>

namespace session {

class DateService {
 public:
  // Today's date text: always 10 characters ("1403/05/10").
  QString Shamsi() const;
  // The current Persian year (four digits).
  int CurrentYear() const;
  // Today's weekday name in Persian ("شنبه" .. "جمعه").
  QString DayText() const;
  // True when the text is exactly a valid date "yyyy/mm/dd" (leading zeros required; Persian and
  // Arabic-Indic digits read as ASCII). A masked box's blanks ("____/__/__", "1403/05/__") make it
  // invalid.
  bool IsValidDate(const QString& text) const;
  // Negative when a is before b, 0 on the same day, positive when a is after b (the difference in
  // days). Where either text is not a valid date, the two texts are compared as texts, so a text
  // compared with itself is 0.
  int CompareDates(const QString& a, const QString& b) const;

  // The Gregorian day of a valid date text, or none.
  static std::optional<QDate> toDate(const QString& text);
  // The date text of a day ("" for an invalid QDate).
  static QString toText(const QDate& day);

  // Today as the service sees it: the fixed day if one is set, else the system clock's.
  static QDate today();
  static void setFixedToday(const QDate& day);
  // Fixes today from a date text; false (and nothing fixed) when the text is not a valid date.
  static bool setFixedToday(const QString& text);
  static void clearFixedToday();
};

}  // namespace session
