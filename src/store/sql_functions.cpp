/*
 * Keeps a list of SQL functions that lives for the whole run and hands each one to SQLite through
 * the single trampoline call. The function pointer travels as the user data. call turns the SQLite
 * arguments into SqlValue views and passes in a SqlResult bound to the context. addSqlFunction
 * adds to the list and to every open data handle. addSqlFunctionsTo replays the list onto a new
 * handle. The condition builders only produce SQL text.
 */
#include "store/sql_functions.h"

#include <cstring>
#include <vector>

#include <sqlite3.h>

#include "store/sqlite_handles.h"

namespace store {

namespace {

struct Registered {
  const char* name;
  int nArgs;
  SqlFunction function;
};

std::vector<Registered>& registered() {
  static std::vector<Registered> list;
  return list;
}

void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const auto function = reinterpret_cast<SqlFunction>(sqlite3_user_data(ctx));
  // Eight slots match the limit on nArgs. Slots past argc stay Null.
  SqlValue args[8];
  const int n = argc < 8 ? argc : 8;
  for (int i = 0; i < n; ++i) {
    SqlValue& a = args[i];
    switch (sqlite3_value_type(argv[i])) {
      case SQLITE_NULL:
        break;
      case SQLITE_INTEGER:
        a.kind = SqlValue::Kind::Integer;
        a.integer = sqlite3_value_int64(argv[i]);
        break;
      case SQLITE_FLOAT:
        a.kind = SqlValue::Kind::Real;
        a.real = sqlite3_value_double(argv[i]);
        break;
      // Text and blob arguments both arrive here and are read as text. A null pointer means SQLite
      // ran out of memory.
      default: {
        const unsigned char* text = sqlite3_value_text(argv[i]);
        if (!text) {
          sqlite3_result_error_nomem(ctx);
          return;
        }
        a.kind = SqlValue::Kind::Text;
        a.text = std::string_view(reinterpret_cast<const char*>(text), size_t(sqlite3_value_bytes(argv[i])));
      }
    }
  }
  SqlResult result(ctx);
  // The result is set to NULL before the call, so a function that sets nothing returns NULL.
  sqlite3_result_null(ctx);
  function(args, result);
}

void addTo(sqlite3* db, const Registered& r) {
  // SQLITE_DETERMINISTIC is why a function must give the same result for the same arguments.
  sqlite3_create_function(db, r.name, r.nArgs, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                          reinterpret_cast<void*>(r.function), &call, nullptr, nullptr);
}

}  // namespace

void SqlResult::setNull() { sqlite3_result_null(static_cast<sqlite3_context*>(context_)); }
void SqlResult::setInteger(std::int64_t value) { sqlite3_result_int64(static_cast<sqlite3_context*>(context_), value); }
void SqlResult::setReal(double value) { sqlite3_result_double(static_cast<sqlite3_context*>(context_), value); }

void SqlResult::setArgument(const SqlValue& a) {
  switch (a.kind) {
    case SqlValue::Kind::Null: setNull(); break;
    case SqlValue::Kind::Integer: setInteger(a.integer); break;
    case SqlValue::Kind::Real: setReal(a.real); break;
    case SqlValue::Kind::Text:
      // SQLITE_TRANSIENT makes SQLite copy the bytes, because the view is valid only during the
      // call.
      sqlite3_result_text(static_cast<sqlite3_context*>(context_), a.text.data(), int(a.text.size()), SQLITE_TRANSIENT);
      break;
  }
}

void addSqlFunction(const char* name, int nArgs, SqlFunction function) {
  if (!function || nArgs < 0 || nArgs > 8) return;
  // strcmp compares case-sensitively. On a repeated name, the first function stays.
  for (const Registered& r : registered())
    if (std::strcmp(r.name, name) == 0) return;
  registered().push_back({name, nArgs, function});
  forEachOpenDataHandle([&](sqlite3* db) { addTo(db, registered().back()); });
}

void addSqlFunctionsTo(sqlite3* db) {
  for (const Registered& r : registered()) addTo(db, r);
}

QString plainDate(const QString& column) {
  return QStringLiteral("typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]'").arg(column);
}

// The parentheses keep the ANDs inside together under the NOT.
QString notPlainDate(const QString& column) { return QStringLiteral("NOT (%1)").arg(plainDate(column)); }

QString plainNumber(const QString& column) {
  // '[1-9]*' rules out the empty text and a leading zero, and the second GLOB rules out any
  // non-digit. So "0123" fails the first test, "12a" fails the second, and "123" passes both.
  return QStringLiteral("typeof(%1) = 'text' AND %1 GLOB '[1-9]*' AND NOT %1 GLOB '*[^0-9]*' AND length(%1) <= 15")
      .arg(column);
}

QString notPlainNumber(const QString& column) { return QStringLiteral("NOT (%1)").arg(plainNumber(column)); }

}  // namespace store
