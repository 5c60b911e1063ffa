/*
 * Fills the report work tables from the ledger t5. Each function builds its WHERE condition,
 * partly from the Condition helpers, and one INSERT ... SELECT that refillWorkTable runs after
 * emptying the target table. Parameters bind by position, so each list follows the ? marks of the
 * final text: select-list marks first, then the WHERE's. A condition's parameters are repeated
 * wherever its SQL appears twice.
 */
#include "reports/stock/report_rules.h"

#include <QVariantList>

#include "reports/work_table.h"
#include "session/date_service.h"

namespace reports::stock {

namespace {

// A new date service per call; each fill calls this once, so every row of a fill has the same cda.
QString today() { return session::DateService().Shamsi(); }

}  // namespace

bool fillSalesReport(const std::optional<QString>& goods, const QString& from, const QString& to) {
  // One goods item's lines are found through its index; all goods' through the dates.
  const Condition dated = goods ? rowDatedIn(from, to) : dateInRange(QStringLiteral("t5"), from, to);
  QString where = QStringLiteral("khph = 2 AND off = 0 AND tax = 0 AND ") + dated.sql;
  // Example with goods "X": today, from and to fill the select list's three marks, then "X" for pn
  // = ?, then the date condition's own parameters.
  QVariantList params{today(), from, to};
  if (goods) {
    where.prepend(QStringLiteral("pn = ? AND "));
    params << *goods;
  }
  params << dated.params;
  return refillWorkTable(QStringLiteral("t11"), QStringLiteral("cda, pn, sn, fn, qu, da, mo, df, de"),
                         QStringLiteral("SELECT ?, pn, bn, fn, qu, da, mo, ?, ? FROM t5 WHERE %1 ORDER BY id").arg(where),
                         params);
}

bool fillStockReport(const std::optional<QString>& goods) {
  const QString columns = QStringLiteral("cda, co, pn, inven, un");
  // COALESCE gives 0 for a name with no ledger rows. The name is bound twice, as the written pn
  // and in the sum. In the all-goods form, the LEFT JOIN keeps goods never seen in t5.
  if (goods)
    return refillWorkTable(QStringLiteral("t15"), columns,
                           QStringLiteral("SELECT ?, 0, ?, COALESCE((SELECT SUM(qu) FROM t5 WHERE pn = ?), 0), 0"),
                           {today(), *goods, *goods});
  return refillWorkTable(QStringLiteral("t15"), columns,
                         QStringLiteral("SELECT ?, 0, t3.pn, COALESCE(moved.total, 0), 0 FROM t3 "
                                        "LEFT JOIN (SELECT pn, SUM(qu) AS total FROM t5 GROUP BY pn) AS moved "
                                        "ON moved.pn = t3.pn ORDER BY t3.id"),
                         {today()});
}

bool fillProfitByNumbers(const QString& fnfText, const QString& fneText, std::optional<double> from,
                         std::optional<double> to) {
  // A bound that is no number is NULL here, so no row lies in the range. khph is tested before
  // the invoice number is parsed.
  Condition inRange;
  // Equal bounds such as 12..12 use invoiceNumberIs, which can reach fn through its index.
  if (from && to && *from == *to) {
    inRange = invoiceNumberIs(*from);  // one invoice, through the index
  } else {
    // A NULL double bound makes every comparison NULL, so the range holds no line.
    const QVariant f = from ? QVariant(*from) : QVariant(QMetaType::fromType<double>());
    const QVariant t = to ? QVariant(*to) : QVariant(QMetaType::fromType<double>());
    inRange = {QStringLiteral("leadnum(fn) >= ? AND leadnum(fn) <= ?"), {f, t}};
  }
  // The discount is one sum for the whole range, set on every row. Its marks come before cda's, so
  // inRange.params is bound once for it and again for the WHERE.
  const QString discount =
      QStringLiteral("(SELECT TOTAL(leadnum(mo)) FROM t5 WHERE khph = 2 AND off = 1 AND %1)").arg(inRange.sql);
  return refillWorkTable(QStringLiteral("t13"), QStringLiteral("fn, fnf, fne, bn, da, pn, qu, mf, mk, off, cda"),
                         QStringLiteral("SELECT fn, ?, ?, bn, da, pn, qu, m, rkh, %1, ? FROM t5 "
                                        "WHERE khph = 2 AND off = 0 AND tax = 0 AND %2 ORDER BY id")
                             .arg(discount, inRange.sql),
                         QVariantList{fnfText, fneText} + inRange.params + QVariantList{today()} + inRange.params);
}

bool fillProfitByDates(const QString& from, const QString& to) {
  const Condition dated = dateInRange(QStringLiteral("t5"), from, to);
  const Condition expensesDated = dateInRange(QStringLiteral("t18"), from, to);
  // The discount and expense sums are scalar subqueries over the whole date range, so every row
  // carries the same off and costn.
  const QString discount =
      QStringLiteral("(SELECT TOTAL(leadnum(mo)) FROM t5 WHERE khph = 2 AND off = 1 AND %1)").arg(dated.sql);
  const QString expenses = QStringLiteral("(SELECT TOTAL(leadnum(m)) FROM t18 WHERE %1)").arg(expensesDated.sql);
  return refillWorkTable(QStringLiteral("t14"), QStringLiteral("fn, df, de, da, bn, pn, qu, mf, mk, off, costn, cda"),
                         QStringLiteral("SELECT fn, ?, ?, da, bn, pn, qu, m, rkh, %1, %2, ? FROM t5 "
                                        "WHERE khph = 2 AND off = 0 AND tax = 0 AND strictnum(fn) IS NOT NULL AND %3 "
                                        "ORDER BY id")
                             .arg(discount, expenses, dated.sql),
                         QVariantList{from, to} + dated.params + expensesDated.params + QVariantList{today()} +
                             dated.params);
}

}  // namespace reports::stock
