#include "ledger/ledger_rules.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "ledger/leftover_look.h"
#include "store/connection.h"
#include "store/number_marks.h"
#include "store/query.h"
#include "store/temp_files.h"

using store::File;

namespace ledger {

namespace {

// How a number box's text is compared with a header's stored number: as the whole number it
// is the text of ("7"), as a text ("abc", kept by a foreign tool in the number column), or not at
// all (a text no stored value reads as: "", "07", " 7").
struct NumberKey {
  enum Kind { None, Whole, Text } kind = None;
  qint64 whole = 0;
};

NumberKey numberKey(const QString& text) {
  NumberKey key;
  if (text.isEmpty()) return key;
  bool ok = false;
  const qint64 n = text.toLongLong(&ok);
  if (ok && QString::number(n) == text) {
    key.kind = NumberKey::Whole;
    key.whole = n;
    return key;
  }
  // A text the column would turn into a number (" 7", "07", "7.0") names no stored value; any other
  // text can only match a stored text.
  bool numeric = false;
  text.toDouble(&numeric);
  if (!numeric && !text.trimmed().isEmpty()) key.kind = NumberKey::Text;
  return key;
}

Row readRow(const store::Query& q) {
  Row r;
  r.id = q.value(QStringLiteral("id")).toLongLong();
  r.fn = q.value(QStringLiteral("fn"));
  r.pn = q.value(QStringLiteral("pn"));
  r.qu = q.value(QStringLiteral("qu"));
  r.m = q.value(QStringLiteral("m"));
  r.mo = q.value(QStringLiteral("mo"));
  r.ba = q.value(QStringLiteral("ba"));
  r.ra = q.value(QStringLiteral("ra"));
  r.rkh = q.value(QStringLiteral("rkh"));
  r.unitn = q.value(QStringLiteral("unitn"));
  r.perunitn = q.value(QStringLiteral("perunitn"));
  r.bazaryab = q.value(QStringLiteral("bazaryab"));
  r.da = q.value(QStringLiteral("da"));
  r.bn = q.value(QStringLiteral("bn"));
  r.sn = q.value(QStringLiteral("sn"));
  r.ad = q.value(QStringLiteral("ad"));
  r.khph = q.value(QStringLiteral("khph"));
  r.off = q.value(QStringLiteral("off"));
  r.tax = q.value(QStringLiteral("tax"));
  return r;
}

std::optional<double> sum(const QString& sql, const QVariantList& params) {
  const QVariant v = store::scalar(File::Data, sql, params);
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}

// What stands under a number: a header, rows of the kind. Null when the store cannot be read.
struct NumberUse {
  bool header = false;
  bool rows = false;
};

std::optional<NumberUse> numberUse(Headers headers, const QString& number, qint64 whole) {
  store::Query rows(File::Data, QStringLiteral("SELECT 1 FROM t5 WHERE fn = ? AND khph = ? LIMIT 1"),
                    {number, invoiceKind(headers)});
  store::Query header(File::Data, QStringLiteral("SELECT 1 FROM %1 WHERE fn = ? LIMIT 1").arg(headerTableName(headers)),
                      {whole});
  if (!rows.ok() || !header.ok()) return std::nullopt;
  return NumberUse{header.next(), rows.next()};
}

// The invoice number a number text names, or 0: a longer number (a file changed by other means)
// is no number a copy marks, offers or works on.
qint64 wholeOf(const QString& numberText) { return invoiceNumberOf(numberText).value_or(0); }

static_assert(kLastInvoiceNumber < store::NumberMarks::kNumbers, "every invoice number can be marked");

}  // namespace

std::optional<qint64> invoiceNumberOf(const QString& text) {
  const NumberKey key = numberKey(text);
  if (key.kind != NumberKey::Whole || key.whole < 1 || key.whole > kLastInvoiceNumber) return std::nullopt;
  return key.whole;
}

double lenientValue(const QVariant& v) {
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) return base::leadingNumber(v.toString());
  return v.toDouble();
}

QString headerTableName(Headers headers) {
  return headers == Headers::Sales ? QStringLiteral("t6") : QStringLiteral("t4");
}

QString partyField(Headers headers) { return headers == Headers::Sales ? QStringLiteral("bn") : QStringLiteral("sn"); }

int invoiceKind(Headers headers) { return headers == Headers::Sales ? kind::Sale : kind::Purchase; }

std::optional<Header> findHeader(Headers headers, const QString& numberText) {
  const NumberKey key = numberKey(numberText);
  if (key.kind == NumberKey::None) return std::nullopt;
  const QString table = headerTableName(headers);
  // A stored text is compared as it stands: "+fn" has no column affinity, so the bound text is not
  // read as a number first.
  const QString sql = key.kind == NumberKey::Whole
                          ? QStringLiteral("SELECT * FROM %1 WHERE fn = ? ORDER BY id LIMIT 1").arg(table)
                          : QStringLiteral("SELECT * FROM %1 WHERE fn >= '' AND +fn = ? ORDER BY id LIMIT 1").arg(table);
  store::Query q(File::Data, sql, {key.kind == NumberKey::Whole ? QVariant(key.whole) : QVariant(numberText)});
  if (!q.ok() || !q.next()) return std::nullopt;
  Header h;
  h.id = q.value(QStringLiteral("id")).toLongLong();
  h.fn = q.value(QStringLiteral("fn"));
  h.da = q.value(QStringLiteral("da")).toString();
  h.party = q.value(partyField(headers)).toString();
  h.ad = q.value(QStringLiteral("ad")).toString();
  h.bazaryab = q.value(QStringLiteral("bazaryab"));
  h.offch = q.value(QStringLiteral("offch"));
  h.taxch = q.value(QStringLiteral("taxch"));
  return h;
}

double nextInvoiceNumber(Headers headers) {
  const QString table = headerTableName(headers);
  // The walk: n := 1; for every row in table order, when fn >= n (a stored text counts as greater
  // than any number) n := the lenient value of fn + 1.
  auto walk = [&]() -> double {
    double n = 1;
    store::Query q(File::Data, QStringLiteral("SELECT fn FROM %1 ORDER BY id").arg(table));
    while (q.ok() && q.next()) {
      const QVariant fn = q.value(0);
      if (fn.isNull()) continue;
      const bool isText = fn.typeId() == QMetaType::QString || fn.typeId() == QMetaType::QByteArray;
      if (isText || fn.toDouble() >= n) n = lenientValue(fn) + 1;
    }
    return n;
  };
  // Texts sort after every number in the index; any stored text makes the order of the rows count.
  if (!store::scalar(File::Data, QStringLiteral("SELECT 1 FROM %1 WHERE fn >= '' LIMIT 1").arg(table)).isNull())
    return walk();
  const QVariant highest = store::scalar(File::Data, QStringLiteral("SELECT MAX(fn) FROM %1").arg(table));
  if (highest.isNull()) return 1;
  const double top = highest.toDouble();
  if (top < 1) return 1;
  // With the highest number M reached while n <= M, the walk ends at M + 1. It can end elsewhere
  // only when a number between M - 1 and M (not whole) takes n above M first.
  if (!store::scalar(File::Data, QStringLiteral("SELECT 1 FROM %1 WHERE fn > ? AND fn < ? LIMIT 1").arg(table),
                     {top - 1, top})
           .isNull())
    return walk();
  return top + 1;
}

namespace {

// Takes the number as this copy's when no other copy works on it and wanted(what stands under it)
// holds; otherwise a number this copy did not hold before is let go again. Marked first and looked
// at then: a copy writes under a number only while it holds it.
enum class Taken { Yes, Elsewhere, Unwanted, Unreadable };
Taken takeWhen(Headers headers, qint64 whole, bool (*wanted)(const NumberUse&)) {
  store::NumberMarks& marks = store::NumberMarks::ofThisCopy();
  const int series = invoiceKind(headers);
  const bool heldBefore = marks.heldHere(series, whole);
  if (!marks.take(series, whole)) return Taken::Elsewhere;
  const std::optional<NumberUse> use = numberUse(headers, QString::number(whole), whole);
  if (use && wanted(*use)) return Taken::Yes;
  if (!heldBefore) marks.release(series, whole);
  return use ? Taken::Unwanted : Taken::Unreadable;
}

bool emptyNumber(const NumberUse& use) { return !use.header && !use.rows; }
bool unsavedRows(const NumberUse& use) { return !use.header && use.rows; }

// The first number from the next invoice number on that no other copy works on and that has
// neither a header nor rows, taken as this copy's; an empty text when there is none up to the last
// invoice number.
std::optional<QString> takeFirstEmptyNumber(Headers headers) {
  // A number with a fraction (a foreign tool's row) is no invoice number the windows take. Past the
  // last invoice number (a file changed by other means) none is given.
  const double next = std::ceil(nextInvoiceNumber(headers));
  if (!(next <= double(kLastInvoiceNumber))) return QString();
  for (qint64 n = std::max<qint64>(1, qint64(next)); n <= kLastInvoiceNumber; ++n) {
    switch (takeWhen(headers, n, emptyNumber)) {
      case Taken::Yes: return QString::number(n);
      case Taken::Elsewhere:
      case Taken::Unwanted: continue;
      case Taken::Unreadable: return std::nullopt;
    }
  }
  return QString();
}

// The lowest number with rows of its kind and no header that no running copy works on (a
// cut-off run's unsaved lines; this copy's own count as none other's), taken as this copy's.
// Empty when there is none; null when the store cannot be read.
std::optional<std::optional<QString>> takeLeftover(Headers headers) {
  LeftoverScan* scan = lookAtLeftovers(headers, wholeOf);
  if (!scan) return std::nullopt;
  for (auto it = scan->numbers.begin(); it != scan->numbers.end();) {
    switch (takeWhen(headers, *it, unsavedRows)) {
      case Taken::Yes: return QString::number(*it);
      case Taken::Elsewhere: ++it; break;                         // kept for when that copy lets go
      case Taken::Unwanted: it = scan->numbers.erase(it); break;  // saved or purged since
      case Taken::Unreadable: return std::nullopt;
    }
  }
  return std::optional<QString>();
}

}  // namespace

std::optional<QString> takeNewNumber(Headers headers) {
  const store::Connection handler = store::Connection::open(File::Data);  // one for every look
  const std::optional<std::optional<QString>> leftover = takeLeftover(headers);
  if (!leftover) return std::nullopt;
  if (*leftover) return *leftover;
  return takeFirstEmptyNumber(headers);
}

std::optional<QString> takeEmptyNumber(Headers headers) {
  const store::Connection handler = store::Connection::open(File::Data);
  return takeFirstEmptyNumber(headers);
}

bool takeNumber(Headers headers, const QString& numberText) {
  const qint64 whole = wholeOf(numberText);
  return whole > 0 && store::NumberMarks::ofThisCopy().take(invoiceKind(headers), whole);
}

void releaseNumber(Headers headers, const QString& numberText) {
  const qint64 whole = wholeOf(numberText);
  store::NumberMarks& marks = store::NumberMarks::ofThisCopy();
  if (whole <= 0 || !marks.heldHere(invoiceKind(headers), whole)) return;
  const std::optional<NumberUse> use = numberUse(headers, numberText, whole);
  if (use && (use->header || !use->rows)) marks.release(invoiceKind(headers), whole);
}

void letGoOfNumber(Headers headers, const QString& numberText) {
  const qint64 whole = wholeOf(numberText);
  if (whole > 0) store::NumberMarks::ofThisCopy().release(invoiceKind(headers), whole);
}

bool numberHeldHere(Headers headers, const QString& numberText) {
  const qint64 whole = wholeOf(numberText);
  return whole > 0 && store::NumberMarks::ofThisCopy().heldHere(invoiceKind(headers), whole);
}

bool takeLeftoverNumber(Headers headers, const QString& numberText) {
  const qint64 whole = wholeOf(numberText);
  return whole > 0 && takeWhen(headers, whole, unsavedRows) == Taken::Yes;
}

bool unsavedRowsShown(Headers headers, const QString& numberText) {
  if (numberHeldHere(headers, numberText)) return true;
  const qint64 whole = wholeOf(numberText);
  return !store::otherCopyRunning() &&
         !(whole > 0 && store::NumberMarks::ofThisCopy().heldElsewhere(invoiceKind(headers), whole));
}

namespace {
const QString kInvoiceRows = QStringLiteral("SELECT * FROM t5 WHERE fn = ? AND khph = ? ORDER BY id");
}  // namespace

QList<Row> invoiceRows(const QString& numberText, int rowKind) {
  return readInvoiceRows(numberText, rowKind).value_or(QList<Row>());
}

std::optional<QList<Row>> readInvoiceRows(const QString& numberText, int rowKind) {
  QList<Row> rows;
  store::Query q(File::Data, kInvoiceRows, {numberText, rowKind});
  while (q.next()) rows.append(readRow(q));
  if (!q.ok()) return std::nullopt;
  return rows;
}

ShownInvoice readInvoice(Headers headers, const QString& numberText) {
  const store::Reading reading;
  ShownInvoice shown;
  shown.readAt = store::changeCounter();
  shown.header = findHeader(headers, numberText);
  shown.rows = invoiceRows(numberText, invoiceKind(headers));
  return shown;
}

std::optional<bool> standsAsShown(Headers headers, const QString& numberText, const ShownInvoice& shown,
                                  std::optional<quint32> counterNow) {
  if (shown.readAt && counterNow == shown.readAt) return true;
  // A header that cannot be read counts as none, as findHeader gives it: the rows' reading tells
  // whether the store can be read.
  if (findHeader(headers, numberText) != shown.header) return false;
  store::Query q(File::Data, kInvoiceRows, {numberText, invoiceKind(headers)});
  if (!q.ok()) return std::nullopt;
  qsizetype i = 0;
  while (q.next()) {
    if (i == shown.rows.size() || readRow(q) != shown.rows[i]) return false;
    ++i;
  }
  return i == shown.rows.size();
}

std::optional<Row> rowById(qint64 id) {
  store::Query q(File::Data, QStringLiteral("SELECT * FROM t5 WHERE id = ?"), {id});
  if (!q.ok() || !q.next()) return std::nullopt;
  return readRow(q);
}

QList<Row> rowsFrom(qint64 firstId) {
  QList<Row> rows;
  store::Query q(File::Data, QStringLiteral("SELECT * FROM t5 WHERE id >= ? ORDER BY id"), {firstId});
  while (q.ok() && q.next()) rows.append(readRow(q));
  return rows;
}

std::optional<double> invoiceTotal(const QString& numberText, int rowKind) {
  store::Query q(File::Data, QStringLiteral("SELECT COUNT(*), TOTAL(mo) FROM t5 WHERE fn = ? AND khph = ?"),
                 {numberText, rowKind});
  if (!q.ok() || !q.next() || q.value(0).toLongLong() == 0) return std::nullopt;
  return q.value(1).toDouble();
}

std::optional<double> stockOf(const QString& goods) {
  return sum(QStringLiteral("SELECT TOTAL(qu) FROM t5 WHERE pn = ?"), {goods});
}

namespace {
// The rows of a person's balance: those with the person as buyer, then those with the person as
// seller only, each read from an index alone (the ones that begin (bn, ba, ra) and (sn, ba, bn,
// ra)).
const char* const kBuyerRows = "FROM t5 WHERE bn = ? AND ba >= 0";
const char* const kSellerRows = "FROM t5 WHERE sn = ? AND ba >= 0 AND bn IS NOT ?";
}  // namespace

std::optional<double> balanceOf(const QString& person) {
  return sum(QStringLiteral("SELECT (SELECT TOTAL(ra) %1) + (SELECT TOTAL(ra) %2)")
                 .arg(QLatin1String(kBuyerRows), QLatin1String(kSellerRows)),
             {person, person, person});
}

std::optional<double> SummedBalance::plus(double ra) const {
  constexpr double kExact = 9007199254740992.0;  // 2^53
  if (!whole || ra != std::floor(ra) || !(magnitude + std::abs(ra) < kExact)) return std::nullopt;
  return value + ra;
}

bool SummedBalance::count(double ra) {
  const std::optional<double> moved = plus(ra);
  if (!moved) return false;
  value = *moved;
  magnitude += std::abs(ra);
  return true;
}

std::optional<SummedBalance> summedBalanceOf(const QString& person) {
  // The same sums as balanceOf (over the same rows in the same order), one pass over each part.
  const QString part = QStringLiteral(
      "(SELECT TOTAL(ra) AS t, TOTAL(ABS(ra)) AS m, COUNT(*) FILTER (WHERE ra IS NOT NULL AND NOT "
      "(typeof(ra) IN ('integer', 'real') AND ra = ROUND(ra))) AS odd %1)");
  store::Query q(File::Data,
                 QStringLiteral("SELECT b.t + s.t, b.m + s.m, b.odd + s.odd FROM %1 AS b, %2 AS s")
                     .arg(part.arg(QLatin1String(kBuyerRows)), part.arg(QLatin1String(kSellerRows))),
                 {person, person, person});
  if (!q.ok() || !q.next() || q.value(0).isNull()) return std::nullopt;
  return SummedBalance{q.value(0).toDouble(), q.value(2).toLongLong() == 0, q.value(1).toDouble()};
}

std::optional<CountedStock> countedStockOf(const QString& goods) {
  const std::optional<quint32> counter = store::changeCounter();  // before the sum
  // The same sum as stockOf (over the same index entries in the same order), in one pass with
  // what summedBalanceOf tells of a balance.
  store::Query q(File::Data,
                 QStringLiteral("SELECT TOTAL(qu), TOTAL(ABS(qu)), COUNT(*) FILTER (WHERE qu IS NOT NULL AND NOT "
                                "(typeof(qu) IN ('integer', 'real') AND qu = ROUND(qu))) FROM t5 WHERE pn = ?"),
                 {goods});
  if (!q.ok() || !q.next() || q.value(0).isNull()) return std::nullopt;
  return CountedStock{goods, {q.value(0).toDouble(), q.value(2).toLongLong() == 0, q.value(1).toDouble()}, counter};
}

}  // namespace ledger
