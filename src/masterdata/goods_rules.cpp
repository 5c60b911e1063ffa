/*
 * Reads and writes the goods register t3 and checks what a clerk types before it is stored.
 * Readers build an Item from a fixed column list, or turn rows into grid texts through one
 * template that serves both a live cursor and stored row bytes. Each write (add, remove,
 * applyPriceChanges) opens a transaction on the data file and checks the item again inside it.
 * When the caller passes a Written, the write records the ids it touched and the change counter
 * read before it, so a window can patch its rows instead of reading them all again.
 */
#include "masterdata/goods_rules.h"

#include <cmath>
#include <type_traits>

#include <QHash>

#include "store/connection.h"
#include "store/query.h"
#include "store/stored_rows.h"
#include "base/numbers.h"

namespace masterdata::goods {

using store::File;

namespace {

// The order here is the order itemFrom reads by position: a column added or moved must be matched
// there.
const QString kItemColumns = QStringLiteral("id, co, pn, unitn, perunitn, pr, sr, dis");

// An item from a row of "SELECT <kItemColumns>", read by position.
Item itemFrom(const store::Query& q) {
  Item it;
  it.id = q.value(0).toLongLong();
  it.code = q.value(1);
  it.name = q.value(2).toString();
  it.unit = q.value(3).toString();
  it.pieces = q.value(4);
  it.purchase = q.value(5);
  it.sale = q.value(6);
  it.description = q.value(7).toString();
  return it;
}

// A code read from a box: a whole number from 0 to kMaxCode.
std::optional<qint64> readCode(const QString& text) {
  const std::optional<double> v = base::parseNumber(text);
  // A fraction or a value out of range is refused: "12.5" fails the floor test, and 1e15 is above
  // kMaxCode.
  if (!v || *v < 0 || *v > double(kMaxCode) || std::floor(*v) != *v) return std::nullopt;
  return qint64(*v);
}

bool isPiecesNumber(const std::optional<double>& v) { return v && *v > 0; }
bool isPriceNumber(const std::optional<double>& v) { return v && *v >= 0; }

Result refuse(Outcome o, Field f = Field::None) { return {o, f}; }

}  // namespace

QString Item::codeText() const { return masterdata::goods::codeText(code); }

QString codeText(const QVariant& code) {
  if (code.isNull()) return QString();
  // Fifteen significant digits print a stored 12.0 as "12" and keep every code up to kMaxCode
  // exact.
  if (code.typeId() == QMetaType::Double) return QString::number(code.toDouble(), 'g', 15);
  return code.toString();
}

qint64 pernum() {
  // Text codes are left out by typeof, so they never raise the next code.
  const QVariant top = store::scalar(
      File::Data, QStringLiteral("SELECT MAX(co) FROM t3 WHERE typeof(co) IN ('integer', 'real')"));
  if (top.isNull()) return 1;
  // The floor turns a stored 41.7 into the next code 42; a highest code of -5 gives -4, which is
  // raised to 1.
  const double next = std::floor(top.toDouble()) + 1;
  return next < 1 ? 1 : qint64(next);
}

namespace {

// The grid's rows from rows of kGridRowsSql, read by a store::Cursor or a store::StoredRows;
// false when a price is met that is neither a number nor missing and the reader cannot read it
// as a number.
template <typename Rows>
bool appendGridRows(Rows& q, base::TextRows& rows) {
  // Prices repeat from item to item: each is written out once.
  QHash<double, QString> amounts;
  bool readable = true;
  // On a NULL price the lambda returns an empty text before the cache is consulted.
  auto amount = [&](int i) -> QString {
    if (q.isNull(i)) return QString();
    double v = 0;
    // A Cursor gives a price as a real directly; StoredRows must be asked which storage type the
    // value has.
    if constexpr (std::is_same_v<Rows, store::Cursor>) {
      v = q.real(i);
    } else {
      if (q.isInteger(i)) v = double(q.whole(i));
      else if (q.isReal(i)) v = q.realValue(i);
      else readable = false;
    }
    auto it = amounts.constFind(v);
    if (it == amounts.cend()) it = amounts.insert(v, base::formatAmount(v));
    return *it;
  };
  // These strings are filled again in place for each row, so their buffers are reused and not
  // allocated row by row.
  QString id, code, name, unit;  // kept from row to row
  while (q.next()) {
    q.text(0, id);
    codeText(q, 1, code);
    q.text(2, name);
    q.text(3, unit);
    rows.append({id, code, name, unit, amount(4), amount(5)});
    // The loop stops at the first row whose price could not be read as a number.
    if (!readable) return false;
  }
  return true;
}

}  // namespace

base::TextRows gridRows() {
  base::TextRows rows(kGridColumns);
  store::Cursor q(File::Data, kGridRowsSql);
  appendGridRows(q, rows);
  return rows;
}

base::TextRows gridRows(const QList<qint64>& ids) {
  base::TextRows rows(kGridColumns);
  // With no ids the statement is never run, since "IN ()" would not be valid SQL.
  if (ids.isEmpty()) return rows;
  QStringList marks;
  QVariantList params;
  // One "?" per id: the ids are bound as parameters, never written into the SQL text.
  for (qint64 id : ids) {
    marks << QStringLiteral("?");
    params << id;
  }
  store::Cursor q(File::Data,
                  QStringLiteral("SELECT id, co, pn, unitn, pr, sr FROM t3 WHERE id IN (%1) ORDER BY id")
                      .arg(marks.join(QStringLiteral(", "))),
                  params);
  appendGridRows(q, rows);
  return rows;
}

std::optional<base::TextRows> gridRows(const QByteArray& stored) {
  base::TextRows rows(kGridColumns);
  store::StoredRows q(stored);
  // Room for every row at once: no growing of a buffer of millions of characters.
  const int count = q.rowCount();
  // The average row size is the stored bytes divided by the row count; max(count, 1) keeps an
  // empty result from dividing by zero.
  rows.reserve(count, int(q.size() / std::max(count, 1)));
  // Bytes from a statement with another column count are refused rather than read by position.
  if (q.columns() != kGridColumns || !appendGridRows(q, rows)) return std::nullopt;
  return rows;
}

std::optional<Item> findById(qint64 id) {
  store::Query q(File::Data, QStringLiteral("SELECT %1 FROM t3 WHERE id = ?").arg(kItemColumns), {id});
  if (q.next()) return itemFrom(q);
  return std::nullopt;
}

std::optional<Item> findByName(const QString& name) {
  store::Query q(File::Data, QStringLiteral("SELECT %1 FROM t3 WHERE pn = ? ORDER BY id LIMIT 1").arg(kItemColumns),
                 {name});
  if (q.next()) return itemFrom(q);
  return std::nullopt;
}

std::optional<Item> findByCodeText(const QString& text) {
  const QString t = base::asciiDigits(text);
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  // The stored code must read back as exactly the typed text: "012" does not find 12.
  store::Query q(File::Data, QStringLiteral("SELECT %1 FROM t3 WHERE co = ? ORDER BY id").arg(kItemColumns), {n});
  while (q.next()) {
    Item it = itemFrom(q);
    if (it.codeText() == t) return it;
  }
  return std::nullopt;
}

bool hasItems() { return !store::scalar(File::Data, QStringLiteral("SELECT 1 FROM t3 LIMIT 1")).isNull(); }

bool isReservedName(const QString& name) { return name == kDiscountRowName || name == kTaxRowName; }

bool codeExists(qint64 code) {
  return !store::scalar(File::Data, QStringLiteral("SELECT 1 FROM t3 WHERE co = ? LIMIT 1"), {code}).isNull();
}

bool nameExists(const QString& name) {
  return !store::scalar(File::Data, QStringLiteral("SELECT 1 FROM t3 WHERE pn = ? LIMIT 1"), {name}).isNull();
}

Result findDuplicate(qint64 code, const QString& name) {
  store::Query q(File::Data, QStringLiteral("SELECT co, pn FROM t3 WHERE co = ? OR pn = ? ORDER BY id LIMIT 1"),
                 {code, name});
  // A failed query gives StoreFailed, so an unreadable table is not taken for one without
  // duplicates.
  if (!q.ok()) return refuse(Outcome::StoreFailed);
  if (!q.next()) return {};
  const QVariant co = q.value(0);
  // A matched row whose code is NULL or different can only have matched on the name.
  if (!co.isNull() && co.toDouble() == double(code)) return refuse(Outcome::DuplicateCode, Field::Code);
  return refuse(Outcome::DuplicateName, Field::Name);
}

Result checkEntry(const Entry& e) {
  // The order of the checks fixes which box is reported: missing fields first, then the code's
  // number, then the reserved name, then pieces and prices.
  if (e.code.isEmpty()) return refuse(Outcome::Missing, Field::Code);
  if (e.name.isEmpty()) return refuse(Outcome::Missing, Field::Name);
  if (e.unit.isEmpty()) return refuse(Outcome::Missing, Field::Unit);
  if (!readCode(e.code)) return refuse(Outcome::BadNumber, Field::Code);
  if (isReservedName(e.name)) return refuse(Outcome::ReservedName, Field::Name);
  return checkPriceChanges(e.pieces, e.purchase, e.sale);
}

Result add(const Entry& e, Written* written) {
  const Result checked = checkEntry(e);
  if (!checked.ok()) return checked;
  // checkEntry has already accepted these texts, so each non-empty one parses to a number.
  const qint64 code = *readCode(e.code);
  const double pieces = e.pieces.isEmpty() ? 1.0 : *base::parseNumber(e.pieces);
  const double purchase = e.purchase.isEmpty() ? 0.0 : *base::parseNumber(e.purchase);
  const double sale = e.sale.isEmpty() ? 0.0 : *base::parseNumber(e.sale);

  // The duplicate test and the insert run in the same transaction, so no other writer can add the
  // same code or name between them.
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return refuse(Outcome::StoreFailed);
  const Result dup = findDuplicate(code, e.name);
  if (!dup.ok()) return dup;
  // The transaction holds the file against every other writer: the counter stays as read here
  // until the commit adds one to it.
  const std::optional<quint32> before = written ? store::changeCounter() : std::nullopt;
  if (!store::exec(File::Data,
                   QStringLiteral("INSERT INTO t3 (co, perunitn, pn, pr, sr, unitn, dis) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {code, pieces, e.name, purchase, sale, e.unit, e.description}))
    return refuse(Outcome::StoreFailed);
  // last_insert_rowid is read before the commit, on the connection that inserted the row.
  const QVariant id = written ? store::scalar(File::Data, QStringLiteral("SELECT last_insert_rowid()")) : QVariant();
  if (!tx.commit()) return refuse(Outcome::StoreFailed);
  // Without a readable id the counter is dropped, so the caller cannot patch its rows and reads
  // them all again.
  if (written) *written = {{id.toLongLong()}, id.isNull() ? std::nullopt : before};
  return {};
}

bool isInUse(const QString& name) {
  return !store::scalar(File::Data, QStringLiteral("SELECT 1 FROM t5 WHERE pn = ? LIMIT 1"), {name}).isNull();
}

Result remove(qint64 id, Written* written) {
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return refuse(Outcome::StoreFailed);
  // The item is read inside the transaction, so the name checked against the ledger is the one
  // that will be deleted.
  const std::optional<Item> item = findById(id);
  if (!item) return refuse(Outcome::NotFound);
  store::Query guard(File::Data, QStringLiteral("SELECT 1 FROM t5 WHERE pn = ? LIMIT 1"), {item->name});
  // next() is called before ok(), so an error raised while stepping the query is caught as
  // Unreadable.
  const bool named = guard.next();
  // A ledger that could not be read is not taken for one that names no row.
  if (!guard.ok()) return refuse(Outcome::Unreadable);
  if (named) return refuse(Outcome::InUse);
  Written w;
  if (written) {
    w.counterBefore = store::changeCounter();
    // Rows that share the name are deleted too, so their ids are collected; if this query fails,
    // the counter is dropped and the caller reads every row again.
    store::Query gone(File::Data, QStringLiteral("SELECT id FROM t3 WHERE id = ? OR pn = ?"), {id, item->name});
    if (!gone.ok()) w.counterBefore.reset();
    while (gone.next()) w.ids << gone.value(0).toLongLong();
  }
  if (!store::exec(File::Data, QStringLiteral("DELETE FROM t3 WHERE id = ? OR pn = ?"), {id, item->name}))
    return refuse(Outcome::StoreFailed);
  if (!tx.commit()) return refuse(Outcome::StoreFailed);
  if (written) *written = std::move(w);
  return {};
}

Result checkPriceChanges(const QString& pieces, const QString& purchase, const QString& sale) {
  if (!pieces.isEmpty() && !isPiecesNumber(base::parseNumber(pieces))) return refuse(Outcome::BadNumber, Field::Pieces);
  if (!purchase.isEmpty() && !isPriceNumber(base::parseNumber(purchase)))
    return refuse(Outcome::BadNumber, Field::Purchase);
  if (!sale.isEmpty() && !isPriceNumber(base::parseNumber(sale))) return refuse(Outcome::BadNumber, Field::Sale);
  return {};
}

Result applyPriceChanges(qint64 id, const QString& pieces, const QString& purchase, const QString& sale,
                         Written* written) {
  const Result checked = checkPriceChanges(pieces, purchase, sale);
  if (!checked.ok()) return checked;
  // perunitn is always written, as 1 when the box is empty; an empty price adds no SET clause.
  // Example: pieces "", purchase "500", sale "" give "perunitn = ?, pr = ?" with the values {1.0,
  // 500, id}.
  QString sets = QStringLiteral("perunitn = ?");
  QVariantList params{pieces.isEmpty() ? 1.0 : *base::parseNumber(pieces)};
  if (!purchase.isEmpty()) {
    sets += QStringLiteral(", pr = ?");
    params << *base::parseNumber(purchase);
  }
  if (!sale.isEmpty()) {
    sets += QStringLiteral(", sr = ?");
    params << *base::parseNumber(sale);
  }
  // The id goes last because it binds to the WHERE placeholder that follows the SET list.
  params << id;

  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return refuse(Outcome::StoreFailed);
  // A missing item is refused rather than counted as an update of zero rows.
  if (!findById(id)) return refuse(Outcome::NotFound);
  const std::optional<quint32> before = written ? store::changeCounter() : std::nullopt;
  if (!store::exec(File::Data, QStringLiteral("UPDATE t3 SET %1 WHERE id = ?").arg(sets), params))
    return refuse(Outcome::StoreFailed);
  if (!tx.commit()) return refuse(Outcome::StoreFailed);
  if (written) *written = {{id}, before};
  return {};
}

}  // namespace masterdata::goods
