#include "reports/stock/report_rules.h"

#include <QVariantList>

#include "reports/work_table.h"
#include "session/date_service.h"

namespace reports::stock {

namespace {

QString today() { return session::DateService().Shamsi(); }

// The range test of the date boxes' texts, for two parameters: from, to.
const QString kInRange = QStringLiteral("comparedates(da, ?) >= 0 AND comparedates(?, da) >= 0");

}  // namespace

bool fillSalesReport(const std::optional<QString>& goods, const QString& from, const QString& to) {
  QString where = QStringLiteral("khph = 2 AND off = 0 AND tax = 0 AND ") + kInRange;
  QVariantList params{today(), from, to};
  if (goods) {
    where.prepend(QStringLiteral("pn = ? AND "));
    params << *goods;
  }
  params << from << to;
  return refillWorkTable(QStringLiteral("t11"), QStringLiteral("cda, pn, sn, fn, qu, da, mo, df, de"),
                         QStringLiteral("SELECT ?, pn, bn, fn, qu, da, mo, ?, ? FROM t5 WHERE %1 ORDER BY id").arg(where),
                         params);
}

bool fillStockReport(const std::optional<QString>& goods) {
  const QString columns = QStringLiteral("cda, co, pn, inven, un");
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

}  // namespace reports::stock
