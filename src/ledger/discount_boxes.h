#pragma once
// What the discount and tax boxes of an invoice window must hold so that the window's rebuild of
// the discount and tax rows (discountAndTax over the stored goods lines, the signs of signTable)
// gives back the rows stored with the invoice. The windows set their boxes so when they load an
// invoice: saving it again unchanged keeps every row, and a changed line is rebuilt with the
// discount and tax the invoice had. And the header the rows of an invoice without one hold, which
// a window shows for them in place of a stored header.
#include <QList>
#include <QString>
#include <optional>

#include "ledger/invoice_writes.h"
#include "ledger/ledger_rules.h"

namespace ledger {

struct DiscountBoxes {
  bool discount = false;                  // the discount box ticked
  QString percent = QStringLiteral("0");  // the discount percent box
  QString amount = QStringLiteral("0");   // the discount amount box
  bool tax = false;                       // the tax box ticked
  std::optional<QString> rate;            // the tax percent box; none: it keeps its text
  bool cash = true;                       // the cash option (else credit)
};

// The boxes for an invoice's rows in table order (goods lines with its discount and tax rows, as
// invoiceRows gives them); null for an invoice without rows (nothing was loaded).
//
// A box is ticked when the invoice has its row. A discount row is given back by a whole percent
// 0 to 100 when one gives it back, together with a whole tax rate 0 to 99 that gives back the tax
// row; of several such percents the one nearest the discount's share of the goods. Otherwise the
// stored discount, without its sign, goes into the amount box with the percent "0", and the tax
// takes the rate whose tax comes nearest the stored one. Of several rates that fit equally,
// openingRate (the rate the window opens with) when it is one of them, else the middle one.
// Cash or credit is read from the ba and ra of both rows; a row of amount 0 reads alike on both,
// and when the rows cannot tell (or disagree) the cash option, as the window opens.
std::optional<DiscountBoxes> boxesFor(Headers headers, const QList<Row>& rows, int openingRate);

// Whether the rebuild from the boxes in r (discountAndTax over the goods lines among rows, the
// signs of signTable) gives back exactly the discount and tax rows stored among rows (in table
// order, as invoiceRows gives them): a discount row when, and only when, the discount box is ticked
// and the invoice has goods lines, the same for the tax, each alone of its kind, with the amount
// and the cash parts (ba and ra) the rebuild writes. The boxes need not be those boxesFor gives: a
// typed amount that gives back the stored discount is as good as the whole percent it equals, and
// a window that shows the invoice again keeps such boxes as the clerk set them.
bool boxesGiveStoredRows(const Rebuild& r, const QList<Row>& rows);

// The header an invoice's rows (in table order) hold when no header is stored for them (the
// unsaved lines of a run that was cut off): the date, the party (bn for sales, sn for purchases),
// the address and, for sales, the marketer of its first goods line, or of its first row when it
// has no goods line. Every write of an invoice puts one date, party and address on all its rows,
// so saving them under this header leaves them as they are. fn is the rows' number; id, offch and
// taxch stay unset (nothing is stored). Null for no rows.
std::optional<Header> headerHeldBy(Headers headers, const QList<Row>& rows);

}  // namespace ledger
