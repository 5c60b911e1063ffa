#include "masterdata/party_rules.h"

#include "store/connection.h"
#include "store/query.h"

namespace masterdata {

using store::File;

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Table and field names below come from the fixed register descriptions, never from input.
QString whereAnyField(const QStringList& fields) {
  QStringList parts;
  for (const QString& f : fields) parts << QStringLiteral("\"%1\" = ?").arg(f);
  return parts.join(QStringLiteral(" OR "));
}

// Whether a row holds exactly the name in one of the fields; nullopt when the table cannot be
// read. An empty name equals no name (an empty field is no reference), but the table is still
// read, so an unreadable table is noticed either way.
std::optional<bool> anyRowNames(const QString& table, const QStringList& fields, const QString& name) {
  QVariantList params;
  if (!name.isEmpty())
    for (int i = 0; i < fields.size(); ++i) params << name;
  const QString condition = name.isEmpty() ? QStringLiteral("0") : whereAnyField(fields);
  store::Query q(File::Data, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, condition), params);
  const bool hit = q.next();
  // Rows that ended by an error are not taken for no row.
  if (!q.ok()) return std::nullopt;
  return hit;
}

}  // namespace

const PartyRegister& personsRegister() {
  static const PartyRegister reg{QStringLiteral("t1"),
                                 {{QStringLiteral("t5"), {QStringLiteral("sn"), QStringLiteral("bn")}}}};
  return reg;
}

const PartyRegister& ownersRegister() {
  static const PartyRegister reg{QStringLiteral("t16"), {{QStringLiteral("t17"), {QStringLiteral("bn")}}}};
  return reg;
}

// A marketer's name may also stand on sales rows and sales headers as their marketer: deleting
// it then would leave those rows naming no one, so they refuse the delete as well.
const PartyRegister& marketersRegister() {
  static const PartyRegister reg{QStringLiteral("t19"),
                                 {{QStringLiteral("t5"), {QStringLiteral("sn"), QStringLiteral("bn")}},
                                  {QStringLiteral("t5"), {QStringLiteral("bazaryab")}},
                                  {QStringLiteral("t6"), {QStringLiteral("bazaryab")}}}};
  return reg;
}

std::optional<QVector<PartyRow>> partyRows(const PartyRegister& reg) {
  store::Query q(File::Data, QStringLiteral("SELECT id,co,pn,cn,di,ad FROM %1 ORDER BY id").arg(reg.table));
  if (!q.ok()) return std::nullopt;
  QVector<PartyRow> rows;
  while (q.next()) {
    PartyRow r;
    r.id = q.value(0).toLongLong();
    r.co = text(q.value(1));
    r.pn = text(q.value(2));
    r.cn = text(q.value(3));
    r.di = text(q.value(4));
    r.ad = text(q.value(5));
    rows.push_back(r);
  }
  return rows;
}

std::optional<int> nextPartyCode(const PartyRegister& reg) {
  const QVariant n = store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1").arg(reg.table));
  if (n.isNull()) return std::nullopt;
  return n.toInt() + 1;
}

std::optional<bool> partyNameExists(const PartyRegister& reg, const QString& name) {
  return anyRowNames(reg.table, {QStringLiteral("pn")}, name);
}

GuardResult partyDeleteGuard(const PartyRegister& reg, const QString& name) {
  bool unreadable = false;
  for (const GuardReference& g : reg.guards) {
    const std::optional<bool> hit = anyRowNames(g.table, g.fields, name);
    if (!hit) unreadable = true;
    else if (*hit) return GuardResult::Referenced;
  }
  return unreadable ? GuardResult::Unreadable : GuardResult::Free;
}

AddResult addParty(const PartyRegister& reg, const NewParty& p) {
  if (p.pn.isEmpty()) return AddResult::StoreFailed;
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return AddResult::StoreFailed;
  const std::optional<bool> exists = partyNameExists(reg, p.pn);
  if (!exists) return AddResult::StoreFailed;
  if (*exists) return AddResult::Duplicate;
  if (!store::exec(File::Data,
                   QStringLiteral("INSERT INTO %1 (co,pn,cn,di,ad) VALUES (?,?,?,?,?)").arg(reg.table),
                   {p.co, p.pn, p.cn, p.di, p.ad}))
    return AddResult::StoreFailed;
  return tx.commit() ? AddResult::Added : AddResult::StoreFailed;
}

DeleteResult deletePartyByName(const PartyRegister& reg, const QString& name, int* removed) {
  if (removed) *removed = 0;
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return DeleteResult::StoreFailed;
  // The guard is read inside the transaction, so no reference can appear between it and the
  // deletion.
  switch (partyDeleteGuard(reg, name)) {
    case GuardResult::Free: break;
    case GuardResult::Referenced: return DeleteResult::Refused;
    case GuardResult::Unreadable: return DeleteResult::Unreadable;
  }
  if (name.isEmpty()) return DeleteResult::Deleted;  // an empty name names no row
  const QVariant count =
      store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1 WHERE pn = ?").arg(reg.table), {name});
  if (count.isNull()) return DeleteResult::StoreFailed;
  if (!store::exec(File::Data, QStringLiteral("DELETE FROM %1 WHERE pn = ?").arg(reg.table), {name}))
    return DeleteResult::StoreFailed;
  if (!tx.commit()) return DeleteResult::StoreFailed;
  if (removed) *removed = count.toInt();
  return DeleteResult::Deleted;
}

}  // namespace masterdata
