/*
 * Fills the print work table t10 for one invoice inside a store transaction. It reads the shop
 * details from t9, the buyer from t1, the party's balance and the invoice's rows, and only then
 * empties t10 and writes one row per goods line. Each row carries the header fields, the invoice's
 * totals and the balance. Reading everything first lets a failed read return ReadFailed before any
 * write. The sales and purchase fills differ only in row kind and in how the quantity is written,
 * and fillPrint picks one by header table.
 */
#include "invoice/invoice_print.h"

#include "base/numbers.h"
#include "ledger/ledger_rules.h"
#include "store/connection.h"
#include "store/query.h"

namespace invoice {

namespace {

using store::File;

using ledger::lenientValue;

// A field as a text; an unset field is an empty text, never left unset.
QString text(const QVariant& v) { return v.isNull() ? QStringLiteral("") : v.toString(); }

}  // namespace

std::optional<ShopDetails> shopDetails() {
  ShopDetails shop{QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")};
  store::Query q(File::Data, QStringLiteral("SELECT pn, cmeli, tel, addr, telha FROM t9 ORDER BY id LIMIT 1"));
  // An empty t9 keeps the five empty texts; ok() is checked afterwards, so a failed step is not
  // taken for "no row".
  if (q.next()) shop = {text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4))};
  if (!q.ok()) return std::nullopt;
  return shop;
}

bool clearPrintTable() { return store::exec(File::Data, QStringLiteral("DELETE FROM t10")); }

bool writePrintRow(const QVariantList& values) {
  // One placeholder per field, joined by commas, so the statement always matches kPrintFields.
  const QString marks = QStringList(kPrintFields.size(), QStringLiteral("?")).join(QLatin1Char(','));
  return store::exec(File::Data,
                     QStringLiteral("INSERT INTO t10 (%1) VALUES (%2)").arg(kPrintFields.join(QLatin1Char(',')), marks),
                     values);
}

namespace {

// A goods line's quantity as its print writes it, from its pieces and pieces per unit (not 0).
using Quantity = QVariant (*)(double pieces, double perUnit);

PrintOutcome fill(const InvoicePrint& print, int rowKind, Quantity quantity) {
  store::Transaction tx(File::Data);
  if (!tx.isOpen()) return PrintOutcome::StoreFailed;
  const std::optional<ShopDetails> shop = shopDetails();
  if (!shop) return PrintOutcome::ReadFailed;
  QVariantList person;
  {
    store::Query buyer(File::Data, QStringLiteral("SELECT pn, cn, di, ad FROM t1 WHERE pn = ? ORDER BY id LIMIT 1"),
                       {print.party});
    // The person's values are taken in the t10 order pnk, addrk, cmelik, telk, which is why the
    // columns are reordered here.
    if (buyer.next()) person = {text(buyer.value(0)), text(buyer.value(3)), text(buyer.value(1)), text(buyer.value(2))};
    if (!buyer.ok()) return PrintOutcome::ReadFailed;
  }
  if (person.isEmpty()) {
    // Without a buyer, t10 is still emptied and committed so no earlier print's rows remain.
    if (!clearPrintTable()) return PrintOutcome::StoreFailed;
    return tx.commit() ? PrintOutcome::NoBuyer : PrintOutcome::StoreFailed;
  }
  const std::optional<double> balance = ledger::balanceOf(print.party);
  const std::optional<QList<ledger::Row>> read = ledger::readInvoiceRows(print.number, rowKind);
  if (!balance || !read) return PrintOutcome::ReadFailed;
  // Cleared only after every read succeeded.
  if (!clearPrintTable()) return PrintOutcome::StoreFailed;

  const QList<ledger::Row>& rows = *read;
  // Discount and tax take the last such row's mo, not a sum. Cash sums every ba, while credit sums
  // ra only where ba is not negative. For example, ba 100 and -20 with ra 5 and 7 give cash 80 and
  // credit 5.
  double subtotal = 0, discount = 0, tax = 0, cash = 0, credit = 0;
  for (const ledger::Row& r : rows) {
    const double ba = lenientValue(r.ba);
    cash += ba;
    if (ba >= 0) credit += lenientValue(r.ra);
    if (r.isDiscount()) discount = lenientValue(r.mo);
    if (r.isTax()) tax = lenientValue(r.mo);
    if (r.isGoodsLine()) subtotal += lenientValue(r.mo);
  }
  for (const ledger::Row& r : rows) {
    if (!r.isGoodsLine()) continue;
    const double pieces = base::leadingNumber(r.perunitn.toString());
    // The quantity is qu divided by pieces: qu 12 with perunitn "6" gives 2. A zero stays unset
    // rather than dividing by it.
    const QVariant units = pieces == 0 ? QVariant() : quantity(lenientValue(r.qu), pieces);
    QVariantList values{print.number, print.date, shop->pn, shop->cmeli, shop->tel, shop->addr, shop->telha};
    const QString remark = print.remark.isNull() ? QStringLiteral("") : print.remark;
    // Seven header values, four person values, six line values and seven totals make the 24 fields
    // of kPrintFields.
    values << person << r.pn << units << r.unitn << r.perunitn << r.m << r.mo << subtotal << discount << tax << cash
           << credit << *balance << remark;
    if (!writePrintRow(values)) return PrintOutcome::StoreFailed;
  }
  return tx.commit() ? PrintOutcome::Filled : PrintOutcome::StoreFailed;
}

}  // namespace

PrintOutcome fillSalesPrint(const SalesPrint& print) {
  return fill(print, ledger::kind::Sale, [](double pieces, double perUnit) { return QVariant(pieces / perUnit); });
}

PrintOutcome fillPurchasePrint(const InvoicePrint& print) {
  // qu 18 with 6 pieces gives -3 before formatting.
  return fill(print, ledger::kind::Purchase,
              [](double pieces, double perUnit) { return QVariant(base::formatQuantity(-(pieces / perUnit))); });
}

PrintOutcome fillPrint(ledger::Headers headers, const InvoicePrint& print) {
  return headers == ledger::Headers::Sales ? fillSalesPrint(print) : fillPurchasePrint(print);
}

}  // namespace invoice
