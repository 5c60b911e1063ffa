// The invoice lists and the report windows when the data file cannot be read now (a crash's
// journal in a folder that cannot be written, another copy's commit held past the wait): what
// could not be read is not shown (no row, no count, no name), the clerk is told once per action,
// a print that cannot read says so rather than naming a refused write, and the program's own
// refill keeps what the window shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <optional>

#include "app/windows.h"
#include "invoice/invoice_list_window.h"
#include "sales/sales_invoice_list.h"
#include "store/action.h"
#include "store/folder.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/not_readable_now.h"
#include "support/report_capture.h"
#include "support/test_main.h"
#include "ui/action.h"
#include "ui/grid.h"

using testsupport::click;
using testsupport::insertRow;
using testsupport::tableRows;
using Now = testsupport::NotReadableNow;

namespace {

// Makes the data file unreadable now: with a crash's journal beside it when its folder is to be
// read-only.
void makeUnreadable(std::optional<Now>& notReadable, Now::Kind kind) {
  QVERIFY(testsupport::makeUnreadable(store::dataFilePath(), kind, notReadable));
}

// The work tables of the report windows, each holding one row of an earlier print.
const QStringList kWorkTables{"t8", "t11", "t12", "t15"};

void earlierPrints() {
  for (const QString& t : kWorkTables) QVERIFY(insertRow(t, {"cda"}, {QStringLiteral("earlier")}));
}

void earlierPrintsKept() {
  for (const QString& t : kWorkTables) QCOMPARE(tableRows(t, {"cda"}), (QList<QVariantList>{{"earlier"}}));
}

// The all box unticked with the mouse, where the window has one.
void untickAll(QWidget* w) {
  auto* all = w->findChild<QCheckBox*>(QStringLiteral("Check1"));
  if (!all) return;
  QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(all->width() - 8, all->height() / 2));
  QVERIFY(!all->isChecked());
}

}  // namespace

class TestUnreadableReports : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { app::registerWindows(); }

  // The list's opening, and a search after a good refresh, show no row and no count; "show" on
  // that empty grid names the failed reading, not a missing choice.
  void listWhoseReadingFailsShowsNothing_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Now::Kind>("kind");
    QTest::newRow("sales, a crash's journal") << "Form28"
                                              << "t6" << Now::FolderReadOnly;
    QTest::newRow("purchases, a commit held") << "Form27"
                                              << "t4" << Now::CommitHeld;
  }
  void listWhoseReadingFailsShowsNothing() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(Now::Kind, kind);
    testsupport::ProgramFolder pf;
    for (int n : {2, 10, 1}) QVERIFY(insertRow(table, {"fn", "da"}, {n, QStringLiteral("1403/01/01")}));
    std::optional<Now> notReadable;
    makeUnreadable(notReadable, kind);
    pf.messages().expectReadFailed().expectReadFailed().expectReadFailed();
    testsupport::openAsClerk(
        form,
        [&](QWidget* w) {
          auto* list = static_cast<invoice::InvoiceListWindow*>(w);
          QCOMPARE(pf.messages().shownCount(), 1);
          QCOMPARE(ui::rows(list->df), 1);
          QCOMPARE(list->Label4->text(), QString());
          notReadable.reset();
          click(list->Command2);
          QCOMPARE(ui::rows(list->df), 4);
          QCOMPARE(list->Label4->text(), QStringLiteral("3"));
          // The list kept from that reading is not shown for a search that cannot read.
          makeUnreadable(notReadable, kind);
          testsupport::typeInto(list, QStringLiteral("Txt1"), QStringLiteral("1"));
          QCOMPARE(pf.messages().shownCount(), 2);
          QCOMPARE(ui::rows(list->df), 1);
          QCOMPARE(list->Label4->text(), QString());
          click(list->Command1);
          QCOMPARE(pf.messages().shownCount(), 3);
          notReadable.reset();
        },
        15000);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // A refill of the program's own inside a clerk's action (the opening's steps, or the list alone)
  // that cannot read says nothing and keeps the rows and the count shown.
  void programsOwnRefillKeepsTheList() {
    testsupport::ProgramFolder pf;
    for (int n : {1, 2, 3}) QVERIFY(insertRow(QStringLiteral("t6"), {"fn"}, {n}));
    Form28 w;
    QVERIFY(testsupport::showActive(&w));
    std::optional<Now> notReadable;
    makeUnreadable(notReadable, Now::FolderReadOnly);
    {
      const ui::ClerkAction action;
      const store::OwnReadings own;
      w.Form_Load();
      QVERIFY(!w.flxread());
    }
    QCOMPARE(pf.messages().shownCount(), 0);
    QCOMPARE(ui::rows(w.df), 4);
    QCOMPARE(w.Label4->text(), QStringLiteral("3"));
  }

  // A report window whose names could not be read shows none; a print that would take its name
  // from that list says the read-failure message (not a missing choice) and fills nothing. Opened
  // again once the file can be read, it shows the names.
  void reportNamesNotReadAreNeitherShownNorPrinted_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("sales report, goods") << "Form10";
    QTest::newRow("stock report, goods") << "Form20";
    QTest::newRow("statement, persons") << "Form11";
    QTest::newRow("person purchases and sales, persons") << "Form7";
    QTest::newRow("marketer activity, marketers") << "Form33";
  }
  void reportNamesNotReadAreNeitherShownNorPrinted() {
    QFETCH(QString, form);
    testsupport::ProgramFolder pf;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    for (const char* t : {"t1", "t3", "t19"})
      QVERIFY(insertRow(QString::fromLatin1(t), {"pn"}, {QStringLiteral("نام")}));
    earlierPrints();
    std::optional<Now> notReadable;
    makeUnreadable(notReadable, Now::FolderReadOnly);
    pf.messages().expectReadFailed().expectReadFailed();
    testsupport::openAsClerk(form, [&](QWidget* w) {
      QCOMPARE(pf.messages().shownCount(), 1);
      QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("Combo1"))->count(), 0);
      notReadable.reset();
      untickAll(w);
      click(w->findChild<QPushButton*>(QStringLiteral("Command1")));
      QCOMPARE(pf.messages().shownCount(), 2);
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(capture.shown().isEmpty());
    earlierPrintsKept();
    testsupport::openAsClerk(
        form, [&](QWidget* w) { QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("Combo1"))->count(), 1); });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // A print while the file cannot be read: the read-failure message, not the write's; no report,
  // the work table as it was.
  void printOfUnreadableFileSaysReadFailure_data() {
    QTest::addColumn<Now::Kind>("kind");
    QTest::newRow("a crash's journal") << Now::FolderReadOnly;
    QTest::newRow("a commit held") << Now::CommitHeld;
  }
  void printOfUnreadableFileSaysReadFailure() {
    QFETCH(Now::Kind, kind);
    testsupport::ProgramFolder pf;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    QVERIFY(insertRow(QStringLiteral("t3"), {"pn"}, {QStringLiteral("نام")}));
    earlierPrints();
    pf.messages().expectReadFailed();
    testsupport::openAsClerk(QStringLiteral("Form20"), [&](QWidget* w) {
      std::optional<Now> notReadable;
      makeUnreadable(notReadable, kind);
      click(w->findChild<QPushButton*>(QStringLiteral("Command1")));
      QCOMPARE(pf.messages().shownCount(), 1);
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(capture.shown().isEmpty());
    earlierPrintsKept();
  }

  // The cash balance's compute that cannot read: the message once in its action, the header row
  // alone, nothing to print.
  void cashBalanceSaysItOnce() {
    testsupport::ProgramFolder pf;
    std::optional<Now> notReadable;
    makeUnreadable(notReadable, Now::FolderReadOnly);
    pf.messages().expectReadFailed();
    testsupport::openAsClerk(QStringLiteral("Form23"), [&](QWidget* w) {
      QCOMPARE(pf.messages().shownCount(), 0);
      click(w->findChild<QPushButton*>(QStringLiteral("Command1")));
      QCOMPARE(ui::rows(w->findChild<ui::Grid*>(QStringLiteral("df"))), 1);
      QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("Command3"))->isEnabled());
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }
};

SHOP_TEST_MAIN(TestUnreadableReports)
#include "tst_unreadable_reports.moc"
