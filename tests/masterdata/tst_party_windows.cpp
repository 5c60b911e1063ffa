// The persons', owners' and marketers' windows driven with real keys and clicks: the modes and
// their buttons, Enter with and without the default button, adding under a new name, showing
// a chosen row, the delete guard of each window, deleting every row of a name, and writes the
// store refuses.
#include <QApplication>
#include <QtTest>
#include <memory>

#include "masterdata/marketers_window.h"
#include "masterdata/owners_window.h"
#include "masterdata/persons_window.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/widgets.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

using masterdata::PartyRegisterWindow;
using store::File;
using testsupport::click;
using testsupport::clickRow;
using testsupport::enter;
using testsupport::focus;
using testsupport::gridColumn;
using testsupport::showActive;
using testsupport::type;
using testsupport::typeInto;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Every message, caption and button text is compared character for character, blanks included. A
// changed space in the windows fails the message script.
const QString kAdd = QStringLiteral("اضافه كردن");
const QString kSave = QStringLiteral("ذخيره");
const QString kMessage = QStringLiteral("پيام");
const QString kEnterName = QStringLiteral("نام شخص را وارد كنيد");
// A caption is the word kMessage after a run of blanks. The run's length differs per message, as
// each constant spells out.
const QString kEnterNameTitle = blanks(18) + kMessage;
const QString kAlreadyStored = QStringLiteral("اين شخص قبلاً به ثبت رسيده است") + blanks(1);
const QString kAlreadyStoredTitle = blanks(27) + kMessage;
const QString kConfirmSave = blanks(1) + QStringLiteral("آيا اطلاعات ذخيره شود ؟");
const QString kConfirmSaveTitle = blanks(16) + kMessage;
const QString kChooseFirst = QStringLiteral("شخص مورد نظر را از جدول انتخاب كنيد");
const QString kChooseFirstTitle = blanks(18) + kMessage;
const QString kConfirmDelete = QStringLiteral("آيا مشخصات اين شخص حذف شود ؟");
const QString kConfirmDeleteTitle = blanks(22) + kMessage;
const QString kInvoicesGuard = QStringLiteral("اطلاعات اين شخص قابل حذف نمي باشد. براي حذف كردن آن بايد فاكتورهايي كه با نام اين شخص صادر شده است حذف شوند");
const QString kOwnersGuard = QStringLiteral("اطلاعات اين شخص قابل حذف نمي باشد. براي حذف كردن آن بايد واريز يا برداشتهاي كه به نام اين شخص ثبت شده است حذف شوند");
const QString kWriteFailed = QStringLiteral("خطا در ثبت اطلاعات. عمليات انجام نشد");
const QString kWarning = QStringLiteral("اخطار");

const QString kAli = QStringLiteral(u"\u0639\u0644\u06CC");
const QString kReza = QStringLiteral(u"\u0631\u0636\u0627");

// Form2 works on t1, Form22 on t16 and Form32 on t19, as the tests below pair them. Any other text
// gives a Form32.
std::unique_ptr<PartyRegisterWindow> make(const QString& which) {
  if (which == QLatin1String("Form2")) return std::make_unique<Form2>();
  if (which == QLatin1String("Form22")) return std::make_unique<Form22>();
  return std::make_unique<Form32>();
}

// The other fields are filled from the name with fixed prefixes, so a shown row can be checked box
// by box.
void insertParty(const QString& table, int co, const QString& name) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO %1 (co,pn,cn,di,ad) VALUES (?,?,?,?,?)").arg(table),
                      {co, name, QStringLiteral("cn-") + name, QStringLiteral("di-") + name, QStringLiteral("ad-") + name}));
}

int countNamed(const QString& table, const QString& name) {
  return store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1 WHERE pn = ?").arg(table), {name}).toInt();
}

// The box order is code, name, national code (cn), telephone (di), address (ad), as the saves and
// row choices below show.
QStringList boxes(const PartyRegisterWindow& w) {
  return {w.Txt1->text(), w.Txt2->text(), w.Txt3->text(), w.Txt4->text(), w.Txt5->text()};
}

// Txt1 is left out because the code box stays read-only in entry mode too.
bool entryBoxesLocked(const PartyRegisterWindow& w) {
  return w.Txt2->isReadOnly() && w.Txt3->isReadOnly() && w.Txt4->isReadOnly() && w.Txt5->isReadOnly();
}

}  // namespace

class TestPartyWindows : public QObject {
  Q_OBJECT

 private slots:
  // Applied once, before any window is made, so every window is laid out right to left.
  void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }

  // Browse: the add button is the default, so Enter in a box presses it. Entry: Enter walks
  // name -> national code -> telephone -> address -> add button, and Enter there saves.
  void addRoadWithEnter() {
    // The table holds one row, so the code proposed on entry is 1 + 1 = 2.
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t1"), 1, kReza);
    Form2 w;
    QVERIFY(showActive(&w));
    QCOMPARE(gridColumn(w.df, 2), QStringList{kReza});
    QCOMPARE(w.Command1->text(), kAdd);
    QVERIFY(entryBoxesLocked(w));
    QCOMPARE(w.defaultButton(), w.Command1);

    // The add button starts with focus, so this Enter presses it.
    enter();  // on the focused add button: the entry begins
    QCOMPARE(w.Command1->text(), kSave);
    QVERIFY(w.entryMode());
    QCOMPARE(w.Txt1->text(), QStringLiteral("2"));
    QVERIFY(!entryBoxesLocked(w) && w.Txt1->isReadOnly());
    // In entry mode there is no default button. Enter in a box then moves focus instead of
    // pressing the add button.
    QCOMPARE(w.defaultButton(), nullptr);
    QCOMPARE(QApplication::focusWidget(), w.Txt2);
    // The focused box takes ui::kFocusColour and goes back to ui::kNormalColour when focus leaves.
    QCOMPARE(w.Txt2->palette().color(QPalette::Base), ui::kFocusColour);

    // The name carries outer blanks and an apostrophe. The row count below shows it is stored
    // exactly as typed.
    const QString name = QStringLiteral(" O'Neil ") + kAli + QLatin1Char(' ');
    type(w.Txt2, name);
    enter();
    QCOMPARE(QApplication::focusWidget(), w.Txt3);
    QCOMPARE(w.Txt2->palette().color(QPalette::Base), ui::kNormalColour);
    type(w.Txt3, QStringLiteral("0012"));
    enter();
    QCOMPARE(QApplication::focusWidget(), w.Txt4);
    type(w.Txt4, QStringLiteral("021-555"));
    enter();
    QCOMPARE(QApplication::focusWidget(), w.Txt5);
    enter();
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QCOMPARE(countNamed(QStringLiteral("t1"), name), 0);  // nothing is saved until Enter on the button

    // Expectations queue in order. Without an answer argument the confirmation lets the save go
    // ahead, as the count below shows.
    pf.messages().expect(kConfirmSave, ui::mb::OkCancel, kConfirmSaveTitle);
    enter();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(countNamed(QStringLiteral("t1"), name), 1);
    // The concatenation would be NULL if any field were NULL. The trailing empty part shows the
    // untouched address is stored as empty text.
    QCOMPARE(store::scalar(File::Data, QStringLiteral("SELECT co||'|'||cn||'|'||di||'|'||ad FROM t1 WHERE pn = ?"), {name})
                 .toString(),
             QStringLiteral("2|0012|021-555|"));
    // Column 1 holds codes and column 2 names. The new row is reloaded into the grid after the
    // save.
    QCOMPARE(gridColumn(w.df, 1), QStringList({"1", "2"}));
    QCOMPARE(gridColumn(w.df, 2), QStringList({kReza, name}));
    // QStringList(5) is five empty strings: every box is cleared after the save.
    QCOMPARE(boxes(w), QStringList(5));
    QCOMPARE(w.Command1->text(), kAdd);
    QCOMPARE(w.defaultButton(), w.Command1);
    QVERIFY(!entryBoxesLocked(w));  // after a save the boxes stay editable in browse mode

    // Browse mode again: Enter in a box presses the add button rather than walking.
    focus(w.Txt3);
    // The add button is the default again, so Enter in Txt3 begins a new entry. The proposed code
    // is 2 + 1 = 3.
    enter();
    QVERIFY(w.entryMode());
    QCOMPARE(w.Txt1->text(), QStringLiteral("3"));
    QCOMPARE(QApplication::focusWidget(), w.Txt2);
  }

  // Form32 saves into t19, which is empty here, so the first proposed code is 1.
  void emptyNameAndCancelledSave() {
    testsupport::ProgramFolder pf;
    Form32 w;
    QVERIFY(showActive(&w));
    QCOMPARE(w.Label1->text(), QStringLiteral("شماره"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(w.Txt1->text(), QStringLiteral("1"));
    type(w.Txt4, QStringLiteral("555"));

    // Empty name answered OK: the entry, its code and the other boxes stay.
    pf.messages().expect(kEnterName, ui::mb::OkCancel, kEnterNameTitle, ui::Answer::Ok);
    // With an empty name the message comes before any confirmation. The answer decides whether the
    // entry survives.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(w.entryMode());
    QCOMPARE(boxes(w), QStringList({"1", "", "", "555", ""}));
    QCOMPARE(QApplication::focusWidget(), w.Txt2);

    // Answered Cancel: the entry is abandoned, boxes emptied and locked.
    pf.messages().expect(kEnterName, ui::mb::OkCancel, kEnterNameTitle, ui::Answer::Cancel);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(!w.entryMode());
    QCOMPARE(boxes(w), QStringList(5));
    QVERIFY(entryBoxesLocked(w));
    QCOMPARE(w.defaultButton(), w.Command1);

    // A name of blanks only is a name; a cancelled confirmation abandons the entry too.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // Two blanks pass the empty-name check, so the save question is asked.
    type(w.Txt2, QStringLiteral("  "));
    pf.messages().expect(kConfirmSave, ui::mb::OkCancel, kConfirmSaveTitle, ui::Answer::Cancel);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(!w.entryMode());
    QVERIFY(entryBoxesLocked(w));
    // Neither the empty name nor the cancelled confirmation wrote a row to t19.
    QCOMPARE(store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM t19")).toInt(), 0);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // Only the window's own table is searched, and only the exact text is a duplicate.
  void duplicateStaysInEntry() {
    // kAli is already an owner in t16. kReza exists only as a person in t1.
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t16"), 1, kAli);
    insertParty(QStringLiteral("t1"), 1, kReza);
    Form22 w;
    QVERIFY(showActive(&w));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    type(w.Txt2, kAli);
    type(w.Txt3, QStringLiteral("x"));
    // The duplicate is reported with a Stop icon and no confirmation. The typed boxes and the
    // proposed code are kept.
    pf.messages().expect(kAlreadyStored, ui::mb::Stop, kAlreadyStoredTitle);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(w.entryMode());
    QCOMPARE(boxes(w), QStringList({"2", kAli, "x", "", ""}));
    QCOMPARE(QApplication::focusWidget(), w.Txt2);

    w.Txt2->setText(kReza);  // a person of that name is no owner yet
    pf.messages().expect(kConfirmSave, ui::mb::OkCancel, kConfirmSaveTitle);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(countNamed(QStringLiteral("t16"), kReza), 1);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // Choosing a row shows its stored code; delete removes every row of that name.
  void chooseAndDeleteEveryRowOfTheName() {
    // kAli is stored under codes 3 and 5, with a variant ending in a blank under code 4.
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t1"), 1, kReza);
    insertParty(QStringLiteral("t1"), 3, kAli);
    insertParty(QStringLiteral("t1"), 4, kAli + QLatin1Char(' '));
    insertParty(QStringLiteral("t1"), 5, kAli);
    Form2 w;
    QVERIFY(showActive(&w));

    pf.messages().expect(kChooseFirst, ui::mb::Ok, kChooseFirstTitle);  // nothing chosen yet
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));

    // This picks the second grid row, the first kAli row, so its stored code 3 fills Txt1.
    clickRow(w.df, 2, 2);
    QCOMPARE(boxes(w), QStringList({"3", kAli, "cn-" + kAli, "di-" + kAli, "ad-" + kAli}));
    pf.messages().expect(kConfirmDelete, ui::mb::OkCancel, kConfirmDeleteTitle, ui::Answer::Cancel);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // Cancel on the confirmation keeps both kAli rows and the shown name.
    QCOMPARE(countNamed(QStringLiteral("t1"), kAli), 2);
    QCOMPARE(boxes(w)[1], kAli);

    pf.messages().expect(kConfirmDelete, ui::mb::OkCancel, kConfirmDeleteTitle);
    // OK deletes both exact kAli rows, 3 and 5, and leaves the variant with a blank.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // Grid column 1 is renumbered 1, 2 after the delete, while Txt1 still shows the stored code.
    QCOMPARE(gridColumn(w.df, 2), QStringList({kReza, kAli + QLatin1Char(' ')}));
    QCOMPARE(gridColumn(w.df, 1), QStringList({"1", "2"}));
    QCOMPARE(boxes(w), QStringList(5));
    QVERIFY(!w.entryMode());

    // The keyboard moves the current row: the boxes follow it.
    w.df->setFocus();
    // Moving to the second row shows the code stored for that row, 4, not its grid number 2.
    w.df->setCurrentCell(1, 2);
    QCOMPARE(boxes(w)[0], QStringLiteral("4"));
  }

  // Delete acts on the row last shown, not on whatever the editable name box says by then.
  void deleteActsOnTheChosenRow() {
    // After the save of kReza the boxes stay editable in browse mode, so text can be typed without
    // choosing a row.
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t1"), 1, kAli);
    Form2 w;
    QVERIFY(showActive(&w));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    type(w.Txt2, kReza);
    pf.messages().expect(kConfirmSave, ui::mb::OkCancel, kConfirmSaveTitle);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(!entryBoxesLocked(w));

    pf.messages().expect(kChooseFirst, ui::mb::Ok, kChooseFirstTitle);  // a typed name is no choice
    // Widgets are found here by object name, so the windows' object names "Txt2" and "Command2"
    // must match.
    typeInto(&w, QStringLiteral("Txt2"), kReza);
    click(testsupport::child(&w, QStringLiteral("Command2")));

    // Choosing the kAli row marks it as the row to delete.
    clickRow(w.df, 1, 2);
    QCOMPARE(w.Txt2->text(), kAli);
    w.Txt2->setFocus();
    w.Txt2->selectAll();
    // The name box now shows kReza, yet the delete below removes kAli and leaves the saved kReza
    // row.
    type(w.Txt2, kReza);
    pf.messages().expect(kConfirmDelete, ui::mb::OkCancel, kConfirmDeleteTitle);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(countNamed(QStringLiteral("t1"), kAli), 0);
    QCOMPARE(countNamed(QStringLiteral("t1"), kReza), 1);
    QCOMPARE(gridColumn(w.df, 2), QStringList{kReza});
  }

  // In entry mode delete and the grid do nothing; Esc closes and writes nothing.
  void entryModeIgnoresDeleteAndGrid() {
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t1"), 1, kAli);
    Form2 w;
    QVERIFY(showActive(&w));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    type(w.Txt2, kReza);
    // In entry mode a row click does not overwrite the typed name or the proposed code 2.
    clickRow(w.df, 1, 2);
    QTest::mouseClick(w.Command2, Qt::LeftButton);  // no message: the script would fail
    QCOMPARE(boxes(w), QStringList({"2", kReza, "", "", ""}));
    w.Txt2->setFocus();
    // Escape closes the window without asking, so no message is expected.
    QTest::keyClick(w.Txt2, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(countNamed(QStringLiteral("t1"), kReza), 0);
    // shownCount of 0 confirms no message at all appeared during the entry, the click or the
    // close.
    QCOMPARE(pf.messages().shownCount(), 0);
  }

  // Each row gives the window, its own table, an insert that makes the party referenced, and the
  // refusal text expected.
  void guardRefuses_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("guardSql");
    QTest::addColumn<QString>("message");
    QTest::newRow("person on a sale") << "Form2" << "t1" << "INSERT INTO t5 (khph,bn) VALUES (2,?)" << kInvoicesGuard;
    QTest::newRow("person with money paid") << "Form2" << "t1" << "INSERT INTO t5 (khph,sn) VALUES (6,?)" << kInvoicesGuard;
    QTest::newRow("owner with a deposit") << "Form22" << "t16" << "INSERT INTO t17 (khph,bn) VALUES (0,?)" << kOwnersGuard;
    QTest::newRow("marketer as a party") << "Form32" << "t19" << "INSERT INTO t5 (khph,sn) VALUES (1,?)" << kInvoicesGuard;
    QTest::newRow("marketer of a sale line") << "Form32" << "t19" << "INSERT INTO t5 (khph,bazaryab) VALUES (2,?)" << kInvoicesGuard;
    QTest::newRow("marketer of a sales header") << "Form32" << "t19" << "INSERT INTO t6 (fn,bazaryab) VALUES (1,?)" << kInvoicesGuard;
  }
  // The guard runs only after the delete is confirmed. The refusal is shown as a second message
  // with kMessage as caption.
  void guardRefuses() {
    QFETCH(QString, form);
    QFETCH(QString, party);
    QFETCH(QString, guardSql);
    QFETCH(QString, message);
    testsupport::ProgramFolder pf;
    insertParty(party, 1, kAli);
    QVERIFY(store::exec(File::Data, guardSql, {kAli}));
    auto w = make(form);
    QVERIFY(showActive(w.get()));
    clickRow(w->df, 1, 2);
    const QStringList shown = boxes(*w);
    pf.messages().expect(kConfirmDelete, ui::mb::OkCancel, kConfirmDeleteTitle);
    pf.messages().expect(message, ui::mb::InfoRight, kMessage);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(countNamed(party, kAli), 1);
    // A refused delete leaves the shown row, its boxes and the grid unchanged.
    QCOMPARE(boxes(*w), shown);
    QCOMPARE(gridColumn(w->df, 2), QStringList{kAli});
  }

  // A refused write is reported and nothing looks saved: the boxes stay as they were.
  void storeRefusalIsReported() {
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t19"), 1, kAli);
    // The triggers are named by write kind only, so the insert and delete refusals on t19 do not
    // clash.
    for (const char* what : {"INSERT", "DELETE"})
      QVERIFY(store::exec(File::Data, QStringLiteral("CREATE TRIGGER deny_%1 BEFORE %1 ON t19 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                          .arg(QLatin1String(what))));
    Form32 w;
    QVERIFY(showActive(&w));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    type(w.Txt2, kReza);
    pf.messages().expect(kConfirmSave, ui::mb::OkCancel, kConfirmSaveTitle);
    pf.messages().expect(kWriteFailed, ui::mb::Stop, kWarning);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // After the reported failure the window stays in entry mode with the typed boxes. The grid
    // gains no row.
    QVERIFY(w.entryMode());
    QCOMPARE(boxes(w), QStringList({"2", kReza, "", "", ""}));
    QCOMPARE(gridColumn(w.df, 2), QStringList{kAli});

    // A fresh window is used for the delete half, since a window in entry mode ignores delete.
    w.Command3->click();
    Form32 again;
    QVERIFY(showActive(&again));
    clickRow(again.df, 1, 2);
    pf.messages().expect(kConfirmDelete, ui::mb::OkCancel, kConfirmDeleteTitle);
    pf.messages().expect(kWriteFailed, ui::mb::Stop, kWarning);
    QTest::mouseClick(again.Command2, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // The chosen row stays shown in the boxes after the refusal, and the count below shows it is
    // still stored.
    QCOMPARE(boxes(again)[1], kAli);
    QCOMPARE(countNamed(QStringLiteral("t19"), kAli), 1);
  }
};

SHOP_TEST_MAIN(TestPartyWindows)
#include "tst_party_windows.moc"
