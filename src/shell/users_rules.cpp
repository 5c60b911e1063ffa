/*
 * Reads and writes table t1 of the users file with plain SQL. fromRow turns a query row into a
 * UserRecord, and rightValues turns the four booleans into the small integers that are stored.
 * Each write first opens a transaction, then checks and writes inside it, and commits only when
 * the statement ran; a failed open, statement or commit returns Failed. The row stored under
 * kAdminUser keeps all four rights on save and cannot be deleted.
 */
#include "shell/users_rules.h"

#include "session/rights.h"
#include "store/connection.h"
#include "store/query.h"

namespace shell {

namespace {

UserRecord fromRow(const store::Query& q) {
  UserRecord u;
  u.id = q.value(QStringLiteral("id")).toLongLong();
  u.name = q.value(QStringLiteral("user")).toString();
  u.password = q.value(QStringLiteral("pass")).toString();
  u.rights = {session::rightGranted(q.value(QStringLiteral("info"))), session::rightGranted(q.value(QStringLiteral("pay"))),
              session::rightGranted(q.value(QStringLiteral("report"))), session::rightGranted(q.value(QStringLiteral("tools")))};
  return u;
}

QVariantList rightValues(const Rights& r) {
  // Each right is stored as 1 or 0 in a 16-bit integer, in the order info, pay, report, tools that
  // the INSERT and UPDATE column lists follow.
  return {qint16(r.info ? 1 : 0), qint16(r.pay ? 1 : 0), qint16(r.report ? 1 : 0), qint16(r.tools ? 1 : 0)};
}

// The user column is quoted because USER is a reserved word in standard SQL.
const QString kSelect = QStringLiteral("SELECT id, \"user\", pass, info, pay, report, tools FROM t1");

}  // namespace

QList<UserRecord> listUsers() {
  QList<UserRecord> out;
  store::Query q(store::File::Users, kSelect + QStringLiteral(" ORDER BY id"));
  while (q.next()) out << fromRow(q);
  return out;
}

std::optional<UserRecord> findUser(qint64 id) {
  store::Query q(store::File::Users, kSelect + QStringLiteral(" WHERE id = ?"), {id});
  if (!q.next()) return std::nullopt;
  return fromRow(q);
}

AddUserResult addUser(const QString& name, const QString& password, const Rights& rights) {
  store::Transaction tx(store::File::Users);
  if (!tx.isOpen()) return AddUserResult::Failed;
  // "=" on text compares exactly: letter case and blanks count.
  if (store::scalar(store::File::Users, QStringLiteral("SELECT count(*) FROM t1 WHERE \"user\" = ?"), {name}).toInt() > 0)
    return AddUserResult::Duplicate;
  const QVariantList params = QVariantList{name, password} + rightValues(rights);
  if (!store::exec(store::File::Users,
                   QStringLiteral("INSERT INTO t1 (\"user\", pass, info, pay, report, tools) VALUES (?, ?, ?, ?, ?, ?)"),
                   params))
    return AddUserResult::Failed;
  // A commit that fails reports Failed even though the INSERT ran.
  return tx.commit() ? AddUserResult::Added : AddUserResult::Failed;
}

UserWriteResult saveUser(qint64 id, const QString& password, const Rights& rights) {
  store::Transaction tx(store::File::Users);
  if (!tx.isOpen()) return UserWriteResult::Failed;
  const auto user = findUser(id);
  if (!user) return UserWriteResult::NotFound;
  // The stored name decides this, not anything typed. Saving row "Admin" with {true, false, true,
  // false} writes {true, true, true, true}.
  const Rights stored = user->name == kAdminUser ? Rights{true, true, true, true} : rights;
  const QVariantList params = QVariantList{password} + rightValues(stored) + QVariantList{id};
  if (!store::exec(store::File::Users,
                   QStringLiteral("UPDATE t1 SET pass = ?, info = ?, pay = ?, report = ?, tools = ? WHERE id = ?"), params))
    return UserWriteResult::Failed;
  return tx.commit() ? UserWriteResult::Done : UserWriteResult::Failed;
}

UserWriteResult deleteUser(qint64 id) {
  store::Transaction tx(store::File::Users);
  if (!tx.isOpen()) return UserWriteResult::Failed;
  const auto user = findUser(id);
  if (!user) return UserWriteResult::NotFound;
  // The row is read inside the same transaction as the DELETE, so the row checked is the row
  // deleted.
  if (user->name == kAdminUser) return UserWriteResult::Refused;
  if (!store::exec(store::File::Users, QStringLiteral("DELETE FROM t1 WHERE id = ?"), {id}))
    return UserWriteResult::Failed;
  return tx.commit() ? UserWriteResult::Done : UserWriteResult::Failed;
}

}  // namespace shell
