#include "reports/work_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "base/numbers.h"
#include "platform/report_control.h"
#include "session/date_service.h"
#include "store/action.h"
#include "store/connection.h"
#include "store/query.h"
#include "store/sql_functions.h"
#include "ui/message.h"

namespace reports {

namespace {

using store::SqlResult;
using store::SqlValue;

// The functions run once per row of a fill over the whole ledger, so the common cases (ASCII
// dates, invoice numbers of plain digits, numbers as stored) are answered without a QString.

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A text of 1 to 15 ASCII digits and nothing else, as a whole number.
std::optional<std::int64_t> plainDigits(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A value as text: a text as it is, a number in its decimal form.
QString textOf(const SqlValue& v) {
  switch (v.kind) {
    case SqlValue::Kind::Text: return QString::fromUtf8(v.text.data(), qsizetype(v.text.size()));
    case SqlValue::Kind::Integer: return QString::number(v.integer);
    case SqlValue::Kind::Real: return QString::number(v.real, 'g', 15);
    case SqlValue::Kind::Null: break;
  }
  return QString();
}

int sign(qint64 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The sign of CompareDates(a, b); nothing when either has no value.
std::optional<int> compareValues(const SqlValue& a, const SqlValue& b) {
  if (a.kind == SqlValue::Kind::Null || b.kind == SqlValue::Kind::Null) return std::nullopt;
  // ASCII texts: valid dates ("yyyy/mm/dd", leading zeros) order by day exactly as they order
  // byte by byte, and any other text is compared as text by the date service too.
  if (a.kind == SqlValue::Kind::Text && b.kind == SqlValue::Kind::Text && isAscii(a.text) && isAscii(b.text)) {
    const int common = std::memcmp(a.text.data(), b.text.data(), std::min(a.text.size(), b.text.size()));
    return common != 0 ? sign(common) : sign(qint64(a.text.size()) - qint64(b.text.size()));
  }
  return sign(session::DateService().CompareDates(textOf(a), textOf(b)));
}

void compareDates(const SqlValue* args, SqlResult& result) {
  if (const std::optional<int> c = compareValues(args[0], args[1])) result.setInteger(*c);
}

// datein(d, from, to): comparedates(d, from) >= 0 AND comparedates(to, d) >= 0 in one call, as a
// filter: 1 or 0, and no value when any argument has none (a row the test leaves out either way).
void dateIn(const SqlValue* args, SqlResult& result) {
  const std::optional<int> afterFrom = compareValues(args[0], args[1]);
  if (!afterFrom) return;
  if (*afterFrom < 0) {
    result.setInteger(0);
    return;
  }
  if (const std::optional<int> beforeTo = compareValues(args[2], args[0])) result.setInteger(*beforeTo >= 0 ? 1 : 0);
}

// leadnum and strictnum: no value stays none, a number is its own value, a text is parsed.
template <typename Parse>
void numberOf(const SqlValue& v, SqlResult& result, Parse parse) {
  if (v.kind == SqlValue::Kind::Null) return;
  if (v.kind != SqlValue::Kind::Text) {
    result.setArgument(v);
    return;
  }
  if (const auto whole = plainDigits(v.text)) {
    result.setInteger(*whole);
    return;
  }
  if (const std::optional<double> parsed = parse(textOf(v))) result.setReal(*parsed);
}

void leadNum(const SqlValue* args, SqlResult& result) {
  numberOf(args[0], result, [](const QString& t) { return std::optional<double>(base::leadingNumber(t)); });
}

// Whether text holds a letter, ASCII or of the Arabic block (which has digits but no blank): a
// number never does, so names are answered without a QString.
bool holdsLetter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    if (c >= 0xD8 && c <= 0xDB && i + 1 < text.size()) {
      const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (!(code >= 0x0660 && code <= 0x0669) && !(code >= 0x06F0 && code <= 0x06F9)) return true;
    }
  }
  return false;
}

void strictNum(const SqlValue* args, SqlResult& result) {
  if (args[0].kind == SqlValue::Kind::Text && holdsLetter(args[0].text)) return;
  numberOf(args[0], result, [](const QString& t) { return base::parseNumber(t); });
}

}  // namespace

void useReportFunctions() {
  store::addSqlFunction("comparedates", 2, &compareDates);
  store::addSqlFunction("datein", 3, &dateIn);
  store::addSqlFunction("leadnum", 1, &leadNum);
  store::addSqlFunction("strictnum", 1, &strictNum);
}

namespace {

// The test through the date service's comparison alone, for every row.
QString comparedDates() { return QStringLiteral("datein(da, ?, ?)"); }

bool isAsciiText(const QString& text) {
  if (text.isNull()) return false;
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Whether the plain dates of table from..to are more than an eighth of its rows: then reading
// the table in order is faster than looking each row up, and the count stops there.
bool holdsMuchOfTable(const QString& table, const QString& from, const QString& to) {
  const qint64 rows = store::scalar(store::File::Data, QStringLiteral("SELECT max(id) FROM %1").arg(table)).toLongLong();
  const qint64 limit = rows / 8;
  if (limit < 1) return false;
  return store::scalar(store::File::Data,
                       QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE da BETWEEN ? AND ? LIMIT ?)").arg(table),
                       {from, to, limit})
             .toLongLong() >= limit;
}

}  // namespace

Condition rowDatedIn(const QString& from, const QString& to) { return {comparedDates(), {from, to}}; }

Condition dateInRange(const QString& table, const QString& from, const QString& to) {
  // comparedates on two ASCII texts is their byte order, which is the text order of BETWEEN;
  // with a bound that is not ASCII it may compare days instead.
  if (!isAsciiText(from) || !isAsciiText(to) || holdsMuchOfTable(table, from, to)) return rowDatedIn(from, to);
  return {QStringLiteral("id IN (SELECT id FROM %1 WHERE da BETWEEN ? AND ? AND %2 "
                         "UNION ALL SELECT id FROM %1 WHERE %3 AND %4)")
              .arg(table, store::plainDate(QStringLiteral("da")), store::notPlainDate(QStringLiteral("da")),
                   comparedDates()),
          {from, to, from, to}};
}

Condition invoiceNumberIs(std::optional<double> number) {
  const QString inRange = QStringLiteral("leadnum(fn) >= ? AND leadnum(fn) <= ?");
  // A number as leadnum reads a plain fn: whole, 1 to 15 digits.
  if (!number || *number < 1 || *number >= 1e15 || *number != std::floor(*number)) {
    const QVariant n = number ? QVariant(*number) : QVariant(QMetaType::fromType<double>());
    return {QStringLiteral("khph = 2 AND ") + inRange, {n, n}};
  }
  // The one plain text that reads as the number is its decimal form.
  return {QStringLiteral("id IN (SELECT id FROM t5 WHERE fn = ? AND khph = 2 "
                         "UNION ALL SELECT id FROM t5 WHERE khph = 2 AND %1 AND %2)")
              .arg(store::notPlainNumber(QStringLiteral("fn")), inRange),
          {QString::number(qint64(*number)), *number, *number}};
}

namespace {

// SQLite as this system ships it zeroes every page a DELETE frees (secure_delete): emptying a
// big work table would write all of its pages once more, each copied into the rollback journal
// first. The rows of a work table are copies of the ledger's, so while the table is emptied its
// freed pages are let go as they are ("fast": what is deleted from a page that stays in use is
// still cleared), and the connection's own setting is put back after.
class FreedPagesKept {
 public:
  FreedPagesKept() : before_(store::scalar(store::File::Data, QStringLiteral("PRAGMA secure_delete")).toInt()) {
    store::scalar(store::File::Data, QStringLiteral("PRAGMA secure_delete = FAST"));
  }
  ~FreedPagesKept() {
    store::scalar(store::File::Data, QStringLiteral("PRAGMA secure_delete = %1").arg(before_));
  }
  FreedPagesKept(const FreedPagesKept&) = delete;
  FreedPagesKept& operator=(const FreedPagesKept&) = delete;

 private:
  int before_;
};

// Whether the data file can be read now (outside a write).
bool dataFileReadable() {
  const store::ReadWatch watch;
  store::Query q(store::File::Data, QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"));
  const bool read = q.ok() && q.next();  // a data file always holds tables
  return read && !watch.failed();
}

}  // namespace

bool refillWorkTable(const QString& table, const QString& columns, const QString& select,
                     const QVariantList& params) {
  useReportFunctions();
  store::Transaction tx;
  if (!tx.isOpen()) return false;
  // Both statements run on the transaction's connection. A fill moves tens of megabytes: a
  // page cache of some megabytes keeps SQLite from writing pages out and reading them again at
  // every step, without holding the whole fill (for this connection, which ends with the
  // handler).
  store::scalar(store::File::Data, QStringLiteral("PRAGMA cache_size = -8192"));
  const FreedPagesKept freedPagesKept;
  if (!store::exec(store::File::Data, QStringLiteral("DELETE FROM %1").arg(table))) return false;
  if (!store::exec(store::File::Data, QStringLiteral("INSERT INTO %1 (%2) %3").arg(table, columns, select), params))
    return false;
  return tx.commit();
}

PrintOutcome runReport(QWidget* parent, const QString& reportName, const std::function<bool()>& fill,
                       const QHash<QString, QString>& emptyHeader, const QString& pdfName) {
  useReportFunctions();
  platform::ReportControl CrystalReport1;
  CrystalReport1.setReportFileName(platform::reportFilePath(reportName));
  CrystalReport1.setEmptyHeaderValues(emptyHeader);
  CrystalReport1.setPdfName(pdfName);
  bool filled = false;
  {
    store::Transaction tx;
    if (tx.isOpen() && fill()) {
      // The report reads its rows before the commit, so no other print can come in between.
      CrystalReport1.load(/*warnNow=*/false);
      filled = tx.commit();
    }
  }  // a failed fill is rolled back here
  if (!filled) {
    // A data file that cannot be read now (another copy's commit held past the wait, a crash's
    // journal that cannot be rolled back) is not a refused write: a reading tells the two apart.
    if (!dataFileReadable()) {
      ui::readFailed();
      return PrintOutcome::ReadFailed;
    }
    ui::storeFailed();
    return PrintOutcome::StoreFailed;
  }
  return CrystalReport1.show(parent) ? PrintOutcome::Shown : PrintOutcome::ReportMissing;
}

QString reportPdfName(const QString& title, const QString& from, const QString& to) {
  QString name = title.trimmed();
  if (!from.trimmed().isEmpty() || !to.trimmed().isEmpty())
    name += QLatin1Char(' ') + from.trimmed() + QStringLiteral(" تا ") + to.trimmed();
  return name;
}

}  // namespace reports
