// The sales invoice list: its order and count, the two searches (the other box emptied, table
// order, texts matched as themselves), refresh, and opening an invoice or a new one.
#include <QtTest>

#include "app/windows.h"
#include "sales/sales_invoice_list.h"
#include "sales/sales_test_support.h"
#include "support/fixture.h"
#include "ui/look.h"
#include "ui/window_registry.h"

using namespace salestest;

namespace {

void headers() {
  // Table order: 21, 3, 10, 1, 2.
  exec(QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (21, '1403/01/21', 'Ali'), (3, '1403/01/03', 'O''Neil'), "
                      "(10, '1403/01/10', '50% *'), (1, '1403/01/01', 'ali'), (2, '1403/01/02', 'Reza')"));
}

}  // namespace

class SalesInvoiceListTest : public QObject {
  Q_OBJECT

 private slots:
  void listAndSearch() {
    testsupport::ProgramFolder pf;
    headers();
    Form28 w;
    QVERIFY(show(w));
    QCOMPARE(w.windowTitle(), ui::blanks(47) + QStringLiteral("ليست فاکتور فروش") + ui::blanks(5));
    QCOMPARE(ui::textMatrix(w.df, 0, 2), QStringLiteral("                            نام خريدار    "));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"1", "2", "3", "10", "21"}));
    QCOMPARE(gridColumn(w.df, 2), (QStringList{"ali", "Reza", "O'Neil", "50% *", "Ali"}));
    QCOMPARE(w.Label4->text(), QStringLiteral("5"));
    // The number search: contains, table order, the other box emptied without a search.
    w.Txt2->setText(QStringLiteral("Reza"));
    typeInto(w.Txt1, QStringLiteral("1"));
    QCOMPARE(w.Txt2->text(), QString());
    QCOMPARE(w.Txt1->text(), QStringLiteral("1"));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"21", "10", "1"}));
    QCOMPARE(w.Label4->text(), QStringLiteral("5"));
    QTest::keyClicks(w.Txt1, QStringLiteral("a"));  // letters do not reach the number box
    QCOMPARE(w.Txt1->text(), QStringLiteral("1"));
    // The buyer search: any case, "'", "%" and "*" as themselves.
    w.Txt2->setText(QStringLiteral(" ALI "));
    QCOMPARE(w.Txt1->text(), QString());
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"21", "1"}));
    w.Txt2->setText(QStringLiteral("'"));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"3"}));
    w.Txt2->setText(QStringLiteral("%"));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"10"}));
    w.Txt2->setText(QStringLiteral("_"));
    QCOMPARE(gridColumn(w.df, 0), QStringList{});
    w.Txt2->clear();
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"21", "3", "10", "1", "2"}));
    // Refresh lists all in number order and keeps the search text.
    w.Txt2->setText(QStringLiteral("Reza"));
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (4, 'New')"));
    w.Command2->click();
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"1", "2", "3", "4", "10", "21"}));
    QCOMPARE(w.Label4->text(), QStringLiteral("6"));
    QCOMPARE(w.Txt2->text(), QStringLiteral("Reza"));
  }

  void emptyList() {
    testsupport::ProgramFolder pf;
    int opened = 0;
    ui::registerWindow(QStringLiteral("Form16"), [&](QWidget* parent) -> QDialog* {
      ++opened;
      return new QDialog(parent);
    });
    Form28 w;
    QVERIFY(show(w));
    QCOMPARE(w.Label4->text(), QStringLiteral("0"));
    pf.messages().expect(QStringLiteral("فاکتور مورد نظر را از جدول انتخاب نماييد"), ui::mb::Ok, title(18));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    w.df_DblClick();
    QCOMPARE(opened, 0);
    ui::unregisterWindow(QStringLiteral("Form16"));
  }

  // Show opens the sales invoice window on the chosen number (the first row when none is chosen).
  void showOpensTheInvoice() {
    testsupport::ProgramFolder pf;
    app::registerWindows();
    QVERIFY(ui::isRegistered(QStringLiteral("Form28")));
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("person address"));
    addMarketer(QStringLiteral("Mina"));
    headers();
    exec(QStringLiteral("UPDATE t6 SET bazaryab = 'Mina' WHERE fn = 21"));
    addSale(QStringLiteral("21"), QStringLiteral("Nut"), -1, 10, 10);
    addSale(QStringLiteral("1"), QStringLiteral("Bolt"), -1, 10, 10, QStringLiteral("ali"));
    Form28 w;
    QVERIFY(show(w));
    QStringList shown;
    auto look = [&](QWidget* d) {
      auto* f = static_cast<Form16*>(d);
      shown << f->Text1->text() + QLatin1Char('|') + f->Combo1->currentText() + QLatin1Char('|') + f->Combo4->currentText() +
                   QLatin1Char('|') + f->Text2->text();
      f->done(0);
    };
    whenModal(QStringLiteral("Form16"), look);
    w.Command1->click();
    clickGridRow(w.df, 5);
    whenModal(QStringLiteral("Form16"), look);
    w.df_DblClick();
    whenModal(QStringLiteral("Form16"), look);
    w.Command4->click();
    // After the activation the address is the person's own, and the marketer of the header is chosen.
    QCOMPARE(shown, (QStringList{"1|ali||", "21|Ali|Mina|person address", "22|||"}));
    QCOMPARE(gridColumn(w.df, 0).size(), 5);
  }
};

QTEST_MAIN(SalesInvoiceListTest)
#include "tst_sales_invoice_list.moc"
