// The restore window: its checks before the question, the refusal of files that are not data
// files of this system, the progress ticks and a result that says what happened; its file dialog,
// which shows a backup's name, size and time as they are written, and offers names as they are
// written while one is typed.
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QtTest>

#include "shell/restore_window.h"
#include "store/maker.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/hot_journal.h"
#include "support/text_order.h"
#include "support/ticks.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

namespace {
const QString kWarning = QStringLiteral("اخطار");
const QString kQuestion =
    QStringLiteral("با اين كار تمام اطلاعات فعلي شما حذف شده و اطلاعات فايل انتخاب شده جايگزين آن مي شود");

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Chooser {
  QString answer;
  Chooser() {
    Form9::GetOpenFileName = [this](QWidget*) { return answer; };
  }
  ~Chooser() { Form9::GetOpenFileName = &Form9::openWithDialog; }
};

// The row of a file dialog's view that shows the file of that name; invalid while none does.
QModelIndex rowNamed(const QAbstractItemView* view, const QString& name) {
  const QAbstractItemModel* model = view->model();
  for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
    const QModelIndex index = model->index(r, 0, view->rootIndex());
    if (index.data().toString() == name) return index;
  }
  return {};
}

// Whether the view draws the cell's text with its characters in the order they take when it is
// written in that direction.
bool shownAsWritten(const QAbstractItemView* view, const QModelIndex& cell, Qt::LayoutDirection written) {
  // A plain item delegate draws the text as it is.
  const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(cell));
  const QString shown = delegate ? delegate->displayText(cell.data(), view->locale()) : cell.data().toString();
  return testsupport::LaidOutLine(shown, view->layoutDirection(), view->font()).readsAs(0, shown.size() - 1, written);
}

// A window with a chosen file, shown.
void choose(Form9& w, Chooser& chooser, const QString& path) {
  chooser.answer = path;
  w.show();
  QTest::mouseClick(w.Command3, Qt::LeftButton);
  QCOMPARE(w.Text1->text(), path);
}
}  // namespace

class TestRestoreWindow : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { ui::setupApplication(*qApp); }

  // The "..." button's file dialog reads right to left, and shows a backup's name, size and time
  // as they are written: "1405.09.22.mdb", "196.00 KiB", not "mdb.1405.09.22", "KiB 196.00"; a
  // name that begins with Persian letters right to left, one that begins with Latin letters left
  // to right.
  void fileDialogShowsNamesAsWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::LayoutDirection>("written");
    QTest::newRow("digits") << QStringLiteral("1405.09.22.mdb") << Qt::LeftToRight;
    QTest::newRow("Persian") << QStringLiteral("پشتيبان 1405.09.22.mdb") << Qt::RightToLeft;
    QTest::newRow("Latin, a Persian word after") << QStringLiteral("backup فروشگاه 1405.09.22.mdb") << Qt::LeftToRight;
  }
  void fileDialogShowsNamesAsWritten() {
    QFETCH(QString, name);
    QFETCH(Qt::LayoutDirection, written);
    testsupport::ProgramFolder pf;
    QTemporaryDir backups;
    QVERIFY(QFile::copy(pf.file(QStringLiteral("data.mdb")), backups.filePath(name)));
    Form9 w;
    QVERIFY(testsupport::showActive(&w));
    QStringList shown, mirrored;
    testsupport::whenModalOf<QFileDialog>([&](QFileDialog* dialog) {
      // To the backups' folder, as its path is put in the name box and confirmed.
      auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
      auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
      if (nameBox && details && list) {
        nameBox->setText(backups.path());
        QTest::keyClick(nameBox, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return rowNamed(details, name).isValid(); }))
          mirrored << QStringLiteral("not listed");
        const QModelIndex row = rowNamed(details, name);
        // Its name, size and time in the detailed view, its name in the list.
        const struct {
          const QAbstractItemView* view;
          QModelIndex cell;
          Qt::LayoutDirection written;
        } cells[]{{details, row, written},
                  {details, row.siblingAtColumn(1), Qt::LeftToRight},
                  {details, row.siblingAtColumn(3), Qt::LeftToRight},
                  {list, row, written}};
        for (const auto& [view, cell, direction] : cells) {
          if (view->layoutDirection() != Qt::RightToLeft) mirrored << QStringLiteral("a left-to-right view");
          (shownAsWritten(view, cell, direction) ? shown : mirrored) << cell.data().toString();
        }
        // The names offered while the start of the name is typed: a list read left to right, as the
        // folder path, the name in it as it is written.
        testsupport::type(nameBox, name.left(2));
        QAbstractItemView* offered = nameBox->completer() ? nameBox->completer()->popup() : nullptr;
        if (!offered || !QTest::qWaitFor([&] { return offered->isVisible(); })) {
          mirrored << QStringLiteral("nothing offered");
        } else {
          if (offered->layoutDirection() != Qt::LeftToRight) mirrored << QStringLiteral("a right-to-left list offered");
          const QModelIndex first = offered->model()->index(0, 0);
          (first.data().toString() == name && shownAsWritten(offered, first, written) ? shown : mirrored)
              << QStringLiteral("offered ") + first.data().toString();
        }
      }
      dialog->reject();
    });
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QVERIFY2(mirrored.isEmpty(), qPrintable(mirrored.join(QStringLiteral(" | "))));
    QCOMPARE(shown.size(), 5);
    QVERIFY(w.Text1->text().isEmpty());  // cancelled
  }

  void escapePressesStart() {
    testsupport::ProgramFolder pf;
    Form9 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    pf.messages().expect(QStringLiteral("مسير فايل را انتخاب كنيد"), ui::mb::Ok,
                         QString(15, QLatin1Char(' ')) + QStringLiteral("پيام"));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(w.isVisible());
  }

  void refusedBeforeTheQuestion_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    const QString notData = QStringLiteral("فايل انتخاب شده فايل اطلاعات برنامه نمي باشد");
    QTest::newRow("missing file") << "missing" << QStringLiteral("...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد");
    QTest::newRow("text file") << "text" << notData;
    QTest::newRow("the data file itself") << "itself" << notData;
  }
  void refusedBeforeTheQuestion() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    testsupport::ProgramFolder pf;
    QTemporaryDir other;
    QString path = other.filePath(QStringLiteral("x.mdb"));
    if (kind == QLatin1String("text")) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("hello");
    } else if (kind == QLatin1String("itself")) {
      path = pf.file(QStringLiteral("data.mdb"));
    }
    const QByteArray before = bytesOf(pf.file(QStringLiteral("data.mdb")));
    Chooser chooser;
    Form9 w;
    choose(w, chooser, path);
    pf.messages().expect(text, ui::mb::StopRight, kWarning);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(w.isVisible());
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(bytesOf(pf.file(QStringLiteral("data.mdb"))), before);
  }

  // hotJournal: a copy killed as it committed into the chosen file left its journal beside it.
  void outcome_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("blockBak");
    QTest::addColumn<bool>("hotJournal");
    QTest::addColumn<QString>("result");
    QTest::newRow("cancel closes without copying") << "cancel" << false << false << "";
    QTest::newRow("restored") << "ok" << false << false << "done";
    QTest::newRow("restored from a file with a hot journal") << "ok" << false << true << "done";
    QTest::newRow("copy cannot be swapped in") << "ok" << true << false << "failed";
  }
  void outcome() {
    QFETCH(QString, answer);
    QFETCH(bool, blockBak);
    QFETCH(bool, hotJournal);
    QFETCH(QString, result);
    testsupport::ProgramFolder pf;
    if (blockBak) QVERIFY(QDir(pf.path()).mkpath(QStringLiteral("data.mdb.bak/x")));
    QTemporaryDir other;
    const QString backup = other.filePath(QStringLiteral("1403.05.01.mdb"));
    QVERIFY(store::createDataFile(backup));
    // The backup's shop name as committed: the delivered one, which the live file holds too.
    const QString delivered = store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString();
    if (hotJournal) QVERIFY(testsupport::leaveHotJournal(backup));
    QVERIFY(store::exec(store::File::Data, QStringLiteral("UPDATE t9 SET pn = 'current'")));
    Chooser chooser;
    Form9 w;
    choose(w, chooser, backup);
    pf.messages().expect(kQuestion, ui::mb::StopOkCancelRight, kWarning,
                         answer == QLatin1String("ok") ? ui::Answer::Ok : ui::Answer::Cancel);
    if (result == QLatin1String("done"))
      pf.messages().expect(QStringLiteral("بازيابي اطلاعات با موفقيت انجام شد"), ui::mb::Ok, QStringLiteral("تمام"));
    else if (result == QLatin1String("failed"))
      pf.messages().expect(QStringLiteral("بازيابي اطلاعات انجام نشد"), ui::mb::StopRight, kWarning);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    if (!result.isEmpty()) {
      QCOMPARE(w.pb->value(), 6);
      QVERIFY(!w.Command1->isEnabled() && !w.Command2->isEnabled() && !w.Command3->isEnabled());
      w.Timer1->stop();
      QCOMPARE(testsupport::tickUntilClosed(w), 19);
    }
    QVERIFY(!w.isVisible());
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    const QString shop = store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString();
    QCOMPARE(shop, result == QLatin1String("done") ? delivered : QStringLiteral("current"));
  }
};

SHOP_TEST_MAIN(TestRestoreWindow)
#include "tst_restore_window.moc"
