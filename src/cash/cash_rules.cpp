#include "cash/cash_rules.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "ledger/ledger_rules.h"
#include "store/connection.h"
#include "store/query.h"

using store::File;

namespace cash {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

double rounded(double v) { return std::round(v * 1e6) / 1e6; }

// The table and its fields for one book: the party or head field, the description, the amount.
struct BookFields {
  const char* table;
  const char* name;
  const char* description;
  const char* amount;
};

BookFields fields(Book book) {
  switch (book) {
    case Book::Ledger: return {"t5", "bn", "fn", "ra"};
    case Book::Owners: return {"t17", "bn", "fn", "ra"};
    case Book::Expenses: return {"t18", "costn", "disc", "m"};
  }
  return {"t5", "bn", "fn", "ra"};
}

// Runs a statement query whose columns are id, da, description, amount, and words each line
// with describe (given the query's row). Values are read as store::Query gives them.
std::optional<Statement> statement(const QString& sql, const QVariantList& params,
                                   QString (*describe)(const store::Cursor&) = nullptr) {
  store::Cursor q(File::Data, sql, params);
  if (!q.ok()) return std::nullopt;
  Statement lines;
  // A text value is kept as the bytes the store gives (read back as store::Cursor::text reads
  // it); any other value as the UTF-8 of its text.
  QByteArray da, description;
  const auto utf8 = [&q](int index, QByteArray& other) {
    if (q.isText(index)) return q.utf8(index);
    other = q.text(index).toUtf8();
    return QByteArrayView(other);
  };
  while (q.next()) {
    const qint64 id = q.isInteger(0) ? q.whole(0) : q.value(0).toLongLong();
    const QByteArrayView date = utf8(1, da);
    if (describe) description = describe(q).toUtf8();
    const QByteArrayView text = describe ? QByteArrayView(description) : utf8(2, description);
    const bool number = q.isReal(3) || q.isInteger(3);
    const double amount = number ? q.real(3) : q.value(3).toDouble();
    lines.append(id, date, text, amount, number || q.isNull(3));
  }
  if (!q.done()) return std::nullopt;  // the rows ended by an error: not the statement
  return lines;
}

std::optional<double> sum(const QString& sql, const QVariantList& params) {
  const QVariant v = store::scalar(File::Data, sql, params);
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}

// Runs one INSERT of a registration in a transaction of its own. The row is described to written
// (when given) by its date, description and signed amount.
bool insert(const QString& sql, const QVariantList& params, Written* written, const QString& da,
            const QString& description, double amount) {
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return false;
  // The transaction holds the file against every other writer: the counter stays as read here
  // until the commit adds one to it.
  const std::optional<quint32> before = written ? store::changeCounter() : std::nullopt;
  if (!store::exec(File::Data, sql, params)) return false;
  const qint64 id = written ? store::scalar(File::Data, QStringLiteral("SELECT last_insert_rowid()")).toLongLong() : 0;
  if (!tx.commit()) return false;
  if (written) *written = {{id, da, description, amount}, before};
  return true;
}

// The last guard under the windows' amount check: an amount above 0 that is stored as it is.
bool amountAllowed(const Entry& e) { return e.amount > 0 && base::storable(e.amount); }

bool addLedgerRow(const Entry& e, int kind, double ra, Written* written) {
  if (!amountAllowed(e)) return false;
  return insert(QStringLiteral("INSERT INTO t5 (bn,ra,fn,da,khph) VALUES (?,?,?,?,?)"),
                {e.name, ra, e.description, e.da, kind}, written, e.da, e.description, ra);
}

}  // namespace

void Statement::reserve(int lines) {
  ids_.reserve(size_t(lines));
  amounts_.reserve(size_t(lines));
  starts_.reserve(size_t(lines));
  ends_.reserve(2 * size_t(lines));
}

void Statement::append(qint64 id, QByteArrayView da, QByteArrayView text, double amount, bool storedAsNumber) {
  ids_.push_back(id);
  amounts_.push_back(amount);
  starts_.push_back(quint32(bytes_.size()));
  bytes_.append(da);
  ends_.push_back(quint32(bytes_.size()));
  bytes_.append(text);
  ends_.push_back(quint32(bytes_.size()));
  total_ += amount;
  magnitude_ += std::abs(amount);
  if (!storedAsNumber || amount != std::floor(amount)) whole_ = false;
}

std::optional<double> Statement::exactTotal() const {
  constexpr double kExact = 9007199254740992.0;  // 2^53
  if (!whole_ || !(magnitude_ < kExact)) return std::nullopt;
  return total_;
}

Statement Statement::without(int r) const {
  Statement rest;
  rest.whole_ = false;  // no total kept for the lines left
  rest.ids_ = ids_;
  rest.amounts_ = amounts_;
  rest.ids_.erase(rest.ids_.begin() + r);
  rest.amounts_.erase(rest.amounts_.begin() + r);
  rest.bytes_ = bytes_;  // shared: only the positions are copied
  rest.starts_ = starts_;
  rest.ends_ = ends_;
  rest.starts_.erase(rest.starts_.begin() + r);
  rest.ends_.erase(rest.ends_.begin() + 2 * r, rest.ends_.begin() + 2 * r + 2);
  return rest;
}

std::optional<QStringList> partyNames(const QString& table) {
  store::Query q(File::Data, QStringLiteral("SELECT pn FROM %1 ORDER BY id").arg(table));
  if (!q.ok()) return std::nullopt;
  QStringList names;
  while (q.next()) names << text(q.value(0));
  if (!q.ok()) return std::nullopt;  // the rows ended by an error
  return names;
}

const QStringList& expenseHeads() {
  static const QStringList heads{
      QStringLiteral("هزينه آب"),    QStringLiteral("هزينه اجاره"), QStringLiteral("هزينه برق"),
      QStringLiteral("هزينه تاکسي"), QStringLiteral("هزينه تلفن"),  QStringLiteral("هزينه حقوق"),
      QStringLiteral("هزينه حمل"),   QStringLiteral("هزينه سوخت"),  QStringLiteral("هزينه کارگر"),
      QStringLiteral("هزينه گاز"),   QStringLiteral("هزينه مالي"),  QStringLiteral("هزينه هاي متفرقه")};
  return heads;
}

std::optional<double> parseAmount(const QString& raw) {
  const std::optional<double> v = base::parseNumber(raw);
  if (!v) return std::nullopt;
  // Significant digits: every digit from the first non-zero one, less the trailing zeros of a
  // decimal part.
  const QString t = base::asciiDigits(raw);
  QString digits;
  const int point = t.indexOf(u'.');
  for (int i = 0; i < t.size(); ++i)
    if (t[i].isDigit()) digits.append(t[i]);
  const int fraction =
      point < 0 ? 0 : int(std::count_if(t.begin() + point, t.end(), [](QChar c) { return c.isDigit(); }));
  int end = digits.size();
  for (int kept = fraction; kept > 0 && end > 0 && digits[end - 1] == u'0'; --kept) --end;
  int begin = 0;
  while (begin < end && digits[begin] == u'0') ++begin;
  if (end - begin > 15) return std::nullopt;
  return v;
}

namespace {
QString describeLedgerRow(const store::Cursor& q) {
  const int kind = q.value(4).toInt();
  const QString fn = q.text(2);
  if (kind == ledger::kind::Sale) return QStringLiteral("فاكتور فروش شماره :") + QStringLiteral("  ") + fn;
  if (kind == ledger::kind::Purchase) return QStringLiteral("فاكتور خريد شماره :") + QStringLiteral("  ") + fn;
  return fn;
}
}  // namespace

std::optional<Statement> personStatement(const QString& person) {
  // The four tests; a row passes at most one, as the kinds exclude each other. The rows with the
  // person as buyer, then those with the person as seller only, each read from an index alone
  // (the ones of t5 that begin with bn and with sn hold every field read here); "+id" keeps the
  // planner from the bn and sn indexes, whose order would save the sort but not the row reads.
  const QString tests = QStringLiteral(
      "ra <> 0 AND ((khph = 2 AND ba >= 0) OR (khph IN (5, 6) AND ra > 0) OR (khph IN (3, 4) AND ra < 0) OR "
      "khph = 1)");
  return statement(QStringLiteral("SELECT * FROM (SELECT id, da, fn, ra, khph FROM t5 WHERE bn = ? AND %1 UNION ALL "
                                  "SELECT id, da, fn, ra, khph FROM t5 WHERE sn = ? AND bn IS NOT ? AND %1) "
                                  "ORDER BY +id")
                       .arg(tests),
                   {person, person, person}, describeLedgerRow);
}

std::optional<Statement> openingStatement(const QString& person) {
  return statement(QStringLiteral("SELECT id, da, fn, ra FROM t5 WHERE bn = ? AND khph IN (4, 5) ORDER BY id"),
                   {person});
}

std::optional<Statement> ownerStatement(const QString& owner) {
  return statement(QStringLiteral("SELECT id, da, fn, ra FROM t17 WHERE bn = ? ORDER BY id"), {owner});
}

std::optional<double> ownerBalance(const QString& owner) {
  return sum(QStringLiteral("SELECT TOTAL(ra) FROM t17 WHERE bn = ?"), {owner});
}

std::optional<Statement> headStatement(const QString& head) {
  return statement(QStringLiteral("SELECT id, da, disc, m FROM t18 WHERE costn = ? ORDER BY id"), {head});
}

std::optional<double> headTotal(const QString& head) {
  return sum(QStringLiteral("SELECT TOTAL(m) FROM t18 WHERE costn = ?"), {head});
}

std::optional<ShownRow> shownRow(Book book, qint64 id) {
  const BookFields f = fields(book);
  store::Query q(File::Data,
                 QStringLiteral("SELECT da, %1, %2 FROM %3 WHERE id = ?")
                     .arg(QLatin1String(f.description), QLatin1String(f.amount), QLatin1String(f.table)),
                 {id});
  if (!q.ok() || !q.next()) return std::nullopt;
  return ShownRow{text(q.value(0)), q.value(2).toDouble(), text(q.value(1))};
}

bool receiptAsks(double balance, double amount) { return rounded(balance) < rounded(amount); }

bool paymentAsks(double balance, double amount) {
  const double b = rounded(balance);
  return b >= 0 || rounded(amount) > -b;
}

bool withdrawalAsks(double balance, double amount) {
  const double b = rounded(balance);
  return b < rounded(amount) || b <= 0;
}

bool addReceipt(const Entry& e, Written* written) {
  return addLedgerRow(e, ledger::kind::Received, -e.amount, written);
}
bool addPayment(const Entry& e, Written* written) { return addLedgerRow(e, ledger::kind::Paid, e.amount, written); }

bool addOpeningBalance(const Entry& e, bool claim, Written* written) {
  return claim ? addLedgerRow(e, ledger::kind::OwedByPerson, e.amount, written)
               : addLedgerRow(e, ledger::kind::OwedToPerson, -e.amount, written);
}

bool addOwnerMovement(const Entry& e, bool deposit, Written* written) {
  if (!amountAllowed(e)) return false;
  const double ra = deposit ? e.amount : -e.amount;
  return insert(QStringLiteral("INSERT INTO t17 (bn,fn,da,khph,ra) VALUES (?,?,?,?,?)"),
                {e.name, e.description, e.da, deposit ? 0 : 1, ra}, written, e.da, e.description, ra);
}

bool addExpense(const Entry& e, Written* written) {
  if (!amountAllowed(e)) return false;
  return insert(QStringLiteral("INSERT INTO t18 (costn,disc,da,m) VALUES (?,?,?,?)"),
                {e.name, e.description, e.da, e.amount}, written, e.da, e.description, e.amount);
}

namespace {
// The kind and discount flag of a ledger row as the guards compare them ("4", "1"); null when
// the row is gone, Unreadable when the ledger cannot be read.
struct GuardRow {
  bool readable = true;
  bool found = false;
  QString kind;
  QString off;
};

GuardRow guardRow(qint64 id) {
  GuardRow g;
  store::Query q(File::Data, QStringLiteral("SELECT khph, off FROM t5 WHERE id = ?"), {id});
  if (!q.ok()) {
    g.readable = false;
    return g;
  }
  if (!q.next()) {
    g.readable = q.ok();  // no row, or a reading that failed
    return g;
  }
  g.found = true;
  g.kind = text(q.value(0));
  g.off = text(q.value(1));
  return g;
}
}  // namespace

Refusal receiptDeleteGuard(qint64 id, double shownAmount) {
  if (shownAmount > 0) return Refusal::Sign;
  const GuardRow g = guardRow(id);
  if (!g.readable) return Refusal::Unreadable;
  if (!g.found) return Refusal::NotFound;
  if (g.off == QLatin1String("1")) return Refusal::Discount;
  if (g.kind == QLatin1String("4")) return Refusal::OpeningDebt;
  if (g.kind == QLatin1String("1")) return Refusal::Purchase;
  return Refusal::None;
}

Refusal paymentDeleteGuard(qint64 id, double shownAmount) {
  if (shownAmount < 0) return Refusal::Sign;
  const GuardRow g = guardRow(id);
  if (!g.readable) return Refusal::Unreadable;
  if (!g.found) return Refusal::NotFound;
  if (g.kind == QLatin1String("5")) return Refusal::OpeningClaim;
  if (g.off == QLatin1String("1")) return Refusal::Discount;
  if (g.kind == QLatin1String("2")) return Refusal::Sale;
  return Refusal::None;
}

Refusal existsGuard(Book book, qint64 id) {
  const QVariant v = store::scalar(
      File::Data, QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(QLatin1String(fields(book).table)), {id});
  if (v.isNull()) return Refusal::Unreadable;
  return v.toLongLong() > 0 ? Refusal::None : Refusal::NotFound;
}

DeleteResult deleteRow(Book book, qint64 id, std::optional<quint32>* counterBefore) {
  const QString table = QLatin1String(fields(book).table);
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return DeleteResult::StoreFailed;
  if (counterBefore) *counterBefore = store::changeCounter();
  const QVariant n = store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(table), {id});
  if (n.isNull()) return DeleteResult::StoreFailed;
  if (n.toLongLong() == 0) return DeleteResult::NotFound;
  if (!store::exec(File::Data, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id}))
    return DeleteResult::StoreFailed;
  return tx.commit() ? DeleteResult::Deleted : DeleteResult::StoreFailed;
}

}  // namespace cash
