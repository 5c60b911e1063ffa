#pragma once
// The ledger (t5) and the invoice headers (t6 for sales, t4 for purchases): row kinds, the names
// of the discount and tax rows, the invoice number match, the next invoice number, an invoice's
// rows and total, the stock of a goods item and the balance of a person. Plain functions over the
// store; each asks the store for just the rows or the sum it needs, equal to a walk of the whole
// table in table order.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace ledger {

// The kind (khph) of a ledger row.
namespace kind {
constexpr int Purchase = 1;      // purchase invoice row (goods line, discount or tax row); party in sn
constexpr int Sale = 2;          // sales invoice row; party in bn
constexpr int Received = 3;      // money received from a person: ra = -amount
constexpr int OwedToPerson = 4;  // opening balance the shop owes the person: ra = -amount
constexpr int OwedByPerson = 5;  // opening balance the person owes the shop: ra = +amount
constexpr int Paid = 6;          // money paid to a person: ra = +amount
}  // namespace kind

// The goods names of an invoice's discount and tax rows; no goods item may carry them.
inline const QString kDiscountRowName = QStringLiteral("تخفيف");
inline const QString kTaxRowName = QStringLiteral("ماليات بر ارزش افزوده");

// The lenient value of a stored value: a number as it is, a text by its leading number
// (base::leadingNumber), none as 0.
double lenientValue(const QVariant& v);

// The two header tables.
enum class Headers {
  Sales,     // t6, party field bn
  Purchases  // t4, party field sn
};
QString headerTableName(Headers headers);   // "t6" or "t4"
QString partyField(Headers headers);        // "bn" or "sn"
int invoiceKind(Headers headers);           // kind::Sale or kind::Purchase

// One stored header. Fields the table does not have (t4 has no bazaryab) stay null.
struct Header {
  qint64 id = 0;
  QVariant fn;
  QString da;
  QString party;  // bn of t6, sn of t4
  QString ad;
  QVariant bazaryab;
  QVariant offch;
  QVariant taxch;

  bool operator==(const Header&) const = default;
};

// The stored header whose number reads exactly as numberText ("7" finds 7; "07", " 7", "" and
// "1/2" find nothing), the first in table order. Null when there is none or the table cannot be
// read.
std::optional<Header> findHeader(Headers headers, const QString& numberText);

// The next invoice number: one more than the highest stored number, 1 when the table is empty or
// every number is below 1 (a whole-table walk that keeps n = fn + 1 whenever fn >= n). 1 when the
// table cannot be read.
double nextInvoiceNumber(Headers headers);

// Invoice numbers are whole numbers of at most 15 digits, as amounts are: each is kept exactly
// wherever a number is held, and every one can be marked as a copy's.
constexpr qint64 kLastInvoiceNumber = 999'999'999'999'999;

// The invoice number a number box's text names: a whole number from 1 to kLastInvoiceNumber
// written the plain way ("7"; not "07", " 7", "+7" or "7.0"). None for any other text.
std::optional<qint64> invoiceNumberOf(const QString& text);

// The numbers a running copy works on. Each copy marks the numbers its invoice windows work on
// (store/number_marks.h): the new number a window takes, and the number of an unsaved invoice
// whose lines it writes. A mark ends with the copy, also when it is killed.

// The new invoice number a window opens on, taken as this copy's in the same step, so two copies
// never take the same new number. First the lowest number that holds rows of its kind without a
// header that no running copy works on: the unsaved lines of a run that was cut off (or this
// copy's own that were left), whether or not another copy runs, which the window opens on to be
// saved or purged. When there is none, the first number from the next invoice number on that has
// neither a header nor rows and that no other running copy works on. An empty text when there is
// no such number up to kLastInvoiceNumber; null when the store cannot be read.
std::optional<QString> takeNewNumber(Headers headers);

// A number for a line that cannot go under the window's: the first from the next invoice number on
// with neither a header nor rows that no other running copy works on, taken as this copy's, so
// the line starts an invoice of its own. An empty text when there is none up to
// kLastInvoiceNumber; null when the store cannot be read.
std::optional<QString> takeEmptyNumber(Headers headers);

// Takes the number (an invoice number, see invoiceNumberOf) as this copy's; false when another
// copy works on it or the text is no such number.
bool takeNumber(Headers headers, const QString& numberText);

// Lets go of this copy's mark on the number, unless rows without a header are under it: an unsaved
// invoice stays this copy's until it is saved or purged.
void releaseNumber(Headers headers, const QString& numberText);

// Lets go of this copy's mark on the number, whatever stands under it: for a window that closes,
// whose own lines are saved or purged by then, or that moves off a number it added no line to, so
// that a cut-off run's lines it only showed are offered at once to the next window of any copy.
void letGoOfNumber(Headers headers, const QString& numberText);

// This copy works on the number.
bool numberHeldHere(Headers headers, const QString& numberText);

// Takes the number as this copy's when rows of its kind without a header stand under it and no
// other running copy works on it (a cut-off run's leftover), whether or not another copy runs: a
// window shows such rows only as this copy's, so no other copy is offered them or shows them
// meanwhile. True when this copy works on the number now (also when it did before); false when
// another copy works on it, a header was saved there or nothing stands there.
bool takeLeftoverNumber(Headers headers, const QString& numberText);

// Whether the rows of a number without a header may be shown: they are this copy's own, or the
// leftovers of a run that was cut off (no other copy runs, and none works on the number). Rows
// another running copy may be writing are never shown.
bool unsavedRowsShown(Headers headers, const QString& numberText);

// One ledger row as stored; null fields stay null.
struct Row {
  qint64 id = 0;
  QVariant fn, pn, qu, m, mo, ba, ra, rkh, unitn, perunitn, bazaryab, da, bn, sn, ad, khph, off, tax;

  bool operator==(const Row&) const = default;
  bool isDiscount() const { return off.toInt() == 1; }
  bool isTax() const { return tax.toInt() == 1; }
  bool isGoodsLine() const { return !isDiscount() && !isTax(); }
};

// The rows of one invoice: kind rowKind and fn equal to numberText as text, in table order.
// Empty when there are none or the ledger cannot be read.
QList<Row> invoiceRows(const QString& numberText, int rowKind);
// The same rows; null when the ledger cannot be read.
std::optional<QList<Row>> readInvoiceRows(const QString& numberText, int rowKind);

// An invoice as a window shows it: the number's stored header (findHeader; none when the window
// shows none), the invoice's rows (invoiceRows), and the data file's change counter of the state
// they were read from (store::changeCounter; none when unknown).
struct ShownInvoice {
  std::optional<Header> header;
  QList<Row> rows;
  std::optional<quint32> readAt;
};

// Reads the number's header and the invoice's rows, and the change counter, as one state of the
// file (one store::Reading): a commit of another copy comes before them all or after them all.
ShownInvoice readInvoice(Headers headers, const QString& numberText);

// Whether the invoice still stands as shown: the same header (none still none), every field, and
// the same rows, none added, removed or changed since. True at once while the file's change
// counter, as counterNow (read by the caller inside its transaction; none when it could not be
// read), is still the one they were read at (nothing was written since); otherwise the header and
// the rows are read and compared. Null when the store cannot be read.
std::optional<bool> standsAsShown(Headers headers, const QString& numberText, const ShownInvoice& shown,
                                  std::optional<quint32> counterNow);

// One ledger row by its id; null when it is gone.
std::optional<Row> rowById(qint64 id);

// The ledger rows whose id is firstId or above, in table order. Empty when there are none or the
// ledger cannot be read.
QList<Row> rowsFrom(qint64 firstId);

// The invoice total: the sum of mo over the invoice's rows. Null when the invoice has no row
// (or the ledger cannot be read), which is told apart from a total of 0.
std::optional<double> invoiceTotal(const QString& numberText, int rowKind);

// The stock of a goods item: the sum of qu over every row whose pn is the name exactly, of any
// kind. Null when the ledger cannot be read.
std::optional<double> stockOf(const QString& goods);

// The balance of a person: the sum of ra over every row whose bn or sn is the name exactly, left
// out the rows whose ba is negative or null (a discount row on the cash option). A row naming the
// person on both sides counts once. Null when the ledger cannot be read.
std::optional<double> balanceOf(const QString& person);

// The balance of a person (balanceOf, summed the same way) with what tells whether it moves
// exactly: whether every amount summed is a whole number, and the sum of their magnitudes. When
// they are whole and a further whole amount keeps that sum below 2^53, every sum along the way
// is exact, so the balance with the amount's row added is the balance plus the amount, whatever
// the order of summing.
struct SummedBalance {
  double value = 0;
  bool whole = false;
  double magnitude = 0;
  // The balance with a further row of amount ra counted, when that is exact.
  std::optional<double> plus(double ra) const;
  // Counts that further row, when that is exact; false, and nothing changed, otherwise.
  bool count(double ra);
};
std::optional<SummedBalance> summedBalanceOf(const QString& person);

// The stock of a goods item (stockOf, summed the same way) with what tells whether it moves
// exactly (see SummedBalance), and the data file's change counter read just before it
// (store::changeCounter; null when it cannot be read): while the counter stays, so does the stock.
struct CountedStock {
  QString goods;
  SummedBalance sum;
  std::optional<quint32> counter;
  double stock() const { return sum.value; }
};
std::optional<CountedStock> countedStockOf(const QString& goods);

}  // namespace ledger
