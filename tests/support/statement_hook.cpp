/*
 * Lets a test run a callback at the moment a chosen SQL statement starts on the data file, and
 * commit or vacuum that file through a separate SQLite connection. AtStatement fills one
 * process-wide Hook. It traces statements on every open data handle, and through an auto extension
 * on each connection opened while it lives. traced() checks each statement's text on the test's
 * thread and fires the callback once. A second AtStatement overwrites the first's pattern,
 * callback and thread.
 */
#include "support/statement_hook.h"

#include <QStringList>
#include <thread>

#include <sqlite3.h>

#include "store/folder.h"
#include "store/sqlite_handles.h"

namespace testsupport {

namespace {

struct Hook {
  bool on = false;
  bool ran = false;
  bool afterSeen = false;
  QRegularExpression pattern, after;
  std::function<void()> then;
  std::thread::id thread;
};

Hook& hook() {
  static Hook h;
  return h;
}

// Trace callback for SQLITE_TRACE_STMT; the last argument is the statement's SQL text. Statements
// on other threads are ignored. The statement that first matches after only arms the hook and is
// never tested against pattern itself.
int traced(unsigned, void*, void*, void* sql) {
  Hook& h = hook();
  if (!h.on || std::this_thread::get_id() != h.thread) return 0;
  const QString text = QString::fromUtf8(static_cast<const char*>(sql));
  if (!h.afterSeen) {
    h.afterSeen = h.after.match(text).hasMatch();
    return 0;
  }
  if (!h.pattern.match(text).hasMatch()) return 0;
  h.on = false;  // once, and not for the statements the function runs itself
  h.ran = true;
  h.then();
  return 0;
}

// sqlite3_trace_v2 replaces a connection's earlier trace callback, so tracing one handle twice
// still leaves a single callback.
void trace(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr); }

int connectionOpened(sqlite3* db, const char**, const sqlite3_api_routines*) {
  trace(db);
  return SQLITE_OK;
}

using EntryPoint = void (*)();

}  // namespace

AtStatement::AtStatement(const QString& pattern, std::function<void()> then, const QString& after) {
  Hook& h = hook();
  h.pattern = QRegularExpression(pattern);
  h.after = QRegularExpression(after);
  // An empty after arms the hook at once; otherwise pattern is not tested until after has matched.
  h.afterSeen = after.isEmpty();
  h.then = std::move(then);
  h.thread = std::this_thread::get_id();
  h.ran = false;
  h.on = true;
  // The auto extension traces connections opened from now on; forEachOpenDataHandle traces those
  // already open.
  sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&connectionOpened));
  store::forEachOpenDataHandle(trace);
}

AtStatement::~AtStatement() {
  sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(&connectionOpened));
  hook().on = false;
  // then is cleared, which releases whatever it captured. ran keeps its value until the next
  // AtStatement is made.
  hook().then = nullptr;
}

bool AtStatement::ran() const { return hook().ran; }

bool commitElsewhere(const QStringList& statements) {
  sqlite3* db = nullptr;
  const QByteArray path = store::dataFilePath().toUtf8();
  bool ok = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const QString& s : statements)
    ok = ok && sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // After any failure the transaction is rolled back, so none of the statements' effects remain.
  if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  // Closed even when opening failed, since sqlite3_open_v2 can return a handle then too.
  sqlite3_close(db);
  return ok;
}

bool vacuumElsewhere() {
  sqlite3* db = nullptr;
  const QByteArray path = store::dataFilePath().toUtf8();
  const bool ok = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace testsupport
