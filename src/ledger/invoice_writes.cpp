#include "ledger/invoice_writes.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "session/date_service.h"
#include "store/connection.h"
#include "store/query.h"
#include "store/temp_files.h"

using store::File;

namespace ledger {

namespace {

// -0 is stored as 0.
double clean(double x) { return x == 0 ? 0.0 : x; }

double currency(double x) { return std::round(x * 10000.0) / 10000.0; }

bool insertDerivedRow(const Rebuild& r, bool isDiscount, double amount, const SignTable::Pair& signs) {
  const QString sql = QStringLiteral(
                          "INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, %1, ad, %2, khph) "
                          "VALUES (?, ?, 0, 0, ?, ?, ?, ?, ?, ?, 1, ?)")
                          .arg(partyField(r.headers), isDiscount ? QStringLiteral("off") : QStringLiteral("tax"));
  return store::exec(File::Data, sql,
                     {r.number, isDiscount ? kDiscountRowName : kTaxRowName, clean(amount), clean(signs.ba * amount),
                      clean(signs.ra * amount), r.date, r.party, r.address, invoiceKind(r.headers)});
}

// The date, party and address of the invoice's first stored goods line (kept in r when there is
// none).
bool takeStoredDetails(Rebuild& r) {
  store::Query q(File::Data,
                 QStringLiteral("SELECT da, %1, ad FROM t5 WHERE fn = ? AND khph = ? AND IFNULL(off, 0) <> 1 "
                                "AND IFNULL(tax, 0) <> 1 ORDER BY id LIMIT 1")
                     .arg(partyField(r.headers)),
                 {r.number, invoiceKind(r.headers)});
  if (!q.ok()) return false;
  if (q.next()) {
    r.date = q.value(0).toString();
    r.party = q.value(1).toString();
    r.address = q.value(2).toString();
  }
  return true;
}

// The line a change or delete acts on: still one of the invoice's goods lines.
std::optional<Row> invoiceLine(const Rebuild& r, qint64 id) {
  const std::optional<Row> row = rowById(id);
  if (!row || row->fn.toString() != r.number || row->khph.toInt() != invoiceKind(r.headers) || !row->isGoodsLine())
    return std::nullopt;
  return row;
}

// Whether a line may go under r.number (see NewLine::shownWithoutHeader); taking it as this
// copy's when it is free. header gets the number's header.
std::optional<bool> numberStillFree(const Rebuild& r, const std::optional<QList<qint64>>& shown,
                                    std::optional<Header>& header) {
  header = findHeader(r.headers, r.number);
  if (header) return !shown.has_value();
  store::Query q(File::Data, QStringLiteral("SELECT id FROM t5 WHERE fn = ? AND khph = ? ORDER BY id"),
                 {r.number, invoiceKind(r.headers)});
  if (!q.ok()) return std::nullopt;
  bool any = false;
  while (q.next()) {
    if (shown && !shown->contains(q.value(0).toLongLong())) return false;
    any = true;
  }
  if (numberHeldHere(r.headers, r.number)) return true;
  if (any && store::otherCopyRunning()) return false;
  return takeNumber(r.headers, r.number);
}

// Whether the invoice stands as a window shows it (always, when it gave nothing); null when the
// store cannot be read. counterNow: the change counter the write read inside its transaction,
// before any write.
std::optional<bool> standAsShown(Headers headers, const QString& number, const std::optional<ShownInvoice>& shown,
                                 std::optional<quint32> counterNow) {
  if (!shown) return true;
  return standsAsShown(headers, number, *shown, counterNow);
}

// Lets go of this copy's mark on a number when it ends, unless the number was emptied first.
struct ReleaseAtEnd {
  Headers headers;
  const QString& number;
  ~ReleaseAtEnd() {
    if (!number.isEmpty()) releaseNumber(headers, number);
  }
};

// A number a write may store: none, or one kept as it is (see base::storable).
bool storableValue(const QVariant& v) { return v.isNull() || base::storable(lenientValue(v)); }

// The discount and tax boxes a rebuild reads, refused where no box may hold them. A text that is
// no number reads as 0, as the rebuild reads it.
bool allowedBoxes(const Rebuild& r) {
  auto percentAllowed = [](const QString& text) {
    const double v = base::parseNumber(text).value_or(0);
    return v >= 0 && v <= 100;
  };
  if (r.discount) {
    const double amount = base::parseNumber(r.discountAmount).value_or(0);
    if (!percentAllowed(r.discountPercent) || amount < 0 || !base::storable(amount) ||
        base::tooManyDigits(r.discountAmount))
      return false;
  }
  return !r.tax || percentAllowed(r.taxPercent);
}

bool allowedLine(const NewLine& line) {
  for (const QVariant& v : {QVariant(line.qu), line.m, line.mo, line.ba, line.ra, line.rkh})
    if (!storableValue(v)) return false;
  return lenientValue(line.ba) >= 0 && allowedBoxes(line.invoice);
}

bool allowedLine(const ChangedLine& line) {
  return base::storable(line.pieces) && base::storable(line.m) && base::storable(line.mo) && allowedBoxes(line.invoice);
}

// Rule C, then the rebuild from the invoice's stored date, party and address, then the commit.
WriteResult finishLineChange(store::Transaction& tx, Rebuild r, std::optional<quint32> counterBefore) {
  if (!takeStoredDetails(r) || !rebuildDiscountAndTax(r) || !tx.commit()) return {WriteOutcome::StoreFailed};
  WriteResult done;
  done.counterBefore = counterBefore;
  return done;
}

}  // namespace

double roundHalfEven(double x) {
  const double tidy = std::round(x * 1e9) / 1e9;
  return clean(std::nearbyint(tidy));  // the default rounding mode sends halves to even
}

double roundStock(double x) { return std::round(x * 1e6) / 1e6; }

const SignTable& signTable(Headers headers) {
  static const SignTable sales{{1, 1}, {0, 1}, {1, 0}, {0, 1}};
  static const SignTable purchases{{1, 0}, {0, -1}, {1, 0}, {0, -1}};
  return headers == Headers::Sales ? sales : purchases;
}

DiscountAndTax discountAndTax(const Rebuild& r, double subtotal) {
  return discountAndTax(
      BoxValues{r.discount, base::parseNumber(r.discountPercent).value_or(0),
                base::parseNumber(r.discountAmount).value_or(0), r.tax, base::parseNumber(r.taxPercent).value_or(0)},
      subtotal);
}

DiscountAndTax discountAndTax(const BoxValues& b, double subtotal) {
  const double p = b.percent;
  const double a = std::min(b.amount, subtotal);
  DiscountAndTax out;
  if (b.discount) out.discount = clean(p > 0 ? -roundHalfEven(p * subtotal / 100) : -a);
  if (b.tax) {
    double base = subtotal;
    if (b.discount) base = p > 0 ? subtotal - p * subtotal / 100 : subtotal - a;
    out.tax = roundHalfEven(b.rate * base / 100);
  }
  return out;
}

bool clearDiscountAndTax(const QString& number, int rowKind) {
  return store::exec(File::Data, QStringLiteral("DELETE FROM t5 WHERE fn = ? AND khph = ? AND (off = 1 OR tax = 1)"),
                     {number, rowKind});
}

bool rebuildDiscountAndTax(const Rebuild& r) {
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return false;
  store::Query q(File::Data, QStringLiteral("SELECT COUNT(*), TOTAL(mo) FROM t5 WHERE fn = ? AND khph = ?"),
                 {r.number, invoiceKind(r.headers)});
  if (!q.next()) return false;
  if (q.value(0).toLongLong() == 0 || (!r.discount && !r.tax)) return tx.commit();
  const double subtotal = q.value(1).toDouble();
  const DiscountAndTax amounts = discountAndTax(r, subtotal);
  if (!base::storable(amounts.discount) || !base::storable(amounts.tax)) return false;
  const SignTable& signs = signTable(r.headers);
  if (r.discount && !insertDerivedRow(r, true, amounts.discount, r.cash ? signs.discountCash : signs.discountCredit))
    return false;
  if (r.tax && !insertDerivedRow(r, false, amounts.tax, r.cash ? signs.taxCash : signs.taxCredit)) return false;
  return tx.commit();
}

namespace {

// The purchase prices as a walk over the goods' purchase rows in table order: a row's date
// counts when it compares (session::DateService::CompareDates) on or after the latest date
// counted so far, and its price becomes the last price.
std::optional<PurchasePrices> purchasePricesByWalk(const QString& goods) {
  store::Query q(File::Data, QStringLiteral("SELECT da, m FROM t5 WHERE pn = ? AND khph = ? ORDER BY id"),
                 {goods, kind::Purchase});
  if (!q.ok()) return std::nullopt;
  const session::DateService dates;
  PurchasePrices p;
  while (q.next()) {
    const QString da = q.value(0).toString();
    const double m = currency(lenientValue(q.value(1)));
    if (dates.CompareDates(da, p.lastDate) >= 0) {
      p.lastDate = da;
      p.last = m;
    }
    if (m > p.highest) p.highest = m;
  }
  return p;
}

}  // namespace

std::optional<PurchasePrices> purchasePrices(const QString& goods) {
  // The walk in two index seeks. The last price: take the row whose date is greatest in SQL's
  // order among the dates from 1380/01/01 on (the later row of a tie). When that date is of the
  // shape 1234/56/78 in ASCII digits, the walk ends on that row too: every date at or below it
  // in text order compares in the walk at or below it (as a text, or as an earlier day -- a
  // valid date below it in text order differs first in a smaller ASCII digit), so it is taken
  // when it comes and nothing after it but its equals; and every date below 1380/01/01 in text
  // order stays below each date taken. Any other greatest date (another shape, Persian digits,
  // a blob, which SQL orders after every text) is left to the walk.
  store::Query last(File::Data,
                    QStringLiteral("SELECT da, m FROM t5 WHERE pn = ? AND khph = ? AND da >= ? "
                                   "ORDER BY da DESC, id DESC LIMIT 1"),
                    {goods, kind::Purchase, QStringLiteral("1380/01/01")});
  // The highest price: SQL's MAX of prices that are numbers or none (a text or a blob is ordered
  // after every number, so MAX shows whether there is one; it is then left to the walk).
  store::Query highest(File::Data, QStringLiteral("SELECT MAX(m) FROM t5 WHERE pn = ? AND khph = ?"),
                       {goods, kind::Purchase});
  if (!last.ok() || !highest.ok() || !highest.next()) return std::nullopt;
  const QVariant top = highest.value(0);
  if (top.typeId() == QMetaType::QString || top.typeId() == QMetaType::QByteArray) return purchasePricesByWalk(goods);
  PurchasePrices p;
  if (!top.isNull()) p.highest = std::max(p.highest, currency(top.toDouble()));
  if (last.next()) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$"));
    const QVariant da = last.value(0);
    if (da.typeId() != QMetaType::QString || !shape.match(da.toString()).hasMatch())
      return purchasePricesByWalk(goods);
    p.lastDate = da.toString();
    p.last = currency(lenientValue(last.value(1)));
  }
  return p;
}

namespace {

// The rows whose date, party (the field %1) and address are not yet the values bound after the
// statement's own: only those are written, so the rows (and the index entries) that already hold
// them stay untouched.
const QString kNotYetDetails = QStringLiteral("(da IS NOT ? OR %1 IS NOT ? OR ad IS NOT ?)");

WriteResult addLineTelling(const NewLine& line, QString* number, AddedLine* added) {
  if (!allowedLine(line)) return {WriteOutcome::BadValue};
  if (!invoiceNumberOf(line.invoice.number)) return {WriteOutcome::NoNumber};
  Rebuild r = line.invoice;
  const int rowKind = invoiceKind(r.headers);
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return {WriteOutcome::StoreFailed};
  // Before anything is written (taking a number writes nothing into the file).
  const std::optional<quint32> counterBefore =
      added || line.stockRead || line.shown ? store::changeCounter() : std::nullopt;
  // A saved invoice takes the line only while it stands as the window shows it: its header gone or
  // changed since, or a row of it added, changed or removed, and nothing is written.
  const std::optional<bool> asShown = standAsShown(r.headers, r.number, line.shown, counterBefore);
  if (!asShown) return {WriteOutcome::StoreFailed};
  if (!*asShown) return {WriteOutcome::ChangedMeanwhile};
  std::optional<Header> header;
  const std::optional<bool> free = numberStillFree(r, line.shownWithoutHeader, header);
  if (!free) return {WriteOutcome::StoreFailed};
  // A new number taken for the line is let go again when the line is not written; once it is,
  // the window's old number is let go instead.
  QString letGo;
  const ReleaseAtEnd release{r.headers, letGo};
  if (!*free) {
    const std::optional<QString> next = takeEmptyNumber(r.headers);
    if (!next) return {WriteOutcome::StoreFailed};
    if (next->isEmpty()) return {WriteOutcome::NoNumber};
    letGo = r.number = *next;
    header.reset();  // a new number has none
  }
  if (line.stockNeeded) {
    const std::optional<CountedStock>& read = line.stockRead;
    const bool readNow = read && read->goods == line.goods && read->counter && read->counter == counterBefore;
    const std::optional<double> stock = readNow ? read->stock() : stockOf(line.goods);
    if (!stock) return {WriteOutcome::StoreFailed};
    if (roundStock(*line.stockNeeded) > roundStock(*stock))
      return {WriteOutcome::ShortOfStock, roundStock(*line.stockNeeded - *stock)};
  }
  QList<qint64> removed;
  bool removedPieces = false;
  if (added) {
    store::Query q(File::Data,
                   QStringLiteral("SELECT id, qu IS NOT NULL AND qu <> 0 FROM t5 WHERE fn = ? AND khph = ? AND "
                                  "(off = 1 OR tax = 1) ORDER BY id"),
                   {r.number, rowKind});
    if (!q.ok()) return {WriteOutcome::StoreFailed};
    while (q.next()) {
      removed << q.value(0).toLongLong();
      removedPieces = removedPieces || q.value(1).toInt() != 0;
    }
  }
  if (!clearDiscountAndTax(r.number, rowKind)) return {WriteOutcome::StoreFailed};
  const QString party = partyField(r.headers);
  if (!store::exec(File::Data,
                   QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, bazaryab, rkh, mo, ba, ra, unitn, perunitn, da, %1, "
                                  "ad, khph) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(party),
                   {r.number, line.goods, clean(line.qu), line.m, line.bazaryab, line.rkh, line.mo, line.ba, line.ra,
                    line.unitn, line.perunitn, r.date, r.party, r.address, rowKind}))
    return {WriteOutcome::StoreFailed};
  const qint64 lineId =
      added ? store::scalar(File::Data, QStringLiteral("SELECT last_insert_rowid()")).toLongLong() : 0;
  if (const std::optional<qint64> n = invoiceNumberOf(r.number)) {
    // Of two headers with one number (a file from before numbers were checked) only the first.
    if (!store::exec(File::Data,
                     QStringLiteral("UPDATE %1 SET da = ?, %2 = ?, ad = ? WHERE id = "
                                    "(SELECT id FROM %1 WHERE fn = ? ORDER BY id LIMIT 1) AND %3")
                         .arg(headerTableName(r.headers), party, kNotYetDetails.arg(party)),
                     {r.date, r.party, r.address, *n, r.date, r.party, r.address}))
      return {WriteOutcome::StoreFailed};
  }
  if (!store::exec(File::Data,
                   QStringLiteral("UPDATE t5 SET da = ?, %1 = ?, ad = ? WHERE fn = ? AND khph = ? AND %2")
                       .arg(party, kNotYetDetails.arg(party)),
                   {r.date, r.party, r.address, r.number, rowKind, r.date, r.party, r.address}))
    return {WriteOutcome::StoreFailed};
  if (!rebuildDiscountAndTax(r)) return {WriteOutcome::StoreFailed};
  QList<Row> written;
  if (added) {
    written = rowsFrom(lineId);
    if (written.isEmpty()) return {WriteOutcome::StoreFailed};
    if (header) {
      header = findHeader(r.headers, r.number);  // with the details just written
      if (!header) return {WriteOutcome::StoreFailed};
    }
  }
  if (!tx.commit()) return {WriteOutcome::StoreFailed};
  if (number) *number = r.number;
  if (added)
    *added = {r.number, counterBefore, std::move(header), std::move(removed), removedPieces, std::move(written)};
  if (!letGo.isEmpty()) letGo = line.invoice.number;
  return {};
}

}  // namespace

WriteResult addLine(const NewLine& line, QString* number) { return addLineTelling(line, number, nullptr); }

WriteResult addLine(const NewLine& line, AddedLine& added) { return addLineTelling(line, nullptr, &added); }

QList<Row> AddedLine::rowsAfter(Headers headers, const QList<Row>& before) const {
  QList<Row> out;
  if (rows.isEmpty()) return out;
  const Row& line = rows.first();
  const bool sales = partyField(headers) == QLatin1String("bn");
  for (Row r : before) {
    if (removed.contains(r.id)) continue;
    r.da = line.da;
    (sales ? r.bn : r.sn) = sales ? line.bn : line.sn;
    r.ad = line.ad;
    out << r;
  }
  return out << rows;
}

WriteResult changeLine(const ChangedLine& line) {
  if (!allowedLine(line)) return {WriteOutcome::BadValue};
  const Rebuild& r = line.invoice;
  const int rowKind = invoiceKind(r.headers);
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return {WriteOutcome::StoreFailed};
  const std::optional<quint32> counterBefore = store::changeCounter();
  const std::optional<bool> asShown = standAsShown(r.headers, r.number, line.shown, counterBefore);
  if (!asShown) return {WriteOutcome::StoreFailed};
  if (!*asShown) return {WriteOutcome::ChangedMeanwhile};
  const std::optional<Row> row = invoiceLine(r, line.id);
  if (!row) return {WriteOutcome::LineGone};
  if (line.checkStock) {
    const std::optional<double> stock = stockOf(line.goods);
    if (!stock) return {WriteOutcome::StoreFailed};
    const double old = row->pn.toString() == line.goods ? lenientValue(row->qu) : 0;
    const double available = *stock - old;
    if (roundStock(line.pieces) > roundStock(available))
      return {WriteOutcome::ShortOfStock, roundStock(line.pieces - available)};
  }
  if (!clearDiscountAndTax(r.number, rowKind)) return {WriteOutcome::StoreFailed};
  // Sales lines hold their pieces and their credit part negative-signed by kind: a sale takes
  // pieces out (qu < 0) and puts its credit on the buyer (ra > 0); a purchase the other way round.
  const double sign = rowKind == kind::Sale ? -1 : 1;
  const double storedCash = lenientValue(row->ba);
  const double ba = storedCash >= line.mo ? line.mo : storedCash;
  const double ra = storedCash >= line.mo ? 0 : -sign * (line.mo - storedCash);
  if (!store::exec(
          File::Data,
          QStringLiteral("UPDATE t5 SET pn = ?, qu = ?, unitn = ?, m = ?, mo = ?, ba = ?, ra = ? WHERE id = ?"),
          {line.goods, clean(sign * line.pieces), line.keepUnit ? row->unitn : QVariant(line.unitn), line.m, line.mo,
           clean(ba), clean(ra), line.id}))
    return {WriteOutcome::StoreFailed};
  return finishLineChange(tx, r, counterBefore);
}

WriteResult deleteLine(const Rebuild& invoice, qint64 id, const std::optional<ShownInvoice>& shown) {
  if (!allowedBoxes(invoice)) return {WriteOutcome::BadValue};
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return {WriteOutcome::StoreFailed};
  const std::optional<quint32> counterBefore = store::changeCounter();
  const std::optional<bool> asShown = standAsShown(invoice.headers, invoice.number, shown, counterBefore);
  if (!asShown) return {WriteOutcome::StoreFailed};
  if (!*asShown) return {WriteOutcome::ChangedMeanwhile};
  if (!invoiceLine(invoice, id)) return {WriteOutcome::LineGone};
  if (!clearDiscountAndTax(invoice.number, invoiceKind(invoice.headers)) ||
      !store::exec(File::Data, QStringLiteral("DELETE FROM t5 WHERE id = ?"), {id}))
    return {WriteOutcome::StoreFailed};
  return finishLineChange(tx, invoice, counterBefore);
}

SaveOutcome saveInvoice(const SavedInvoice& s) {
  std::optional<quint32> counterBefore;
  return saveInvoice(s, counterBefore);
}

SaveOutcome saveInvoice(const SavedInvoice& s, std::optional<quint32>& counterBefore) {
  const Rebuild& r = s.invoice;
  const std::optional<qint64> n = invoiceNumberOf(r.number);
  if (!n) return SaveOutcome::BadNumber;
  if (!allowedBoxes(r)) return SaveOutcome::BadValue;
  const QString table = headerTableName(r.headers);
  const QString party = partyField(r.headers);
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return SaveOutcome::StoreFailed;
  const std::optional<quint32> counter = store::changeCounter();
  // Read again inside the transaction: a second save of the same number updates its header.
  const std::optional<Header> header = findHeader(r.headers, r.number);
  if (s.headerShown && *s.headerShown != header.has_value()) return SaveOutcome::ChangedMeanwhile;
  const std::optional<bool> asShown = standAsShown(r.headers, r.number, s.shown, counter);
  if (!asShown) return SaveOutcome::StoreFailed;
  if (!*asShown) return SaveOutcome::ChangedMeanwhile;
  SaveOutcome outcome = SaveOutcome::Updated;
  if (header) {
    if (!store::exec(File::Data, QStringLiteral("UPDATE %1 SET da = ?, %2 = ?, ad = ? WHERE id = ?").arg(table, party),
                     {r.date, r.party, r.address, header->id}))
      return SaveOutcome::StoreFailed;
  } else {
    outcome = SaveOutcome::Added;
    QStringList fields{QStringLiteral("fn"), QStringLiteral("da"), party, QStringLiteral("ad")};
    QVariantList values{*n, r.date, r.party, r.address};
    if (!s.bazaryab.isNull()) {
      fields << QStringLiteral("bazaryab");
      values << s.bazaryab;
    }
    // An unticked box leaves its flag at the column's default.
    if (s.offch) {
      fields << QStringLiteral("offch");
      values << 1;
    }
    if (s.taxch) {
      fields << QStringLiteral("taxch");
      values << 1;
    }
    const QString marks = QStringList(fields.size(), QStringLiteral("?")).join(QLatin1Char(','));
    if (!store::exec(File::Data,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(QLatin1Char(',')), marks),
                     values))
      return SaveOutcome::StoreFailed;
  }
  const int rowKind = invoiceKind(r.headers);
  if (!clearDiscountAndTax(r.number, rowKind) ||
      !store::exec(File::Data,
                   QStringLiteral("UPDATE t5 SET da = ?, %1 = ?, ad = ? WHERE fn = ? AND khph = ?").arg(party),
                   {r.date, r.party, r.address, r.number, rowKind}) ||
      !rebuildDiscountAndTax(r) || !tx.commit())
    return SaveOutcome::StoreFailed;
  counterBefore = counter;
  return outcome;
}

WriteResult deleteInvoice(Headers headers, const QString& number, const std::optional<ShownInvoice>& shown) {
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return {WriteOutcome::StoreFailed};
  const std::optional<bool> asShown = standAsShown(headers, number, shown, store::changeCounter());
  if (!asShown) return {WriteOutcome::StoreFailed};
  if (!*asShown) return {WriteOutcome::ChangedMeanwhile};
  const std::optional<Header> header = findHeader(headers, number);
  if (!header) return {WriteOutcome::NotFound};
  if (!store::exec(File::Data, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(headerTableName(headers)),
                   {header->id}) ||
      !store::exec(File::Data, QStringLiteral("DELETE FROM t5 WHERE fn = ? AND khph = ?"),
                   {number, invoiceKind(headers)}) ||
      !tx.commit())
    return {WriteOutcome::StoreFailed};
  return {};
}

PurgeOutcome purgeUnsaved(Headers headers, const QString& number, const std::optional<ShownInvoice>& shown) {
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return PurgeOutcome::StoreFailed;
  if (findHeader(headers, number)) return PurgeOutcome::Saved;
  // Nothing left under the number (another copy deleted the invoice shown, or purged its lines):
  // there is nothing to purge, whatever the window shows.
  store::Query any(File::Data, QStringLiteral("SELECT 1 FROM t5 WHERE fn = ? AND khph = ? LIMIT 1"),
                   {number, invoiceKind(headers)});
  if (!any.ok()) return PurgeOutcome::StoreFailed;
  if (!any.next()) return PurgeOutcome::Nothing;
  if (!unsavedRowsShown(headers, number)) return PurgeOutcome::NotOurs;
  const std::optional<bool> asShown = standAsShown(headers, number, shown, store::changeCounter());
  if (!asShown) return PurgeOutcome::StoreFailed;
  if (!*asShown) return PurgeOutcome::ChangedMeanwhile;
  if (!store::exec(File::Data, QStringLiteral("DELETE FROM t5 WHERE fn = ? AND khph = ?"),
                   {number, invoiceKind(headers)}) ||
      !tx.commit())
    return PurgeOutcome::StoreFailed;
  return PurgeOutcome::Purged;
}

}  // namespace ledger
