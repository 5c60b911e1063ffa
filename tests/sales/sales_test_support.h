#pragma once
// Shared by the sales window tests: data rows, showing the window and driving its boxes.
#include <QtTest>

#include "ledger/invoice_writes.h"
#include "sales/sales_invoice_window.h"
#include "store/query.h"
#include "support/data.h"
#include "support/drive.h"
#include "support/widgets.h"
#include "ui/grid.h"

namespace salestest {

using store::File;

using testsupport::count;
using testsupport::exec;
using testsupport::gridColumn;
using testsupport::value;
using testsupport::whenModal;

inline void addPerson(int code, const QString& name, const QString& address = QString()) {
  exec(QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (?, ?, ?)"), {code, name, address});
}

inline void addGoods(int code, const QString& name, double pieces, double sale, const QString& unit = QStringLiteral("box")) {
  exec(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (?, ?, ?, ?, 0, ?)"),
       {code, name, unit, pieces, sale});
}

inline void addMarketer(const QString& name) { exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, ?)"), {name}); }

inline void addPurchase(const QString& goods, double qu, double m, const QString& date = QStringLiteral("1402/01/01")) {
  exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) VALUES ('1', ?, ?, ?, 0, 0, 0, ?, 'S', 1)"),
       {goods, qu, m, date});
}

inline void addSale(const QString& fn, const QString& goods, double qu, double m, double mo,
                    const QString& buyer = QStringLiteral("Ali"), double ba = -1) {
  exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, perunitn, da, bn, ad, khph) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, '1', '1403/01/01', ?, 'stored', 2)"),
       {fn, goods, qu, m, mo, ba < 0 ? mo : ba, ba < 0 ? 0 : mo - ba, buyer});
}

inline void addHeader(int fn, const QString& buyer = QStringLiteral("Ali"), const QString& marketer = QString()) {
  exec(QStringLiteral("INSERT INTO t6 (fn, da, bn, ad, bazaryab) VALUES (?, '1403/02/02', ?, 'header address', ?)"),
       {fn, buyer, marketer});
}

// Invoice 1 of party, dated 1403/05/01, saved with both boxes ticked: the percent, the amount and
// the rate as the boxes hold them, in cash or on credit.
inline ledger::SavedInvoice discountAndTaxInvoice(ledger::Headers headers, const QString& party, const QString& address,
                                                  const QString& percent, const QString& amount, const QString& rate,
                                                  bool cash) {
  ledger::SavedInvoice s;
  s.invoice.headers = headers;
  s.invoice.number = QStringLiteral("1");
  s.invoice.date = QStringLiteral("1403/05/01");
  s.invoice.party = party;
  s.invoice.address = address;
  s.invoice.discount = s.invoice.tax = s.offch = s.taxch = true;
  s.invoice.discountPercent = percent;
  s.invoice.discountAmount = amount;
  s.invoice.taxPercent = rate;
  s.invoice.cash = cash;
  if (headers == ledger::Headers::Sales) s.bazaryab = QStringLiteral("");
  return s;
}

// Every row of the invoice's kind under the number as stored, but its id, in table order: what a
// save must leave as it was.
inline QString invoiceRowsImage(int kind, const QString& number = QStringLiteral("1")) {
  QStringList rows;
  store::Query q(
      File::Data,
      QStringLiteral("SELECT fn, pn, qu, m, mo, ba, ra, rkh, unitn, perunitn, bazaryab, da, bn, sn, ad, off, tax "
                     "FROM t5 WHERE fn = ? AND khph = ? ORDER BY id"),
      {number, kind});
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < 17; ++i) cells << q.value(i).toString();
    rows << cells.join(u'|');
  }
  return rows.join(u'\n');
}

inline bool show(QWidget& w) {
  w.show();
  w.activateWindow();
  if (!QTest::qWaitForWindowActive(&w)) return false;
  QTest::qWait(20);  // the activation
  return true;
}

// Puts the focus into a box as the user would (click-free: Tab order is not relied on).
inline void focusBox(QWidget* box) {
  box->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
}

inline void typeInto(QWidget* box, const QString& text) {
  focusBox(box);
  QTest::keyClicks(box, text);
}

inline void pressEnter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }

// Clicks grid row r (1-based, as the grid routines count).
inline void clickGridRow(ui::Grid* df, int r) {
  const QModelIndex index = df->model()->index(r - 1, 2);
  df->scrollTo(index);
  QTest::mouseClick(df->viewport(), Qt::LeftButton, {}, df->visualRect(index).center());
}

inline QString title(int blanks) { return QString(blanks, QLatin1Char(' ')) + QStringLiteral("پيام"); }

}  // namespace salestest
