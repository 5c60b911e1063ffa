// The discount and tax boxes a loaded invoice gets: ticked for the rows it has, a whole percent
// where one gives the rows back, else the amount; the tax rate; cash or credit from the rows. Where
// the boxes give the rows back, a rebuild from them leaves the stored rows exactly as they were.
// And the header the rows of an invoice without one hold: its first goods line's details.
#include <QtTest>

#include "base/numbers.h"
#include "ledger/discount_boxes.h"
#include "ledger/invoice_writes.h"
#include "store/query.h"
#include "support/data.h"
#include "support/fixture.h"

using namespace ledger;
using testsupport::exec;

namespace {

// The boxes in a line: "discount 15 % / 0, tax 9 %, cash".
QString describe(const DiscountBoxes& b) {
  QStringList parts;
  parts << (b.discount ? QStringLiteral("discount %1 % / %2").arg(b.percent, b.amount) : QStringLiteral("no discount"));
  parts << (b.tax ? QStringLiteral("tax %1 %").arg(b.rate.value_or(QStringLiteral("?")))
                  : QStringLiteral("no tax") + (b.rate ? QStringLiteral(" %1").arg(*b.rate) : QString()));
  parts << (b.cash ? QStringLiteral("cash") : QStringLiteral("credit"));
  return parts.join(QStringLiteral(", "));
}

// The invoice's discount and tax rows as stored: mo/ba/ra of each, in table order.
QString derivedRows(int rowKind) {
  QStringList out;
  store::Query q(store::File::Data,
                 QStringLiteral("SELECT off, mo, ba, ra FROM t5 WHERE fn = '1' AND khph = ? AND (off = 1 OR tax = 1) "
                                "ORDER BY id"),
                 {rowKind});
  while (q.next())
    out << (q.value(0).toInt() == 1 ? QStringLiteral("D ") : QStringLiteral("T ")) +
               QStringList{base::plainNumber(q.value(1).toDouble()), base::plainNumber(q.value(2).toDouble()),
                           base::plainNumber(q.value(3).toDouble())}
                   .join(u'/');
  return out.join(QStringLiteral("; "));
}

// Invoice 1 of the kind: goods lines of these amounts, then its discount and tax rows, each three
// values (mo, ba, ra) a row (none: no row).
void storeInvoice(Headers headers, const QList<double>& goods, const QList<double>& discount,
                  const QList<double>& tax) {
  const int rowKind = invoiceKind(headers);
  const QString party = partyField(headers);
  for (double mo : goods)
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, ba, ra, %1, khph) VALUES ('1', 'g', 1, ?, ?, 0, 'P', ?)")
             .arg(party),
         {mo, mo, rowKind});
  auto derivedRows = [&](const QList<double>& v, const char* flag) {
    for (qsizetype i = 0; i + 2 < v.size(); i += 3)
      exec(QStringLiteral(
               "INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, %1, khph, %2) VALUES ('1', 'x', 0, 0, ?, ?, ?, 'P', ?, 1)")
               .arg(party, QLatin1String(flag)),
           {v[i], v[i + 1], v[i + 2], rowKind});
  };
  derivedRows(discount, "off");
  derivedRows(tax, "tax");
}

// Whether the window's rebuild from r (a save without changes) leaves the discount and tax rows of
// invoice 1 exactly as they were.
bool rebuildKeepsRows(const Rebuild& r) {
  const int rowKind = invoiceKind(r.headers);
  const QString stored = derivedRows(rowKind);
  return clearDiscountAndTax(r.number, rowKind) && rebuildDiscountAndTax(r) && derivedRows(rowKind) == stored;
}

}  // namespace

class DiscountBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void boxesFor_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QList<double>>("goods");     // the goods lines' amounts
    QTest::addColumn<QList<double>>("discount");  // mo, ba, ra; empty: no row
    QTest::addColumn<QList<double>>("tax");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<bool>("givenBack");  // a rebuild from the boxes gives both rows back
    const QList<double> none;
    // 15 % of 150 gives -22 and a tax of 11 at 9 %; as an amount of 22 the base is 128 and no
    // whole rate gives 11.
    QTest::newRow("sales, percent, cash") << true << QList<double>{100, 50} << QList<double>{-22, -22, -22}
                                          << QList<double>{11, 11, 0} << "discount 15 % / 0, tax 9 %, cash" << true;
    QTest::newRow("sales, percent, credit") << true << QList<double>{100, 50} << QList<double>{-22, 0, -22}
                                            << QList<double>{11, 0, 11} << "discount 15 % / 0, tax 9 %, credit" << true;
    QTest::newRow("purchase, percent, credit") << false << QList<double>{100, 50} << QList<double>{-22, 0, 22}
                                               << QList<double>{11, 0, -11} << "discount 15 % / 0, tax 9 %, credit" << true;
    QTest::newRow("purchase, percent, cash") << false << QList<double>{100, 50} << QList<double>{-22, -22, 0}
                                             << QList<double>{11, 11, 0} << "discount 15 % / 0, tax 9 %, cash" << true;
    QTest::newRow("sales, amount 950,000 and 9 %") << true << QList<double>{36000000, 950000}
                                                   << QList<double>{-950000, 0, -950000}
                                                   << QList<double>{3240000, 0, 3240000}
                                                   << "discount 0 % / 950000, tax 9 %, credit" << true;
    QTest::newRow("purchase, 5 % and 9 %, credit") << false << QList<double>{36500000}
                                                   << QList<double>{-1825000, 0, 1825000}
                                                   << QList<double>{3120750, 0, -3120750}
                                                   << "discount 5 % / 0, tax 9 %, credit" << true;
    // 30 on 150 is 20 %, which gives the tax back too: the percent.
    QTest::newRow("an amount a percent gives") << true << QList<double>{150} << QList<double>{-30, -30, -30}
                                               << QList<double>{11, 11, 0} << "discount 20 % / 0, tax 9 %, cash" << true;
    // 15 % gives -22 but 11 or 13 as tax; the amount 22 leaves a base of 128, and 9 % of it is 12.
    QTest::newRow("only the amount gives the tax back") << true << QList<double>{150} << QList<double>{-22, -22, -22}
                                                        << QList<double>{12, 12, 0} << "discount 0 % / 22, tax 9 %, cash"
                                                        << true;
    QTest::newRow("an amount with decimals") << true << QList<double>{100} << QList<double>{-12.5, 0, -12.5} << none
                                             << "discount 0 % / 12.5, no tax, credit" << true;
    // The whole subtotal off is a percent too, the top of its range.
    QTest::newRow("the whole subtotal off") << true << QList<double>{250} << QList<double>{-250, -250, -250} << none
                                            << "discount 100 % / 0, no tax, cash" << true;
    QTest::newRow("discount alone") << true << QList<double>{250} << QList<double>{-2, -2, -2} << none
                                    << "discount 1 % / 0, no tax, cash" << true;
    QTest::newRow("tax alone, credit") << true << QList<double>{250} << none << QList<double>{22, 0, 22}
                                       << "no discount, tax 9 %, credit" << true;
    QTest::newRow("purchase tax alone, cash") << false << QList<double>{250} << none << QList<double>{22, 22, 0}
                                              << "no discount, tax 9 %, cash" << true;
    // Rates 6 to 14 give 1 on a base of 10: the opening rate.
    QTest::newRow("a small base, the opening rate fits") << true << QList<double>{10} << none << QList<double>{1, 0, 1}
                                                         << "no discount, tax 9 %, credit" << true;
    // Rates 15 to 25 give 2 on 10: the middle one.
    QTest::newRow("a small base, the opening rate does not fit") << true << QList<double>{10} << none
                                                                 << QList<double>{2, 2, 0} << "no discount, tax 20 %, cash"
                                                                 << true;
    // Percents 15 to 25 give -2 on 10: the one nearest the share.
    QTest::newRow("a small base, several percents") << true << QList<double>{10} << QList<double>{-2, -2, -2} << none
                                                    << "discount 20 % / 0, no tax, cash" << true;
    QTest::newRow("no rate gives the tax back") << true << QList<double>{100} << none << QList<double>{150, 150, 0}
                                                << "no discount, tax 99 %, cash" << false;
    // A discount of 0 reads alike on cash and credit; the tax row tells.
    QTest::newRow("a discount of 0 on credit") << true << QList<double>{100} << QList<double>{0, 0, 0}
                                               << QList<double>{9, 0, 9} << "discount 0 % / 0, tax 9 %, credit" << true;
    QTest::newRow("rows of 0 cannot tell") << true << QList<double>{0} << QList<double>{0, 0, 0}
                                           << QList<double>{0, 0, 0} << "discount 0 % / 0, tax 9 %, cash" << true;
    QTest::newRow("rows that disagree") << true << QList<double>{100, 50} << QList<double>{-22, -22, -22}
                                        << QList<double>{11, 0, 11} << "discount 15 % / 0, tax 9 %, cash" << false;
    QTest::newRow("goods lines only") << true << QList<double>{100} << none << none << "no discount, no tax, cash"
                                      << true;
  }
  void boxesFor() {
    QFETCH(bool, sales);
    QFETCH(QList<double>, goods);
    QFETCH(QList<double>, discount);
    QFETCH(QList<double>, tax);
    QFETCH(QString, boxes);
    QFETCH(bool, givenBack);
    testsupport::ProgramFolder pf;
    const Headers headers = sales ? Headers::Sales : Headers::Purchases;
    const int rowKind = invoiceKind(headers);
    storeInvoice(headers, goods, discount, tax);
    const QList<Row> rows = invoiceRows(QStringLiteral("1"), rowKind);
    const std::optional<DiscountBoxes> b = ledger::boxesFor(headers, rows, 9);
    QVERIFY(b);
    QCOMPARE(describe(*b), boxes);

    // The window's rebuild from these boxes (a save without changes), and what the window tells of
    // it beforehand.
    Rebuild r;
    r.headers = headers;
    r.number = QStringLiteral("1");
    r.discount = b->discount;
    r.discountPercent = b->percent;
    r.discountAmount = b->amount;
    r.tax = b->tax;
    r.taxPercent = b->rate.value_or(QStringLiteral("9"));
    r.cash = b->cash;
    QCOMPARE(ledger::boxesGiveStoredRows(r, rows), givenBack);
    QCOMPARE(rebuildKeepsRows(r), givenBack);
  }

  // Boxes other than those a loading sets, as the clerk typed them: whether they give the stored
  // discount and tax rows back is what the rebuild from them does. Invoice 1 of sales: the goods
  // lines, the discount rows and the tax rows (three values a row), and the boxes.
  void boxesGiveStoredRows_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QList<double>>("goods");
    QTest::addColumn<QList<double>>("discount");
    QTest::addColumn<QList<double>>("tax");
    QTest::addColumn<QString>("percent");  // the discount percent box; "-": the discount box not ticked
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");  // "-": the tax box not ticked
    QTest::addColumn<bool>("cash");
    QTest::addColumn<bool>("givenBack");
    const QList<double> none;
    const QList<double> goods{100, 50};
    QTest::newRow("an amount the stored discount holds") << true << QList<double>{150} << QList<double>{-30, -30, -30}
                                                         << none << "0" << "30" << "-" << true << true;
    QTest::newRow("the same amount on credit") << true << QList<double>{150} << QList<double>{-30, -30, -30} << none
                                               << "0" << "30" << "-" << false << false;
    QTest::newRow("purchase, an amount on credit") << false << QList<double>{150} << QList<double>{-30, 0, 30} << none
                                                   << "0" << "30" << "-" << false << true;
    QTest::newRow("purchase, a sign the rebuild never writes") << false << QList<double>{150}
                                                               << QList<double>{-30, 0, -30} << none << "0" << "30"
                                                               << "-" << false << false;
    // 15 % gives -22 and a base of 127.5 for the tax (11); the amount 22 a base of 128 (12).
    QTest::newRow("an amount whose tax base differs") << true << goods << QList<double>{-22, -22, -22}
                                                      << QList<double>{11, 11, 0} << "0" << "22" << "9" << true << false;
    QTest::newRow("the percent") << true << goods << QList<double>{-22, -22, -22} << QList<double>{11, 11, 0} << "15"
                                 << "0" << "9" << true << true;
    QTest::newRow("another rate") << true << goods << QList<double>{-22, -22, -22} << QList<double>{11, 11, 0} << "15"
                                  << "0" << "8" << true << false;
    QTest::newRow("the discount box not ticked") << true << goods << QList<double>{-22, -22, -22}
                                                 << QList<double>{11, 11, 0} << "-" << "0" << "9" << true << false;
    QTest::newRow("no discount row for a ticked box") << true << goods << none << QList<double>{14, 14, 0} << "0" << "0"
                                                      << "9" << true << false;
    QTest::newRow("two discount rows") << true << QList<double>{150} << QList<double>{-15, -15, -15, -15, -15, -15}
                                       << none << "10" << "0" << "-" << true << false;
    // A row of 0 reads alike on cash and credit.
    QTest::newRow("a discount of 0 on either option") << true << QList<double>{100} << QList<double>{0, 0, 0} << none
                                                      << "0" << "0" << "-" << false << true;
    // Without goods lines the rebuild writes no row: a stored one is not given back.
    QTest::newRow("no goods lines") << true << none << QList<double>{0, 0, 0} << none << "0" << "0" << "-" << true
                                    << false;
    QTest::newRow("nothing ticked, nothing stored") << true << goods << none << none << "-" << "0" << "-" << true
                                                    << true;
  }
  void boxesGiveStoredRows() {
    QFETCH(bool, sales);
    QFETCH(QList<double>, goods);
    QFETCH(QList<double>, discount);
    QFETCH(QList<double>, tax);
    QFETCH(QString, percent);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(bool, cash);
    QFETCH(bool, givenBack);
    testsupport::ProgramFolder pf;
    const Headers headers = sales ? Headers::Sales : Headers::Purchases;
    storeInvoice(headers, goods, discount, tax);
    Rebuild r;
    r.headers = headers;
    r.number = QStringLiteral("1");
    r.discount = percent != QLatin1String("-");
    r.discountPercent = r.discount ? percent : QStringLiteral("0");
    r.discountAmount = amount;
    r.tax = rate != QLatin1String("-");
    r.taxPercent = r.tax ? rate : QStringLiteral("9");
    r.cash = cash;
    QCOMPARE(ledger::boxesGiveStoredRows(r, invoiceRows(r.number, invoiceKind(headers))), givenBack);
    QCOMPARE(rebuildKeepsRows(r), givenBack);
  }

  void nothingLoaded() {
    QVERIFY(!ledger::boxesFor(Headers::Sales, {}, 9));
    QVERIFY(!ledger::headerHeldBy(Headers::Sales, {}));
  }

  // Each row written "kind:da:bn:sn:ad:bazaryab" (kind g a goods line, d a discount row, t a tax
  // row); the header as "da|party|ad|marketer" ("-" for a marketer left unset).
  void headerHeldBy_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("header");
    QTest::newRow("sales") << true << QStringList{"g:d1:Ali::a1:Hasan", "g:d2:Reza::a2:Nima", "t:d3:Sara::a3:"}
                           << "d1|Ali|a1|Hasan";
    QTest::newRow("sales, a discount row first")
        << true << QStringList{"d:d3:Sara::a3:Mina", "g:d1:Ali::a1:"} << "d1|Ali|a1|";
    QTest::newRow("purchases, the seller") << false << QStringList{"g:d1:Ali:Reza:a2:Hasan"} << "d1|Reza|a2|-";
    QTest::newRow("no goods line") << true << QStringList{"t:d3:Sara::a3:", "d:d4:Ali::a1:"} << "d3|Sara|a3|";
  }
  void headerHeldBy() {
    QFETCH(bool, sales);
    QFETCH(QStringList, rows);
    QFETCH(QString, header);
    QList<Row> stored;
    for (const QString& text : rows) {
      const QStringList f = text.split(u':');
      Row r;
      r.fn = QStringLiteral("7");
      r.off = f[0] == QLatin1String("d") ? 1 : 0;
      r.tax = f[0] == QLatin1String("t") ? 1 : 0;
      r.da = f[1];
      r.bn = f[2];
      r.sn = f[3];
      r.ad = f[4];
      r.bazaryab = f[5];
      stored << r;
    }
    const std::optional<Header> h = ledger::headerHeldBy(sales ? Headers::Sales : Headers::Purchases, stored);
    QVERIFY(h);
    QCOMPARE(h->fn.toString(), QStringLiteral("7"));
    QCOMPARE(QStringList({h->da, h->party, h->ad, h->bazaryab.isValid() ? h->bazaryab.toString() : QStringLiteral("-")})
                 .join(u'|'),
             header);
  }
};

QTEST_GUILESS_MAIN(DiscountBoxesTest)
#include "tst_discount_boxes.moc"
