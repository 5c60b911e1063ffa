#include "reports/accounts/account_report_rules.h"

#include <QVariantList>

#include "reports/work_table.h"
#include "session/date_service.h"
#include "store/query.h"

namespace reports::accounts {

namespace {

QString today() { return session::DateService().Shamsi(); }

// The statement's postings, each test on its own (a field with no value fails it).
const QString kSalesTaxOnCredit = QStringLiteral("(ra > 0 AND khph = 2 AND tax = 1)");
const QString kSalesDiscountOnCredit = QStringLiteral("(ba = 0 AND khph = 2 AND off = 1)");
const QString kSalesGoods = QStringLiteral("(khph = 2 AND tax = 0 AND off = 0)");
const QString kPurchaseTaxOnCredit = QStringLiteral("(ra < 0 AND khph = 1 AND tax = 1)");
const QString kPurchaseDiscountOnCredit = QStringLiteral("(ba = 0 AND khph = 1 AND off = 1)");
const QString kPurchaseGoods = QStringLiteral("(khph = 1 AND tax = 0 AND off = 0)");

QString anyOf(const QStringList& tests) { return tests.join(QStringLiteral(" OR ")); }

}  // namespace

bool fillStatement(const std::optional<QString>& person, const QString& from, const QString& to) {
  const QString sales = anyOf({kSalesTaxOnCredit, kSalesDiscountOnCredit, kSalesGoods});
  const QString purchases = anyOf({kPurchaseTaxOnCredit, kPurchaseDiscountOnCredit, kPurchaseGoods});
  const QString fn = QStringLiteral(
                         "CASE WHEN %1 THEN 'فاكتور فروش شماره :  ' || COALESCE(fn, '') "
                         "WHEN %2 THEN 'فاكتور خريد شماره :  ' || COALESCE(fn, '') "
                         "WHEN khph IN (3, 4, 5, 6) THEN fn END")
                         .arg(sales, purchases);
  const QString bed = QStringLiteral("CASE WHEN %1 THEN ra END")
                          .arg(anyOf({kSalesTaxOnCredit, kSalesGoods, kPurchaseDiscountOnCredit, "khph IN (5, 6)"}));
  const QString bes = QStringLiteral("CASE WHEN %1 THEN -ra END")
                          .arg(anyOf({kSalesDiscountOnCredit, kPurchaseTaxOnCredit, kPurchaseGoods, "khph IN (3, 4)"}));
  // A purchase names its party in sn; bn holds nothing there, an empty text or a zero.
  const QString party =
      person ? QStringLiteral("?")
             : QStringLiteral("CASE WHEN bn IS NULL OR bn = '' OR strictnum(bn) = 0 THEN sn ELSE bn END");
  // Left out: ra 0 or with no value, and ra and ba both below 0 (a ba with no value is not).
  // One person's rows are found through the bn and sn indexes; all persons' through the dates.
  const Condition dated = person ? rowDatedIn(from, to) : dateInRange(QStringLiteral("t5"), from, to);
  QString where = dated.sql + QStringLiteral(" AND ra <> 0 AND NOT (ra < 0 AND COALESCE(ba < 0, 0))");
  QVariantList params{today()};
  if (person) params << *person;
  params << from << to;
  if (person) {
    where.prepend(QStringLiteral("(bn = ? OR sn = ?) AND "));
    params << *person << *person;
  }
  params << dated.params;
  return refillWorkTable(
      QStringLiteral("t12"), QStringLiteral("cda, bn, fn, bed, bes, da, df, de"),
      QStringLiteral("SELECT ?, %1, %2, %3, %4, da, ?, ? FROM t5 WHERE %5 ORDER BY id").arg(party, fn, bed, bes, where),
      params);
}

bool fillPersonLines(const QString& person, PartyKind kind, const QString& from, const QString& to) {
  const QString party = kind == PartyKind::Purchases ? QStringLiteral("sn") : QStringLiteral("bn");
  const int khph = int(kind);
  const QString total = QStringLiteral("(SELECT TOTAL(leadnum(mo)) FROM t5 WHERE %1 = ? AND %2 = 1 AND khph = ?)");
  const Condition dated = rowDatedIn(from, to);  // the person's rows come through the bn or sn index
  return refillWorkTable(
      QStringLiteral("t8"), QStringLiteral("cda, fn, sn, da, pn, mo, df, de, totalvat, totaloff"),
      QStringLiteral("SELECT ?, fn, %1, da, pn, mo, ?, ?, %2, %3 FROM t5 "
                     "WHERE %1 = ? AND tax = 0 AND off = 0 AND khph = ? AND %4 ORDER BY id")
          .arg(party, total.arg(party, QStringLiteral("tax")), total.arg(party, QStringLiteral("off")), dated.sql),
      QVariantList{today(), from, to, person, khph, person, khph, person, khph} + dated.params);
}

bool fillMarketerReport(const QString& marketer, const QString& from, const QString& to) {
  const Condition dated = rowDatedIn(from, to);  // the marketer's rows come through the bazaryab index
  return refillWorkTable(QStringLiteral("t11"), QStringLiteral("cda, pn, sn, fn, qu, da, mo, df, de"),
                         QStringLiteral("SELECT ?, bazaryab, bn, fn, qu, da, mo, ?, ? FROM t5 "
                                        "WHERE bazaryab = ? AND bazaryab <> '' AND %1 ORDER BY id")
                             .arg(dated.sql),
                         QVariantList{today(), from, to, marketer} + dated.params);
}

std::optional<CashTotals> cashTotals() {
  CashTotals t;
  {
    // One pass over the ledger's index of (ra, ba, khph, off), which holds every column read here,
    // never over its rows. TOTAL reads a text as its leading number and skips no value; amounts
    // are whole, so the index's order of the rows gives the sums of the table's order.
    store::Query q(store::File::Data, QStringLiteral("SELECT TOTAL(CASE WHEN khph = 1 AND off IS NOT NULL THEN ba "
                                                     "WHEN khph = 6 THEN ra END), "
                                                     "TOTAL(CASE WHEN khph = 2 THEN ba END), "
                                                     "TOTAL(CASE WHEN khph = 3 AND ra < 0 THEN ra END) FROM t5"));
    if (!q.ok() || !q.next()) return std::nullopt;
    t.purchases = q.value(0).toDouble();
    t.sales = q.value(1).toDouble();
    t.received = q.value(2).toDouble();
  }
  // Through the indexes of t17's ra and t18's m.
  for (auto [sql, total] : {std::pair{QStringLiteral("SELECT TOTAL(ra) FROM t17"), &t.owners},
                            std::pair{QStringLiteral("SELECT TOTAL(m) FROM t18"), &t.expenses}}) {
    store::Query q(store::File::Data, sql);
    if (!q.ok() || !q.next()) return std::nullopt;
    *total = q.value(0).toDouble();
  }
  return t;
}

std::array<double, 5> cashAmounts(const CashTotals& t) {
  return {t.owners, t.sales - t.received, -t.purchases, -t.expenses,
          t.owners + t.sales - t.received - t.purchases - t.expenses};
}

}  // namespace reports::accounts
