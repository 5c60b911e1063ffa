#include "reports/work_table.h"

#include <QSqlQuery>
#include <cstring>
#include <optional>

#include <sqlite3.h>

#include "base/numbers.h"
#include "platform/report_control.h"
#include "session/date_service.h"
#include "store/connection.h"
#include "store/sql_hook.h"
#include "ui/message.h"

namespace reports {

namespace {

// The functions run once per row of a fill over the whole ledger, so the common cases (ASCII
// dates, invoice numbers of plain digits, numbers as stored) are answered without a QString.

bool isAscii(const unsigned char* text, int bytes) {
  for (int i = 0; i < bytes; ++i)
    if (text[i] >= 0x80) return false;
  return true;
}

// A text of 1 to 15 ASCII digits and nothing else, as a whole number.
std::optional<sqlite3_int64> plainDigits(const unsigned char* text, int bytes) {
  if (bytes < 1 || bytes > 15) return std::nullopt;
  sqlite3_int64 v = 0;
  for (int i = 0; i < bytes; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

QString textOf(const unsigned char* text, int bytes) {
  return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

int sign(qint64 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

void compareDates(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const unsigned char* a = sqlite3_value_text(argv[0]);
  const int na = sqlite3_value_bytes(argv[0]);
  const unsigned char* b = sqlite3_value_text(argv[1]);
  const int nb = sqlite3_value_bytes(argv[1]);
  if (!a || !b) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  // ASCII texts: valid dates ("yyyy/mm/dd", leading zeros) order by day exactly as they order
  // byte by byte, and any other text is compared as text by the date service too.
  if (isAscii(a, na) && isAscii(b, nb)) {
    const int common = std::memcmp(a, b, size_t(std::min(na, nb)));
    sqlite3_result_int(ctx, common != 0 ? sign(common) : sign(na - nb));
    return;
  }
  sqlite3_result_int(ctx, sign(session::DateService().CompareDates(textOf(a, na), textOf(b, nb))));
}

// leadnum and strictnum: NULL stays NULL, a number is its own value, a text is parsed.
template <typename Parse>
void numberOf(sqlite3_context* ctx, sqlite3_value* value, Parse parse) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      sqlite3_result_null(ctx);
      return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      sqlite3_result_value(ctx, value);
      return;
    default:
      break;
  }
  const unsigned char* text = sqlite3_value_text(value);
  const int bytes = sqlite3_value_bytes(value);
  if (!text) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (const auto whole = plainDigits(text, bytes)) {
    sqlite3_result_int64(ctx, *whole);
    return;
  }
  const std::optional<double> v = parse(textOf(text, bytes));
  if (v) sqlite3_result_double(ctx, *v);
  else sqlite3_result_null(ctx);
}

void leadNum(sqlite3_context* ctx, int, sqlite3_value** argv) {
  numberOf(ctx, argv[0], [](const QString& t) { return std::optional<double>(base::leadingNumber(t)); });
}

void strictNum(sqlite3_context* ctx, int, sqlite3_value** argv) {
  numberOf(ctx, argv[0], [](const QString& t) { return base::parseNumber(t); });
}

void addFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "comparedates", 2, flags, nullptr, &compareDates, nullptr, nullptr);
  sqlite3_create_function(db, "leadnum", 1, flags, nullptr, &leadNum, nullptr, nullptr);
  sqlite3_create_function(db, "strictnum", 1, flags, nullptr, &strictNum, nullptr, nullptr);
}

}  // namespace

void useReportFunctions() { store::addDataConnectionSetup(&addFunctions); }

bool refillWorkTable(const QString& table, const QString& columns, const QString& select,
                     const QVariantList& params) {
  useReportFunctions();
  store::Transaction tx;
  if (!tx.isOpen()) return false;
  QSqlQuery q;
  if (!tx.connection().run(q, QStringLiteral("DELETE FROM %1").arg(table), {}, true)) return false;
  if (!tx.connection().run(q, QStringLiteral("INSERT INTO %1 (%2) %3").arg(table, columns, select), params, true))
    return false;
  return tx.commit();
}

PrintOutcome runReport(QWidget* parent, const QString& reportName, const std::function<bool()>& fill) {
  useReportFunctions();
  platform::ReportControl CrystalReport1;
  CrystalReport1.setReportFileName(platform::reportFilePath(reportName));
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

}  // namespace reports
