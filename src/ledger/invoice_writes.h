#pragma once
// The writes of the two invoice windows over the ledger (t5) and the header tables (t6, t4):
// clearing and rebuilding an invoice's discount and tax rows, adding, changing and deleting a
// goods line, saving and deleting a whole invoice, and removing the lines of an invoice that was
// never saved. Each write is one transaction that re-reads what it relies on and reports a typed
// outcome; the window asks its questions first and maps the outcome to a message.
#include <QString>
#include <QVariant>
#include <optional>

#include "ledger/ledger_rules.h"

namespace ledger {

// Whole-number rounding with halves going to the even neighbour (22.5 -> 22, 23.5 -> 24,
// -22.5 -> -22). The value is first taken to 9 decimals, so binary noise (11.475 held as
// 11.4749999...) never decides a tie.
double roundHalfEven(double x);

// Both sides of a stock comparison are taken to 6 decimals first.
double roundStock(double x);

// How the discount (D < 0) and tax (T > 0) rows put their amount into ba and ra, as multiples of
// the amount, on the cash option and on the credit option.
struct SignTable {
  struct Pair {
    double ba = 0;
    double ra = 0;
  };
  Pair discountCash, discountCredit, taxCash, taxCredit;
};
// Sales: discount cash (D, D), credit (0, D); tax cash (T, 0), credit (0, T).
// Purchases: discount cash (D, 0), credit (0, -D); tax cash (T, 0), credit (0, -T).
const SignTable& signTable(Headers headers);

// What the discount and tax rows are rebuilt from: the invoice, the party's details written on
// the two rows, and the discount and tax boxes of the window as they stand.
struct Rebuild {
  Headers headers = Headers::Sales;
  QString number;  // the number box's text; the rows' fn
  QString date, party, address;
  bool discount = false;    // the discount box ticked
  QString discountPercent;  // P, read whole (no number: 0)
  QString discountAmount;   // A, read whole (no number: 0); never above the goods subtotal
  bool tax = false;         // the tax box ticked
  QString taxPercent;       // R, read whole (no number: 0)
  bool cash = true;         // the cash option (else credit)
};

// The amounts a rebuild writes for a goods subtotal: D (0 or negative) and T.
struct DiscountAndTax {
  double discount = 0;
  double tax = 0;
};
DiscountAndTax discountAndTax(const Rebuild& r, double subtotal);

// The discount and tax boxes as numbers: the percent P, the amount A and the rate R.
struct BoxValues {
  bool discount = false;
  double percent = 0;
  double amount = 0;
  bool tax = false;
  double rate = 0;
};
DiscountAndTax discountAndTax(const BoxValues& b, double subtotal);

// Deletes the invoice's discount and tax rows. False when the store refused.
bool clearDiscountAndTax(const QString& number, int rowKind);

// Adds the discount row and then the tax row again, from the invoice's rows left after
// clearDiscountAndTax and the boxes in r. An invoice without rows gets neither. False when the
// store refused.
bool rebuildDiscountAndTax(const Rebuild& r);

// The purchase prices a sales line is compared with: the price of the latest-dated purchase line
// of the goods dated on or after 1380/01/01 (the later row wins a tie), and the highest price of
// all its purchase lines. Both held to 4 decimals; 0 when there is none.
struct PurchasePrices {
  QString lastDate = QStringLiteral("1380/01/01");
  double last = 0;
  double highest = 0;
};
std::optional<PurchasePrices> purchasePrices(const QString& goods);

// Under the windows' own checks, every write below refuses, as a last guard, what no box may hold
// (BadValue): a number that cannot be stored as it is (not finite, or more than 15 digits before
// the point: base::storable), a negative cash part of a new line, a discount percent or tax rate
// outside 0 to 100, a negative discount amount or one of more than 15 significant digits. A
// discount amount above the goods subtotal is no refusal: the rebuild takes the subtotal, since a
// line changed or deleted after the amount was entered may leave it above.
enum class WriteOutcome {
  Done,
  ShortOfStock,      // the stock does not cover the line; shortfall says by how much
  LineGone,          // the line is no longer one of the invoice's rows
  NotFound,          // no header of that number (delete invoice)
  ChangedMeanwhile,  // the invoice's rows are no longer those the window shows; nothing was written
  StoreFailed,       // the store refused; nothing was written
  BadValue,          // a value no box may hold; nothing was written
  NoNumber           // no invoice number for the line (see invoiceNumberOf); nothing was written
};

struct WriteResult {
  WriteResult(WriteOutcome outcome = WriteOutcome::Done, double shortfall = 0)
      : outcome(outcome), shortfall(shortfall) {}
  WriteOutcome outcome;
  double shortfall;
  // Done by changeLine or deleteLine: the data file's change counter inside the write's
  // transaction, before its first write (store::changeCounter; none when it cannot be read). The
  // file's counter is one more than that while nothing else was written since.
  std::optional<quint32> counterBefore;
  bool ok() const { return outcome == WriteOutcome::Done; }
};

// A new goods line, its values as they are stored. Null values stay unset (the column default).
struct NewLine {
  Rebuild invoice;  // number, date, party and address of the window, and its discount and tax boxes
  QString goods;
  double qu = 0;  // pieces, with the sign of the kind
  QVariant m, mo, ba, ra, rkh, bazaryab;
  QString unitn, perunitn;
  // Sales: the pieces the line takes out of stock, checked again inside the transaction.
  std::optional<double> stockNeeded;
  // The stock of the goods as the window read it for its own check. The check inside the
  // transaction takes it when the change counter there is still the one read with it (nothing
  // written since, so the sum is the same), and reads the stock again otherwise.
  std::optional<CountedStock> stockRead;
  // Set when the window shows the number without a header: the ids of the rows it shows there.
  // The line then goes under the next number without rows (takeEmptyNumber) unless the number is
  // still free for it: no header saved there meanwhile, no row there the window does not show,
  // and the number this copy's (taken now, when no other copy works on it; rows shown while
  // another copy runs may be that copy's). Rows shown while no other copy runs are the leftover
  // lines of a run that was cut off: the line joins them. Null when the window shows a saved
  // invoice (a header), which the line joins.
  std::optional<QList<qint64>> shownWithoutHeader;
  // Set when the window shows the number's header: the invoice as it shows it. The line joins the
  // saved invoice, writing the window's date, party and address onto its header and each of its
  // rows, only while it stands so: otherwise (another copy deleted it, saved its header anew, or
  // added, changed or removed a row since) ChangedMeanwhile and nothing written.
  std::optional<ShownInvoice> shown;
};

// Adds a line: the number check (see shownWithoutHeader), rule C, the new row, the window's date,
// party and address onto the invoice's header (when saved) and onto all its rows, the rebuild, in
// one transaction. Done sets number (when given) to the number the line went under; a line that
// went under a new number lets go of the window's old one. NoNumber when the window's number is no
// invoice number, or the line needs a new one and none is left up to kLastInvoiceNumber;
// ChangedMeanwhile as shown says.
WriteResult addLine(const NewLine& line, QString* number = nullptr);

// What an added line changed under its number, as the write's transaction saw it, for a window
// that shows the invoice's rows and would otherwise read them all again.
struct AddedLine {
  QString number;  // the number the line went under
  // The data file's change counter inside the transaction, before the first write
  // (store::changeCounter); null when it cannot be read.
  std::optional<quint32> counterBefore;
  std::optional<Header> header;  // the invoice's header as the write left it; none: not saved
  QList<qint64> removed;         // the discount and tax rows the write deleted
  bool removedPieces = false;    // one of them held pieces (qu not 0): a stock it names moved
  QList<Row> rows;               // the rows it wrote as stored: the line, then the discount and tax rows

  // The invoice's rows after the write, given its rows as they stood at counterBefore: those
  // rows less the removed ones, with the line's date, party and address (written onto every row
  // of the invoice), then the rows written.
  QList<Row> rowsAfter(Headers headers, const QList<Row>& before) const;
};
// The same add, telling what it changed (set when Done).
WriteResult addLine(const NewLine& line, AddedLine& added);

// A changed goods line.
struct ChangedLine {
  Rebuild invoice;  // number and boxes; date, party and address are taken from the stored lines
  qint64 id = 0;
  QString goods;
  double pieces = 0;  // positive; stored with the sign of the kind
  QString unitn;
  double m = 0;
  double mo = 0;
  // Sales: pieces may not pass the stock of the goods, the line's own stored pieces counting as
  // available only when its goods is unchanged.
  bool checkStock = false;
  bool keepUnit = false;  // the line keeps its stored unit (an edit strip without a unit box)
  // The invoice as the window shows it: when the stored header or rows are others (another copy
  // changed the header, or added, changed or removed a row since), ChangedMeanwhile and nothing
  // written. None: not checked.
  std::optional<ShownInvoice> shown;
};

// Rewrites a line (pn, qu, unitn, m, mo; ba and ra follow the new amount: a stored cash part of
// at least the amount becomes the whole amount, otherwise the rest goes on credit), then rule C
// and the rebuild with the invoice's stored date, party and address, in one transaction.
WriteResult changeLine(const ChangedLine& line);

// Deletes a line, then rule C and the rebuild as changeLine does, in one transaction; refused as
// changeLine is when the invoice does not stand as shown.
WriteResult deleteLine(const Rebuild& invoice, qint64 id, const std::optional<ShownInvoice>& shown = std::nullopt);

// Saving an invoice: the header is updated (date, party, address) when it exists, else added with
// the fields only the first save writes; then rule C, the window's date, party and address onto
// every row of the invoice, and the rebuild, in one transaction.
struct SavedInvoice {
  Rebuild invoice;
  QVariant bazaryab;  // sales headers only; null for a table without the field
  bool offch = false;
  bool taxch = false;
  // Whether the window shows a header of the number. A header saved (or deleted) by another copy
  // since the window showed the number is not written over: ChangedMeanwhile, nothing written.
  std::optional<bool> headerShown;
  // The invoice as the window shows it: when the stored header or rows are others (another copy
  // changed the header, or added, changed or removed a row since), ChangedMeanwhile and nothing
  // written.
  std::optional<ShownInvoice> shown;
};
enum class SaveOutcome { Updated, Added, BadNumber, ChangedMeanwhile, StoreFailed, BadValue };
SaveOutcome saveInvoice(const SavedInvoice& s);
// The same save, telling the data file's change counter inside its transaction before its first
// write (as WriteResult::counterBefore; set when Updated or Added).
SaveOutcome saveInvoice(const SavedInvoice& s, std::optional<quint32>& counterBefore);

// Deletes the header (the first of that number) and every row of the invoice's kind, in one
// transaction. NotFound when there is no header; ChangedMeanwhile, nothing deleted, when the
// invoice does not stand as shown (a window's: another copy deleted it, changed its header, or
// added, changed or removed a row since; none: not checked).
WriteResult deleteInvoice(Headers headers, const QString& number,
                          const std::optional<ShownInvoice>& shown = std::nullopt);

// The close step's purge: the rows of an invoice without a header are deleted, in one
// transaction, when they are this copy's (it works on the number) or the leftovers of a run that
// was cut off (no other copy runs and none works on the number). Saved when a header exists,
// Nothing when no row stands under the number, NotOurs when another copy may be writing them,
// ChangedMeanwhile when the invoice does not stand as shown (the window's; none: not checked);
// nothing deleted in each.
enum class PurgeOutcome { Purged, Saved, Nothing, NotOurs, ChangedMeanwhile, StoreFailed };
PurgeOutcome purgeUnsaved(Headers headers, const QString& number,
                          const std::optional<ShownInvoice>& shown = std::nullopt);

}  // namespace ledger
