#pragma once
// The fills of the sales, stock and profit reports' work tables: plain functions over the store,
// each one transaction (joining the caller's). True when the table was filled; false when the
// store refused, and the table is then as it was.
//
// Names are compared exactly (every character counts); kinds and flags as numbers, and a field
// that holds no value fails its test; dates through the date service's CompareDates, both ends
// of a range included. Every row written carries cda, today's date, taken once per fill.
#include <QString>
#include <optional>

namespace reports::stock {

// t11: every sales goods line (khph 2, off 0, tax 0) dated from..to, of the goods named
// `goods` (nullopt: of all goods), in ledger order: cda, pn, sn (the line's buyer bn), fn,
// qu, da, mo as stored, df = from, de = to.
bool fillSalesReport(const std::optional<QString>& goods, const QString& from, const QString& to);

// t15: the stock in pieces (the sum of qu over every ledger row of the name, whatever its kind
// or date; 0 when there is none): one row for `goods`, or (nullopt) one row per goods item of
// t3 in t3's order, never-moved goods included. co and un are 0.
bool fillStockReport(const std::optional<QString>& goods);

// t13: the sales goods lines (khph 2, off 0, tax 0) whose invoice number fn, read with the
// lenient leading-number parse, lies in from..to (both included; nullopt for either bound: no
// line does), in ledger order: fn, fnf = fnfText, fne = fneText, bn, da, pn, qu, mf = m,
// mk = rkh, off = the sum of mo over the discount rows (khph 2, off 1) of the same range, cda.
// The profit of one invoice N is from = to = N.
bool fillProfitByNumbers(const QString& fnfText, const QString& fneText, std::optional<double> from,
                         std::optional<double> to);

// t14: the sales goods lines dated from..to whose fn reads wholly as a number, in ledger order:
// fn, df = from, de = to, da, bn, pn, qu, mf = m, mk = rkh, off = the sum of mo over the
// discount rows (khph 2, off 1) dated in the range, costn = the sum of m over the expenses (t18)
// dated in the range, cda.
bool fillProfitByDates(const QString& from, const QString& to);

}  // namespace reports::stock
