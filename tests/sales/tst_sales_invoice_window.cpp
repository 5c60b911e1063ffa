// The sales invoice window driven through its boxes: opening on the next number, loading a stored
// invoice, the number box's keys and its lock, the date box, the buyer and goods look-ups with the
// amount, cash and credit rules, the marketer kept across a picker and across the reload after a
// line changed or deleted, "+" under the information right, and the close step.
#include <QtTest>

#include "app/windows.h"

#include "masterdata/picker_window.h"
#include "sales/sales_invoice_window.h"
#include "session/module1.h"
#include "support/fixture.h"
#include "sales/sales_test_support.h"
#include "ui/look.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using namespace salestest;

namespace {
const QString kClose = QStringLiteral("آيا از اين قسمت خارج مي شويد ؟");
const QString kDate = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
const QString kNumber = QStringLiteral("عدد را بصورت صحيح وارد کنيد");

// The buyer Ali, the marketers Hasan and Nima, and the goods Nut with stock from a purchase.
void marketersShop() {
  addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
  addMarketer(QStringLiteral("Hasan"));
  addMarketer(QStringLiteral("Nima"));
  addGoods(12, QStringLiteral("Nut"), 1, 1000);
  addPurchase(QStringLiteral("Nut"), 10, 900);
}
}  // namespace

class SalesInvoiceWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheNextNumber() {
    testsupport::ProgramFolder pf;
    for (int n : {3, 9, 4}) addHeader(n);
    Form16 w;
    QVERIFY(show(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form16"));
    QCOMPARE(w.windowTitle(), ui::blanks(74) + QStringLiteral("فاكتور فروش"));
    QCOMPARE(w.Text1->text(), QStringLiteral("10"));
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    QCOMPARE(w.Text1->selectedText(), QStringLiteral("10"));
    QCOMPARE(w.mask->text(), QStringLiteral("____/__/__"));
  }

  void loadsAStoredInvoice() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("person address"));
    addMarketer(QStringLiteral("Mina"));
    addHeader(7, QStringLiteral("Ali"), QStringLiteral("Mina"));
    addSale(QStringLiteral("7"), QStringLiteral("Nut"), -2.5, 1000, 2500);
    addSale(QStringLiteral("17"), QStringLiteral("Other"), -1, 1, 1);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, khph, tax) VALUES ('7', 'ماليات بر ارزش افزوده', 0, 0, 225, 225, 0, 2, 1)"));
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, khph) VALUES ('7', 'Bought', 5, 1, 5, 1)"));
    exec(QStringLiteral("INSERT INTO t5 (fn, ra, bn, khph) VALUES ('7', 5, 'Ali', 3)"));
    Form16 w;
    QVERIFY(show(w));
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("7"));
    QCOMPARE(w.mask->text(), QStringLiteral("1403/02/02"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));
    QCOMPARE(w.Text13->text(), QStringLiteral("1"));
    QCOMPARE(w.Text2->text(), QStringLiteral("header address"));
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Mina"));
    QCOMPARE(gridColumn(w.df, 1), (QStringList{"1", "2"}));
    QCOMPARE(gridColumn(w.df, 2), (QStringList{"Nut", QStringLiteral("ماليات بر ارزش افزوده")}));
    QCOMPARE(gridColumn(w.df, 3), (QStringList{"2.5", "0"}));
    QCOMPARE(gridColumn(w.df, 5), (QStringList{"2,500", "225"}));
    QCOMPARE(w.label11->text(), QStringLiteral("2,725"));
    QCOMPARE(w.Text22->text(), QStringLiteral("2725"));
    // Its tax box is ticked, so that a rebuild keeps its tax row (9 % of 2500, in cash).
    QVERIFY(w.Check2->isChecked() && w.Text15->isEnabled());
    QVERIFY(!w.Check1->isChecked());
    QVERIFY(w.Option1->isChecked());
    // A number without rows empties the header, the grid and the total; the boxes are the user's
    // again (as they were before invoice 7 set its own).
    w.Text11->setText(QStringLiteral("5"));
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    QTest::keyClicks(w.Text1, QStringLiteral("6"));
    QCOMPARE(ui::rows(w.df), 1);
    QCOMPARE(w.Combo1->currentText(), QString());
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(w.Combo4->currentIndex(), -1);
    QCOMPARE(w.mask->text(), QStringLiteral("____/__/__"));
    QCOMPARE(w.label11->text(), QString());
    QCOMPARE(w.Text22->text(), QStringLiteral("0"));
    QCOMPARE(w.Text11->text(), QString());
    QVERIFY(!w.Check2->isChecked());
  }

  // The number box takes digits and Backspace only; leaving it drops leading zeros.
  void numberBoxKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("digits") << "12" << "12" << "12";
    QTest::newRow("slash and letters") << "1/a2" << "12" << "12";
    QTest::newRow("persian digits") << QStringLiteral("۱۲") << "12" << "12";
    QTest::newRow("leading zeros") << "007" << "007" << "7";
    QTest::newRow("zeros only") << "00" << "00" << "1";
  }
  void numberBoxKeys() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, afterLeaving);
    testsupport::ProgramFolder pf;
    Form16 w;
    QVERIFY(show(w));
    w.Text1->selectAll();
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    for (QChar c : typed) {
      if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)  // the Persian layout's digit keys
        QTest::sendKeyEvent(QTest::Click, w.Text1, Qt::Key(Qt::Key_0 + c.unicode() - 0x06F0), c, Qt::NoModifier);
      else
        QTest::keyClicks(w.Text1, QString(c));
    }
    QCOMPARE(w.Text1->text(), shown);
    focusBox(w.Text3);
    QCOMPARE(w.Text1->text(), afterLeaving);
  }

  // A number pasted through the box's menu keeps its digits only.
  void numberBoxPaste() {
    testsupport::ProgramFolder pf;
    Form16 w;
    QVERIFY(show(w));
    w.Text1->selectAll();
    QVERIFY(testsupport::pasteByMenu(w.Text1, QStringLiteral("1/-2")));
    QCOMPARE(w.Text1->text(), QStringLiteral("12"));
  }

  // Leftover lines of a cut-off run (no header, no other copy running): a new window opens on them,
  // and typing goes on past them ("12" over 1). The number locks only once the window has added a
  // line of its own, until the save; the new number after it is the leftover's again, below the
  // invoice just saved.
  void theLockFollowsTheWindowsOwnLines() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"));
    addGoods(12, QStringLiteral("Nut"), 1, 1000);
    addPurchase(QStringLiteral("Nut"), 10, 900);
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -1, 1000, 1000);
    Form16 w;
    QVERIFY(show(w));
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));
    QCOMPARE(gridColumn(w.df, 2), QStringList{"Nut"});
    w.linesadded = true;  // kept from an earlier opening: no lock by itself
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("1"));
    QCOMPARE(gridColumn(w.df, 2), QStringList{"Nut"});
    QVERIFY(!w.numberLocked());
    QTest::keyClicks(w.Text1, QStringLiteral("2"));
    QCOMPARE(w.Text1->text(), QStringLiteral("12"));
    QCOMPARE(ui::rows(w.df), 1);
    w.Combo1->setEditText(QStringLiteral("Ali"));
    w.Combo2->setEditText(QStringLiteral("Nut"));
    w.Text3->setText(QStringLiteral("1"));
    w.Command2->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("12"));
    QVERIFY(w.numberLocked());
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    QTest::keyClicks(w.Text1, QStringLiteral("5"));
    w.Command9->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("12"));
    pf.messages().expect(QStringLiteral("آيا اين فاكتور ثبت شود"), ui::mb::InfoOkCancel, title(22));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(!w.numberLocked());
    w.Command9->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));
    QCOMPARE(gridColumn(w.df, 2), QStringList{"Nut"});
  }

  void dateBox() {
    testsupport::ProgramFolder pf;
    Form16 w;
    QVERIFY(show(w));
    focusBox(w.mask);
    QCOMPARE(w.mask->text(), testsupport::ProgramFolder::today());
    w.mask->setText(QStringLiteral("1403/13/01"));
    pf.messages().expect(kDate, ui::mb::Ok, QStringLiteral("پيام"));
    focusBox(w.Text3);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(QApplication::focusWidget(), w.mask);
    QCOMPARE(w.mask->text(), testsupport::ProgramFolder::today());
  }

  void buyerLookupAndMarketer() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
    addPerson(2, QStringLiteral("O'Neil %"), QStringLiteral("a2"));
    addMarketer(QStringLiteral("Mina"));
    Form16 w;
    QVERIFY(show(w));
    w.Combo4->setCurrentIndex(0);
    emit w.Combo4->activated(0);
    // A choice from the list keeps the marketer.
    w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("O'Neil %")));
    emit w.Combo1->activated(w.Combo1->currentIndex());
    QCOMPARE(w.Text2->text(), QStringLiteral("a2"));
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Mina"));
    // Typing a name that names nobody clears it, and leaving the box empties the box.
    typeInto(w.Combo1, QStringLiteral(" "));
    QCOMPARE(w.Text13->text(), QString());
    QCOMPARE(w.Combo4->currentIndex(), -1);
    focusBox(w.Text3);
    QCOMPARE(w.Combo1->currentText(), QString());
  }

  // The marketer chosen stays chosen across a person picker round trip and its activation.
  void marketerKeptAcrossPicker() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
    addPerson(2, QStringLiteral("Bahram"), QStringLiteral("a2"));
    addMarketer(QStringLiteral("Mina"));
    addMarketer(QStringLiteral("Nima"));
    Form16 w;
    QVERIFY(show(w));
    w.Combo1->setEditText(QStringLiteral("Ali"));
    const int i = w.Combo4->findText(QStringLiteral("Nima"));
    w.Combo4->setCurrentIndex(i);
    emit w.Combo4->activated(i);
    whenModal(QStringLiteral("Form15"), [](QWidget* p) {
      auto* picker = static_cast<masterdata::PickerWindow*>(p);
      picker->Text1->setText(QStringLiteral("Bahram"));
      picker->choose();
    });
    w.Command8->click();
    QCOMPARE(Module1::callerform, QStringLiteral("Form16"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Bahram"));
    QCOMPARE(w.Text2->text(), QStringLiteral("a2"));
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Nima"));
  }

  // Invoice 1 of marketer Hasan shown, its number selected and 2 typed (or pasted) over it:
  // invoice 2 shows its own marketer (none when its header names none or one the list does not
  // hold), and a line added then carries that one. Hasan chosen then goes with the next line, and
  // the window's own reload after it leaves him chosen unless the header names a marketer of the
  // list.
  void typedNumberShowsItsOwnMarketer_data() {
    QTest::addColumn<QString>("stored");     // invoice 2's header marketer
    QTest::addColumn<int>("chosen");         // Combo4's choice then (-1: none)
    QTest::addColumn<QString>("onLine");     // bazaryab of the line added then
    QTest::addColumn<QString>("afterNext");  // Combo4 after the next line, added with Hasan chosen
    QTest::addColumn<bool>("pasted");        // 2 pasted over the selected number, not typed
    QTest::newRow("none") << "" << -1 << "" << "Hasan" << false;
    QTest::newRow("none, pasted") << "" << -1 << "" << "Hasan" << true;
    QTest::newRow("one the list does not hold") << "Reza" << -1 << "" << "Hasan" << false;
    QTest::newRow("one of the list") << "Nima" << 1 << "Nima" << "Nima" << false;
  }
  void typedNumberShowsItsOwnMarketer() {
    QFETCH(QString, stored);
    QFETCH(int, chosen);
    QFETCH(QString, onLine);
    QFETCH(QString, afterNext);
    QFETCH(bool, pasted);
    testsupport::ProgramFolder pf;
    marketersShop();
    addHeader(1, QStringLiteral("Ali"), QStringLiteral("Hasan"));
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -1, 1000, 1000);
    addHeader(2, QStringLiteral("Ali"), stored);
    addSale(QStringLiteral("2"), QStringLiteral("Nut"), -1, 1000, 1000);
    Form16 w;
    QVERIFY(show(w));
    testsupport::typeInto(&w, QStringLiteral("Text1"), QStringLiteral("1"));
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Hasan"));
    if (pasted) {
      // Selected as the mouse selects it (moving keys would lock the box until a digit key) and
      // pasted through the box's menu.
      w.Text1->selectAll();
      QVERIFY(testsupport::pasteByMenu(w.Text1, QStringLiteral("2")));
    } else {
      QTest::keyClick(w.Text1, Qt::Key_End);  // the number selected by keys
      QTest::keyClick(w.Text1, Qt::Key_Home, Qt::ShiftModifier);
      testsupport::type(QStringLiteral("2"));
    }
    QCOMPARE(w.Text1->text(), QStringLiteral("2"));
    QCOMPARE(ui::rows(w.df), 2);
    QCOMPARE(w.Combo4->currentIndex(), chosen);
    QCOMPARE(w.Combo4->currentText(), onLine);
    testsupport::typeInto(&w, QStringLiteral("Combo2"), QStringLiteral("Nut"));
    testsupport::typeInto(&w, QStringLiteral("Text3"), QStringLiteral("1"));
    testsupport::click(w.Command2);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    const QString lastLine =
        QStringLiteral("SELECT fn, pn, qu, bn, bazaryab FROM t5 WHERE khph = 2 ORDER BY id DESC LIMIT 1");
    auto lastLineIs = [&](const QString& marketer) {
      store::Query q(File::Data, lastLine);
      QVERIFY(q.next());
      const QStringList expected{"2", "Nut", "-1", "Ali", marketer};
      for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected[i]);
    };
    lastLineIs(onLine);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE bazaryab = 'Hasan'")), 0);
    testsupport::typeInto(&w, QStringLiteral("Combo4"), QStringLiteral("H"));
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Hasan"));
    testsupport::typeInto(&w, QStringLiteral("Combo2"), QStringLiteral("Nut"));
    testsupport::typeInto(&w, QStringLiteral("Text3"), QStringLiteral("1"));
    testsupport::click(w.Command2);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    lastLineIs(QStringLiteral("Hasan"));
    QCOMPARE(w.Combo4->currentText(), afterNext);
  }

  // Saved invoice 1 of two lines, whose header names no marketer or one the list does not hold,
  // loaded with none chosen; the clerk chooses Hasan. Changing or deleting a line reloads the
  // invoice after the window's own write, which is no loading: Hasan stays chosen, also through the
  // activation after the person picker, and the next line added carries him.
  void ownLineWriteKeepsTheChosenMarketer_data() {
    QTest::addColumn<QString>("stored");  // invoice 1's header marketer
    QTest::addColumn<bool>("deleteIt");   // the line deleted (else changed to 2 pieces)
    QTest::newRow("no marketer, line changed") << "" << false;
    QTest::newRow("no marketer, line deleted") << "" << true;
    QTest::newRow("one the list does not hold, line changed") << "Reza" << false;
    QTest::newRow("one the list does not hold, line deleted") << "Reza" << true;
  }
  void ownLineWriteKeepsTheChosenMarketer() {
    QFETCH(QString, stored);
    QFETCH(bool, deleteIt);
    testsupport::ProgramFolder pf;
    marketersShop();
    addHeader(1, QStringLiteral("Ali"), stored);
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -1, 1000, 1000);
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -1, 1000, 1000);
    Form16 w;
    QVERIFY(show(w));
    testsupport::typeInto(&w, QStringLiteral("Text1"), QStringLiteral("1"));
    QCOMPARE(ui::rows(w.df), 3);
    QCOMPARE(w.Combo4->currentIndex(), -1);
    testsupport::typeInto(&w, QStringLiteral("Combo4"), QStringLiteral("H"));
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Hasan"));
    testsupport::clickRow(w.df, 1);
    if (deleteIt) {
      pf.messages().expect(QStringLiteral("آيا مايل به حذف اين رديف هستيد ؟"), ui::mb::InfoOkCancel, title(19));
      testsupport::click(w.Command7);
    } else {
      testsupport::typeInto(&w, QStringLiteral("Text6"), QStringLiteral("2"));
      QCOMPARE(w.Text6->text(), QStringLiteral("2"));
      pf.messages().expect(QStringLiteral("آيا تغييرات ذخيره شود ؟"), ui::mb::InfoOkCancel, title(19));
      testsupport::click(w.Command6);
    }
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT group_concat(qu) FROM (SELECT qu FROM t5 WHERE fn = '1' AND khph = 2 "
                                  "ORDER BY id)"))
                 .toString(),
             deleteIt ? QStringLiteral("-1.0") : QStringLiteral("-2.0,-1.0"));
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Hasan"));
    // Back from the person picker, the activation chooses him again.
    whenModal(QStringLiteral("Form15"), [](QWidget* p) {
      auto* picker = static_cast<masterdata::PickerWindow*>(p);
      picker->Text1->setText(QStringLiteral("Ali"));
      picker->choose();
    });
    w.Command8->click();
    QCOMPARE(w.Combo4->currentText(), QStringLiteral("Hasan"));
    QVERIFY(testsupport::showActive(&w));
    testsupport::typeInto(&w, QStringLiteral("Combo2"), QStringLiteral("Nut"));
    testsupport::typeInto(&w, QStringLiteral("Text3"), QStringLiteral("1"));
    testsupport::click(w.Command2);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    store::Query q(File::Data,
                   QStringLiteral("SELECT fn, pn, qu, bn, bazaryab FROM t5 WHERE khph = 2 ORDER BY id DESC LIMIT 1"));
    QVERIFY(q.next());
    const QStringList expected{"1", "Nut", "-1", "Ali", "Hasan"};
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected[i]);
  }

  void plusNeedsTheRight() {
    testsupport::ProgramFolder pf;
    int opened = 0;
    ui::registerWindow(QStringLiteral("Form2"), [&](QWidget* parent) -> QDialog* {
      ++opened;
      auto* d = new QDialog(parent);
      QTimer::singleShot(0, d, &QDialog::accept);
      return d;
    });
    Form16 w;
    QVERIFY(show(w));
    Module1::inforight = 0;
    w.Command12->click();
    QCOMPARE(opened, 0);
    Module1::inforight = 1;
    w.Command12->click();
    QCOMPARE(opened, 1);
    ui::unregisterWindow(QStringLiteral("Form2"));
  }

  // The goods look-up and the amount, cash and credit rules.
  void lineEntry() {
    testsupport::ProgramFolder pf;
    addGoods(12, QStringLiteral("Nut"), 12, 1000, QStringLiteral("box"));
    addGoods(7, QStringLiteral("12"), 1, 5);
    Form16 w;
    QVERIFY(show(w));
    typeInto(w.Combo2, QStringLiteral("12"));  // the code of the first item, the name of the second
    QCOMPARE(w.Text20->text(), QStringLiteral("Nut"));
    QCOMPARE(w.Text12->text(), QStringLiteral("12"));
    QCOMPARE(w.text4->text(), QStringLiteral("1000"));
    QCOMPARE(w.Text18->text(), QStringLiteral("box"));
    QCOMPARE(w.Label18->text(), QStringLiteral("12"));
    typeInto(w.Text3, QStringLiteral("3"));
    QCOMPARE(w.Text5->text(), QStringLiteral("36000"));
    QCOMPARE(w.Text16->text(), QStringLiteral("36000"));
    QCOMPARE(w.Text17->text(), QStringLiteral("0"));
    focusBox(w.Text16);
    QCOMPARE(w.Text3->text(), QStringLiteral("3.00"));
    w.Text16->selectAll();
    QTest::keyClicks(w.Text16, QStringLiteral("10000"));
    QCOMPARE(w.Text17->text(), QStringLiteral("26000"));
    w.Text16->selectAll();
    QTest::keyClicks(w.Text16, QStringLiteral("40000"));
    QCOMPARE(w.Text17->text(), QStringLiteral("0"));
    focusBox(w.text4);
    QCOMPARE(w.Text16->text(), QStringLiteral("36000"));
    // A prefix that matches nothing empties the goods boxes; the amount then reads 0.
    w.Combo2->setEditText(QStringLiteral("012"));
    QCOMPARE(w.Text20->text(), QString());
    QCOMPARE(w.Text5->text(), QStringLiteral("0"));
    QCOMPARE(w.Text16->text(), QStringLiteral("0"));
    focusBox(w.Combo2);
    focusBox(w.Text3);
    QCOMPARE(w.Combo2->currentText(), QString());
    // A quantity that is no number is refused on leaving.
    w.Text3->setText(QStringLiteral("0.5"));
    focusBox(w.text4);
    QCOMPARE(w.Text3->text(), QStringLiteral(".50"));
    // So is one of 17 digits, which would be shown as another number.
    for (const char* text : {"1/2", "12345678901234567"}) {
      focusBox(w.Text3);
      w.Text3->setText(QString::fromLatin1(text));
      pf.messages().expect(kNumber, ui::mb::Ok, QStringLiteral("پيام"));
      focusBox(w.text4);
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
      QCOMPARE(w.Text3->text(), QString());
    }
  }

  void closeStep_data() {
    QTest::addColumn<bool>("saved");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<int>("salesRowsLeft");
    QTest::addColumn<bool>("closed");
    QTest::newRow("unsaved, OK") << false << ui::Answer::Ok << 0 << true;
    QTest::newRow("unsaved, Cancel") << false << ui::Answer::Cancel << 2 << false;
    QTest::newRow("saved, OK") << true << ui::Answer::Ok << 2 << true;
  }
  void closeStep() {
    QFETCH(bool, saved);
    QFETCH(ui::Answer, answer);
    QFETCH(int, salesRowsLeft);
    QFETCH(bool, closed);
    testsupport::ProgramFolder pf;
    if (saved) addHeader(1);
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -1, 10, 10);
    addSale(QStringLiteral("1"), QStringLiteral("Bolt"), -1, 10, 10);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, khph) VALUES ('1', 'Nut', 5, 1)"));
    Form16 w;
    QVERIFY(show(w));
    w.Text1->setText(QStringLiteral("1"));
    pf.messages().expect(kClose, ui::mb::InfoOkCancel, title(23), answer);
    w.Command5->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2")).toInt(), salesRowsLeft);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 1")).toInt(), 1);
  }

  void registeredForTheMenu() {
    app::registerWindows();
    QVERIFY(ui::isRegistered(QStringLiteral("Form16")));
  }
};

SHOP_TEST_MAIN(SalesInvoiceWindowTest)
#include "tst_sales_invoice_window.moc"
