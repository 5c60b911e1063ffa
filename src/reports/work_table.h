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
//                       comparedates(da, :from) >= 0 AND comparedates(:to, da) >= 0;
//                       dateInRange() gives that test in a form an index can serve.
//   datein(d, from, to) that range test in one call, as a filter: 1 or 0, no value when any
//                       argument has none.
//   leadnum(x)          the lenient leading-number value of x (base::leadingNumber); a number
//                       as stored.
//   strictnum(x)        the value of x when its whole text is a number (base::parseNumber),
//                       else NULL; a number as stored.
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;

namespace reports {

// A condition of a statement and the values of its placeholders, in order.
struct Condition {
  QString sql;
  QVariantList params;
};

// The test that a row is dated from..to, made on each row read: for a statement whose rows are
// found through another index (one goods item, one person, one marketer).
Condition rowDatedIn(const QString& from, const QString& to);

// The rows of table (t5 or t18: an integer key id and a text column da) dated from..to: the
// same rows as rowDatedIn, found through the indexes when the range holds a small part of the
// table. A date of the plain form "NNNN/NN/NN" compares with an ASCII bound as text does, so
// those rows are found through the da index, and every other row (no value, a blank, Persian
// digits, "1403/3/2", ...) through the index over such rows, tested with comparedates. A range
// over a large part of the table, or a bound that is not ASCII, is rowDatedIn.
Condition dateInRange(const QString& table, const QString& from, const QString& to);

// The sales rows (khph 2) of t5 whose invoice number fn reads (leadnum) as `number`, for a lone
// invoice: a number as the invoice boxes give it finds its plain rows through the (fn, khph)
// index, and the sales rows whose fn is not plain digits through the index over those. The same
// rows as khph = 2 AND leadnum(fn) >= number AND leadnum(fn) <= number; a number that is not
// whole and positive (or none) is tested so, row by row.
Condition invoiceNumberIs(std::optional<double> number);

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
  ReadFailed,     // the same, the data file not readable now ("خطا در خواندن اطلاعات...")
};

// The print after the window's checks: in one transaction fill() runs, then the report file
// (the program folder + reportName, "\psr.rpt") is read with its work table, and the
// transaction commits; then the report is shown over parent. A failed fill or commit rolls
// back and shows the store-failure message, or the read-failure message when the data file
// cannot be read now, and no report. A report that cannot be read shows
// its warning after the commit. An empty report shows emptyHeader (by field: the range and names
// the window chose) in its header, where a report with rows shows its first row's values.
// pdfName: the name the preview proposes for a PDF file (reportPdfName()); empty: the report's title.
PrintOutcome runReport(QWidget* parent, const QString& reportName, const std::function<bool()>& fill,
                       const QHash<QString, QString>& emptyHeader = {}, const QString& pdfName = QString());

// A report's PDF name: its title and, when given, its range ("1403/01/01 تا 1403/12/29"; the
// "save as PDF" step turns what a file name cannot hold, "/" among it, into "-").
QString reportPdfName(const QString& title, const QString& from = QString(), const QString& to = QString());

}  // namespace reports
