// The account statement and the purchases-or-sales-of-one-person windows: their texts and
// lists, Enter chains, the date messages of each, the branch and report file of each print, the
// person picker's hand-over, and opening them by their menu's form names.
#include <QApplication>
#include <QtTest>

#include "app/windows.h"
#include "masterdata/picker_handover.h"
#include "reports/accounts/marketer_report_window.h"
#include "reports/accounts/person_report_window.h"
#include "reports/accounts/statement_window.h"
#include "reports/stock/sales_report_window.h"
#include "session/module1.h"
#include "support/fixture.h"
#include "support/pdf_text.h"
#include "support/report_capture.h"
#include "support/widgets.h"
#include "ui/look.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using testsupport::entries;
using testsupport::fold;
using testsupport::holdsBalance;
using testsupport::insertRow;
using testsupport::statementLines;
using testsupport::tableRows;

namespace {

const QString kAli = QStringLiteral("علي");
const QString kZahra = QStringLiteral("زهرا");
const QString kArash = QStringLiteral("آرش");
const QString kPrintDateTitle = ui::blanks(16) + QStringLiteral("پيام");

bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

QList<QWidget*> enterWalk(int steps) {
  QList<QWidget*> visited{QApplication::focusWidget()};
  for (int i = 0; i < steps; ++i) {
    enter();
    visited << QApplication::focusWidget();
  }
  return visited;
}

void typeDate(ui::DateBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

// Persons in t1 (not in name order) and a sale to Ali, a purchase from him, a receipt, and a
// sale to Zahra.
void someLedger() {
  for (const QString& p : {kZahra, kAli, kArash}) QVERIFY(insertRow(QStringLiteral("t1"), {"pn"}, {p}));
  const QStringList f{"fn", "pn", "mo", "ba", "ra", "da", "bn", "sn", "khph", "off", "tax"};
  const QVariant none = QVariant(QMetaType::fromType<QString>());
  QVERIFY(insertRow(QStringLiteral("t5"), f, {"7", "برنج", 900, 0, 900, "1403/02/01", kAli, none, 2, 0, 0}));
  QVERIFY(insertRow(QStringLiteral("t5"), f, {"7", "ماليات", 81, 0, 81, "1402/02/01", kAli, none, 2, 0, 1}));
  QVERIFY(insertRow(QStringLiteral("t5"), f, {"3", "عدس", 500, 0, -500, "1403/03/01", none, kAli, 1, 0, 0}));
  QVERIFY(insertRow(QStringLiteral("t5"), f, {"12 بابت", none, none, 0, -400, "1403/04/01", kAli, none, 3, 0, 0}));
  QVERIFY(insertRow(QStringLiteral("t5"), f, {"8", "برنج", 100, 0, 100, "1403/02/02", kZahra, none, 2, 0, 0}));
}

// A line of a printed report holding both texts (pdftotext may reorder the pieces of a line).
bool lineHolds(const QStringList& lines, const QString& a, const QString& b) {
  for (const QString& line : lines)
    if (line.contains(fold(a)) && line.contains(fold(b))) return true;
  return false;
}

}  // namespace

class TestAccountWindows : public QObject {
  Q_OBJECT

 private slots:
  void init() { Module1::callerform.clear(); }

  void statementOpening() {
    testsupport::ProgramFolder folder;
    someLedger();
    Form11 w;
    QVERIFY(showActive(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form11"));
    QCOMPARE(w.windowTitle(), ui::blanks(34) + QStringLiteral("گزارش حساب اشخاص"));
    QCOMPARE(w.Check1->text(), QStringLiteral("همه بدهكاران"));
    QVERIFY(w.Check1->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.Check1);
    QCOMPARE(entries(w.Combo1), (QStringList{kZahra, kAli, kArash}));  // t1 order, not sorted
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral(":انتخاب شخص"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral(": از تاريخ"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral(": تا تاريخ"));
    QCOMPARE(w.Command3->toolTip(), QStringLiteral("جستجوي اشخاص"));
    QCOMPARE(enterWalk(4), (QList<QWidget*>{w.Check1, w.Combo1, w.Mask1, w.Mask2, w.Command1}));
  }

  // Print-time date check: the date box's words under a title of 16 blanks; focus to the box,
  // which keeps its text; t12 untouched.
  void statementPrintCheck() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    QVERIFY(insertRow(QStringLiteral("t12"), {"bn"}, {QStringLiteral("previous")}));
    Form11 w;
    QVERIFY(showActive(w));
    w.Mask2->setText(QStringLiteral("14030731"));
    folder.messages().expect(QStringLiteral("تاريخ را بصورت صحيح وارد نماييد"), 0, kPrintDateTitle);
    w.Command1->click();
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(QApplication::focusWidget(), w.Mask2);
    QCOMPARE(w.Mask2->text(), QStringLiteral("1403/07/31"));
    QCOMPARE(tableRows(QStringLiteral("t12"), {"bn"}), (QList<QVariantList>{{"previous"}}));
    QVERIFY(capture.shown().isEmpty());
  }

  // All persons at opening (ara); a person picked through the picker (ra) takes the purchase
  // posting where he is the seller, under his own name.
  void statementPrint() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    someLedger();
    Form11 w;
    QVERIFY(showActive(w));
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 1);
    QCOMPARE(capture.shown()[0].subtitle, QStringLiteral("همه اشخاص"));  // ara
    QCOMPARE(tableRows(QStringLiteral("t12"), {"bn"}),
             (QList<QVariantList>{{kAli}, {kAli}, {kAli}, {kZahra}}));

    Module1::callerform = QStringLiteral("Form11");
    QVERIFY(masterdata::picker::handOver(masterdata::picker::personCallers(), Module1::callerform, &w,
                                         QStringLiteral("2"), kAli));
    QVERIFY(!w.Check1->isChecked());
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 2);
    QCOMPARE(capture.shown()[1].table, QStringLiteral("t12"));
    QCOMPARE(capture.shown()[1].subtitle, QString());  // ra
    QCOMPARE(tableRows(QStringLiteral("t12"), {"bn", "fn", "IFNULL(bed, '-')", "IFNULL(bes, '-')"}),
             (QList<QVariantList>{{kAli, QStringLiteral("فاكتور فروش شماره :  7"), 900.0, "-"},
                                  {kAli, QStringLiteral("فاكتور خريد شماره :  3"), "-", 500.0},
                                  {kAli, QStringLiteral("12 بابت"), "-", 400.0}}));
    QCOMPARE(folder.messages().shownCount(), 0);
  }

  // Postings entered out of date order -- an invoice before the opening balance, a receipt
  // registered late, a re-saved invoice's tax row with a new id -- are listed by date, then in
  // the order they were entered, and each line's running balance is the balance of that day.
  // All persons: the same within the person's own group.
  void statementInDateOrder_data() {
    QTest::addColumn<bool>("onePerson");
    QTest::addColumn<QStringList>("expected");  // date|balance|side, top to bottom
    const QString debtor = QStringLiteral("بدهكار"), creditor = QStringLiteral("بستانكار");
    const QStringList reza{"1403/01/01|6,000|" + debtor,   "1403/02/10|9,000|" + debtor,
                           "1403/02/10|9,270|" + debtor,   "1403/03/02|2,730|" + creditor,
                           "1403/03/02|2,030|" + creditor, "1403/03/05|17,970|" + debtor};
    QTest::newRow("one person") << true << reza;
    QTest::newRow("all persons") << false << (reza + QStringList{"1403/03/03|333|" + debtor});
  }
  void statementInDateOrder() {
    QFETCH(bool, onePerson);
    QFETCH(QStringList, expected);
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture(/*keepText=*/true);
    const QString reza = QStringLiteral("رضا"), zahra = QStringLiteral("زهرا");
    for (const QString& p : {reza, zahra}) QVERIFY(insertRow(QStringLiteral("t1"), {"pn"}, {p}));
    const QStringList f{"fn", "pn", "mo", "ba", "ra", "da", "bn", "khph", "off", "tax"};
    const QVariant none = QVariant(QMetaType::fromType<QString>());
    const QString t5 = QStringLiteral("t5");  // rows in the order entered
    QVERIFY(insertRow(t5, f, {"4", "برنج", 3000, 0, 3000, "1403/02/10", reza, 2, 0, 0}));
    QVERIFY(insertRow(t5, f, {"5", "برنج", 20000, 0, 20000, "1403/03/05", reza, 2, 0, 0}));
    QVERIFY(insertRow(t5, f, {"9", "عدس", 333, 0, 333, "1403/03/03", zahra, 2, 0, 0}));
    QVERIFY(insertRow(t5, f, {"مانده اول دوره", none, none, 0, 6000, "1403/01/01", reza, 5, 0, 0}));
    QVERIFY(insertRow(t5, f, {"دريافت نقدي", none, none, 0, -12000, "1403/03/02", reza, 3, 0, 0}));
    QVERIFY(insertRow(t5, f, {"6", "برنج", 700, 0, 700, "1403/03/02", reza, 2, 0, 0}));
    QVERIFY(insertRow(t5, f, {"4", "ماليات", 270, 0, 270, "1403/02/10", reza, 2, 0, 1}));

    Form11 w;
    QVERIFY(showActive(w));
    if (onePerson) {
      w.Check1->setChecked(false);
      w.Combo1->setCurrentIndex(w.Combo1->findText(reza));
    }
    w.Mask1->setText(QStringLiteral("1402/12/01"));
    w.Mask2->setText(QStringLiteral("1403/04/31"));
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 1);
    const QStringList& page = capture.shown()[0].lines;
    const QStringList lines = statementLines(page);
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
      const QStringList e = expected[i].split(u'|');
      QVERIFY2(lines[i].contains(e[0]) && holdsBalance(lines[i], e[1], e[2]),
               qPrintable(QStringLiteral("%1: %2").arg(expected[i], lines[i])));
    }
    // The period's totals are those of the same lines in any order.
    QVERIFY2(lineHolds(page, QStringLiteral("جمع گردش دوره"), QStringLiteral("17,970")), qPrintable(page.join('\n')));
    QVERIFY(lineHolds(page, QStringLiteral("جمع گردش دوره"), QStringLiteral("29,970")));
  }

  // A report with no line still shows in its header the range, the name the window was asked
  // for and the report date; with the all box ticked, no name.
  void emptyReportHeader_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("listTable");
    QTest::addColumn<QString>("name");  // empty: the all box stays ticked
    QTest::addColumn<QString>("caption");
    const QList<QStringList> cases{{"statement, one person", "Form11", "t1", "رضا", "نام شخص"},
                                   {"statement, all persons", "Form11", "t1", "", ""},
                                   {"sales of a person", "Form7", "t1", "رضا", "خريدار"},
                                   {"marketer", "Form33", "t19", "مهدي", "بازارياب"},
                                   {"sales of an item", "Form10", "t3", "برنج", "نام كالا"}};
    for (const QStringList& c : cases) QTest::newRow(qPrintable(c[0])) << c[1] << c[2] << c[3] << c[4];
  }
  void emptyReportHeader() {
    QFETCH(QString, form);
    QFETCH(QString, listTable);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture(/*keepText=*/true);
    QVERIFY(insertRow(listTable, {"pn"}, {name.isEmpty() ? QStringLiteral("رضا") : name}));
    app::registerWindows();
    std::unique_ptr<QDialog> dialog(ui::createWindow(form, nullptr));
    auto* w = qobject_cast<reports::ReportWindow*>(dialog.get());
    QVERIFY(w);
    QVERIFY(showActive(*w));
    if (!name.isEmpty()) {
      if (w->Check1) w->Check1->setChecked(false);
      w->Combo1->setCurrentIndex(w->Combo1->findText(name));
    }
    w->Mask1->setText(QStringLiteral("1403/02/01"));
    w->Mask2->setText(QStringLiteral("1403/02/28"));
    w->Command1->click();
    QCOMPARE(capture.shown().size(), 1);
    QCOMPARE(capture.shown()[0].rows, 0);
    const QStringList& page = capture.shown()[0].lines;
    QVERIFY2(lineHolds(page, QStringLiteral("از تاريخ"), QStringLiteral("1403/02/01")), qPrintable(page.join('\n')));
    QVERIFY(lineHolds(page, QStringLiteral("تا تاريخ"), QStringLiteral("1403/02/28")));
    QVERIFY(lineHolds(page, QStringLiteral("تاريخ گزارش"), testsupport::ProgramFolder::today()));
    if (!name.isEmpty()) QVERIFY(lineHolds(page, caption, name));
    QCOMPARE(folder.messages().shownCount(), 0);
  }

  void personOpening() {
    testsupport::ProgramFolder folder;
    someLedger();
    Form7 w;
    QVERIFY(showActive(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form7"));
    QCOMPARE(w.windowTitle(), ui::blanks(27) + QStringLiteral("گزارش خريد / فروش اشخاص") + ui::blanks(5));
    QVERIFY(w.Check1 == nullptr);
    QCOMPARE(entries(w.Combo1), (QStringList{kArash, kZahra, kAli}));  // sorted
    QCOMPARE(QApplication::focusWidget(), w.Combo1);
    QCOMPARE(w.Combo1->palette().color(QPalette::Base), ui::kNormalColour);  // no focus colour
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral(" انتخاب شخص "));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral(": از تاريخ"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral(": تا تاريخ"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label2")), w.chosenName);
    QVERIFY(w.chosenName->text().isEmpty());
    QVERIFY(w.Option1->isChecked() && !w.Option2->isChecked());
    QCOMPARE(w.Option1->text(), QStringLiteral("فروش"));
    QCOMPARE(w.Option2->text(), QStringLiteral("خريد"));
    QCOMPARE(w.Command3->toolTip(), QStringLiteral("جستجوي اشخاص"));
    QCOMPARE(enterWalk(4), (QList<QWidget*>{w.Combo1, w.Option1, w.Mask1, w.Mask2, w.Command1}));
    w.Option2->setFocus();
    enter();
    QCOMPARE(QApplication::focusWidget(), w.Mask1);
    // Tab order: Combo1, Option1, Option2, Mask1, Mask2, Command1, Command2, Command3 (Tab enters the
    // two options at the one last focused, as Qt does for a group of options).
    const QList<QWidget*> order{w.Combo1, w.Option1, w.Option2, w.Mask1, w.Mask2, w.Command1, w.Command2, w.Command3};
    QList<QWidget*> chain{w.Combo1};
    for (QWidget* x = w.Combo1->nextInFocusChain(); x != w.Combo1; x = x->nextInFocusChain())
      if (order.contains(x)) chain << x;
    QCOMPARE(chain, order);
  }

  // The name label follows the choice; a picked name the list does not hold changes neither.
  void personChoice() {
    testsupport::ProgramFolder folder;
    someLedger();
    Form7 w;
    QVERIFY(showActive(w));
    Module1::callerform = QStringLiteral("Form7");
    QVERIFY(masterdata::picker::handOver(masterdata::picker::personCallers(), Module1::callerform, &w,
                                         QStringLiteral("1"), kZahra));
    QCOMPARE(w.chosenName->text(), kZahra);
    QVERIFY(masterdata::picker::writeInto(w.Combo1, QStringLiteral("ناموجود")));
    QCOMPARE(w.Combo1->currentText(), kZahra);
    QCOMPARE(w.chosenName->text(), kZahra);
    QTest::keyClick(w.Combo1, Qt::Key_Down);
    QCOMPARE(w.chosenName->text(), kAli);
  }

  // The window's own leave message; the default put back and the focus in the box.
  void personDateLeave() {
    testsupport::ProgramFolder folder;
    Form7 w;
    QVERIFY(showActive(w));
    typeDate(w.Mask2, QStringLiteral("14031340"));
    folder.messages().expect(QStringLiteral("تاريخ را به طور صحيح وارد كنيد"), 0, kPrintDateTitle);
    QTest::keyClick(w.Mask2, Qt::Key_Tab);
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(w.Mask2->text(), QStringLiteral("1403/05/10"));
    QCOMPARE(QApplication::focusWidget(), w.Mask2);
  }

  // Both dates are checked at print, with the date boxes' own words; the choice is not: no
  // choice gives an empty t8 and ss; purchases find kind 1 through sn and run sb; receipts naming
  // the person never count.
  void personPrint() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    someLedger();
    QVERIFY(insertRow(QStringLiteral("t8"), {"pn"}, {QStringLiteral("previous")}));
    Form7 w;
    QVERIFY(showActive(w));
    for (ui::DateBox* box : {w.Mask1, w.Mask2}) {
      const QString kept = box->text();
      box->setText(QStringLiteral("1403/13/13"));
      folder.messages().expect(QStringLiteral("تاريخ را به طور صحيح وارد كنيد"), 0, kPrintDateTitle);
      w.Command1->click();
      QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
      QCOMPARE(QApplication::focusWidget(), box);
      QCOMPARE(box->text(), QStringLiteral("1403/13/13"));
      QCOMPARE(tableRows(QStringLiteral("t8"), {"pn"}), (QList<QVariantList>{{"previous"}}));
      QVERIFY(capture.shown().isEmpty());
      box->setText(kept);
    }
    w.Mask1->setText(QStringLiteral("1403/12/01"));  // after the to-date: not refused, nothing in range
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 1);
    QCOMPARE(capture.shown()[0].title, QStringLiteral("گزارش فروش به اشخاص"));  // ss
    QCOMPARE(capture.shown()[0].rows, 0);
    QVERIFY(tableRows(QStringLiteral("t8"), {"pn"}).isEmpty());

    w.Mask1->setText(QStringLiteral("1403/01/01"));
    QVERIFY(masterdata::picker::writeInto(w.Combo1, kAli));
    w.Command1->click();
    QCOMPARE(tableRows(QStringLiteral("t8"), {"fn", "sn", "mo", "totalvat", "totaloff"}),
             (QList<QVariantList>{{"7", kAli, 900.0, 81.0, 0.0}}));
    w.Option2->click();
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 3);
    QCOMPARE(capture.shown()[2].title, QStringLiteral("گزارش خريد از اشخاص"));  // sb
    QCOMPARE(tableRows(QStringLiteral("t8"), {"fn", "sn", "pn"}), (QList<QVariantList>{{"3", kAli, "عدس"}}));
    QCOMPARE(folder.messages().shownCount(), 2);
  }

  void marketerOpening() {
    testsupport::ProgramFolder folder;
    for (const char* m : {"مهدي", "بهرام", ""}) QVERIFY(insertRow(QStringLiteral("t19"), {"pn"}, {QString::fromUtf8(m)}));
    Form33 w;
    QVERIFY(showActive(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form33"));
    QCOMPARE(w.windowTitle(), ui::blanks(39) + QStringLiteral("گزارش فعاليت بازارياب"));
    QCOMPARE(w.Label3->text(), QStringLiteral(": انتخاب بازارياب "));
    QCOMPARE(w.Label1->text(), QStringLiteral(": از تاريخ"));
    QCOMPARE(w.Label2->text(), QStringLiteral(": تا تاريخ"));
    QVERIFY(w.Check1 == nullptr && w.Command3 == nullptr);
    QCOMPARE(entries(w.Combo1), (QStringList{"", QStringLiteral("بهرام"), QStringLiteral("مهدي")}));
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QCOMPARE(enterWalk(3), (QList<QWidget*>{w.Combo1, w.Mask1, w.Mask2, w.Command1}));
  }

  // Print checks in order: a marketer chosen (focus not moved), then each date; t11 untouched.
  void marketerPrintChecks() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    QVERIFY(insertRow(QStringLiteral("t19"), {"pn"}, {QStringLiteral("مهدي")}));
    QVERIFY(insertRow(QStringLiteral("t11"), {"pn"}, {QStringLiteral("previous")}));
    Form33 w;
    QVERIFY(showActive(w));
    w.Mask2->setText(QStringLiteral("1403/13/01"));
    folder.messages().expect(QStringLiteral("نام بازارياب مورد نظر را از ليست انتخاب نماييد"), 0,
                             ui::blanks(24) + QStringLiteral("پيام"));
    w.Command1->click();
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(QApplication::focusWidget(), w.Combo1);
    QVERIFY(masterdata::picker::writeInto(w.Combo1, QStringLiteral("مهدي")));
    folder.messages().expect(QStringLiteral("تاريخ را به طور صحيح وارد كنيد"), 0, kPrintDateTitle);
    w.Command1->click();
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(QApplication::focusWidget(), w.Mask2);
    QCOMPARE(w.Mask2->text(), QStringLiteral("1403/13/01"));
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn"}), (QList<QVariantList>{{"previous"}}));
    QVERIFY(capture.shown().isEmpty());
  }

  // The empty-name entry matches no line, even lines stored with an empty marketer; the sales
  // report and the marketer report each replace the other's rows of t11.
  void marketerPrint() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    for (const char* m : {"", "مهدي"}) QVERIFY(insertRow(QStringLiteral("t19"), {"pn"}, {QString::fromUtf8(m)}));
    const QStringList f{"fn", "pn", "qu", "mo", "da", "bn", "bazaryab", "khph", "off", "tax"};
    QVERIFY(insertRow(QStringLiteral("t5"), f, {"1", "برنج", -2, 200, "1403/02/01", kAli, "", 2, 0, 0}));
    QVERIFY(insertRow(QStringLiteral("t5"), f, {"2", "عدس", -1, 50, "1403/02/03", kZahra, "مهدي", 2, 0, 0}));
    Form33 w;
    QVERIFY(showActive(w));
    QVERIFY(masterdata::picker::writeInto(w.Combo1, QString()));
    QCOMPARE(w.Combo1->currentIndex(), 0);
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 1);
    QCOMPARE(capture.shown()[0].title, QStringLiteral("گزارش فعاليت بازارياب"));
    QVERIFY(tableRows(QStringLiteral("t11"), {"pn"}).isEmpty());

    Form10 sales;
    sales.Command1->click();
    QCOMPARE(tableRows(QStringLiteral("t11"), {"fn"}), (QList<QVariantList>{{"1"}, {"2"}}));
    QVERIFY(masterdata::picker::writeInto(w.Combo1, QStringLiteral("مهدي")));
    w.Command1->click();
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn", "sn", "fn", "qu"}),
             (QList<QVariantList>{{QStringLiteral("مهدي"), kZahra, "2", -1.0}}));
    sales.Command1->click();
    QCOMPARE(tableRows(QStringLiteral("t11"), {"fn"}).size(), 2);
    QCOMPARE(folder.messages().shownCount(), 0);
  }

  void openedByFormName() {
    testsupport::ProgramFolder folder;
    app::registerWindows();
    for (const char* name : {"Form11", "Form7", "Form33", "Form23"}) {
      std::unique_ptr<QDialog> w(ui::createWindow(QString::fromLatin1(name), nullptr));
      QVERIFY(w);
      QCOMPARE(w->objectName(), QString::fromLatin1(name));
    }
  }
};

SHOP_TEST_MAIN(TestAccountWindows)
#include "tst_account_windows.moc"
