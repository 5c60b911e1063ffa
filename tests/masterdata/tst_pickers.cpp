// The goods and person pickers: the search (number or name, trimmed, any case, special
// characters as themselves), the order of the lists (sorted by code, person searches in table
// order), the hand-over into a caller's typed-in box
// and choose-only list, an unknown caller, the "+" button under the information right, the
// goods window as caller, and the grid of a picker as designed whatever its title.
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "masterdata/goods_picker.h"
#include "masterdata/goods_rules.h"
#include "masterdata/goods_window.h"
#include "masterdata/person_picker.h"
#include "masterdata/picker_handover.h"
#include "masterdata/picker_rules.h"
#include "session/module1.h"
#include "store/folder.h"
#include "store/query.h"
#include "support/data.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/window.h"
#include "support/test_main.h"

using store::File;
namespace picker = masterdata::picker;
using testsupport::showActive;
using testsupport::whenModal;

namespace {

void addGoods(const QVariant& code, const QString& name) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (?, ?, 'u', 1, 0, 0)"),
                      {code, name}));
}

void addPerson(const QVariant& code, const QString& name) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t1 (co, pn) VALUES (?, ?)"), {code, name}));
}

QStringList gridCodes(const ui::Grid* df) {
  QStringList out;
  for (int r = 1; r < ui::rows(df); ++r) out << ui::textMatrix(df, r, 0);
  return out;
}

// A picker's rows as "code|name" texts, and their codes in the grids' generic sort.
QStringList texts(const picker::PickRows& rows) {
  QStringList out;
  for (int r = 0; r < rows.size(); ++r) out << rows.cell(r, 0).toString() + QLatin1Char('|') + rows.cell(r, 1).toString();
  return out;
}
QStringList sortedCodes(picker::PickRows rows) {
  ui::sortRows(rows, 0, 0);
  QStringList out;
  for (int r = 0; r < rows.size(); ++r) out << rows.cell(r, 0).toString();
  return out;
}

// Goods whose codes and names tell the search cases apart.
void addSearchGoods() {
  addGoods(120, QStringLiteral("Nut"));
  addGoods(12, QStringLiteral("Bolt 12"));
  addGoods(112, QStringLiteral("Pipe 12A"));
  addGoods(7, QStringLiteral("O'Brien's glue"));
  addGoods(8, QStringLiteral("Star * 50% [a]"));
  addGoods(9, QStringLiteral("Washer_1"));
  addGoods(30, QStringLiteral("پيچ ۱۲"));
  addGoods(31, QStringLiteral("کالا"));
}

// Clicks the row of this code.
void clickRow(ui::Grid* df, const QString& code) { testsupport::clickRow(df, testsupport::rowWith(df, 0, code)); }

// A caller as the invoice and cash windows will be: a typed-in goods box Combo2 (an editable
// combo whose look-up runs on every change of its text), the quantity box Text3, a choose-only
// person list Combo1 (its choice handler on activated) and "..." buttons for both pickers.
class CallerWindow : public ui::Window {
 public:
  CallerWindow(const QString& name, bool personListChooseOnly) {
    setObjectName(name);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(!personListChooseOnly);
    Command3 = new QPushButton(QStringLiteral("..."), this);
    Command8 = new QPushButton(QStringLiteral("..."), this);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo2, Text3, Combo1, Command3, Command8}) layout->addWidget(w);
    connect(Combo2, &QComboBox::editTextChanged, this, [this](const QString& t) { goodsLookups << t; });
    connect(Combo1, &QComboBox::activated, this, [this](int i) { personChoices << Combo1->itemText(i); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& t) { personLookups << t; });
    connect(Command3, &QPushButton::clicked, this, [this] {
      Module1::callerform = objectName();
      Form14 p(this);
      p.exec();
    });
    connect(Command8, &QPushButton::clicked, this, [this] {
      Module1::callerform = objectName();
      Form15 p(this);
      p.exec();
    });
  }
  QComboBox* Combo2;
  QLineEdit* Text3;
  QComboBox* Combo1;
  QPushButton* Command3;
  QPushButton* Command8;
  QStringList goodsLookups, personLookups, personChoices;
};

}  // namespace

class TestPickers : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Module1::callerform.clear();
    Module1::inforight = 1;
  }

  void readsAsNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::newRow("digits") << "12" << true;
    QTest::newRow("blanks and sign") << " -3 " << true;
    QTest::newRow("decimal") << "1.5" << true;
    QTest::newRow("leading point") << ".5" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letter after") << "12a" << false;
    QTest::newRow("grouping") << "1,500" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("sign only") << "-" << false;
    QTest::newRow("persian digits") << QStringLiteral("۱۲") << false;
  }
  void readsAsNumber() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(picker::readsAsNumber(text), number);
  }

  // The goods search: what a typed text lists in the picker, sorted by code.
  void goodsSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("number searches codes") << "12" << QStringList{"12", "112", "120"};
    QTest::newRow("number is trimmed") << " 12 " << QStringList{"12", "112", "120"};
    QTest::newRow("text searches names") << "12a" << QStringList{"112"};
    QTest::newRow("any case") << "bOLT" << QStringList{"12"};
    QTest::newRow("name is trimmed") << "  nut " << QStringList{"120"};
    QTest::newRow("apostrophe") << "o'brien" << QStringList{"7"};
    QTest::newRow("star") << "*" << QStringList{"8"};
    QTest::newRow("percent") << "%" << QStringList{"8"};
    QTest::newRow("bracket") << "[a]" << QStringList{"8"};
    QTest::newRow("underscore") << "_" << QStringList{"9"};
    QTest::newRow("persian digits") << QStringLiteral("۱۲") << QStringList{"30"};
    QTest::newRow("arabic kaf is another letter") << QStringLiteral("كالا") << QStringList{};
    QTest::newRow("persian name") << QStringLiteral("کالا") << QStringList{"31"};
    QTest::newRow("empty lists all") << "" << QStringList{"7", "8", "9", "12", "30", "31", "112", "120"};
    QTest::newRow("blank lists all") << "   " << QStringList{"7", "8", "9", "12", "30", "31", "112", "120"};
  }
  void goodsSearch() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    testsupport::ProgramFolder pf;
    addSearchGoods();
    Module1::callerform = QStringLiteral("Form16");
    Form14 p;
    p.Text1->setText(text);
    p.Text1_Change();  // also for the empty text, which is no change
    QCOMPARE(gridCodes(p.df), expected);
    QCOMPARE(ui::currentRow(p.df), expected.isEmpty() ? 0 : 1);
  }

  // The person picker searches names only and keeps the table's order; its full list is sorted.
  void personSearchAndOrder() {
    testsupport::ProgramFolder pf;
    addPerson(3, QStringLiteral("Ali 12"));
    addPerson(1, QStringLiteral("ali"));
    addPerson(12, QStringLiteral("Reza"));
    addPerson(2, QStringLiteral("Sara 12"));
    Module1::callerform = QStringLiteral("Form16");
    Form15 p;
    p.fillList();
    QCOMPARE(gridCodes(p.df), (QStringList{"1", "2", "3", "12"}));
    p.Text1->setText(QStringLiteral("12"));
    QCOMPARE(gridCodes(p.df), (QStringList{"3", "2"}));
    p.Text1->setText(QStringLiteral(" ALI"));
    QCOMPARE(gridCodes(p.df), (QStringList{"3", "1"}));
  }

  // The list searched in memory finds exactly the rows the store's search finds, in the same
  // order, over rows with special characters, Latin letters of both cases, an empty name, no
  // name, no code and codes that are no whole numbers. In the goods picker, such codes are sorted
  // without the presorted list.
  void searchMatchesStore_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("apostrophe") << "'";
    QTest::newRow("percent") << "%";
    QTest::newRow("underscore") << "_";
    QTest::newRow("star") << "*";
    QTest::newRow("backslash") << "\\";
    QTest::newRow("bracket") << "[a]";
    QTest::newRow("persian digits") << QStringLiteral("۱۲");
    QTest::newRow("mixed case, trimmed") << " bOlT ";
    QTest::newRow("accented letter keeps its case") << QStringLiteral("élan");
    QTest::newRow("code") << "12";
    QTest::newRow("code with point") << "2.5";
    QTest::newRow("code of a large real") << "1.0";
    QTest::newRow("blank inside") << "e g";
    QTest::newRow("nothing found") << "zzz";
  }
  void searchMatchesStore() {
    QFETCH(QString, text);
    testsupport::ProgramFolder pf;
    const QList<std::pair<QVariant, QVariant>> rows = {
        {120, "Nut"},           {12, "Bolt 12"},           {112, "pipe 12a"},
        {7, "O'Brien's glue"},  {8, "Star * 50% [a]"},     {9, "Washer_1"},
        {30, QStringLiteral("پيچ ۱۲")}, {31, QStringLiteral("Élan")}, {QVariant(), "no code"},
        {40, QVariant()},       {41, ""},                  {12.5, "half"},
        {1e20, "huge"},         {50, "back\\slash"},     {51, "one 12 egg"}};
    store::Transaction t;
    for (const auto& [code, name] : rows) {
      addGoods(code, name.toString());
      if (name.isNull()) QVERIFY(store::exec(File::Data, QStringLiteral("UPDATE t3 SET pn = NULL WHERE co = ?"), {code}));
      addPerson(code, name.toString());
      if (name.isNull()) QVERIFY(store::exec(File::Data, QStringLiteral("UPDATE t1 SET pn = NULL WHERE co = ?"), {code}));
    }
    QVERIFY(t.commit());
    for (const picker::Table table : {picker::Table::Goods, picker::Table::Persons}) {
      const picker::PickList list(table);
      QCOMPARE(texts(list.rows().rowsAt(list.search(text))), texts(picker::searchRows(table, text)));
    }
    Form14 p;
    p.Text1->setText(text);
    p.Text1_Change();
    QCOMPARE(gridCodes(p.df), sortedCodes(picker::searchRows(picker::Table::Goods, text)));
  }

  // Typing on, deleting and typing something else into one list: each text finds what the
  // store's search finds, also where it is looked for among the rows found before. Typing on
  // in the picker keeps its list sorted by code.
  void typingMatchesStore() {
    testsupport::ProgramFolder pf;
    {
      store::Transaction t;
      const QStringList kinds = {"Bolt", "bolt nut", "Nut", QStringLiteral("پيچ"), "Pipe_"};
      for (int i = 0; i < 400; ++i) addGoods(400 - i, kinds[i % 5] + QLatin1Char(' ') + QString::number(i));
      QVERIFY(t.commit());
    }
    const picker::PickList list(picker::Table::Goods);
    Form14 p;
    p.fillList();
    for (const QString& text : {"", "b", "bo", "bolt", "bolt ", "bolt 1", "bolt 12", "bolt 120", "bolt 12", "bolt 1",
                                "bolt 13", "olt 13", "", "1", "12", "120", "12", "12a", "12", "_", "1"}) {
      const picker::PickRows expected = picker::searchRows(picker::Table::Goods, text);
      QCOMPARE(texts(list.rows().rowsAt(list.search(text))), texts(expected));
      p.Text1->setText(text);
      QCOMPARE(gridCodes(p.df), sortedCodes(expected));
    }
  }

  // Another running copy adds goods (or changes them) while the picker's list has been read, in
  // two commits: at each next activation the picker lists what a fresh read lists, in order, and
  // a search in it finds what the store's search finds, in order (among many rows or few).
  void anotherCopysAddShowsAFreshRead_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    const QString add = QStringLiteral("INSERT INTO t3 (co, pn) VALUES (%1, '%2')");
    QTest::newRow("the next code") << add.arg(1300).arg("Bolt next") << add.arg(1301).arg("Bolt after");
    QTest::newRow("among the codes") << add.arg(10).arg("Bolt ten") << add.arg(1).arg("Bolt one");
    QTest::newRow("tied on a code") << add.arg(12).arg("Bolt tie") << add.arg(12).arg("Bolt tie 2");
    QTest::newRow("two at once") << add.arg(500).arg("Bolt a") + ";" + add.arg(2).arg("Bolt b")
                                 << add.arg(3).arg("Bolt c");
    QTest::newRow("a text code, then an item") << add.arg("'A1'").arg("Bolt text") << add.arg(1300).arg("Bolt next");
    QTest::newRow("no code, then an item") << add.arg("NULL").arg("Bolt none") << add.arg(1300).arg("Bolt next");
    QTest::newRow("a name changed, then an item")
        << "UPDATE t3 SET pn = 'Bolt 13' WHERE co = 12" << add.arg(11).arg("Bolt eleven");
  }
  void anotherCopysAddShowsAFreshRead() {
    QFETCH(QString, first);
    QFETCH(QString, then);
    testsupport::ProgramFolder pf;
    addSearchGoods();
    {
      store::Transaction t;
      for (int i = 0; i < 200; ++i) addGoods(1000 + i, QStringLiteral("filler"));
      QVERIFY(t.commit());
    }
    Form14 p;
    p.fillList();
    auto sortedTexts = [](picker::PickRows rows) {
      ui::sortRows(rows, 0, 0);
      return texts(rows);
    };
    auto shown = [&p] {
      QStringList out;
      for (int r = 1; r < ui::rows(p.df); ++r) out << ui::textMatrix(p.df, r, 0) + '|' + ui::textMatrix(p.df, r, 1);
      return out;
    };
    for (const QString& commit : {first, then}) {
      testsupport::runOn(store::dataFilePath(), commit.split(QLatin1Char(';')));
      p.Text1->clear();
      p.fillList();
      QCOMPARE(shown(), sortedTexts(picker::PickList(picker::Table::Goods).rows()));
      for (const QString& text : {"Bolt", "1", "12"}) {
        p.Text1->setText(text);
        QCOMPARE(shown(), sortedTexts(picker::searchRows(picker::Table::Goods, text)));
      }
    }
  }

  // The picker window: sorted full list, narrowed by typing, full again after the text is gone.
  void goodsPickerList() {
    testsupport::ProgramFolder pf;
    addSearchGoods();
    Module1::callerform = QStringLiteral("Form16");
    Form14 p;
    QVERIFY(showActive(&p));
    QTRY_COMPARE(ui::rows(p.df), 9);
    QCOMPARE(gridCodes(p.df), (QStringList{"7", "8", "9", "12", "30", "31", "112", "120"}));
    QCOMPARE(QApplication::focusWidget(), p.Text1);
    QTest::keyClicks(p.Text1, QStringLiteral("12"));
    QCOMPARE(gridCodes(p.df), (QStringList{"12", "112", "120"}));
    QTest::keyClick(p.Text1, Qt::Key_Backspace);
    QTest::keyClick(p.Text1, Qt::Key_Backspace);
    QCOMPARE(ui::rows(p.df), 9);
    p.close();
  }

  // Goods into a typed-in box: the look-up runs once with the whole name (also when the box
  // already held it), the focus moves to the quantity box and the picker closes.
  void goodsIntoTypedInBox_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("enter in the search box") << true;
    QTest::newRow("click on the row") << false;
  }
  void goodsIntoTypedInBox() {
    QFETCH(bool, byEnter);
    testsupport::ProgramFolder pf;
    addSearchGoods();
    CallerWindow caller(QStringLiteral("Form16"), false);
    QVERIFY(showActive(&caller));
    for (int round = 0; round < 2; ++round) {
      bool seen = false;
      whenModal(QStringLiteral("Form14"), [&](QWidget* w) {
        auto* p = static_cast<Form14*>(w);
        seen = p->Command1->isVisible();
        QTest::keyClicks(p->Text1, QStringLiteral("bolt"));
        if (byEnter) QTest::keyClick(p->Text1, Qt::Key_Return);
        else clickRow(p->df, QStringLiteral("12"));
      });
      caller.goodsLookups.clear();
      QTest::mouseClick(caller.Command3, Qt::LeftButton);
      QVERIFY(seen);  // "+" shown for an invoice
      QCOMPARE(caller.goodsLookups, QStringList{QStringLiteral("Bolt 12")});
      QCOMPARE(caller.Combo2->currentText(), QStringLiteral("Bolt 12"));
      QCOMPARE(caller.focusWidget(), caller.Text3);
      QVERIFY(!QApplication::activeModalWidget());
    }
  }

  // A person into a choose-only list: the entry is selected and its choice handler runs once;
  // a name the list does not hold selects nothing and runs nothing. The focus stays.
  void personIntoChooseOnlyList() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"));
    addPerson(2, QStringLiteral("Reza"));
    CallerWindow caller(QStringLiteral("Form26"), true);
    caller.Combo1->addItems({QStringLiteral("Sara"), QStringLiteral("Reza")});
    caller.Combo1->setCurrentIndex(0);
    QVERIFY(showActive(&caller));
    caller.Text3->setFocus();

    whenModal(QStringLiteral("Form15"), [](QWidget* w) { clickRow(static_cast<Form15*>(w)->df, QStringLiteral("2")); });
    caller.Command8->click();  // leaves the focus where it was
    QCOMPARE(caller.Combo1->currentText(), QStringLiteral("Reza"));
    QCOMPARE(caller.personChoices, QStringList{QStringLiteral("Reza")});
    QCOMPARE(caller.focusWidget(), caller.Text3);

    whenModal(QStringLiteral("Form15"), [](QWidget* w) { clickRow(static_cast<Form15*>(w)->df, QStringLiteral("1")); });
    caller.Command8->click();  // leaves the focus where it was
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(caller.Combo1->currentText(), QStringLiteral("Reza"));
    QCOMPARE(caller.personChoices, QStringList{QStringLiteral("Reza")});
  }

  // A choose-only list selects the entry of exactly that name: letter case counts.
  void chooseOnlyListMatchesCase() {
    QComboBox list;
    list.addItems({QStringLiteral("ALI"), QStringLiteral("Ali")});
    QVERIFY(picker::writeInto(&list, QStringLiteral("Ali")));
    QCOMPARE(list.currentIndex(), 1);
  }

  // A person into an invoice's typed-in person box: the look-up runs, the focus stays there.
  void personIntoTypedInBox() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"));
    CallerWindow caller(QStringLiteral("Form5"), false);
    QVERIFY(showActive(&caller));
    caller.Text3->setFocus();
    whenModal(QStringLiteral("Form15"), [](QWidget* w) { QTest::keyClick(static_cast<Form15*>(w)->df, Qt::Key_Return); });
    QTest::mouseClick(caller.Command8, Qt::LeftButton);
    QCOMPARE(caller.personLookups, QStringList{QStringLiteral("Ali")});
    QCOMPARE(caller.focusWidget(), caller.Combo1);
  }

  // A caller the picker does not know (names compare exactly), or one that is not open, gets
  // nothing and the picker stays open until it is closed.
  void unknownCaller_data() {
    QTest::addColumn<QString>("callerform");
    QTest::newRow("unknown name") << "Form99";
    QTest::newRow("case differs") << "form16";
    QTest::newRow("known but not open") << "Form5";
  }
  void unknownCaller() {
    QFETCH(QString, callerform);
    testsupport::ProgramFolder pf;
    addGoods(1, QStringLiteral("Nut"));
    CallerWindow caller(QStringLiteral("Form16"), false);
    QVERIFY(showActive(&caller));
    bool stayedOpen = false;
    whenModal(QStringLiteral("Form14"), [&](QWidget* w) {
      auto* p = static_cast<Form14*>(w);
      Module1::callerform = callerform;
      QTest::keyClick(p->Text1, Qt::Key_Return);
      clickRow(p->df, QStringLiteral("1"));
      stayedOpen = p->isVisible();
      QTest::keyClick(p->Text1, Qt::Key_Escape);
    });
    QTest::mouseClick(caller.Command3, Qt::LeftButton);
    QVERIFY(stayedOpen);
    QVERIFY(caller.goodsLookups.isEmpty());
    QVERIFY(caller.Combo2->currentText().isEmpty());
    QCOMPARE(Module1::callerform, callerform);
  }

  // "+" opens the definition window only when the information right grants (null does); the
  // list is rebuilt when it closes, whatever the search box holds. The goods window opened there
  // has no "..." button.
  void plusButton_data() {
    QTest::addColumn<bool>("goods");
    QTest::addColumn<QVariant>("info");
    QTest::addColumn<bool>("opens");
    QTest::newRow("goods, info 1") << true << QVariant(1) << true;
    QTest::newRow("goods, info null") << true << QVariant() << true;
    QTest::newRow("goods, info 0") << true << QVariant(0) << false;
    QTest::newRow("persons, info 1") << false << QVariant(1) << true;
    QTest::newRow("persons, info null") << false << QVariant() << true;
    QTest::newRow("persons, info 0") << false << QVariant(0) << false;
  }
  void plusButton() {
    QFETCH(bool, goods);
    QFETCH(QVariant, info);
    QFETCH(bool, opens);
    testsupport::ProgramFolder pf;
    addGoods(1, QStringLiteral("Nut"));
    addPerson(1, QStringLiteral("Ali"));
    Module1::inforight = info;
    Module1::callerform = QStringLiteral("Form16");
    std::unique_ptr<masterdata::PickerWindow> p;
    if (goods) p = std::make_unique<Form14>();
    else p = std::make_unique<Form15>();
    QVERIFY(showActive(p.get()));
    QTest::keyClicks(p->Text1, QStringLiteral("zzz"));
    QCOMPARE(ui::rows(p->df), 1);
    QVERIFY(p->Command1->isVisible());

    bool opened = false, dotsHidden = false;
    if (opens) {
      whenModal(goods ? QStringLiteral("Form4") : QStringLiteral("Form2"), [&](QWidget* w) {
        opened = true;
        if (auto* f4 = qobject_cast<Form4*>(w)) dotsHidden = f4->Command5->isHidden();
        if (goods) addGoods(2, QStringLiteral("Bolt"));
        else addPerson(2, QStringLiteral("Reza"));
        w->close();
      });
    } else {
      // Should a window open after all, it is noticed and closed.
      QTimer::singleShot(300, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
          opened = true;
          w->close();
        }
      });
    }
    QTest::mouseClick(p->Command1, Qt::LeftButton);
    if (!opens) QTest::qWait(400);
    QCOMPARE(opened, opens);
    QCOMPARE(dotsHidden, opens && goods);
    QCOMPARE(p->Text1->text(), QStringLiteral("zzz"));
    QCOMPARE(gridCodes(p->df), opens ? (QStringList{"1", "2"}) : QStringList());
    p->close();
  }

  // The goods picker has no "+" for the goods window and the stock report; every other caller
  // and the person picker have one.
  void plusHidden_data() {
    QTest::addColumn<QString>("callerform");
    QTest::addColumn<bool>("visible");
    QTest::newRow("goods window") << "Form4" << false;
    QTest::newRow("stock report") << "Form20" << false;
    QTest::newRow("sales report") << "Form10" << true;
    QTest::newRow("purchase invoice") << "Form5" << true;
  }
  void plusHidden() {
    QFETCH(QString, callerform);
    QFETCH(bool, visible);
    testsupport::ProgramFolder pf;
    Module1::callerform = callerform;
    Form14 goods;
    goods.show();
    QCOMPARE(goods.Command1->isVisible(), visible);
    Form15 persons;
    persons.show();
    QVERIFY(persons.Command1->isVisible());
  }

  // A picker has no title bar, so it keeps the size it is designed with, also the person picker,
  // whose title is wider than it: the grid seen whole in its frame (no margins grown for the title
  // cut it off), its code column as wide as its title and its name column the rest of the grid,
  // at least as wide as its own title.
  void pickerKeepsItsDesign_data() {
    QTest::addColumn<bool>("goods");
    QTest::newRow("goods picker") << true;
    QTest::newRow("person picker") << false;
  }
  void pickerKeepsItsDesign() {
    QFETCH(bool, goods);
    testsupport::ProgramFolder pf;
    Module1::callerform = QStringLiteral("Form16");
    std::unique_ptr<masterdata::PickerWindow> p;
    if (goods) p = std::make_unique<Form14>();
    else p = std::make_unique<Form15>();
    QVERIFY(showActive(p.get()));
    if (!goods) QVERIFY(p->width() < ui::titleBarWidth(p->windowTitle()));  // a title bar would widen it
    const ui::Grid* df = p->df;
    QCOMPARE(df->visibleRegion().boundingRect(), df->rect());
    const QHeaderView* header = df->horizontalHeader();
    QCOMPARE(df->columnWidth(0), header->sectionSizeHint(0));
    QCOMPARE(df->columnWidth(0) + df->columnWidth(1), df->viewport()->width());
    QVERIFY(df->columnWidth(1) >= header->sectionSizeHint(1));
    p->close();
  }

  // The goods window's "...": a pick writes the code (the look-up shows the item), disables the
  // grid for as long as the window is open; closing the picker without a pick leaves it enabled.
  void goodsWindowAsCaller() {
    testsupport::ProgramFolder pf;
    QVERIFY(masterdata::goods::add({QStringLiteral("5"), QStringLiteral("Nut"), QStringLiteral("u"),
                                    QStringLiteral("12"), QStringLiteral("100"), QStringLiteral("150"), {}})
                .ok());
    QVERIFY(masterdata::goods::add({QStringLiteral("6"), QStringLiteral("Bolt"), QStringLiteral("u"),
                                    QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("15"), {}})
                .ok());
    Form4 w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(ui::rows(w.df), 3);

    bool plusShown = true;
    whenModal(QStringLiteral("Form14"), [&](QWidget* p) {
      plusShown = static_cast<Form14*>(p)->Command1->isVisible();
      QTest::keyClick(static_cast<Form14*>(p)->Text1, Qt::Key_Escape);
    });
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    QCOMPARE(Module1::callerform, QStringLiteral("Form4"));
    QVERIFY(!plusShown);
    QVERIFY(w.df->isEnabled());
    QVERIFY(w.Txt1->text().isEmpty());

    whenModal(QStringLiteral("Form14"), [](QWidget* p) { clickRow(static_cast<Form14*>(p)->df, QStringLiteral("6")); });
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    QCOMPARE(w.Txt1->text(), QStringLiteral("6"));
    QCOMPARE(w.Txt2->text(), QStringLiteral("Bolt"));
    QCOMPARE(w.Txt5->text(), QStringLiteral("15"));
    QVERIFY(!w.Txt5->isReadOnly());
    QVERIFY(!w.df->isEnabled());
    QCOMPARE(ui::rows(w.df), 3);  // refilled on activation, still disabled
    QVERIFY(w.Command5->isVisible());
    w.close();
  }
};

SHOP_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"
