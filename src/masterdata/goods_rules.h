#pragma once
// Rules of the goods register (table t3): the next code, uniqueness of code and name, the
// checks on typed codes, pieces and prices, adding an item, the delete guard over the ledger,
// and the price and pieces-per-unit change of a stored item. Plain functions over the store,
// usable without a window.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "base/text_rows.h"
#include "ledger/ledger_rules.h"

namespace masterdata::goods {

// The names the invoices use for their discount and tax rows in the ledger; no goods item may carry them.
using ledger::kDiscountRowName;
using ledger::kTaxRowName;

// Highest code a goods item may have: exact as a double, and pernum() cannot overflow.
constexpr qint64 kMaxCode = 999999999999999LL;

// One stored goods item, as read from t3. Null fields stay null.
struct Item {
  qint64 id = 0;
  QVariant code;  // co
  QString name;   // pn
  QString unit;   // unitn
  QVariant pieces;    // perunitn
  QVariant purchase;  // pr
  QVariant sale;      // sr
  QString description;  // dis

  // The code as the code box shows it ("" for a null code).
  QString codeText() const;
};

// A stored code as the code box and the grid show it: a whole number without decimals, any
// other value as its text, "" for no code.
QString codeText(const QVariant& code);
// The same for the code in column index of a row read by a store::Cursor or a
// store::StoredRows, into a string kept from row to row.
template <typename Row>
void codeText(const Row& row, int index, QString& into) {
  if (row.isReal(index)) into = codeText(row.value(index));
  else row.text(index, into);
}

// The boxes of the goods window, as typed.
struct Entry {
  QString code, name, unit, pieces, purchase, sale, description;
};

// The box a refusal points at.
enum class Field { None, Code, Name, Unit, Pieces, Purchase, Sale };

enum class Outcome {
  Ok,
  Missing,        // code, name or unit empty
  BadNumber,      // a code, pieces or price box that does not hold an acceptable number
  ReservedName,   // the discount or tax row name
  DuplicateCode,  // a stored item has the same code (compared as numbers)
  DuplicateName,  // a stored item has the same name (exact text)
  NotFound,       // the item is no longer stored
  InUse,          // the ledger names the item: it cannot be deleted
  Unreadable,     // what the write relies on could not be read (the ledger, for a delete); nothing was written
  StoreFailed     // the store refused the write; nothing was written
};

struct Result {
  Outcome outcome = Outcome::Ok;
  Field field = Field::None;
  bool ok() const { return outcome == Outcome::Ok; }
};

// The next code: the highest stored code plus 1, or 1 when no stored code reads as a number.
qint64 pernum();

// Every goods item as the goods grid lists it, in table order, a row of kGridColumns texts per
// item: id, code, name, unit, and the purchase and sale prices in the amounts format (no price:
// an empty text).
constexpr int kGridColumns = 6;
// The statement gridRows() reads the goods with.
inline const QString kGridRowsSql = QStringLiteral("SELECT id, co, pn, unitn, pr, sr FROM t3 ORDER BY id");
base::TextRows gridRows();
// The same for the items with these ids that are stored (the rows a write touched).
base::TextRows gridRows(const QList<qint64>& ids);
// The same from the statement's rows as stored bytes (see store::storedRows); none when a price
// is stored as text or bytes (read only by the statement itself).
std::optional<base::TextRows> gridRows(const QByteArray& stored);

std::optional<Item> findById(qint64 id);
// The first item, in table order, with exactly this name.
std::optional<Item> findByName(const QString& name);

// Whether t3 holds any row.
bool hasItems();

// The code look-up: the item whose stored code, as text, equals the typed text exactly
// (Persian and Arabic-Indic digits read as ASCII). "012" and "12 " do not find code 12.
std::optional<Item> findByCodeText(const QString& text);

bool isReservedName(const QString& name);

// A stored item with this code, compared as numbers.
bool codeExists(qint64 code);
// A stored item with exactly this name.
bool nameExists(const QString& name);

// The duplicate test of a save: the first stored row, in table order, whose code equals the
// code or whose name equals the name; a row matching both reports the code.
Result findDuplicate(qint64 code, const QString& name);

// The checks made before an item is written: code a whole number from 0 to kMaxCode, pieces
// (when given) a number above 0, prices (when given) numbers of 0 or more, and the name not a
// reserved one. Empty code, name or unit gives Missing. Numbers are read whole (base::parseNumber:
// "," grouping, Persian digits); "12/3", "1,5" or a symbol is no number.
Result checkEntry(const Entry& entry);

// What a write did, for a window that brings the rows it shows up to date instead of reading
// every item again: the ids of the rows it added, changed or deleted, and the data file's change
// counter (store::changeCounter) inside the write's transaction, just before the write.
struct Written {
  QList<qint64> ids;
  std::optional<quint32> counterBefore;
};

// Adds an item: the checks, the duplicate test, the defaults of empty boxes (pieces 1,
// prices 0), then one row in t3, all in one transaction. The code is stored as the number read.
Result add(const Entry& entry, Written* written = nullptr);

// Whether any ledger row (t5) names the goods item, whatever its kind.
bool isInUse(const QString& name);

// Deletes the item with this id and any other t3 row of the same name, unless the ledger
// names it or could not be read; in one transaction.
Result remove(qint64 id, Written* written = nullptr);

// The checks of a price change: pieces empty or a number above 0, each price empty or a
// number of 0 or more. Refuses with the first box, in the order pieces, purchase, sale.
Result checkPriceChanges(const QString& pieces, const QString& purchase, const QString& sale);

// Changes the purchase price, sale price and pieces per unit of the item with this id and
// nothing else. Empty pieces means 1; an empty price leaves that price as it was. A pieces
// text that is not a number above 0, or a price that is not a number of 0 or more, refuses the
// whole change (nothing is written).
Result applyPriceChanges(qint64 id, const QString& pieces, const QString& purchase, const QString& sale,
                         Written* written = nullptr);

}  // namespace masterdata::goods
