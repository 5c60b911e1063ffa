// Signing in and the main window: the file checks, the exact match, the rights and what they
// grey, the date panel, the title, and the exit question.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QtTest>
#include <algorithm>

#include "shell/main_window.h"
#include "session/module1.h"
#include "session/rights.h"
#include "shell/signin_window.h"
#include "store/query.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/commit_under_way.h"
#include "support/hot_journal.h"
#include "support/not_readable_now.h"
#include "support/wait_indicator.h"
#include "ui/look.h"
#include "support/test_main.h"

namespace {
const QString kWarn = QString(21, QLatin1Char(' '));
const QString kWrong = QStringLiteral("نام كاربري يا كلمه عبور شما اشتباه است");

void addUser(const QString& user, const QString& pass, const QVariant& info) {
  QVERIFY(store::exec(store::File::Users,
                      QStringLiteral("INSERT INTO t1 (user, pass, info, pay, report, tools) VALUES (?,?,?,1,1,1)"),
                      {user, pass, info}));
}

// Signs in through the window; returns the main window it opened, or null, once the main window's
// first activation has run (what the sign-in says, it has said).
Form1* signInAs(const QString& user, const QString& pass) {
  auto* form = new Form3;
  form->setAttribute(Qt::WA_DeleteOnClose);
  Form1* opened = nullptr;
  QObject::connect(form, &Form3::mainWindowOpened, [&](QWidget* w) { opened = static_cast<Form1*>(w); });
  form->show();
  form->Text1->setText(user);
  form->Text2->setText(pass);
  QTest::mouseClick(form->Command1, Qt::LeftButton);
  QCoreApplication::processEvents();
  if (!opened) delete form;
  return opened;
}

void closeQuietly(Form1* main) {
  testsupport::MessageScript script;
  script.expect(QStringLiteral("از برنامه خارج مي شويد ؟"), 65, QString(19, QLatin1Char(' ')) + QStringLiteral("پيام"));
  main->close();
}
}  // namespace

class TestSignInMain : public QObject {
  Q_OBJECT
 private slots:
  void signIn_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("message");  // empty: signs in
    QTest::addColumn<QString>("title");
    QTest::newRow("delivered user") << "" << "Admin" << "admin" << "" << "";
    QTest::newRow("letter case counts") << "" << "admin" << "admin" << kWrong << kWarn + "ورود";
    QTest::newRow("trailing blank counts") << "" << "Admin" << "admin " << kWrong << kWarn + "ورود";
    QTest::newRow("persian name and quote") << "persian" << "کاربر 'ي'" << "رمز ک" << "" << "";
    QTest::newRow("arabic kaf differs") << "persian" << "كاربر 'ي'" << "رمز ک" << kWrong << kWarn + "ورود";
    QTest::newRow("null password is no empty password") << "null pass" << "nopass" << "" << kWrong << kWarn + "ورود";
    QTest::newRow("empty users table") << "empty" << "Admin" << "admin" << kWrong << kWarn + "ورود";
    QTest::newRow("no users file") << "no l.mdb" << "Admin" << "admin"
                                   << "خطا در برقراري ارتباط.فايل مورد نظر يافت نشد" << kWarn + "اخطار 1";
    // The users file is not even opened when the business file is missing.
    QTest::newRow("no data file") << "no data.mdb" << "Admin" << "admin"
                                  << "خطا در برقراري ارتباط.فايل اصلي يافت نشد" << kWarn + "اخطار 2";
    QTest::newRow("users file of another password") << "foreign l.mdb" << "Admin" << "admin"
                                                    << "خطا در برقراري ارتباط.فايل مورد نظر يافت نشد " << kWarn + "اخطار";
  }
  void signIn() {
    QFETCH(QString, setup);
    QFETCH(QString, user);
    QFETCH(QString, pass);
    QFETCH(QString, message);
    QFETCH(QString, title);
    testsupport::ProgramFolder pf;
    if (setup == QLatin1String("persian")) addUser(QStringLiteral("کاربر 'ي'"), QStringLiteral("رمز ک"), 1);
    if (setup == QLatin1String("null pass")) addUser(QStringLiteral("nopass"), QString(), 1);
    if (setup == QLatin1String("empty")) QVERIFY(store::exec(store::File::Users, QStringLiteral("DELETE FROM t1")));
    if (setup == QLatin1String("no l.mdb")) QFile::remove(pf.file(QStringLiteral("l.mdb")));
    if (setup == QLatin1String("no data.mdb")) {
      QFile::remove(pf.file(QStringLiteral("data.mdb")));
      QFile f(pf.file(QStringLiteral("l.mdb")));
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));  // unreadable, but never read
    }
    if (setup == QLatin1String("foreign l.mdb")) {
      // One byte inside the file's salt turned to another (every bit flipped, so it always changes).
      QFile f(pf.file(QStringLiteral("l.mdb")));
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.seek(10));
      char byte = 0;
      QVERIFY(f.getChar(&byte));
      QVERIFY(f.seek(10));
      QVERIFY(f.putChar(char(~byte)));
    }
    if (!message.isEmpty()) pf.messages().expect(message, 0, title);
    Module1::username = QStringLiteral("stale");
    Form1* main = signInAs(user, pass);
    QCOMPARE(main != nullptr, message.isEmpty());
    if (main) {
      QCOMPARE(Module1::username, user);
      QCOMPARE(main->Label4->text(), user);
      closeQuietly(main);
    } else if (setup.startsWith(QLatin1String("no "))) {
      QCOMPARE(Module1::username, QStringLiteral("stale"));  // the file checks come first
    } else {
      QVERIFY(Module1::username.isEmpty());
    }
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // A data file the program cannot read is named once after the sign-in; the main window still
  // opens, so the restore can be reached.
  void unreadableDataFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("another program's file") << "foreign";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("not a database") << "text";
  }
  void unreadableDataFile() {
    QFETCH(QString, kind);
    testsupport::ProgramFolder pf;
    QFile f(pf.file(QStringLiteral("data.mdb")));
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (kind == QLatin1String("foreign")) {
      f.seek(68);  // the application id
      f.write(QByteArray(4, '\x7f'));
    } else if (kind == QLatin1String("cut")) {
      f.resize(f.size() / 2);
    } else {
      f.resize(0);
      f.write("not a database, just text\n");
    }
    f.close();
    pf.messages().expect(QStringLiteral("فايل انتخاب شده فايل اطلاعات برنامه نمي باشد"), 524304, QStringLiteral("اخطار"));
    Form1* main = signInAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    closeQuietly(main);
  }

  // A whole data file that cannot be read at the sign-in for a passing reason is not called
  // foreign: a copy killed as it committed left a hot journal beside it (the sign-in's look rolls it
  // back, at whatever moment the copy was killed), in a folder that may be read-only now (the
  // journal then stays until the folder can be written), or another copy holds its commit past the
  // wait. Where the file could not be read, the sign-in with the main window's opening says the
  // read-failure message once, and the main window shows no shop's name until it can read it; the
  // file holds what its last commit left.
  void wholeFileIsNoForeignFile_data() {
    using Now = testsupport::NotReadableNow;
    QTest::addColumn<Now::Kind>("kind");
    QTest::newRow("a hot journal") << Now::Nothing;
    QTest::newRow("a hot journal, the folder read-only") << Now::FolderReadOnly;
    QTest::newRow("a hot journal, the folder and file read-only") << Now::AllReadOnly;
    QTest::newRow("a commit held past the wait") << Now::CommitHeld;
  }
  void wholeFileIsNoForeignFile() {
    using Now = testsupport::NotReadableNow;
    QFETCH(Now::Kind, kind);
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb")), journal = data + QStringLiteral("-journal");
    for (int n = 1; n <= 3; ++n)
      testsupport::exec(QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (?, '1403/01/01', 'b')"), {n});
    testsupport::exec(QStringLiteral("UPDATE t9 SET pn = 'Shop'"));
    const QString lastCommit = QStringLiteral("SELECT (SELECT pn FROM t9) || ':' || group_concat(bn) FROM t6");
    const QVariant committed = testsupport::value(lastCommit);
    QVERIFY(testsupport::leaveHotJournal(data));
    Now notReadable(data, kind);  // a held commit's journal is the one beside the file
    QVERIFY(notReadable.inForce());
    if (kind != Now::Nothing) pf.messages().expectReadFailed();
    // A held commit: the sign-in waits once in all, in vain; the commit lands as the main window's
    // first read waits in turn.
    bool signInWaitedTwice = false;
    const testsupport::WaitIndicator indicator([&](int shown) {
      if (kind != Now::CommitHeld || shown != 2) return;
      const QWidgetList windows = QApplication::topLevelWidgets();
      signInWaitedTwice =
          std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<Form1*>(w); });
      notReadable.end();
    });
    Form1* main = signInAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    QVERIFY(main);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(!signInWaitedTwice);
    // The shop's name heads the main window only where the file could be read; a commit held past
    // the sign-in's wait is not waited for again by the main window's opening, though it lands as
    // that begins.
    QCOMPARE(main->windowTitle() == QLatin1String("Shop"), kind == Now::Nothing);
    if (kind != Now::CommitHeld) QCOMPARE(QFile::exists(journal), kind != Now::Nothing);
    // Readable again: the main window's next activation, of the program's own, shows the name.
    notReadable.end();
    main->activateNow();
    QCOMPARE(main->windowTitle(), QStringLiteral("Shop"));
    closeQuietly(main);
    QCOMPARE(testsupport::value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QVERIFY(!QFile::exists(journal));
    QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM t6")), 3);
    QCOMPARE(testsupport::value(lastCommit), committed);
  }

  // Another copy's commit of a moment, met as the sign-in looks at the data file, is waited for: the
  // main window opens with the shop's name and nothing is said.
  void commitOfAMomentWaitedFor() {
    testsupport::ProgramFolder pf;
    testsupport::exec(QStringLiteral("UPDATE t9 SET pn = 'Shop'"));
    std::optional<testsupport::CommitUnderWay> commit(std::in_place, pf.file(QStringLiteral("data.mdb")));
    QVERIFY(commit->held());
    const testsupport::WaitIndicator indicator([&](int) { commit.reset(); });
    Form1* main = signInAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    QVERIFY(main);
    QCOMPARE(indicator.shown, 1);
    QCOMPARE(main->windowTitle(), QStringLiteral("Shop"));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    closeQuietly(main);
  }

  void firstOfTwoRowsWithOneName() {
    testsupport::ProgramFolder pf;
    addUser(QStringLiteral("u"), QStringLiteral("p"), 0);
    addUser(QStringLiteral("u"), QStringLiteral("p"), 1);
    Form1* main = signInAs(QStringLiteral("u"), QStringLiteral("p"));
    QVERIFY(main);
    QCOMPARE(Module1::inforight.toInt(), 0);
    closeQuietly(main);
  }

  void rightsTest_data() {
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<bool>("granted");
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("null") << QVariant() << true;
    QTest::newRow("text 0") << QVariant("0") << false;
    QTest::newRow("text 2") << QVariant(" 2 ") << true;
    QTest::newRow("text not a number") << QVariant("yes") << false;
    QTest::newRow("empty text") << QVariant("") << false;
  }
  void rightsTest() {
    QFETCH(QVariant, right);
    QFETCH(bool, granted);
    QCOMPARE(session::rightGranted(right), granted);
  }

  void withheldRightsGreyMenusAndButtons() {
    testsupport::ProgramFolder pf;
    QVERIFY(store::exec(store::File::Users,
                        QStringLiteral("INSERT INTO t1 (user, pass, info, pay, report, tools) VALUES ('n','p',0,0,0,NULL)")));
    Form1* main = signInAs(QStringLiteral("n"), QStringLiteral("p"));
    QVERIFY(main);
    QVERIFY(!main->Command1->isEnabled() && !main->Command2->isEnabled() && !main->Command3->isEnabled());
    QVERIFY(main->Command4->isEnabled());  // a null right grants
    QVERIFY(!main->a->menuAction()->isEnabled() && !main->b->menuAction()->isEnabled() &&
            !main->c->menuAction()->isEnabled());
    QVERIFY(main->d->menuAction()->isEnabled() && main->e1->menuAction()->isEnabled());
    QVERIFY(main->Command5->isEnabled());
    closeQuietly(main);
  }

  void titleDatesAndPanel() {
    testsupport::ProgramFolder pf;
    QVERIFY(store::exec(store::File::Data, QStringLiteral("UPDATE t9 SET pn = ?"), {QStringLiteral("فروشگاه نمونه")}));
    Form1* main = signInAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    QVERIFY(main);
    QCOMPARE(main->windowTitle(), QStringLiteral("فروشگاه نمونه"));
    QCOMPARE(main->Label2->text(), testsupport::ProgramFolder::today());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(main->Label3->text()).hasMatch());

    // "*" hides the panel and clears the tick; the date item brings both back.
    QVERIFY(main->dddddd->isChecked() && !main->Shape1->isHidden());
    QTest::mouseClick(main->Command7, Qt::LeftButton);
    QVERIFY(!main->dddddd->isChecked() && main->Shape1->isHidden() && main->Command7->isHidden());
    main->dddddd->trigger();
    QVERIFY(main->dddddd->isChecked() && !main->Shape1->isHidden() && !main->Label3->isHidden());
    // The date item twice leaves it as it was.
    main->dddddd->trigger();
    main->dddddd->trigger();
    QVERIFY(main->dddddd->isChecked() && !main->Shape1->isHidden());

    // Cancel at the exit question keeps everything as it was.
    {
      testsupport::MessageScript script;
      script.expect(QStringLiteral("از برنامه خارج مي شويد ؟"), 65, QString(19, QLatin1Char(' ')) + QStringLiteral("پيام"),
                    ui::Answer::Cancel);
      QTest::keyClick(main, Qt::Key_Escape);  // Esc runs the exit step
      QVERIFY(script.allShown());
    }
    QVERIFY(main->isVisible());
    QCOMPARE(main->windowTitle(), QStringLiteral("فروشگاه نمونه"));
    QVERIFY(main->dddddd->isChecked());

    if (!qEnvironmentVariableIsEmpty("SHOP_SHOTS")) main->grab().save(qEnvironmentVariable("SHOP_SHOTS") + "/Form1.png");
    closeQuietly(main);
  }

  void tabCyclesTheBigButtons() {
    testsupport::ProgramFolder pf;
    Form1* main = signInAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    QVERIFY(main);
    QApplication::setActiveWindow(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    main->Command5->setFocus();
    QTest::keyClick(main->Command5, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), main->Command1);
    QTest::keyClick(main->Command1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), main->Command2);
    closeQuietly(main);
  }

  // A big button's menu opens under the button, its right edge at the button's right edge.
  void bigButtonMenusUnderTheirButtons() {
    testsupport::ProgramFolder pf;
    Form1* main = signInAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    QVERIFY(main);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    for (auto [button, menu] : {std::pair{main->Command1, main->a}, std::pair{main->Command2, main->b},
                                std::pair{main->Command3, main->c}, std::pair{main->Command4, main->d}}) {
      button->click();
      QVERIFY(menu->isVisible());
      const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
      QCOMPARE(menu->geometry().right(), at.right());
      QVERIFY(menu->geometry().top() > at.bottom());
      menu->hide();
    }
    closeQuietly(main);
  }

  void minimumSize() {
    testsupport::ProgramFolder pf;
    Form1* main = signInAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    QVERIFY(main);
    main->resize(100, 100);
    QVERIFY(main->width() >= ui::twips(10365) && main->height() >= ui::twips(5500));
    closeQuietly(main);
  }

  void signInWindowLook() {
    testsupport::ProgramFolder pf;
    Form3 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(QApplication::focusWidget(), form.Text1);
    QCOMPARE(form.Text1->selectedText(), QStringLiteral("Admin"));
    form.Text2->setText(QStringLiteral("abc"));
    QCOMPARE(form.Text2->displayText(), QStringLiteral("***"));
    if (!qEnvironmentVariableIsEmpty("SHOP_SHOTS")) form.grab().save(qEnvironmentVariable("SHOP_SHOTS") + "/Form3.png");
    // Enter walks user name -> password -> the sign-in button.
    QTest::keyClick(form.Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.Text2);
    QTest::keyClick(form.Text2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.Command1);
    // Esc closes the window.
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
  }
};

SHOP_TEST_MAIN(TestSignInMain)
#include "tst_signin_main.moc"
