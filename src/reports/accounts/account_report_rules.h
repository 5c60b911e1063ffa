#pragma once
// The fills of the account, person and marketer reports' work tables, and the cash totals:
// plain functions over the store. Each fill is one transaction (joining the caller's); true
// when the table was filled, false when the store refused, and the table is then as it was.
//
// Names are compared exactly (every character counts); kinds and flags as numbers, and a field
// that holds no value fails its test; dates through the date service's CompareDates, both ends
// of a range included. Every row written carries cda, today's date, taken once per fill. Rows
// come in ledger order.
#include <QString>
#include <array>
#include <optional>

namespace reports::accounts {

// t12, the account statement of `person` (nullopt: of all persons) dated from..to. A ledger row
// of the person (its bn or its sn is the name) with ra not 0 gives one line, unless its ra and
// its ba are both below 0 (a ba with no value does not leave it out). The line: cda; bn = the
// person, or for all persons the row's bn, or its sn when bn has no value, is empty or is a
// number equal to 0; fn, bed, bes by the kind of posting:
//   sales invoice (khph 2): a tax row on credit (ra > 0, tax 1) and a goods line (tax 0, off 0)
//     debit ra; a discount row on credit (ba 0, off 1) credit -ra; fn "فاكتور فروش شماره :  "
//     followed by the invoice number;
//   purchase invoice (khph 1): a tax row on credit (ra < 0, tax 1) and a goods line credit -ra;
//     a discount row on credit (ba 0, off 1) debit ra; fn "فاكتور خريد شماره :  " + number;
//   money received (3) and the opening balance "بدهي" (4) credit -ra, money paid (6) and the
//     opening balance "طلب" (5) debit ra; fn the row's description as stored.
// Each of these tests is made on its own, so a row meeting two fills both columns; a row
// meeting none gives a line with neither fn nor an amount. da as stored; df = from, de = to.
bool fillStatement(const std::optional<QString>& person, const QString& from, const QString& to);

// What Form7 reports of a person: purchases (the person is the seller sn, khph 1) or sales (the
// buyer bn, khph 2).
enum class PartyKind { Purchases = 1, Sales = 2 };

// t8: the goods lines (tax 0, off 0) of that kind naming `person` dated from..to: cda, fn, sn =
// the person, da, pn, mo as stored, df = from, de = to; on every line the totals of the person's
// tax rows (totalvat) and discount rows (totaloff) of that kind over all dates, their mo summed
// (a row with both flags counts in both).
bool fillPersonLines(const QString& person, PartyKind kind, const QString& from, const QString& to);

// t11: every ledger row whose marketer bazaryab is `marketer` (never an empty or missing one)
// dated from..to, whatever its kind: cda, pn = the marketer, sn = the buyer bn, fn, qu, da, mo as
// stored, df = from, de = to.
bool fillMarketerReport(const QString& marketer, const QString& from, const QString& to);

// The cash position over all dates.
struct CashTotals {
  double purchases = 0;  // P: ba of purchase rows (khph 1 with off holding a value), ra of payments (6)
  double sales = 0;      // S: ba of sales rows (khph 2)
  double received = 0;   // R: ra of receipts (khph 3) below 0
  double owners = 0;     // O: ra of the owners' movements (t17)
  double expenses = 0;   // E: m of the expenses (t18)
};
// Nothing when a table could not be read.
std::optional<CashTotals> cashTotals();

// The five amounts of the cash balance, in its rows' order: O, S - R, -P, -E, and the balance
// O + S - R - P - E.
std::array<double, 5> cashAmounts(const CashTotals& t);

}  // namespace reports::accounts
