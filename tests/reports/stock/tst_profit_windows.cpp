// The sales profit window and the invoice profit window: the opening state, switching the
// method, the invoice-number print's order of steps (as a table of cases), the date print's
// messages and resets, and the invoice profit window's fallback to the handed-over number.
#include <QApplication>
#include <QtTest>

#include "app/windows.h"
#include "reports/stock/invoice_profit_window.h"
#include "reports/stock/profit_report_window.h"
#include "sales/sales_invoice_window.h"
#include "sales/sales_test_support.h"
#include "session/module1.h"
#include "support/fixture.h"
#include "support/pdf_text.h"
#include "support/report_capture.h"
#include "ui/look.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using testsupport::insertRow;
using testsupport::tableRows;

namespace {

// The message texts are matched exactly as the window shows them.
const QString kEnterNumber = QStringLiteral("شماره فاكتور را وارد نماييد");
const QString kDateWrong = QStringLiteral(".تاريخ را بصورت صحيح وارد نماييد");
const QString kDatesReversed = QStringLiteral(".تاريخ دوم كوچكتر از تاريخ اول مي باشد");

// A message box title padded with the given number of blanks. Each check expects its own count:
// 18, 20, 21 or 19.
QString title(int blanks) { return ui::blanks(blanks) + QStringLiteral("پيام"); }

// This returns false if the window never becomes active, since the focus checks that follow would
// mean nothing otherwise.
bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

// Invoices 1, 3, 5, 9 and 12 of one line each; 12 with two discount rows and a tax row; a
// purchase and a receipt whose numbers read 1.
void invoices() {
  const QStringList fields{"fn", "pn", "khph", "off", "tax", "mo", "qu", "m", "da"};
  // Each invoice gets one kind-2 line of amount 100 dated 1403/02/01, so any date range holding
  // that day picks up all five.
  for (const char* fn : {"1", "3", "5", "9", "12"})
    QVERIFY(insertRow(QStringLiteral("t5"), fields, {QString::fromLatin1(fn), "x", 2, 0, 0, 100, -1, 100, "1403/02/01"}));
  // The two discounts of 12 add to -10 + -5 = -15, the "off" expected for "leading zero", the date
  // print and the invoice profit window.
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {"12", QStringLiteral("تخفيف"), 2, 1, 0, -10, 0, 0, "1403/02/01"}));
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {"12", QStringLiteral("تخفيف"), 2, 1, 0, -5, 0, 0, "1403/02/01"}));
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {"12", "tax", 2, 0, 1, 9, 0, 0, "1403/02/01"}));
  // The kind-1 and kind-3 rows of number 1 are why "kind 2 only" prints 1 only once.
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {"1", "x", 1, 0, 0, 100, 5, 20, "1403/02/01"}));
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {"1", QVariant(), 3, 0, 0, QVariant(), QVariant(), QVariant(), "1403/02/01"}));
}

// A line of a printed report holding both texts.
bool lineHolds(const QStringList& lines, const QString& a, const QString& b) {
  // Both texts pass through testsupport::fold before contains. A line counts only if it holds
  // both, so a caption and its value must share a printed line.
  for (const QString& line : lines)
    if (line.contains(testsupport::fold(a)) && line.contains(testsupport::fold(b))) return true;
  return false;
}

QStringList numbersIn(const QString& table) {
  QStringList out;
  // The numbers are kept in table order, so the comparisons check both which invoices were written
  // and their order.
  for (const QVariantList& r : tableRows(table, {"fn"})) out << r[0].toString();
  return out;
}

}  // namespace

class TestProfitWindows : public QObject {
  Q_OBJECT

 private slots:
  void opening() {
    testsupport::ProgramFolder folder;
    Form18 w;
    QVERIFY(showActive(w));
    QCOMPARE(w.windowTitle(), ui::blanks(33) + QStringLiteral("محاسبه سود فروش"));
    QCOMPARE(w.Frame4->title(), QStringLiteral(" روش محاسبه سود   "));
    QVERIFY(w.Option1->isChecked() && !w.Option2->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    QVERIFY(w.Text1->isEnabled() && w.Text1->text().isEmpty() && w.Text2->text().isEmpty());
    QVERIFY(!w.Mask1->isEnabled() && !w.Mask2->isEnabled());
    QCOMPARE(w.Mask1->text(), QStringLiteral("1403/01/01"));
    QCOMPARE(w.Mask2->text(), QStringLiteral("1403/05/10"));
    // Four labels share the name Label4, so findChildren counts them all.
    QCOMPARE(w.findChildren<QLabel*>(QStringLiteral("Label4")).size(), 4);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("از تاريخ"));
    QCOMPARE(w.Label5->text(), QStringLiteral("تا فاكتور"));
    // Enter: Text1 -> Text2 -> print, which prints nothing by itself.
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Text2);
    QTest::keyClick(w.Text2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    // Command1 gets focus by Enter but is not clicked, so no message appears even with both boxes
    // empty.
    QCOMPARE(folder.messages().shownCount(), 0);
  }

  // Switching keeps every text and enables the ticked method's boxes only.
  void switchingMethods() {
    testsupport::ProgramFolder folder;
    Form18 w;
    QVERIFY(showActive(w));
    w.Text1->setText(QStringLiteral("4"));
    QTest::mouseClick(w.Option2, Qt::LeftButton, {}, QPoint(w.Option2->width() - 8, w.Option2->height() / 2));
    QVERIFY(w.Option2->isChecked());
    // Both number boxes are disabled while the dates method is ticked.
    QVERIFY(!w.Text1->isEnabled() && !w.Text2->isEnabled() && w.Mask1->isEnabled() && w.Mask2->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.Mask1);
    QTest::keyClick(w.Mask1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Mask2);
    // Enter on an option does nothing.
    w.Option2->setFocus();
    QTest::keyClick(w.Option2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Option2);
    QVERIFY(w.Option2->isChecked());
    QCOMPARE(folder.messages().shownCount(), 0);
    QTest::mouseClick(w.Option1, Qt::LeftButton, {}, QPoint(w.Option1->width() - 8, w.Option1->height() / 2));
    QVERIFY(w.Text1->isEnabled() && !w.Mask1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    // The typed number and the default date both survive two switches.
    QCOMPARE(w.Text1->text(), QStringLiteral("4"));
    QCOMPARE(w.Mask1->text(), QStringLiteral("1403/01/01"));
  }

  // A change of method by the arrow keys (Up and Down: the options stand one above the other)
  // runs the click step: the ticked method's boxes enabled and the focus in its first box, not
  // left on the option.
  void methodByArrowKeys_data() {
    QTest::addColumn<bool>("fromFirst");
    QTest::addColumn<int>("key");
    QTest::newRow("down to the dates") << true << int(Qt::Key_Down);
    QTest::newRow("up to the numbers") << false << int(Qt::Key_Up);
  }
  void methodByArrowKeys() {
    QFETCH(bool, fromFirst);
    QFETCH(int, key);
    testsupport::ProgramFolder folder;
    Form18 w;
    QVERIFY(showActive(w));
    // This case starts on the dates method so that Up has somewhere to go.
    if (!fromFirst) w.Option2->click();
    QRadioButton* from = fromFirst ? w.Option1 : w.Option2;
    from->setFocus();
    QTest::keyClick(from, Qt::Key(key));
    // The arrow moves to the other option, so the method that ends up ticked is the opposite of
    // the starting one.
    const bool byNumbers = !fromFirst;
    QCOMPARE(w.Option1->isChecked(), byNumbers);
    QCOMPARE(w.Text1->isEnabled(), byNumbers);
    QCOMPARE(w.Mask1->isEnabled(), !byNumbers);
    QCOMPARE(QApplication::focusWidget(), byNumbers ? static_cast<QWidget*>(w.Text1) : w.Mask1);
    QCOMPARE(folder.messages().shownCount(), 0);
  }

  void numberPrint_data() {
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text2After");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<double>("off");
    // text2After is Text2's text after the print. "refused" means the empty-number message appears
    // and nothing is printed. "reversed" copies the first number into Text2 and prints 9 alone,
    // while "no last" fills Text2 with 5.
    QTest::newRow("reversed") << "9" << "5" << "9" << false << QStringList{"9"} << 0.0;
    QTest::newRow("no last") << "5" << "" << "5" << false << QStringList{"5"} << 0.0;
    QTest::newRow("no first") << "" << "3" << "3" << true << QStringList{"previous"} << 0.0;
    QTest::newRow("leading zero") << "012" << "" << "012" << false << QStringList{"12"} << -15.0;
    QTest::newRow("kind 2 only") << "1" << "3" << "3" << false << QStringList{"1", "3"} << 0.0;
    // "3/1" prints no row, yet the report is still shown and t13's earlier row is gone.
    QTest::newRow("slash") << "3/1" << "5" << "5" << false << QStringList{} << 0.0;
  }
  void numberPrint() {
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, text2After);
    QFETCH(bool, refused);
    QFETCH(QStringList, rows);
    QFETCH(double, off);
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    invoices();
    // This earlier row shows whether a print clears t13. A refused print leaves it; every other
    // case replaces it.
    QVERIFY(insertRow(QStringLiteral("t13"), {"fn"}, {QStringLiteral("previous")}));
    Form18 w;
    QVERIFY(showActive(w));
    w.Text1->setText(text1);
    w.Text2->setText(text2);
    if (refused) folder.messages().expect(kEnterNumber, 0, title(18));
    w.Command1->click();
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(w.Text2->text(), text2After);
    QCOMPARE(numbersIn(QStringLiteral("t13")), rows);
    QCOMPARE(capture.shown().size(), refused ? 0 : 1);
    if (refused) {
      QCOMPARE(QApplication::focusWidget(), w.Text1);
    } else {
      QCOMPARE(capture.shown()[0].table, QStringLiteral("t13"));
      const QList<QVariantList> t13 = tableRows(QStringLiteral("t13"), {"fnf", "fne", "off"});
      // Every row carries the typed first number, Text2's final text and the discount total. For
      // "leading zero" that is {"012", "012", -15}, while fn reads 12.
      for (const QVariantList& r : t13) QCOMPARE(r, (QVariantList{text1, text2After, off}));
    }
  }

  // The date print's checks, in order, each with its reset and focus; t14 untouched until
  // the dates pass (equal dates do).
  void datePrint() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    invoices();
    QVERIFY(insertRow(QStringLiteral("t14"), {"fn"}, {QStringLiteral("previous")}));
    Form18 w;
    QVERIFY(showActive(w));
    w.Option2->click();
    struct Step {
      QString from, to;
      QString message;
      int blanks;
      ui::DateBox* focus;
      QString fromAfter, toAfter;
    };
    // First, month 13 fails: Mask1 is reset to 1403/01/01 and Mask2 keeps its text. Second,
    // 1403/07/31 fails: Mask2 is reset to 1403/05/10. Third, a to date before the from date: Mask2
    // takes the from date.
    const QList<Step> steps{
        {"1403/13/01", "1402/01/01", kDateWrong, 20, w.Mask1, "1403/01/01", "1402/01/01"},
        {"1403/02/01", "1403/07/31", kDateWrong, 21, w.Mask2, "1403/02/01", "1403/05/10"},
        {"1403/03/01", "1403/02/01", kDatesReversed, 19, w.Mask2, "1403/03/01", "1403/03/01"},
    };
    for (const Step& s : steps) {
      w.Mask1->setText(s.from);
      w.Mask2->setText(s.to);
      folder.messages().expect(s.message, 0, title(s.blanks));
      w.Command1->click();
      QVERIFY2(folder.messages().allShown(), qPrintable(s.message + folder.messages().pending()));
      QCOMPARE(QApplication::focusWidget(), s.focus);
      QCOMPARE(w.Mask1->text(), s.fromAfter);
      QCOMPARE(w.Mask2->text(), s.toAfter);
      // After each refused step, t14 still holds only its earlier row.
      QCOMPARE(numbersIn(QStringLiteral("t14")), QStringList{"previous"});
    }
    w.Mask1->setText(QStringLiteral("1403/02/01"));
    w.Mask2->setText(QStringLiteral("1403/02/01"));
    w.Command1->click();
    // All five invoices fall on 1403/02/01 and are written in this order. The kind-1 and kind-3
    // rows of number 1 are left out.
    QCOMPARE(numbersIn(QStringLiteral("t14")), (QStringList{"1", "3", "5", "9", "12"}));
    QCOMPARE(tableRows(QStringLiteral("t14"), {"off"}).value(0).value(0).toDouble(), -15.0);
    QCOMPARE(capture.shown().value(0).table, QStringLiteral("t14"));
  }

  // A range holding no sale still shows in the report's header: the invoice numbers asked for,
  // or the two dates.
  void emptyRangeHeader_data() {
    QTest::addColumn<bool>("byNumbers");
    QTest::addColumn<QStringList>("range");  // from, to, their captions
    // 20..31 lies past the highest invoice, 12, and April holds none, since every invoice is dated
    // 1403/02/01.
    QTest::newRow("invoice numbers") << true << QStringList{"20", "31", "از فاكتور", "تا فاكتور"};
    QTest::newRow("dates") << false << QStringList{"1403/04/01", "1403/04/30", "از تاريخ", "تا تاريخ"};
  }
  void emptyRangeHeader() {
    QFETCH(bool, byNumbers);
    QFETCH(QStringList, range);
    const QString from = range[0], to = range[1], fromCaption = range[2], toCaption = range[3];
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    // keepText keeps the page's text lines so the header can be searched.
    testsupport::ReportCapture capture(/*keepText=*/true);
    invoices();
    Form18 w;
    QVERIFY(showActive(w));
    if (byNumbers) {
      w.Text1->setText(from);
      w.Text2->setText(to);
    } else {
      w.Option2->click();
      w.Mask1->setText(from);
      w.Mask2->setText(to);
    }
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 1);
    // The report is shown with no rows, and only its header carries the range.
    QCOMPARE(capture.shown()[0].rows, 0);
    const QStringList& page = capture.shown()[0].lines;
    QVERIFY2(lineHolds(page, fromCaption, from), qPrintable(page.join('\n')));
    QVERIFY(lineHolds(page, toCaption, to));
    QVERIFY(lineHolds(page, QStringLiteral("تاريخ گزارش"), testsupport::ProgramFolder::today()));
  }

  // Opened by name with the handed-over number; "" and "0" fall back to it, "00" does not;
  // another number prints that invoice; Esc closes and the number stays handed over.
  void invoiceProfit() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    invoices();
    app::registerWindows();
    // The number is set before the window is built, and the window shows it in Text1.
    Module1::invoicefn = QStringLiteral("12");
    std::unique_ptr<QDialog> dialog(ui::createWindow(QStringLiteral("Form19"), nullptr));
    auto* w = qobject_cast<Form19*>(dialog.get());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), ui::blanks(14) + QStringLiteral("محاسبه سود فاكتور"));
    QCOMPARE(w->Label1->text(), QStringLiteral(": فاكتور شماره"));
    QVERIFY(showActive(*w));
    QCOMPARE(QApplication::focusWidget(), w->Text1);
    QCOMPARE(w->Text1->selectedText(), QStringLiteral("12"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Command1);

    // Both "" and "0" rewrite Text1 to 12 and print invoice 12, with fnf and fne 12 and off -15.
    for (const char* typed : {"", "0"}) {
      w->Text1->setText(QString::fromLatin1(typed));
      w->Command1->click();
      QCOMPARE(w->Text1->text(), QStringLiteral("12"));
      QCOMPARE(numbersIn(QStringLiteral("t13")), QStringList{"12"});
      QCOMPARE(tableRows(QStringLiteral("t13"), {"fnf", "fne", "off"}),
               (QList<QVariantList>{{"12", "12", -15.0}}));
    }
    // "00" is kept as typed and prints no row, yet a report is still shown and t13 is emptied.
    w->Text1->setText(QStringLiteral("00"));
    w->Command1->click();
    QCOMPARE(w->Text1->text(), QStringLiteral("00"));
    QVERIFY(numbersIn(QStringLiteral("t13")).isEmpty());
    w->Text1->setText(QStringLiteral("9"));
    w->Command1->click();
    QCOMPARE(numbersIn(QStringLiteral("t13")), QStringList{"9"});
    // Four prints in all: "", "0", "00" and "9". None of them shows a message.
    QCOMPARE(capture.shown().size(), 4);
    QCOMPARE(folder.messages().shownCount(), 0);

    QTest::keyClick(w->Text1, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    // Closing with Esc leaves the handed-over number as it was.
    QCOMPARE(Module1::invoicefn, QStringLiteral("12"));
  }

  // The sales invoice's profit button hands its number over and opens this window over it.
  void fromTheSalesInvoice() {
    testsupport::ProgramFolder folder;
    app::registerWindows();
    using namespace salestest;
    addPerson(1, QStringLiteral("Ali"));
    addSale(QStringLiteral("7"), QStringLiteral("Nut"), -2, 100, 200);
    addHeader(7);
    Form16 invoice;
    QVERIFY(show(invoice));
    invoice.Text1->setText(QStringLiteral("7"));
    QString shown;
    // The callback runs when Form19 opens modally. It reads the number and closes the window with
    // Esc so that the click returns.
    whenModal(QStringLiteral("Form19"), [&](QWidget* w) {
      shown = w->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
      QTest::keyClick(w, Qt::Key_Escape);
    });
    invoice.Command11->click();
    QCOMPARE(shown, QStringLiteral("7"));
    QCOMPARE(Module1::invoicefn, QStringLiteral("7"));
  }

  void menuItem() {
    testsupport::ProgramFolder folder;
    app::registerWindows();
    std::unique_ptr<QDialog> w(ui::createWindow(QStringLiteral("Form18"), nullptr));
    // registerWindows lets createWindow build the window from its name alone.
    QVERIFY(w && w->objectName() == QStringLiteral("Form18"));
  }
};

SHOP_TEST_MAIN(TestProfitWindows)
#include "tst_profit_windows.moc"
