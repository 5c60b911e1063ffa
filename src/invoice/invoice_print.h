#pragma once
// The invoice prints' work table t10: the shop's details, one row per goods line, and the fill
// of the sales and the purchase print (the invoice's totals and the party's balance on every
// row). Widget-free: the windows call the fill, then start the report over t10.
#include <QString>
#include <QVariantList>
#include <optional>

#include "ledger/ledger_rules.h"

namespace invoice {

// The shop's details from the first row of t9; five empty texts when it has none. Null when t9
// cannot be read.
struct ShopDetails {
  QString pn, cmeli, tel, addr, telha;
};
std::optional<ShopDetails> shopDetails();

// The fields of one t10 row, in the order they are set.
inline const QStringList kPrintFields{
    QStringLiteral("fn"),    QStringLiteral("da"),     QStringLiteral("pnf"),          QStringLiteral("cmelif"),
    QStringLiteral("telf"),  QStringLiteral("addrf"),  QStringLiteral("telhaf"),       QStringLiteral("pnk"),
    QStringLiteral("addrk"), QStringLiteral("cmelik"), QStringLiteral("telk"),         QStringLiteral("pn"),
    QStringLiteral("qu"),    QStringLiteral("unitn"),  QStringLiteral("perunitn"),     QStringLiteral("m"),
    QStringLiteral("mo"),    QStringLiteral("sum"),    QStringLiteral("off"),          QStringLiteral("tax"),
    QStringLiteral("ba"),    QStringLiteral("ra"),     QStringLiteral("mandehbedehi"), QStringLiteral("tozih")};

// Empties t10. False when the store refused.
bool clearPrintTable();
// Adds one t10 row: values in the order of kPrintFields (null values stay unset). False when
// the store refused.
bool writePrintRow(const QVariantList& values);

// What a print fills t10 from: the window's number, date, party (the buyer, or the seller of a
// purchase) and remark.
struct InvoicePrint {
  QString number, date, party, remark;
};
using SalesPrint = InvoicePrint;

enum class PrintOutcome {
  Filled,
  NoBuyer,     // no person of t1 has the buyer's name: t10 is left empty
  ReadFailed,  // what the print shows could not be read: nothing changed
  StoreFailed  // the store refused a write: nothing changed
};

// Empties t10 and, when the buyer is a person of t1, writes one row per goods line of the sales
// invoice, in one transaction. What it shows is read before t10 is written, so a reading that
// fails is told apart from a write the store refuses. Every row carries the goods subtotal, the
// discount and tax amounts, the cash total (every row's ba, a cash discount's negative one too),
// the credit total (ra of the rows whose ba is not negative) and the buyer's balance; the
// quantity is qu divided by the pieces per unit, unset where that reads 0.
PrintOutcome fillSalesPrint(const SalesPrint& print);

// The same for a purchase invoice (kind 1): the quantity is written as the text of the negated
// quantity in units with two decimals ("(3.00)"), unset where the pieces per unit read 0.
PrintOutcome fillPurchasePrint(const InvoicePrint& print);

// The fill of either print, by the invoice's header table.
PrintOutcome fillPrint(ledger::Headers headers, const InvoicePrint& print);

}  // namespace invoice
