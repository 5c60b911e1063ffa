// The report window every report window is built on: the opening state, the all box and list
// interlock (by hand, by keyboard and through the goods picker), the Enter chain, the report
// date box's leave check (message, default computed anew, focus back, and a click that moved
// the focus running nothing), Esc, "..." and the print's checks before its fill.
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "masterdata/picker_handover.h"
#include "reports/report_window.h"
#include "session/module1.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "support/widgets.h"
#include "ui/look.h"
#include "support/test_main.h"

using testsupport::entries;
using testsupport::insertRow;
using testsupport::tableRows;

namespace {

const QString kLeaveMessage = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
const QString kTitle = QStringLiteral("پيام");

// A report window with everything the design offers; its print checks a flag and fills t11
// with one row holding the choice and the two dates.
class SampleReport : public reports::ReportWindow {
 public:
  static Design sample() {
    Design d;
    d.formName = QStringLiteral("Form10");
    d.title = ui::blanks(5) + QStringLiteral("نمونه");
    d.allCaption = QStringLiteral(" همه");
    d.listTable = QStringLiteral("t3");
    d.listLabel = QStringLiteral(": كالا");
    d.picker = Picker::Goods;
    d.pickerTooltip = QStringLiteral("جستجو");
    d.fromLabel = QStringLiteral(": از");
    d.toLabel = QStringLiteral(": تا");
    return d;
  }
  SampleReport() : ReportWindow(sample(), nullptr) {}

  bool checksPass = true;
  int checks = 0;

 protected:
  bool printChecks() override {
    ++checks;
    return checksPass;
  }
  PrintJob printJob() override {
    const QString pn = Check1->isChecked() ? QStringLiteral("*") : Combo1->currentText();
    const QString df = Mask1->text(), de = Mask2->text();
    return {QStringLiteral("\\psr.rpt"), [=] {
              return reports::refillWorkTable(QStringLiteral("t11"), QStringLiteral("pn, df, de"),
                                              QStringLiteral("SELECT ?, ?, ?"), {pn, df, de});
            }};
  }
};

bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

void addGoods(const QVariant& name) { QVERIFY(insertRow(QStringLiteral("t3"), {"pn"}, {name})); }

// The widgets Tab visits after w, in order.
QList<QWidget*> tabChain(QWidget* w, int count) {
  QList<QWidget*> out{w};
  while (out.size() <= count) {
    w = w->nextInFocusChain();
    if (w->focusPolicy() & Qt::TabFocus) out << w;
  }
  return out;
}

void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

void typeDate(ui::DateBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

}  // namespace

class TestReportWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() { Module1::callerform.clear(); }

  void opening() {
    testsupport::ProgramFolder folder;
    for (const char* n : {"زرد", "آب", "", "بادام", "آب"}) addGoods(QString::fromUtf8(n));
    addGoods(QVariant(QMetaType::fromType<QString>()));  // no name: no entry
    SampleReport w;
    QVERIFY(showActive(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form10"));
    QCOMPARE(w.windowTitle(), ui::blanks(5) + QStringLiteral("نمونه"));
    QVERIFY(w.Check1->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.Check1);
    QCOMPARE(entries(w.Combo1), (QStringList{"", QStringLiteral("آب"), QStringLiteral("آب"), QStringLiteral("بادام"),
                                             QStringLiteral("زرد")}));
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QVERIFY(!w.Combo1->isEditable());
    QCOMPARE(w.Mask1->text(), QStringLiteral("1403/01/01"));
    QCOMPARE(w.Mask2->text(), QStringLiteral("1403/05/10"));
    QVERIFY(w.defaultButton() == nullptr);
    QCOMPARE(w.cancelButton(), w.Command2);
    QVERIFY(w.Command1->text().isEmpty() && w.Command1->toolTip().isEmpty());
    QCOMPARE(w.Command3->toolTip(), QStringLiteral("جستجو"));
    // Tab order: the choice, the dates, print, back, "...".
    QCOMPARE(tabChain(w.Check1, 6), (QList<QWidget*>{w.Check1, w.Combo1, w.Mask1, w.Mask2, w.Command1, w.Command2, w.Command3}));
    // Esc closes.
    QTest::keyClick(w.Check1, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }

  // The list's entries go with the window.
  void listGoesWithTheWindow() {
    testsupport::ProgramFolder folder;
    addGoods(QStringLiteral("آب"));
    auto* w = new SampleReport;
    QVERIFY(showActive(*w));
    const QPointer<QAbstractItemModel> list = w->Combo1->model();
    QCOMPARE(entries(w->Combo1), QStringList{QStringLiteral("آب")});
    delete w;
    QVERIFY(list.isNull());
  }

  void allBoxAndList() {
    testsupport::ProgramFolder folder;
    for (const char* n : {"آب", "بادام", "", "زرد"}) addGoods(QString::fromUtf8(n));
    SampleReport w;
    QVERIFY(showActive(w));
    // A choice with the keyboard unticks the box; ticking clears the choice.
    w.Combo1->setFocus();
    QTest::keyClick(w.Combo1, Qt::Key_Down);  // the empty entry comes first
    QVERIFY(w.Combo1->currentText().isEmpty());
    QVERIFY(w.Check1->isChecked());
    QTest::keyClick(w.Combo1, Qt::Key_Down);
    QVERIFY(!w.Combo1->currentText().isEmpty());
    QVERIFY(!w.Check1->isChecked());
    QTest::mouseClick(w.Check1, Qt::LeftButton, {}, QPoint(w.Check1->width() - 8, w.Check1->height() / 2));
    QVERIFY(w.Check1->isChecked());
    QCOMPARE(w.Combo1->currentIndex(), -1);
    // Choosing the empty entry leaves the box ticked.
    QVERIFY(masterdata::picker::writeInto(w.Combo1, QString()));
    QVERIFY(w.Check1->isChecked());
    // The goods picker's hand-over; a name not in the list changes nothing.
    Module1::callerform = QStringLiteral("Form10");
    QVERIFY(masterdata::picker::writeInto(w.Combo1, QStringLiteral("ناموجود")));
    QVERIFY(w.Check1->isChecked());
    QVERIFY(masterdata::picker::writeInto(w.Combo1, QStringLiteral("بادام")));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("بادام"));
    QVERIFY(!w.Check1->isChecked());
    // Unticking by hand touches nothing.
    QTest::mouseClick(w.Check1, Qt::LeftButton, {}, QPoint(w.Check1->width() - 8, w.Check1->height() / 2));
    QTest::mouseClick(w.Check1, Qt::LeftButton, {}, QPoint(w.Check1->width() - 8, w.Check1->height() / 2));
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QVERIFY(!w.Check1->isChecked());
  }

  // "..." names the window as the picker's caller and shows the goods picker; a pick lands in
  // the list and unticks the box.
  void pickerButton() {
    testsupport::ProgramFolder folder;
    QVERIFY(insertRow(QStringLiteral("t3"), {"co", "pn"}, {5, QStringLiteral("بادام")}));
    SampleReport w;
    QVERIFY(showActive(w));
    QString caller;
    QTimer::singleShot(100, [&] {
      QWidget* picker = QApplication::activeModalWidget();
      caller = Module1::callerform;
      QVERIFY(picker && picker->objectName() == QStringLiteral("Form14"));
      masterdata::picker::handOver(masterdata::picker::goodsCallers(), Module1::callerform, &w, QStringLiteral("5"),
                                   QStringLiteral("بادام"));
      picker->close();
    });
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QCOMPARE(caller, QStringLiteral("Form10"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("بادام"));
    QVERIFY(!w.Check1->isChecked());
  }

  void enterChain() {
    testsupport::ProgramFolder folder;
    SampleReport w;
    QVERIFY(showActive(w));
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 0; i < 4; ++i) {
      enter();
      visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, (QList<QWidget*>{w.Check1, w.Combo1, w.Mask1, w.Mask2, w.Command1}));
    QCOMPARE(w.checks, 0);  // reaching the print button prints nothing
  }

  void dateLeaveCheck_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("restored");
    QTest::newRow("from, impossible") << "Mask1" << "1403/13/40" << "1403/01/01";
    QTest::newRow("from, emptied") << "Mask1" << "" << "1403/01/01";
    QTest::newRow("to, half typed") << "Mask2" << "1403/02" << "1403/05/10";
  }
  void dateLeaveCheck() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, restored);
    testsupport::ProgramFolder folder;
    SampleReport w;
    QVERIFY(showActive(w));
    auto* mask = w.findChild<ui::DateBox*>(box);
    // Another valid date is kept when the box is left...
    typeDate(mask, QStringLiteral("14020203"));
    QTest::keyClick(mask, Qt::Key_Tab);
    QCOMPARE(mask->text(), QStringLiteral("1402/02/03"));
    // ... a wrong one gives the message, the default computed anew and the focus back.
    typeDate(mask, typed);
    folder.messages().expect(kLeaveMessage, 0, kTitle);
    QTest::keyClick(mask, Qt::Key_Tab);
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(mask->text(), restored);
    QCOMPARE(QApplication::focusWidget(), mask);
    QCOMPARE(mask->palette().color(QPalette::Base), ui::kFocusColour);
    QCOMPARE(mask->selectedText(), restored);
  }

  // A click on print while a date box holds a wrong date: the leave check runs, the print does
  // not, and the button is not left pressed.
  void clickWhileDateWrong() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    SampleReport w;
    QVERIFY(showActive(w));
    typeDate(w.Mask1, QStringLiteral("14031340"));
    folder.messages().expect(kLeaveMessage, 0, kTitle);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(w.checks, 0);
    QVERIFY(!w.Command1->isDown());
    QCOMPARE(QApplication::focusWidget(), w.Mask1);
    QCOMPARE(w.Mask1->text(), QStringLiteral("1403/01/01"));
    // The next click prints.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(w.checks, 1);
    QCOMPARE(capture.shown().size(), 1);
  }

  // The print: a failed check changes nothing; otherwise the fill and its report.
  void printTemplate() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    SampleReport w;
    QVERIFY(showActive(w));
    QVERIFY(insertRow(QStringLiteral("t11"), {"pn"}, {QStringLiteral("old")}));
    w.checksPass = false;
    w.Command1->click();
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn"}), (QList<QVariantList>{{"old"}}));
    QVERIFY(capture.shown().isEmpty());
    w.checksPass = true;
    w.Command1->click();
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn", "df", "de"}),
             (QList<QVariantList>{{"*", "1403/01/01", "1403/05/10"}}));
    QCOMPARE(capture.shown().size(), 1);
    QVERIFY(w.isVisible());  // the window stays open after a print
  }
};

SHOP_TEST_MAIN(TestReportWindow)
#include "tst_report_window.moc"
