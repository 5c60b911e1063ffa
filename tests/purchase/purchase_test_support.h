#pragma once
// Shared by the purchase window tests: data rows of the purchase side.
#include "sales/sales_test_support.h"

namespace purchasetest {

using salestest::exec;
using salestest::count;
using salestest::value;
using salestest::addPerson;

inline void addGoods(int code, const QString& name, double pieces, double purchase, const QString& unit = QStringLiteral("box")) {
  exec(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (?, ?, ?, ?, ?, 1)"),
       {code, name, unit, pieces, purchase});
}

// A goods line of purchase invoice fn, all in cash.
inline void addLine(const QString& fn, const QString& goods, double qu, double m, const QString& seller = QStringLiteral("Ali")) {
  exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, unitn, perunitn, da, sn, ad, khph) "
                      "VALUES (?, ?, ?, ?, ?, ?, 0, 'box', '12', '1403/01/01', ?, 'stored', 1)"),
       {fn, goods, qu, m, qu * m, qu * m, seller});
}

inline void addHeader(int fn, const QString& seller = QStringLiteral("Ali")) {
  exec(QStringLiteral("INSERT INTO t4 (fn, da, sn, ad) VALUES (?, '1403/02/02', ?, 'header address')"), {fn, seller});
}

}  // namespace purchasetest
