// The backup window: the folder box and its chooser, the progress ticks, and a result judged by
// the copy itself (an earlier backup of the same day does not hide a failure).
#include <QDir>
#include <QtTest>

#include "shell/backup_rules.h"
#include "shell/backup_window.h"
#include "support/fixture.h"
#include "support/ticks.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

namespace {
using ui::blanks;
// The success text, compared character for character with what the window shows.
const QString kDone = QStringLiteral("نسخه پشتيبان با موفقيت تهيه شد");
// The failure text, expected with the StopRight buttons under a warning title.
const QString kFailed = QStringLiteral("براي تهيه نسخه پشتيبان تمام کاربران بايد از سيستم خارج شوند");

// Replaces the window's folder chooser for its lifetime: it records the starting folder and the
// title it was given and returns answer, where an empty answer stands for a cancelled choice.
struct Chooser {
  QString answer;
  QString start, title;
  Chooser() {
    // The lambda captures this, so each Chooser is declared before its Form8 and outlives it.
    Form8::BrowseForFolder = [this](const QString& s, QWidget*, const QString& t) {
      start = s;
      title = t;
      return answer;
    };
  }
  // Restores the real dialog, so that no later test calls into a destroyed Chooser.
  ~Chooser() { Form8::BrowseForFolder = &Form8::browseWithDialog; }
};
}  // namespace

class TestBackupWindow : public QObject {
  Q_OBJECT
 private slots:
  void folderChoice() {
    testsupport::ProgramFolder pf;
    Chooser chooser;
    Form8 w;
    // The box opens on the home folder; it is compared after converting to forward slashes because
    // the window may show native separators.
    QCOMPARE(QDir::fromNativeSeparators(w.Text1->text()), QDir::homePath());
    chooser.answer = QStringLiteral("/some/folder");
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    // The chooser starts from the box's text in native form, and its title is an ampersand
    // followed by 35 blanks and the caption.
    QCOMPARE(chooser.start, QDir::toNativeSeparators(QDir::homePath()));
    QCOMPARE(chooser.title, QStringLiteral("&") + blanks(35) + QStringLiteral("انتخاب مسير فايل"));
    QCOMPARE(w.Text1->text(), QStringLiteral("/some/folder"));
    // Cancelling empties the box instead of keeping the previous folder.
    chooser.answer.clear();  // cancelled
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QCOMPARE(chooser.start, QStringLiteral("/some/folder"));
    QCOMPARE(w.Text1->text(), QString());
    // The message is shown synchronously during the click, so it must be expected before the
    // click.
    pf.messages().expect(QStringLiteral("لطفأ مسير را درست وارد كنيد"), ui::mb::Ok, blanks(15) + QStringLiteral("پيام"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // With the path refused, the start button stays enabled for another try.
    QVERIFY(w.Command1->isEnabled());
  }

  // Enter starts it (the default button); the real timer brings the result and closes the window.
  void backupWithTheRealTimer() {
    testsupport::ProgramFolder pf;
    QTemporaryDir out;
    Chooser chooser;
    chooser.answer = out.path();
    Form8 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    pf.messages().expect(kDone, ui::mb::Ok, QStringLiteral("پيام"));
    w.Text1->setFocus();
    QTest::keyClick(w.Text1, Qt::Key_Return);
    // Straight after Enter the bar already stands at 6, all three buttons are disabled and the
    // copy exists; the timer only carries the ticks on to the result.
    QCOMPARE(w.pb->value(), 6);
    QVERIFY(!w.Command1->isEnabled() && !w.Command2->isEnabled() && !w.Command3->isEnabled());
    QVERIFY(shell::isDataFileOfThisSystem(out.filePath(QStringLiteral("1403.05.10.mdb"))));
    // The generous timeout allows the real timer to run through all its ticks.
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 15000);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  void failureShownAfterTheLastTick_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder under a file") << "under a file";
    QTest::newRow("copy fails, earlier backup of the day present") << "earlier backup";
  }
  void failureShownAfterTheLastTick() {
    QFETCH(QString, kind);
    testsupport::ProgramFolder pf;
    QTemporaryDir out;
    Chooser chooser;
    if (kind == QLatin1String("under a file")) {
      QFile plain(out.filePath(QStringLiteral("plain")));
      QVERIFY(plain.open(QIODevice::WriteOnly));
      chooser.answer = out.filePath(QStringLiteral("plain"));
    } else {
      chooser.answer = out.path();
      // A good backup of the same day already exists at the target; removing the data file makes
      // the next copy fail, and the failure must still be reported.
      QVERIFY(shell::backupDataFile(out.filePath(QStringLiteral("1403.05.10.mdb"))));
      QVERIFY(QFile::remove(pf.file(QStringLiteral("data.mdb"))));
    }
    Form8 w;
    w.show();
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The real timer is stopped so that tickUntilClosed drives each tick and counts them: 31 until
    // the window closes.
    w.Timer1->stop();
    pf.messages().expect(kFailed, ui::mb::StopRight, QStringLiteral("اخطار"));
    QCOMPARE(testsupport::tickUntilClosed(w), 31);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  void escapeCloses() {
    testsupport::ProgramFolder pf;
    Form8 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }
};

SHOP_TEST_MAIN(TestBackupWindow)
#include "tst_backup_window.moc"
