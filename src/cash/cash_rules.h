#pragma once
// The rules of the cash windows, as plain functions over the store: the statements and balances
// they show, the rows they write and delete, the questions they ask before a registration and
// the guards before a deletion. Each asks the store for just the rows or the sum it needs (in
// table order), equal to a walk of the whole table. Names are compared exactly, as stored.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

namespace cash {

// The three tables the cash windows write.
enum class Book {
  Ledger,   // t5: receipts, payments, opening balances (and every invoice row, read only)
  Owners,   // t17: owners' deposits and withdrawals
  Expenses  // t18: expenses
};

// Every name of a party table in table order, for the windows' lists: "t1" (persons) or "t16"
// (owners). Null when the table cannot be read.
std::optional<QStringList> partyNames(const QString& table);

// The twelve expense heads, in the order the expenses window lists them.
const QStringList& expenseHeads();

// The amount typed into an amount box: one whole-text parse (digit grouping and Persian digits
// accepted), used for the check, the questions and the stored value alike. Null for a text that
// is no number or has more than 15 significant digits (it would be stored as another number).
std::optional<double> parseAmount(const QString& text);

// One line of a statement grid.
struct StatementLine {
  qint64 id = 0;
  QString da;
  QString text;  // the description column
  double amount = 0;
};

// A statement's lines in table order, held compactly: the ids and amounts as numbers, the dates
// and descriptions as their UTF-8 bytes (as the store holds them) in one buffer, so a statement
// of many thousand lines is read and kept without a string per line; a text is made when it is
// asked for. at(r) and iteration give the lines as StatementLine values.
class Statement {
 public:
  int size() const { return int(ids_.size()); }
  bool isEmpty() const { return ids_.empty(); }
  void reserve(int lines);

  qint64 id(int r) const { return ids_[size_t(r)]; }
  double amount(int r) const { return amounts_[size_t(r)]; }
  QString date(int r) const { return cell(r, 0); }
  QString text(int r) const { return cell(r, 1); }
  StatementLine at(int r) const { return {id(r), date(r), text(r), amount(r)}; }
  StatementLine first() const { return at(0); }

  // storedAsNumber: the amount was stored as a number or null (not as a text read as one).
  // The date and description as UTF-8.
  void append(qint64 id, QByteArrayView da, QByteArrayView text, double amount, bool storedAsNumber = true);
  void append(const StatementLine& l) { append(l.id, l.da.toUtf8(), l.text.toUtf8(), l.amount); }
  // The sum of the amounts when it is exact: every amount stored as a whole number and the sum of
  // their magnitudes below 2^53. Every partial sum is then exact, so the store's TOTAL over the
  // same rows gives this sum in any order of summing. Null otherwise.
  std::optional<double> exactTotal() const;
  // The lines but the r-th, in order (sharing this statement's text buffer).
  Statement without(int r) const;

  class const_iterator {
   public:
    const_iterator(const Statement* s, int r) : s_(s), r_(r) {}
    StatementLine operator*() const { return s_->at(r_); }
    const_iterator& operator++() {
      ++r_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return r_ == o.r_; }

   private:
    const Statement* s_;
    int r_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  QString cell(int r, int c) const {
    const quint32 start = c == 0 ? starts_[size_t(r)] : ends_[2 * size_t(r)];
    return QString::fromUtf8(bytes_.constData() + start, qsizetype(ends_[2 * size_t(r) + c] - start));
  }

  std::vector<qint64> ids_;
  std::vector<double> amounts_;
  QByteArray bytes_;              // every line's date and description, one after the other
  std::vector<quint32> starts_;  // where each line's date starts in bytes_
  std::vector<quint32> ends_;    // where its date and its description end, two per line
  double total_ = 0, magnitude_ = 0;
  bool whole_ = true;
};

// A person's statement in the receive- and pay-money windows: the ledger rows naming the person
// as buyer (bn) or seller (sn) that pass one of four tests -- a sales row with an amount and a
// cash part not below 0; a payment or opening claim above 0; a receipt or opening debt below 0; a
// purchase row with an amount. Invoice rows read "فاكتور فروش شماره :" / "فاكتور خريد شماره :",
// two blanks and the number. These are not the balance's rows (see ledger::balanceOf).
std::optional<Statement> personStatement(const QString& person);
// A person's opening balances: the ledger rows of kinds 4 and 5 with the person as buyer (bn).
std::optional<Statement> openingStatement(const QString& person);
// An owner's movements, and the owner's balance (the sum of their amounts).
std::optional<Statement> ownerStatement(const QString& owner);
std::optional<double> ownerBalance(const QString& owner);
// An expense head's expenses, and its total.
std::optional<Statement> headStatement(const QString& head);
std::optional<double> headTotal(const QString& head);

// A stored row as a row click shows it: its date, signed amount as stored and description.
struct ShownRow {
  QString da;
  double amount = 0;
  QString text;
};
// The row of the book with this id; null when it is gone or the table cannot be read.
std::optional<ShownRow> shownRow(Book book, qint64 id);

// The over-amount questions, with both sides rounded to 6 decimals. B is the balance, A the
// amount (above 0).
// A receipt asks when it exceeds what the person owes: B < A (so B <= 0 always asks).
bool receiptAsks(double balance, double amount);
// A payment asks when it exceeds what the shop owes the person: B >= 0, or A > -B.
bool paymentAsks(double balance, double amount);
// A withdrawal asks when it exceeds the owner's balance, or the balance is 0 or less.
bool withdrawalAsks(double balance, double amount);

// What a window writes for one registration; the amount is above 0 and signed by the writers.
struct Entry {
  QString name;  // person, owner or expense head
  QString da;
  double amount = 0;
  QString description;
};

// What a registration wrote, for a window that adds it to the statement it shows instead of
// reading the statement again: the new row as the statement shows it (it passes the window's
// statement test and, with the highest id, comes last), and the data file's change counter
// (store::changeCounter) inside the write's transaction, just before the write.
struct Written {
  StatementLine line;
  std::optional<quint32> counterBefore;
};

// Each write is one transaction; false when the store refused it, or when the amount is not above
// 0 or cannot be stored as it is (base::storable): nothing written. Done fills written, when given.
bool addReceipt(const Entry& e, Written* written = nullptr);  // t5 kind 3, ra = -amount
bool addPayment(const Entry& e, Written* written = nullptr);  // t5 kind 6, ra = +amount
// t5 kind 5, ra = +amount (claim), else kind 4, -amount
bool addOpeningBalance(const Entry& e, bool claim, Written* written = nullptr);
// t17 khph 0, ra = +amount (deposit), else khph 1, -amount
bool addOwnerMovement(const Entry& e, bool deposit, Written* written = nullptr);
bool addExpense(const Entry& e, Written* written = nullptr);  // t18, m = +amount

// Why a deletion is refused, or None.
enum class Refusal {
  None,
  Sign,          // the shown amount has the wrong sign for this window
  NotFound,      // no row with that id (any more)
  Discount,      // an invoice's discount row
  OpeningDebt,   // kind 4
  OpeningClaim,  // kind 5
  Purchase,      // kind 1
  Sale,          // kind 2
  Unreadable     // the table cannot be read
};

// The delete guards, in each window's order. shownAmount is the amount the row click wrote.
// Receive money: amount above 0, gone, discount row, kind 4, kind 1.
Refusal receiptDeleteGuard(qint64 id, double shownAmount);
// Pay money: amount below 0, kind 5, discount row, kind 2, gone.
Refusal paymentDeleteGuard(qint64 id, double shownAmount);
// The other windows delete any row of theirs that is still there.
Refusal existsGuard(Book book, qint64 id);

enum class DeleteResult { Deleted, NotFound, StoreFailed };
// Deletes the row with this id, in one transaction that checks it is still there. counterBefore
// (when given) gets the data file's change counter inside the transaction, before the delete.
DeleteResult deleteRow(Book book, qint64 id, std::optional<quint32>* counterBefore = nullptr);

}  // namespace cash
