#include "reports/work_table.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/numbers.h"
#include "platform/report_control.h"
#include "session/date_service.h"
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

void compareDates(const SqlValue* args, SqlResult& result) {
  const SqlValue &a = args[0], &b = args[1];
  if (a.kind == SqlValue::Kind::Null || b.kind == SqlValue::Kind::Null) return;
  // ASCII texts: valid dates ("yyyy/mm/dd", leading zeros) order by day exactly as they order
  // byte by byte, and any other text is compared as text by the date service too.
  if (a.kind == SqlValue::Kind::Text && b.kind == SqlValue::Kind::Text && isAscii(a.text) && isAscii(b.text)) {
    const int common = std::memcmp(a.text.data(), b.text.data(), std::min(a.text.size(), b.text.size()));
    result.setInteger(common != 0 ? sign(common) : sign(qint64(a.text.size()) - qint64(b.text.size())));
    return;
  }
  result.setInteger(sign(session::DateService().CompareDates(textOf(a), textOf(b))));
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

void strictNum(const SqlValue* args, SqlResult& result) {
  numberOf(args[0], result, [](const QString& t) { return base::parseNumber(t); });
}

}  // namespace

void useReportFunctions() {
  store::addSqlFunction("comparedates", 2, &compareDates);
  store::addSqlFunction("leadnum", 1, &leadNum);
  store::addSqlFunction("strictnum", 1, &strictNum);
}

bool refillWorkTable(const QString& table, const QString& columns, const QString& select,
                     const QVariantList& params) {
  useReportFunctions();
  store::Transaction tx;
  if (!tx.isOpen()) return false;
  // Both statements run on the transaction's connection. A fill moves tens of megabytes: a
  // page cache to match keeps SQLite from spilling and re-reading pages (for this connection,
  // which ends with the handler).
  store::scalar(store::File::Data, QStringLiteral("PRAGMA cache_size = -65536"));
  if (!store::exec(store::File::Data, QStringLiteral("DELETE FROM %1").arg(table))) return false;
  if (!store::exec(store::File::Data, QStringLiteral("INSERT INTO %1 (%2) %3").arg(table, columns, select), params))
    return false;
  return tx.commit();
}

PrintOutcome runReport(QWidget* parent, const QString& reportName, const std::function<bool()>& fill,
                       const QString& pdfName) {
  useReportFunctions();
  platform::ReportControl CrystalReport1;
  CrystalReport1.setReportFileName(platform::reportFilePath(reportName));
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
    ui::storeFailed();
    return PrintOutcome::StoreFailed;
  }
  return CrystalReport1.show(parent) ? PrintOutcome::Shown : PrintOutcome::ReportMissing;
}

QString reportPdfName(const QString& title, const QString& from, const QString& to) {
  QString name = title.trimmed();
  if (!from.trimmed().isEmpty() || !to.trimmed().isEmpty())
    name += QLatin1Char(' ') + from.trimmed() + QStringLiteral(" تا ") + to.trimmed();
  return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

}  // namespace reports
