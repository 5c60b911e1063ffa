// The users window driven by mouse and keyboard: its messages and their order, add mode by the
// caption of Command3, "Admin" protections, and Save/Delete bound to the user the boxes show.
#include <QtTest>

#include "shell/users_rules.h"
#include "shell/users_window.h"
#include "store/connection.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

using namespace shell;

namespace {
using ui::blanks;

struct Msg {
  QString text;
  int kind;
  QString title;
};

// Maps a short id to the exact text, kind and title the window must show; each title's blank
// padding counts are part of the match. For example, "pick" and "pick to delete" share a text and
// differ only in the blanks before the title word (21 against 18). An unknown id gives an empty
// Msg, which expect() rejects.
Msg message(const QString& id) {
  const QString pick = QStringLiteral("نام کاربري مورد نظر را از جدول انتخاب نماييد");
  const QString note = QStringLiteral("پيام");
  if (id == "pick") return {pick, 0, blanks(21) + note + blanks(1)};
  if (id == "empty")
    return {QStringLiteral("نام کاربري و کلمه عبور نمي تواند خالي باشد. ابتدا نام کاربري مورد نظر را از جدول انتخاب نماييد"), 0,
            blanks(48) + note};
  if (id == "save?") return {QStringLiteral("آيا تغييرات ذخيره شود؟"), 1, blanks(14) + QStringLiteral("ذخيره") + blanks(12)};
  if (id == "admin rights") return {QStringLiteral("دسترسي نام کاربري ادمين را نمي شود کاهش داد"), 0, blanks(23) + note + blanks(1)};
  if (id == "fill in") return {QStringLiteral("لطفآ نام کاربري و کلمه عبور را وارد نماييد"), 1, blanks(24) + note};
  if (id == "taken") return {QStringLiteral("نام کاربري تکراري مي باشد"), 0, blanks(13) + note};
  if (id == "pick to delete") return {pick, 0, blanks(18) + note + blanks(1)};
  if (id == "admin stays") return {QStringLiteral("نام کاربري ادمين قابل حذف نمي باشد"), 0, blanks(18) + note + blanks(1)};
  if (id == "delete?") return {QStringLiteral("نام کاربري انتخاب شده حذف شود؟ "), 1, blanks(16) + note};
  return {};
}

// Queues the boxes in the order given. An id may end in ":cancel": section() strips that suffix,
// so "save?:cancel" looks up "save?" and answers it with Cancel, while every other id is answered
// with OK.
void expect(testsupport::MessageScript& script, const QStringList& ids) {
  for (const QString& id : ids) {
    const QString name = id.section(QLatin1Char(':'), 0, 0);
    const Msg m = message(name);
    QVERIFY2(!m.text.isEmpty(), qPrintable(id));
    script.expect(m.text, m.kind, m.title, id.endsWith(":cancel") ? ui::Answer::Cancel : ui::Answer::Ok);
  }
}

// Renders the users file as the flows compare it: name/password/ followed by one digit each for
// info, pay, report and tools, with rows joined by '|' in listUsers order. For example, b with
// password 2 and rights {false, true, false, true} gives "b/2/0101".
QString usersNow() {
  QStringList out;
  for (const UserRecord& u : listUsers())
    out << QStringLiteral("%1/%2/%3%4%5%6").arg(u.name, u.password).arg(int(u.rights.info)).arg(int(u.rights.pay))
               .arg(int(u.rights.report)).arg(int(u.rights.tools));
  return out.join(QLatin1Char('|'));
}

// n is 1-based: 1 gives Check1 and 4 gives Check4; any other n fails in at().
QCheckBox* check(Form29& w, int n) { return QList<QCheckBox*>{w.Check1, w.Check2, w.Check3, w.Check4}.at(n - 1); }

// Runs one step: "click 2", "new", "store", "save", "delete", "name:X", "pass:X", "tick:1",
// "untick:3", "type:X" (into the focused box), "enter", "down", "up".
void run(Form29& w, const QString& step) {
  // Takes everything after the first colon, blanks and later colons included, so "name: a:b" types
  // " a:b"; the row with blank-padded names relies on nothing being trimmed.
  const QString arg = step.section(QLatin1Char(':'), 1);
  // Column 2 is the one gridListsUsersInTableOrder shows holding the names. "new" and "store" both
  // click Command3, because its caption switches between the two meanings.
  if (step.startsWith("click ")) testsupport::clickRow(w.df, step.mid(6).toInt(), 2);
  else if (step == "new" || step == "store") QTest::mouseClick(w.Command3, Qt::LeftButton);
  else if (step == "save") QTest::mouseClick(w.Command1, Qt::LeftButton);
  else if (step == "delete") QTest::mouseClick(w.Command4, Qt::LeftButton);
  else if (step.startsWith("name:") || step.startsWith("pass:")) {
    QLineEdit* box = step.startsWith("name:") ? w.Text1 : w.Text2;
    // Focus and select-all come first so that the typed text replaces the box's whole content
    // rather than being added to it.
    testsupport::focus(box);
    box->selectAll();
    testsupport::type(box, arg);
  } else if (step.startsWith("type:")) testsupport::type(arg);
  else if (step.startsWith("tick:") || step.startsWith("untick:")) {
    QCheckBox* c = check(w, arg.toInt());
    // Clicks only when the box differs from the wanted state, so ticking an already ticked box
    // leaves it ticked instead of toggling it off.
    if (c->isChecked() != step.startsWith("tick:")) QTest::mouseClick(c, Qt::LeftButton);
  } else if (step == "enter") testsupport::enter();
  else if (step == "down" || step == "up") QTest::keyClick(w.df, step == "down" ? Qt::Key_Down : Qt::Key_Up);
  else QFAIL(qPrintable("unknown step " + step));
}
}  // namespace

class TestUsersWindow : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives the steps, the boxes expected in order with their answers, the users file
  // afterwards, whether adding is still on, and the name box's text. start is the seeded Admin
  // plus the b that flows() adds.
  void flows_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("users");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("nameBox");
    const QString start = "Admin/admin/1111|b/2/0101";
    QTest::newRow("save while adding") << QStringList{"new", "save"} << QStringList{"pick"} << start << true << "";
    QTest::newRow("delete while adding") << QStringList{"new", "name:c", "delete"} << QStringList{"pick"} << start << true << "c";
    QTest::newRow("save with nothing loaded") << QStringList{"save"} << QStringList{"empty"} << start << false << "";
    QTest::newRow("save cancelled") << QStringList{"click 2", "pass:new", "save"} << QStringList{"save?:cancel"} << start << false << "b";
    // b starts as 0101; tick 1 makes it 1101, and the new password is stored with it.
    QTest::newRow("saves password and ticks") << QStringList{"click 2", "pass:new", "tick:1", "save"} << QStringList{"save?"}
                                                 << "Admin/admin/1111|b/new/1101" << false << "b";
    // The password change is kept, but the rights stay 1111 after the "admin rights" box, even
    // though the untick was saved.
    QTest::newRow("Admin keeps every right") << QStringList{"click 1", "untick:3", "pass:pw", "save"} << QStringList{"save?", "admin rights"}
                                                << "Admin/pw/1111|b/2/0101" << false << "Admin";
    QTest::newRow("empty password, OK keeps adding") << QStringList{"new", "name:c", "store"} << QStringList{"fill in"} << start << true << "c";
    QTest::newRow("empty password, Cancel abandons") << QStringList{"new", "name:c", "store"} << QStringList{"fill in:cancel"} << start << false << "";
    QTest::newRow("duplicate name") << QStringList{"new", "name:Admin", "pass:x", "store"} << QStringList{"taken"} << start << true
                                       << "Admin";
    QTest::newRow("delete with nothing loaded") << QStringList{"delete"} << QStringList{"pick to delete"} << start << false << "";
    QTest::newRow("Admin is never deleted") << QStringList{"click 1", "delete"} << QStringList{"admin stays"} << start << false << "Admin";
    QTest::newRow("delete cancelled") << QStringList{"click 2", "delete"} << QStringList{"delete?:cancel"} << start << false << "b";
    QTest::newRow("delete, then save has nothing") << QStringList{"click 2", "delete", "save"} << QStringList{"delete?", "empty"}
                                                       << "Admin/admin/1111" << false << "";
    // The new user takes the ticks still shown from loading b (0101, then tick 1 gives 1101), so
    // "new" leaves the boxes ticked. Blanks and quotes in the name and password are stored
    // exactly.
    QTest::newRow("new user gets the ticks shown")
        << QStringList{"click 2", "tick:1", "new", "name: علی 'ر' \"x\" ", "pass: a b ", "store"} << QStringList{}
        << start + "| علی 'ر' \"x\" / a b /1101" << false << "";
    // Enter moves from the name to the password, and a second Enter stores. Nothing was loaded, so
    // no box is ticked and the rights are 0000.
    QTest::newRow("Enter walks name, password, store") << QStringList{"new", "type:c", "enter", "type:p", "enter", "enter"}
                                                       << QStringList{} << start + "|c/p/0000" << false << "";
    QTest::newRow("grid click ends adding") << QStringList{"new", "name:zz", "click 2"} << QStringList{} << start << false << "b";
  }
  // The script is loaded before any step, so each box is matched and answered in the listed order;
  // allShown then fails if any expected box never appeared.
  void flows() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    QFETCH(QString, users);
    QFETCH(bool, adding);
    QFETCH(QString, nameBox);
    testsupport::ProgramFolder pf;
    // b is added before the window is built, so the grid fills with both users.
    QCOMPARE(addUser(QStringLiteral("b"), QStringLiteral("2"), {false, true, false, true}), AddUserResult::Added);
    Form29 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    expect(pf.messages(), messages);
    for (const QString& step : steps) run(w, step);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(usersNow(), users);
    // The caption ذخيره means adding is on and جديد means it is off; the name box is editable only
    // while adding.
    QCOMPARE(w.Command3->text(), adding ? QStringLiteral("ذخيره") : QStringLiteral("جديد"));
    QCOMPARE(w.Text1->isReadOnly(), !adding);
    QCOMPARE(w.Text1->text(), nameBox);
  }

  // zahra is added before ali, and the grid keeps that order rather than sorting. Of the 4 rows,
  // the loop reads from 1; the hidden column 0 holds each row's id.
  void gridListsUsersInTableOrder() {
    testsupport::ProgramFolder pf;
    for (const char* n : {"zahra", "ali"}) QCOMPARE(addUser(QString::fromLatin1(n), "p", {}), AddUserResult::Added);
    Form29 w;
    QCOMPARE(ui::rows(w.df), 4);
    QVERIFY(w.df->isColumnHidden(0));
    QStringList shown;
    for (int r = 1; r < ui::rows(w.df); ++r) shown << ui::textMatrix(w.df, r, 1) + " " + ui::textMatrix(w.df, r, 2);
    QCOMPARE(shown, QStringList({"1 Admin", "2 zahra", "3 ali"}));
    QCOMPARE(ui::textMatrix(w.df, 3, 0).toLongLong(), listUsers().at(2).id);
    w.Text2->setText(QStringLiteral("abc"));
    QCOMPARE(w.Text2->displayText(), QStringLiteral("***"));  // the password shows as stars
  }

  // Moving the grid's current row with the keyboard loads nothing: Save and Delete still act on
  // the user the boxes show, also after the grid has been refilled.
  void saveAndDeleteActOnTheLoadedUser() {
    testsupport::ProgramFolder pf;
    QCOMPARE(addUser(QStringLiteral("b"), QStringLiteral("2"), {false, true, false, true}), AddUserResult::Added);
    Form29 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Pass one: row 1 loads Admin and Down only moves the current row. Saving still targets Admin,
    // which shows "save?" then "admin rights", and Delete gives "admin stays".
    expect(pf.messages(), {"save?", "admin rights", "admin stays"});
    for (const QString& step : {"click 1", "down", "untick:1", "save", "delete"}) run(w, step);
    QCOMPARE(ui::currentRow(w.df), 1);  // the refill keeps the loaded user's row current
    QCOMPARE(usersNow(), QStringLiteral("Admin/admin/1111|b/2/0101"));

    expect(pf.messages(), {"save?", "delete?"});
    // Pass two: b is loaded and its password saved, then Up moves the current row to Admin. Delete
    // still removes b, so only Admin remains.
    for (const QString& step : {"click 2", "pass:q", "save", "up", "delete"}) run(w, step);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(usersNow(), QStringLiteral("Admin/admin/1111"));
  }

  void emptyTableStillTakesAFirstUser() {
    testsupport::ProgramFolder pf;
    // Removes every row, Admin included; the grid then has just its one non-user row.
    QVERIFY(store::exec(store::File::Users, QStringLiteral("DELETE FROM t1")));
    Form29 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(ui::rows(w.df), 1);
    for (const QString& step : {"tick:4", "new", "name:Admin", "pass:x", "store"}) run(w, step);
    // Only tick 4 was set before "new", so the re-added Admin gets 0001 here.
    QCOMPARE(usersNow(), QStringLiteral("Admin/x/0001"));
    QCOMPARE(ui::rows(w.df), 2);
  }

  // The users file cannot be written: the addition is reported as failed and adding goes on.
  void failedAddIsReported() {
    testsupport::ProgramFolder pf;
    Form29 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The file is removed after the window has filled its grid, so only the add itself meets the
    // missing file.
    QVERIFY(QFile::remove(pf.file(QStringLiteral("l.mdb"))));
    pf.messages().expect(QStringLiteral("خطا در ثبت اطلاعات. عمليات انجام نشد"), ui::mb::Stop, QStringLiteral("اخطار"));
    for (const QString& step : {"new", "name:c", "pass:p", "store"}) run(w, step);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.Command3->text(), QStringLiteral("ذخيره"));
    // A failed store keeps adding mode and both typed values, so the user can retry.
    QCOMPARE(w.Text1->text(), QStringLiteral("c"));
    QCOMPARE(w.Text2->text(), QStringLiteral("p"));
  }

  // The addition reaches the open users file but cannot be sealed into it (a folder stands in
  // its place): the store-failure message, and adding goes on.
  void failedResealIsReported() {
    testsupport::ProgramFolder pf;
    Form29 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // This connection stays open to the test's end, while the file is moved aside and a folder
    // takes its path. The add reaches the open file but cannot be sealed back.
    const store::Connection open = store::Connection::open(store::File::Users);
    QVERIFY(open.isOpen());
    const QString path = pf.file(QStringLiteral("l.mdb"));
    QVERIFY(QFile::rename(path, path + QStringLiteral(".aside")));
    QVERIFY(QDir().mkpath(path + QStringLiteral("/keep")));
    pf.messages().expect(QStringLiteral("خطا در ثبت اطلاعات. عمليات انجام نشد"), ui::mb::Stop, QStringLiteral("اخطار"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    w.Text1->setText(QStringLiteral("c"));
    w.Text2->setText(QStringLiteral("p"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.Command3->text(), QStringLiteral("ذخيره"));
  }
};

SHOP_TEST_MAIN(TestUsersWindow)
#include "tst_users_window.moc"
