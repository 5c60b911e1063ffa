#include "support/hot_journal.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

bool leaveHotJournal(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const pid_t child = ::fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    const auto run = [&db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    // The pages of the changed rows are written into the file at once, not left to the pages the
    // insert's spills happen to pick (a page the insert keeps in use is never spilled); the insert
    // then spills pages of its own.
    const bool written = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                         run("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN;"
                             "UPDATE t9 SET pn = 'never committed'; UPDATE t6 SET bn = 'never committed'") &&
                         sqlite3_db_cacheflush(db) == SQLITE_OK &&
                         run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                             "INSERT INTO t6 (fn, da, bn) SELECT 1000 + i, '1403/05/10', printf('%.400c', 'x') FROM n");
    ::_exit(written ? 0 : 1);  // neither committed nor rolled back
  }
  int status = 0;
  if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  QFile journal(path + QStringLiteral("-journal"));
  const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");  // a rollback journal's header begins so
  return journal.open(QIODevice::ReadOnly) && journal.read(magic.size()) == magic;
}

}  // namespace testsupport
