// The registers, the goods window and the pickers when the data file cannot be read now (a
// crash's journal in a folder that cannot be written, another copy's commit held past the wait):
// what could not be read is not shown (no row, no code, no item in the boxes), the clerk is told
// once per action, and no save writes a value taken from a failed reading; the program's own
// refill keeps what the window shows.
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/windows.h"
#include "masterdata/goods_picker.h"
#include "masterdata/goods_rules.h"
#include "masterdata/goods_window.h"
#include "masterdata/owners_window.h"
#include "masterdata/person_picker.h"
#include "session/module1.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/not_readable_now.h"
#include "support/test_main.h"
#include "support/widgets.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"

using store::File;
using testsupport::click;
using testsupport::clickRow;
using testsupport::rowWith;
using testsupport::typeInto;
using Now = testsupport::NotReadableNow;

namespace {

QString title(int blanks) { return QString(blanks, QLatin1Char(' ')) + QStringLiteral("پيام"); }

const QString kAli = QStringLiteral(u"\u0639\u0644\u06CC");

QString tableOf(const QString& form) {
  if (form == QLatin1String("Form4")) return QStringLiteral("t3");
  if (form == QLatin1String("Form22")) return QStringLiteral("t16");
  if (form == QLatin1String("Form32")) return QStringLiteral("t19");
  return QStringLiteral("t1");
}

// Every stored value of the table, row by row.
QStringList snapshot(const QString& table) {
  const QStringList columns = table == QLatin1String("t3")
                                  ? QStringList{"id", "co", "pn", "unitn", "perunitn", "pr", "sr", "dis"}
                                  : QStringList{"id", "co", "pn", "cn", "di", "ad"};
  QStringList rows;
  store::Query q(File::Data,
                 QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(QLatin1Char(',')), table));
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < columns.size(); ++c) cells << q.value(c).toString();
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

void addGoods(const QString& code, const QString& name) {
  QVERIFY(masterdata::goods::add(
              {code, name, QStringLiteral("u"), QStringLiteral("12"), QStringLiteral("100"), QStringLiteral("150"), {}})
              .ok());
}

void addParty(const QString& table, int co, const QString& name) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO %1 (co,pn,cn,di,ad) VALUES (?,?,?,?,?)").arg(table),
                      {co, name, QStringLiteral("cn"), QStringLiteral("di"), QStringLiteral("ad")}));
}

// Opens a picker modally from a real click of the clerk, as a caller window does; act runs on it
// after its first activation, and it is closed after act.
void openPicker(const QString& formName, std::function<void(QWidget*)> act) {
  QPushButton caller(QStringLiteral("caller"));
  QObject::connect(&caller, &QPushButton::clicked, [formName] {
    Module1::callerform = QStringLiteral("Form10");
    if (formName == QLatin1String("Form14")) Form14().exec();
    else Form15().exec();
  });
  caller.show();
  QVERIFY(QTest::qWaitForWindowExposed(&caller));
  bool acted = false;
  testsupport::whenModal(formName, [&](QWidget* w) {
    QCoreApplication::processEvents();  // the first activation
    acted = true;
    act(w);
    if (w->isVisible()) w->close();
  });
  QTest::mouseClick(&caller, Qt::LeftButton);
  QVERIFY2(acted, qPrintable(formName + QStringLiteral(" never came up")));
}

// Opens the window as the clerk does: a register or the goods window from its menu item, a
// picker from a caller's button.
void open(const QString& formName, std::function<void(QWidget*)> act) {
  if (formName == QLatin1String("Form14") || formName == QLatin1String("Form15")) openPicker(formName, act);
  else testsupport::openAsClerk(formName, act);
}

// Where a window's reading is made to fail before the clerk's write.
enum Road { New, NameCheck, CodeLookUp, GridChoice };

// The data file kept from being read from now until the end (or the end of the object).
struct Unreadable {
  std::optional<Now> now;
  void begin(const QString& data, Now::Kind kind) { QVERIFY(testsupport::makeUnreadable(data, kind, now)); }
  void end() { now.reset(); }
};

}  // namespace

class TestUnreadableMasterData : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ui::setupApplication(*qApp);
    app::registerWindows();
  }

  // A window whose reading failed writes nothing from it: a "new" that could not read shows no
  // code and begins no entry (a "new" once the file can be read proposes the real code); a name
  // check that could not read refuses with the read-failure message (not the write's); apply and
  // delete after a look-up or a grid choice that could not read say it too, rather than ask for a
  // choice. Every stored value stays; opened again, the window lists the rows and "new" proposes
  // the real code.
  void failedReadingWritesNothing_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("road");
    QTest::addColumn<Now::Kind>("kind");
    QTest::newRow("persons: new") << "Form2" << int(New) << Now::FolderReadOnly;
    QTest::newRow("owners: new") << "Form22" << int(New) << Now::FolderReadOnly;
    QTest::newRow("marketers: new, a commit held") << "Form32" << int(New) << Now::CommitHeld;
    QTest::newRow("persons: the name check at saving") << "Form2" << int(NameCheck) << Now::FolderReadOnly;
    QTest::newRow("goods: new") << "Form4" << int(New) << Now::FolderReadOnly;
    QTest::newRow("goods: a typed code's look-up, then apply") << "Form4" << int(CodeLookUp) << Now::FolderReadOnly;
    QTest::newRow("goods: a grid choice, then delete") << "Form4" << int(GridChoice) << Now::FolderReadOnly;
  }
  void failedReadingWritesNothing() {
    QFETCH(QString, form);
    QFETCH(int, road);
    QFETCH(Now::Kind, kind);
    testsupport::ProgramFolder pf;
    const bool goods = form == QLatin1String("Form4");
    if (goods) {
      addGoods(QStringLiteral("5"), QStringLiteral("Nut"));
      addGoods(QStringLiteral("6"), QStringLiteral("Bolt"));
    } else {
      addParty(tableOf(form), 1, kAli);
    }
    const int gridRows = goods ? 3 : 2;  // the header and the stored rows
    const QStringList stored = snapshot(tableOf(form));
    const QString data = pf.file(QStringLiteral("data.mdb"));
    Unreadable unreadable;

    testsupport::openAsClerk(form, [&](QWidget* w) {
      QCOMPARE(ui::rows(w->findChild<ui::Grid*>(QStringLiteral("df"))), gridRows);
      auto* code = w->findChild<QLineEdit*>(QStringLiteral("Txt1"));
      auto* name = w->findChild<QLineEdit*>(QStringLiteral("Txt2"));
      auto* save = w->findChild<QPushButton*>(QStringLiteral("Command1"));
      switch (road) {
        case New:
          unreadable.begin(data, Now::Kind(kind));
          pf.messages().expectReadFailed();
          click(save);
          QCOMPARE(pf.messages().shownCount(), 1);
          QCOMPARE(code->text(), QString());
          QCOMPARE(save->text(), QStringLiteral("اضافه كردن"));  // no entry begun
          unreadable.end();
          click(save);
          QCOMPARE(code->text(), goods ? QStringLiteral("7") : QStringLiteral("2"));
          QCOMPARE(pf.messages().shownCount(), 1);
          break;
        case NameCheck:
          click(save);
          QCOMPARE(code->text(), QStringLiteral("2"));
          typeInto(w, QStringLiteral("Txt2"), QStringLiteral("x"));
          unreadable.begin(data, Now::Kind(kind));
          pf.messages().expectReadFailed();
          click(save);
          QCOMPARE(pf.messages().shownCount(), 1);
          QCOMPARE(name->text(), QStringLiteral("x"));
          unreadable.end();
          break;
        case CodeLookUp:
        case GridChoice: {
          auto* df = w->findChild<ui::Grid*>(QStringLiteral("df"));
          clickRow(df, rowWith(df, 1, QStringLiteral("5")));
          QCOMPARE(name->text(), QStringLiteral("Nut"));
          unreadable.begin(data, Now::Kind(kind));
          pf.messages().expectReadFailed();
          if (road == CodeLookUp) {
            typeInto(w, QStringLiteral("Txt1"), QStringLiteral("5"));
          } else {  // the next row chosen with the arrow key
            QTest::keyClick(df, Qt::Key_Down);
            QCOMPARE(ui::currentRow(df), rowWith(df, 1, QStringLiteral("6")));
          }
          QCOMPARE(pf.messages().shownCount(), 1);
          QCOMPARE(name->text(), QString());  // no item shown as if stored
          unreadable.end();
          pf.messages().expectReadFailed();
          click(
              w->findChild<QPushButton*>(road == CodeLookUp ? QStringLiteral("Command4") : QStringLiteral("Command2")));
          QCOMPARE(pf.messages().shownCount(), 2);
          break;
        }
      }
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(snapshot(tableOf(form)), stored);

    testsupport::openAsClerk(form, [&](QWidget* w) {
      QCOMPARE(ui::rows(w->findChild<ui::Grid*>(QStringLiteral("df"))), gridRows);
      click(w->findChild<QPushButton*>(QStringLiteral("Command1")));
      QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("Txt1"))->text(),
               goods ? QStringLiteral("7") : QStringLiteral("2"));
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // A list the clerk's opening could not read shows no row, not even the rows read at an earlier
  // opening, and the clerk is told once.
  void unreadableListShowsNoRow_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("persons register") << "Form2";
    QTest::newRow("goods window") << "Form4";
    QTest::newRow("goods picker") << "Form14";
    QTest::newRow("person picker") << "Form15";
  }
  void unreadableListShowsNoRow() {
    QFETCH(QString, form);
    testsupport::ProgramFolder pf;
    addGoods(QStringLiteral("5"), QStringLiteral("Nut"));
    addGoods(QStringLiteral("6"), QStringLiteral("Bolt"));
    addParty(QStringLiteral("t1"), 1, kAli);
    addParty(QStringLiteral("t1"), 2, QStringLiteral("Reza"));
    auto grid = [](QWidget* w) { return w->findChild<ui::Grid*>(QStringLiteral("df")); };
    open(form, [&](QWidget* w) { QCOMPARE(ui::rows(grid(w)), 3); });

    Unreadable unreadable;
    unreadable.begin(pf.file(QStringLiteral("data.mdb")), Now::FolderReadOnly);
    pf.messages().expectReadFailed();
    open(form, [&](QWidget* w) {
      QCOMPARE(pf.messages().shownCount(), 1);
      QCOMPARE(ui::rows(grid(w)), 1);
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // The goods window's refill after the goods picker closed is the program's own: when it cannot
  // read, it says nothing and the grid keeps its rows. Only the picker's opening tells the clerk.
  void ownRefillThatFailsKeepsTheRows() {
    testsupport::ProgramFolder pf;
    addGoods(QStringLiteral("5"), QStringLiteral("Nut"));
    addGoods(QStringLiteral("6"), QStringLiteral("Bolt"));
    Unreadable unreadable;
    testsupport::openAsClerk(QStringLiteral("Form4"), [&](QWidget* w) {
      auto* goodsWindow = static_cast<Form4*>(w);
      QCOMPARE(ui::rows(goodsWindow->df), 3);
      unreadable.begin(pf.file(QStringLiteral("data.mdb")), Now::FolderReadOnly);
      pf.messages().expectReadFailed();
      int pickerRows = -1;
      testsupport::whenModal(QStringLiteral("Form14"), [&pickerRows](QWidget* picker) {
        pickerRows = ui::rows(static_cast<Form14*>(picker)->df);
        QTest::keyClick(static_cast<Form14*>(picker)->Text1, Qt::Key_Escape);
      });
      click(goodsWindow->Command5);
      QCOMPARE(pickerRows, 1);
      QCOMPARE(pf.messages().shownCount(), 1);
      QCOMPARE(testsupport::gridColumn(goodsWindow->df, 1), QStringList({"5", "6"}));
      unreadable.end();
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // A delete guard that could not read its table does not name a reference that may not exist,
  // nor a failed write: the read-failure message, and the row stays as the boxes show it.
  void unreadableGuardSaysSo_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("guardTable");
    QTest::addColumn<QString>("question");
    QTest::newRow("owners") << "Form22"
                            << "t17"
                            << "آيا مشخصات اين شخص حذف شود ؟";
    QTest::newRow("goods") << "Form4"
                           << "t5"
                           << "آيا اين كالا حذف شود ؟";
  }
  void unreadableGuardSaysSo() {
    QFETCH(QString, form);
    QFETCH(QString, guardTable);
    QFETCH(QString, question);
    testsupport::ProgramFolder pf;
    const bool goods = form == QLatin1String("Form4");
    if (goods) addGoods(QStringLiteral("5"), QStringLiteral("Nut"));
    else addParty(tableOf(form), 1, kAli);
    const QStringList stored = snapshot(tableOf(form));
    QVERIFY(store::exec(File::Data, QStringLiteral("DROP TABLE %1").arg(guardTable)));
    std::unique_ptr<QWidget> w;
    if (goods) w = std::make_unique<Form4>();
    else w = std::make_unique<Form22>();
    QVERIFY(testsupport::showActive(w.get()));
    clickRow(w->findChild<ui::Grid*>(QStringLiteral("df")), 1, 2);
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("Txt2"));
    const QString shown = name->text();
    QVERIFY(!shown.isEmpty());
    pf.messages().expect(question, ui::mb::OkCancel, title(22));
    pf.messages().expectReadFailed();
    click(w->findChild<QPushButton*>(QStringLiteral("Command2")));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(snapshot(tableOf(form)), stored);
    QCOMPARE(name->text(), shown);
  }
};

SHOP_TEST_MAIN(TestUnreadableMasterData)
#include "tst_unreadable_masterdata.moc"
