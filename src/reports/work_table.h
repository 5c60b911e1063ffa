#pragma once
// Filling a report's work table and running the report over it.
//
// A fill empties the work table and refills it with one INSERT ... SELECT over the store, rows
// in the order of their source rows, every typed value a bound parameter. The print runs the
// fill, reads the report's rows and commits in one transaction, so the report shows exactly the
// rows of its own fill even when another copy of the program prints over the same table:
//
//   reports::runReport(this, QStringLiteral("\\psr.rpt"), [&] { return fillSalesReport(...); });
//
// SQL functions for the fills' conditions (added to every data.mdb connection by
// useReportFunctions(); a NULL argument gives NULL, so a field that holds no value fails its
// test -- and NOT over such a test is NULL too, not true):
//   comparedates(a, b)  the sign of the date service's CompareDates(a, b): -1, 0 or 1.
//                       A date lies in the range from..to when
//                       comparedates(da, :from) >= 0 AND comparedates(:to, da) >= 0.
//   leadnum(x)          the lenient leading-number value of x (base::leadingNumber); a number
//                       as stored.
//   strictnum(x)        the value of x when its whole text is a number (base::parseNumber),
//                       else NULL; a number as stored.
#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace reports {

// The range test of a row's date da, both ends included, for two parameters: from, to.
inline const QString kDateInRange = QStringLiteral("comparedates(da, ?) >= 0 AND comparedates(?, da) >= 0");

// Adds the SQL functions above to every data.mdb connection, open now or later. Cheap to repeat.
void useReportFunctions();

// Empties the work table and fills it: DELETE FROM table, then
// INSERT INTO table (columns) select, with params bound to select's placeholders. One
// transaction (the caller's, when one is open). False when the store refused either step; the
// table is then as it was.
bool refillWorkTable(const QString& table, const QString& columns, const QString& select,
                     const QVariantList& params = {});

// What one print did.
enum class PrintOutcome {
  Shown,          // filled, committed and shown
  ReportMissing,  // filled and committed; the report could not be read ("فايل گزارش يافت نشد")
  StoreFailed,    // the fill or its commit failed: nothing changed ("خطا در ثبت اطلاعات...")
};

// The print after the window's checks: in one transaction fill() runs, then the report file
// (the program folder + reportName, "\psr.rpt") is read with its work table, and the
// transaction commits; then the report is shown over parent. A failed fill or commit rolls
// back and shows the store-failure message, and no report. A report that cannot be read shows
// its warning after the commit.
// pdfName: the name the preview proposes for a PDF file (reportPdfName()); empty: the report's title.
PrintOutcome runReport(QWidget* parent, const QString& reportName, const std::function<bool()>& fill,
                       const QString& pdfName = QString());

// A report's PDF name: its title and, when given, its range ("1403-01-01 تا 1403-12-29"; a
// file name holds no "/").
QString reportPdfName(const QString& title, const QString& from = QString(), const QString& to = QString());

}  // namespace reports
