// The goods window driven through its widgets: the grid and its order, the add road along the
// Enter chain, the save refusals, the code look-up while typing, and apply and delete acting on
// the item last brought into the boxes.
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "masterdata/goods_rules.h"
#include "masterdata/goods_window.h"
#include "store/folder.h"
#include "store/query.h"
#include "support/data.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "ui/grid.h"
#include "support/test_main.h"

using store::File;
using testsupport::click;
using testsupport::clickRow;
using testsupport::enter;
using testsupport::hasFocus;
using testsupport::showActive;
namespace goods = masterdata::goods;

namespace {

const QString kAdd = QStringLiteral("اضافه كردن");
const QString kSave = QStringLiteral("ذخيره");
QString title(int blanks) { return QString(blanks, QLatin1Char(' ')) + QStringLiteral("پيام"); }

const QString kSaveQ = QStringLiteral("آيا اين كالا ذخيره شود ؟");
const QString kApplyQ = QStringLiteral("آيا تغييرات اعمال شود؟");
const QString kDeleteQ = QStringLiteral("آيا اين كالا حذف شود ؟");
const QString kSelect = QStringLiteral("کالاي مورد نظر را از جدول انتخاب كنيد");
const QString kNumber = QStringLiteral("عدد را بصورت صحيح وارد کنيد");

void addItem(const QString& code, const QString& name, const QString& description = QString()) {
  QVERIFY(goods::add({code, name, QStringLiteral("عدد"), QStringLiteral("12"), QStringLiteral("100"),
                      QStringLiteral("150"), description})
              .ok());
}

int goodsCount() { return store::scalar(File::Data, QStringLiteral("SELECT COUNT(*) FROM t3")).toInt(); }

QVariant field(const QString& name, const QString& column) {
  return store::scalar(File::Data, QStringLiteral("SELECT %1 FROM t3 WHERE pn = ?").arg(column), {name});
}

// The record row of the item with this code.
int rowOfCode(Form4& w, const QString& code) { return testsupport::rowWith(w.df, 1, code); }

// Every record row of the grid, cell by cell.
QList<QStringList> gridTexts(const ui::Grid* grid) {
  QList<QStringList> rows;
  for (int r = 1; r < ui::rows(grid); ++r) {
    QStringList cells;
    for (int c = 0; c < ui::cols(grid); ++c) cells << ui::textMatrix(grid, r, c);
    rows << cells;
  }
  return rows;
}

// The goods as a fresh read and sort shows them.
QList<QStringList> freshGrid() {
  base::TextRows rows = goods::gridRows();
  ui::sortRows(rows, 1, 1);
  QList<QStringList> out;
  for (int r = 0; r < rows.size(); ++r) {
    QStringList cells;
    for (int c = 0; c < rows.width(); ++c) cells << rows.cell(r, c).toString();
    out << cells;
  }
  return out;
}

}  // namespace

class TestGoodsWindow : public QObject {
  Q_OBJECT
 private slots:
  // The grid lists every item by code as a number, prices grouped, the key column hidden; a
  // refill (the next activation) shows the same.
  void gridByCodeAsNumber() {
    testsupport::ProgramFolder pf;
    for (const char* c : {"10", "2", "33", "1", "100"}) addItem(QString::fromLatin1(c), QStringLiteral("item ") + c);
    QVERIFY(store::exec(File::Data, QStringLiteral("UPDATE t3 SET pr = 1234567, sr = NULL WHERE co = 33")));
    Form4 w;
    QVERIFY(showActive(&w));
    QVERIFY(w.df->isColumnHidden(0));
    for (int pass = 0; pass < 2; ++pass) {
      QStringList codes;
      for (int r = 1; r < ui::rows(w.df); ++r) codes << ui::textMatrix(w.df, r, 1);
      QCOMPARE(codes, (QStringList{"1", "2", "10", "33", "100"}));
      QCOMPARE(ui::textMatrix(w.df, 4, 2), QStringLiteral("item 33"));
      QCOMPARE(ui::textMatrix(w.df, 4, 4), QStringLiteral("1,234,567"));
      QCOMPARE(ui::textMatrix(w.df, 4, 5), QString());
      QCOMPARE(ui::textMatrix(w.df, 4, 0), field(QStringLiteral("item 33"), QStringLiteral("id")).toString());
      w.activateNow();
    }
  }

  // After the window's own add, apply or delete the grid shows what a fresh read shows: the
  // written rows alone are read and put in place when nothing else was committed since the grid
  // was read; another copy's commit before the write or after it, or a code that is not a number,
  // makes the window read every row.
  void ownWriteShowsAFreshRead_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("other");  // "", "before" or "after" the write
    QTest::addColumn<bool>("textCode");  // a stored code that is not a number
    for (const char* write : {"add", "apply", "delete"})
      for (const char* other : {"", "before", "after"}) {
        const QString w = QString::fromLatin1(write), o = QString::fromLatin1(other);
        QTest::addRow("%s %s", write, other) << w << o << false;
        if (o.isEmpty()) QTest::addRow("%s, a text code", write) << w << o << true;
      }
  }
  void ownWriteShowsAFreshRead() {
    QFETCH(QString, write);
    QFETCH(QString, other);
    QFETCH(bool, textCode);
    testsupport::ProgramFolder pf;
    for (const char* c : {"10", "2", "33", "1", "100"}) addItem(QString::fromLatin1(c), QStringLiteral("item ") + c);
    // A tie on code 10 (ties come in table order), and a second row named as item 2, which the
    // delete of item 2 takes away with it.
    testsupport::exec(QStringLiteral("INSERT INTO t3 (co, pn, pr) VALUES (10, 'tie', 5), (7, 'item 2', 6)"));
    if (textCode) testsupport::exec(QStringLiteral("INSERT INTO t3 (co, pn) VALUES ('A1', 'text')"));
    Form4 w;
    QVERIFY(showActive(&w));
    const QString otherCommit = QStringLiteral("UPDATE t3 SET sr = 4321 WHERE pn = 'item 33'");
    if (other == QLatin1String("before")) testsupport::runOn(store::dataFilePath(), {otherCommit});
    const qint64 item2 = field(QStringLiteral("item 2"), QStringLiteral("id")).toLongLong();
    goods::Written written;
    if (write == QLatin1String("add"))
      QVERIFY(goods::add(
                  {QStringLiteral("11"), QStringLiteral("new"), QStringLiteral("عدد"), {}, QStringLiteral("7"), {}, {}},
                  &written)
                  .ok());
    if (write == QLatin1String("apply"))
      QVERIFY(goods::applyPriceChanges(item2, {}, QStringLiteral("1500"), {}, &written).ok());
    if (write == QLatin1String("delete")) {
      QVERIFY(goods::remove(item2, &written).ok());
      QCOMPARE(written.ids.size(), 2);  // both rows of the name
    }
    if (other == QLatin1String("after")) testsupport::runOn(store::dataFilePath(), {otherCommit});
    w.flxread(&written);
    QCOMPARE(gridTexts(w.df), freshGrid());
    QCOMPARE(ui::textMatrix(w.df, rowOfCode(w, QStringLiteral("33")), 5),
             other.isEmpty() ? QStringLiteral("150") : QStringLiteral("4,321"));
    // The next activation, with nothing changed, shows the same rows.
    w.activateNow();
    QCOMPARE(gridTexts(w.df), freshGrid());
  }

  // Another running copy adds, changes or deletes goods while the grid is shown, in two commits:
  // at each next activation the grid shows what a fresh read shows, row for row and as many rows.
  void anotherCopysChangeShowsAFreshRead_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    const QString add = QStringLiteral("INSERT INTO t3 (co, pn, unitn, pr, sr) VALUES (%1, '%2', 'عدد', 5, 6)");
    const QString newest = QStringLiteral("(SELECT MAX(id) FROM t3)");
    const QString newestPrice = QStringLiteral("UPDATE t3 SET sr = 77 WHERE id = ") + newest;
    QTest::newRow("an item with the next code") << add.arg(101).arg("next") << newestPrice;
    QTest::newRow("an item among the codes") << add.arg(5).arg("five") << add.arg(3).arg("three");
    QTest::newRow("an item tied on a code") << add.arg(10).arg("tie") << add.arg(10).arg("tie 2");
    QTest::newRow("two items at once") << add.arg(0).arg("zero") + ";" + add.arg(50).arg("fifty") << newestPrice;
    QTest::newRow("a price") << "UPDATE t3 SET sr = 4321 WHERE pn = 'item 33'" << add.arg(4).arg("four");
    QTest::newRow("the newest name in its last byte")
        << "UPDATE t3 SET pn = 'item 10x' WHERE id = " + newest << "UPDATE t3 SET pn = 'item 10y' WHERE id = " + newest;
    QTest::newRow("a code") << "UPDATE t3 SET co = 3 WHERE pn = 'item 100'" << add.arg(2).arg("two");
    QTest::newRow("an item deleted") << "DELETE FROM t3 WHERE pn = 'item 2'" << add.arg(6).arg("six");
    QTest::newRow("the newest deleted") << "DELETE FROM t3 WHERE id = " + newest << newestPrice;
    QTest::newRow("one deleted, one added") << "DELETE FROM t3 WHERE pn = 'item 2';" + add.arg(7).arg("seven")
                                            << "DELETE FROM t3 WHERE pn = 'item 1';" + add.arg(8).arg("eight");
    QTest::newRow("a text code, then an item") << add.arg("'A1'").arg("text") << add.arg(101).arg("next");
  }
  void anotherCopysChangeShowsAFreshRead() {
    QFETCH(QString, first);
    QFETCH(QString, then);
    testsupport::ProgramFolder pf;
    for (const char* c : {"10", "2", "33", "1", "100"}) addItem(QString::fromLatin1(c), QStringLiteral("item ") + c);
    Form4 w;
    QVERIFY(showActive(&w));
    QCOMPARE(gridTexts(w.df), freshGrid());
    for (const QString& commit : {first, then}) {
      testsupport::runOn(store::dataFilePath(), commit.split(QLatin1Char(';')));
      w.activateNow();
      QCOMPARE(gridTexts(w.df), freshGrid());
      QCOMPARE(ui::rows(w.df) - 1, goodsCount());
    }
  }

  // The window's own texts that carry blanks or a colon at their edge.
  void captions() {
    testsupport::ProgramFolder pf;
    Form4 w;
    QCOMPARE(w.windowTitle(), QString(72, QLatin1Char(' ')) + QStringLiteral("تعريف كالا"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral(": توضيحات"));
    QCOMPARE(ui::textMatrix(w.df, 0, 2), QStringLiteral("نام كالا") + QString(36, QLatin1Char(' ')));
  }

  void addAlongTheEnterChain() {
    testsupport::ProgramFolder pf;
    addItem(QStringLiteral("5"), QStringLiteral("Nut"));
    Form4 w;
    QVERIFY(showActive(&w));
    QCOMPARE(ui::rows(w.df), 2);

    click(w.Command1);
    QCOMPARE(w.Command1->text(), kSave);
    QCOMPARE(w.Txt1->text(), QStringLiteral("6"));
    QVERIFY(hasFocus(w.Txt1));
    QCOMPARE(w.Txt1->selectedText(), QStringLiteral("6"));
    QVERIFY(!w.defaultButton());

    QTest::keyClicks(w.Txt1, QStringLiteral("7"));
    enter();
    QVERIFY(hasFocus(w.Txt2));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bolt"));
    enter();
    QVERIFY(hasFocus(w.Combo1));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("box"));
    enter();
    QVERIFY(hasFocus(w.Text1));
    enter();  // pieces left empty
    QVERIFY(hasFocus(w.Txt3));
    QTest::keyClicks(w.Txt3, QStringLiteral("1500"));
    enter();
    QVERIFY(hasFocus(w.Txt5));
    enter();  // sale price left empty
    QVERIFY(hasFocus(w.Txt4));
    QTest::keyClicks(w.Txt4, QStringLiteral("note"));
    enter();
    QVERIFY(hasFocus(w.Command1));

    pf.messages().expect(kSaveQ, 1, title(16));
    enter();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(field("Bolt", "co").toLongLong(), 7);
    QCOMPARE(field("Bolt", "unitn").toString(), QStringLiteral("box"));
    QCOMPARE(field("Bolt", "perunitn").toDouble(), 1.0);
    QCOMPARE(field("Bolt", "pr").toDouble(), 1500.0);
    QCOMPARE(field("Bolt", "sr").toDouble(), 0.0);
    QCOMPARE(field("Bolt", "dis").toString(), QStringLiteral("note"));

    // Back in browse mode: grid refilled with grouped prices, boxes empty, add button default.
    const int r = rowOfCode(w, QStringLiteral("7"));
    QVERIFY(r > 0);
    QCOMPARE(ui::textMatrix(w.df, r, 4), QStringLiteral("1,500"));
    QCOMPARE(ui::textMatrix(w.df, r, 5), QStringLiteral("0"));
    QCOMPARE(w.Command1->text(), kAdd);
    QCOMPARE(w.defaultButton(), w.Command1);
    for (QLineEdit* box : {w.Txt1, w.Txt2, w.Text1, w.Txt3, w.Txt5, w.Txt4}) QVERIFY(box->text().isEmpty());
    QVERIFY(w.Combo1->currentText().isEmpty());
  }

  // Each refusal keeps the entry: entry mode, nothing stored, the focus on the box to correct.
  void saveRefusals_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("confirmed");  // whether the save question comes first
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("messageTitle");
    QTest::addColumn<QString>("focus");
    const QString u = QStringLiteral("عدد");
    QTest::newRow("012 is the stored code 12") << "012" << "Bolt" << u << "" << true << "کد كالا تكراري است.اين کد قبلا ثبت شده است" << title(16)
                                               << "Txt1";
    QTest::newRow("stored name") << "13" << "Nut" << u << "" << true << "كالا تكراري است.اين كالا قبلا ثبت شده است" << title(16) << "Txt2";
    QTest::newRow("price with a slash") << "13" << "Bolt" << u << "12/3" << false << kNumber << "پيام"
                                        << "Txt3";
    QTest::newRow("grouped badly") << "13" << "Bolt" << u << "1,50" << false << kNumber << "پيام" << "Txt3";
    QTest::newRow("discount row name") << "13" << goods::kDiscountRowName << u << "" << false << "اين نام براي کالا قابل استفاده نمي باشد"
                                       << title(16) << "Txt2";
    QTest::newRow("unit empty, answered OK") << "13" << "Bolt" << "" << "" << false << "لطفا نام کالا و واحد شمارش را وارد نمايد" << title(18)
                                             << "Txt1";
  }
  void saveRefusals() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, price);
    QFETCH(bool, confirmed);
    QFETCH(QString, message);
    QFETCH(QString, messageTitle);
    QFETCH(QString, focus);
    testsupport::ProgramFolder pf;
    addItem(QStringLiteral("12"), QStringLiteral("Nut"));
    Form4 w;
    QVERIFY(showActive(&w));
    click(w.Command1);
    w.Txt1->setText(code);
    w.Txt2->setText(name);
    w.Combo1->setEditText(unit);
    w.Txt3->setText(price);
    if (confirmed) pf.messages().expect(kSaveQ, 1, title(16));
    pf.messages().expect(message, message == QStringLiteral("لطفا نام کالا و واحد شمارش را وارد نمايد") ? 1 : 0, messageTitle);
    click(w.Command1);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(goodsCount(), 1);
    QCOMPARE(w.Command1->text(), kSave);
    QVERIFY(hasFocus(w.findChild<QWidget*>(focus)));
    QCOMPARE(w.Txt2->text(), name);
  }

  void lookUpWhileTyping() {
    testsupport::ProgramFolder pf;
    addItem(QStringLiteral("1"), QStringLiteral("One"), QStringLiteral("first"));
    addItem(QStringLiteral("12"), QStringLiteral("Twelve"));
    Form4 w;
    QVERIFY(showActive(&w));
    clickRow(w.df, rowOfCode(w, QStringLiteral("1")));
    QCOMPARE(w.Txt2->text(), QStringLiteral("One"));
    QCOMPARE(w.Txt4->text(), QStringLiteral("first"));
    QVERIFY(!w.defaultButton());  // a grid click hands Enter to the chain

    click(w.Txt1);
    QTest::keyClick(w.Txt1, Qt::Key_End);
    QTest::keyClick(w.Txt1, Qt::Key_2);
    QCOMPARE(w.Txt1->text(), QStringLiteral("12"));
    QCOMPARE(w.Txt2->text(), QStringLiteral("Twelve"));
    QCOMPARE(w.Text1->text(), QStringLiteral("12"));
    QCOMPARE(w.Txt3->text(), QStringLiteral("100"));
    QVERIFY(!w.Txt3->isReadOnly());

    QTest::keyClick(w.Txt1, Qt::Key_3);
    for (QLineEdit* box : {w.Txt2, w.Text1, w.Txt3, w.Txt5}) QVERIFY(box->text().isEmpty());
    QVERIFY(w.Combo1->currentText().isEmpty());
    for (QLineEdit* box : {w.Text1, w.Txt3, w.Txt5}) QVERIFY(box->isReadOnly());
    QCOMPARE(w.Txt4->text(), QStringLiteral("first"));
    QVERIFY(!w.shownItem());
    // Nothing shown: apply has nothing to act on.
    pf.messages().expect(kSelect, 0, title(18));
    click(w.Command4);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  void applyChangesOnlyTheShownItem() {
    testsupport::ProgramFolder pf;
    addItem(QStringLiteral("1"), QStringLiteral("Nut"));
    addItem(QStringLiteral("2"), QStringLiteral("Bolt"));
    Form4 w;
    QVERIFY(showActive(&w));

    // Pieces 0: refused before the question; nothing stored, the boxes keep their text.
    clickRow(w.df, rowOfCode(w, QStringLiteral("1")));
    w.Text1->setFocus();  // entering selects the whole text
    QTest::keyClicks(w.Text1, QStringLiteral("0"));
    pf.messages().expect(kNumber, 0, QStringLiteral("پيام"));
    click(w.Command4);
    QCOMPARE(field("Nut", "perunitn").toDouble(), 12.0);
    QCOMPARE(w.Text1->text(), QStringLiteral("0"));
    QVERIFY(hasFocus(w.Text1));

    // Cancel: nothing stored.
    QTest::keyClicks(w.Text1, QStringLiteral("6"));  // the refusal selected the whole text
    pf.messages().expect(kApplyQ, 1, title(22), ui::Answer::Cancel);
    click(w.Command4);
    QCOMPARE(field("Nut", "perunitn").toDouble(), 12.0);
    QCOMPARE(w.Text1->text(), QStringLiteral("6"));

    // OK: the new purchase price and pieces; the emptied sale price stays as it was.
    w.Txt3->setFocus();
    QTest::keyClicks(w.Txt3, QStringLiteral("900"));
    w.Txt5->clear();
    pf.messages().expect(kApplyQ, 1, title(22));
    click(w.Command4);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(field("Nut", "perunitn").toDouble(), 6.0);
    QCOMPARE(field("Nut", "pr").toDouble(), 900.0);
    QCOMPARE(field("Nut", "sr").toDouble(), 150.0);
    QCOMPARE(field("Bolt", "pr").toDouble(), 100.0);
    QCOMPARE(ui::textMatrix(w.df, rowOfCode(w, QStringLiteral("1")), 4), QStringLiteral("900"));
    for (QLineEdit* box : {w.Txt1, w.Txt2, w.Text1, w.Txt3, w.Txt5, w.Txt4}) QVERIFY(box->text().isEmpty());
    for (QLineEdit* box : {w.Text1, w.Txt3, w.Txt5}) QVERIFY(box->isReadOnly());
  }

  void deleteActsOnTheShownItem() {
    testsupport::ProgramFolder pf;
    addItem(QStringLiteral("1"), QStringLiteral("Nut"));
    addItem(QStringLiteral("2"), QStringLiteral("Bolt"));
    QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t5 (fn, pn, khph) VALUES ('1', 'Nut', 1)")));
    Form4 w;
    QVERIFY(showActive(&w));
    // A save leaves the name box open in browse mode.
    click(w.Command1);
    w.Txt2->setText(QStringLiteral("Washer"));
    w.Combo1->setEditText(QStringLiteral("عدد"));
    pf.messages().expect(kSaveQ, 1, title(16));
    click(w.Command1);
    QCOMPARE(goodsCount(), 3);
    QVERIFY(!w.Txt2->isReadOnly());

    // A name typed over the shown item does not redirect the delete.
    clickRow(w.df, rowOfCode(w, QStringLiteral("2")));
    w.Txt2->setText(QStringLiteral("Washer"));
    pf.messages().expect(kDeleteQ, 1, title(22));
    click(w.Command2);
    QVERIFY(field("Bolt", "id").isNull());
    QVERIFY(!field("Washer", "id").isNull());
    QCOMPARE(ui::rows(w.df), 3);

    // The guard: an item on a ledger row stays.
    clickRow(w.df, rowOfCode(w, QStringLiteral("1")));
    pf.messages().expect(kDeleteQ, 1, title(22));
    pf.messages().expect(QStringLiteral("اين كالا قابل حذف شدن نمي باشد . براي حذف كردن آن ابتدا بايد فاكتورهاي را كه اين كالا در آنها به ثبت رسيده حذف كرد"), 524352, QStringLiteral("پيام"));
    click(w.Command2);
    QVERIFY(!field("Nut", "id").isNull());
    QCOMPARE(w.Txt2->text(), QStringLiteral("Nut"));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // An item brought in whose name box was then emptied names nothing: apply and delete ask for
  // a choice and change nothing.
  void emptiedNameBoxAsksForAChoice_data() {
    QTest::addColumn<bool>("apply");
    QTest::newRow("apply") << true;
    QTest::newRow("delete") << false;
  }
  void emptiedNameBoxAsksForAChoice() {
    QFETCH(bool, apply);
    testsupport::ProgramFolder pf;
    addItem(QStringLiteral("1"), QStringLiteral("Nut"));
    Form4 w;
    QVERIFY(showActive(&w));
    click(w.Command1);  // a save leaves the name box open in browse mode
    w.Txt2->setText(QStringLiteral("Bolt"));
    w.Combo1->setEditText(QStringLiteral("عدد"));
    pf.messages().expect(kSaveQ, 1, title(16));
    click(w.Command1);
    clickRow(w.df, rowOfCode(w, QStringLiteral("1")));
    QVERIFY(w.shownItem());
    w.Txt2->clear();
    w.Txt3->setText(QStringLiteral("900"));
    pf.messages().expect(kSelect, 0, title(18));
    click(apply ? w.Command4 : w.Command2);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(field(QStringLiteral("Nut"), QStringLiteral("pr")).toDouble(), 100.0);
    QCOMPARE(goodsCount(), 2);
  }

  void entryModeIgnoresGridApplyDelete() {
    testsupport::ProgramFolder pf;
    addItem(QStringLiteral("1"), QStringLiteral("Nut"));
    Form4 w;
    QVERIFY(showActive(&w));
    // Before any grid click, Enter in the code box presses the add button.
    QVERIFY(hasFocus(w.Txt1));
    enter();
    QCOMPARE(w.Command1->text(), kSave);
    QCOMPARE(w.Txt1->text(), QStringLiteral("2"));
    clickRow(w.df, rowOfCode(w, QStringLiteral("1")));
    QCOMPARE(w.Txt1->text(), QStringLiteral("2"));
    QVERIFY(w.Txt2->text().isEmpty());
    click(w.Command4);  // no message expected
    click(w.Command2);
    QCOMPARE(goodsCount(), 1);
    QTest::keyClick(w.Txt2, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(goodsCount(), 1);
  }

  void refusedSaveKeepsTheEntry() {
    testsupport::ProgramFolder pf;
    QVERIFY(store::exec(File::Data, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t3 "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    Form4 w;
    QVERIFY(showActive(&w));
    click(w.Command1);
    w.Txt2->setText(QStringLiteral("Nut"));
    w.Combo1->setEditText(QStringLiteral("عدد"));
    pf.messages().expect(kSaveQ, 1, title(16));
    pf.messages().expect(QStringLiteral("خطا در ثبت اطلاعات. عمليات انجام نشد"), 16, QStringLiteral("اخطار"));
    click(w.Command1);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(goodsCount(), 0);
    QCOMPARE(w.Command1->text(), kSave);
    QCOMPARE(w.Txt1->text(), QStringLiteral("1"));
    QCOMPARE(w.Txt2->text(), QStringLiteral("Nut"));
  }
};

SHOP_TEST_MAIN(TestGoodsWindow)
#include "tst_goods_window.moc"
