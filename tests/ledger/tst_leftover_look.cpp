// The leftover look done ahead gives the new number the answer the window's own look gives: taken
// over before it began, part done or finished, with another copy's leftover lines written while
// it ran (a step meeting that copy's commit is run again) or after, a header saved over a
// leftover, and a file restored into the data file; the purchase look asks the purchase headers;
// the new number takes the look over only once the worker's step under way is over.
#include <QtTest>
#include <memory>

#include "ledger/leftover_look.h"
#include "store/file_copy.h"
#include "store/folder.h"
#include "store/number_marks.h"
#include "store/query.h"
#include "store/read_ahead.h"
#include "support/commit_under_way.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/worker_watch.h"

using namespace ledger;
using store::File;
using Step = store::ReadAhead::Step;

namespace {

// Another running copy's writes, on a connection of its own.
void anotherCopy(const QStringList& statements) { testsupport::runOn(store::dataFilePath(), statements); }

QString sale(const QString& number) {
  return QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, ba, ra, bn, khph) VALUES ('%1', 'g', -1, 1, 1, 0, 'b', 2)")
      .arg(number);
}
QString purchase(const QString& number) {
  return QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, ba, ra, sn, khph) VALUES ('%1', 'g', 1, 1, 0, -1, 's', 1)")
      .arg(number);
}
QString header(int number) {
  return QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (%1, '1403/05/10', 'b')").arg(number);
}

// The numbers the new number offers in turn, up to the first without rows: each one offered is
// then held by another copy, so that the next is offered.
QList<int> leftoversOffered(Headers headers = Headers::Sales) {
  store::NumberMarks anotherCopy;
  QList<int> offered;
  for (int i = 0; i < 50; ++i) {
    const std::optional<QString> n = takeNewNumber(headers);
    if (!n) break;
    letGoOfNumber(headers, *n);
    if (invoiceRows(*n, invoiceKind(headers)).isEmpty()) break;
    offered << n->toInt();
    anotherCopy.take(invoiceKind(headers), n->toInt());
  }
  return offered;
}

// Steps the job over a reader of its own up to `steps` steps (or until it ends); -1: until it ends.
void runSteps(store::ReadAhead::Job& job, store::OwnReader& reader, int steps) {
  for (int i = 0; steps < 0 || i < steps; ++i) {
    const Step s = job.step(reader);
    QVERIFY(s == Step::More || s == Step::Done);
    if (s == Step::Done) return;
    QVERIFY(i < 100);
  }
}

}  // namespace

class LeftoverLookTest : public QObject {
  Q_OBJECT

 private slots:
  // The ledger: headers 1 and 5, sales lines under 1, 2, 3 (two), 5, 7, 12 and under the numbers
  // no window shows " 9" and "07", a purchase line under 4; the look goes two numbers a step
  // (in the index's order " 9", "07", "1", "12", "2", "3", "5", "7"). Before the look begins,
  // headers may be saved (the file as it was kept aside first); after some of its steps another
  // copy writes (its rows may come after a commit under way that the next step meets: that step
  // is to be run again); then the look goes on some steps more, and the new number takes it over.
  void sameAnswerAsTheWindowsLook_data() {
    QTest::addColumn<QList<int>>("savedFirst");  // headers saved before the look begins
    QTest::addColumn<int>("stepsBefore");        // steps before the other copy writes (-1: all)
    QTest::addColumn<QString>("write");          // rows, locked rows, header or restore
    QTest::addColumn<int>("stepsAfter");         // steps after it (-1: all)
    QTest::addColumn<QList<int>>("offered");
    const QList<int> none;
    const QList<int> all{2, 3, 7, 12};
    QTest::newRow("not begun") << none << 0 << "" << 0 << all;
    QTest::newRow("part done") << none << 2 << "" << 0 << all;
    QTest::newRow("finished") << none << -1 << "" << 0 << all;
    // Lines under 4 (not looked at yet) and under 11 (its place in the index looked at already).
    QTest::newRow("lines written while it runs, taken over part done") << none << 3 << "rows" << 0 << QList<int>{2, 3, 4, 7, 11, 12};
    QTest::newRow("lines written while it runs, taken over finished") << none << 1 << "rows" << -1 << QList<int>{2, 3, 4, 7, 11, 12};
    QTest::newRow("lines written after it finished") << none << -1 << "rows" << 0 << QList<int>{2, 3, 4, 7, 11, 12};
    // With 2 and 3 saved, the look has found 12 alone after two steps: lines under 4 (below it, not looked at
    // yet) and under 11 (its place in the index looked at already).
    QTest::newRow("lines below every leftover found, taken over part done") << QList<int>{2, 3} << 2 << "rows" << 0 << QList<int>{4, 7, 11, 12};
    QTest::newRow("their commit met by a step, taken over part done") << QList<int>{2, 3} << 2 << "locked rows" << 0 << QList<int>{4, 7, 11, 12};
    QTest::newRow("their commit met by a step, taken over finished") << QList<int>{2, 3} << 2 << "locked rows" << -1 << QList<int>{4, 7, 11, 12};
    QTest::newRow("a header over a leftover before the look reaches it") << none << 1 << "header" << -1 << QList<int>{2, 7, 12};
    QTest::newRow("a header over a leftover it found") << none << -1 << "header" << 0 << QList<int>{2, 7, 12};
    QTest::newRow("headers saved before it began") << QList<int>{2, 7} << -1 << "" << 0 << QList<int>{3, 12};
    QTest::newRow("a restore after it finished") << QList<int>{2, 7} << -1 << "restore" << 0 << all;
    QTest::newRow("a restore while it runs") << QList<int>{2, 7} << 2 << "restore" << -1 << all;
    QTest::newRow("a restore while it runs, taken over part done") << QList<int>{2, 7} << 2 << "restore" << 1 << all;
  }
  void sameAnswerAsTheWindowsLook() {
    QFETCH(QList<int>, savedFirst);
    QFETCH(int, stepsBefore);
    QFETCH(QString, write);
    QFETCH(int, stepsAfter);
    QFETCH(QList<int>, offered);
    testsupport::ProgramFolder pf;
    anotherCopy({header(1), header(5), sale("1"), sale("2"), sale("3"), sale("3"), sale("5"), sale("7"), sale("12"),
                 sale(" 9"), sale("07"), purchase("4")});
    const QString kept = pf.file(QStringLiteral("kept.mdb"));
    QVERIFY(store::keepCopy(store::dataFilePath(), kept));
    for (int n : savedFirst) anotherCopy({header(n)});

    const std::shared_ptr<store::ReadAhead::Job> job = lookAheadForLeftovers(Headers::Sales, 2);
    {
      store::OwnReader reader(store::dataFilePath());
      QVERIFY(reader.isOpen());
      runSteps(*job, reader, stepsBefore);
      if (write == QLatin1String("locked rows")) {
        testsupport::CommitUnderWay commit(store::dataFilePath());
        QVERIFY(commit.held());
        QCOMPARE(job->step(reader), Step::Busy);
      }
      if (write.endsWith(QLatin1String("rows"))) anotherCopy({sale("4"), sale("11")});
      if (write == QLatin1String("header")) anotherCopy({header(3)});
      if (write == QLatin1String("restore"))
        QCOMPARE(store::replaceContent(store::dataFilePath(), kept, QString()), store::ReplaceResult::Replaced);
      runSteps(*job, reader, stepsAfter);
    }
    QCOMPARE(leftoversOffered(), offered);
    // Followed from there as before: a later leftover, and a header over one.
    anotherCopy({sale("40"), header(offered.first())});
    QList<int> later = offered.mid(1);
    later << 40;
    QCOMPARE(leftoversOffered(), later);
  }

  // The purchase look asks the purchase headers: a cut-off run's purchase lines under a number a
  // sales invoice also has are offered to the first purchase window.
  void purchaseLookAsksThePurchaseHeaders() {
    testsupport::ProgramFolder pf;
    anotherCopy({header(3), sale("3"), purchase("3"), purchase("5"),
                 "INSERT INTO t4 (fn, da, sn) VALUES (5, '1403/05/10', 's')"});
    const std::shared_ptr<store::ReadAhead::Job> job = lookAheadForLeftovers(Headers::Purchases, 2);
    {
      store::OwnReader reader(store::dataFilePath());
      runSteps(*job, reader, -1);
    }
    QCOMPARE(leftoversOffered(Headers::Purchases), QList<int>{3});
  }

  // Run on the worker thread and taken over by the first new number at whatever point it has
  // reached, while another copy writes lines of a cut-off run: the answer is the window's.
  void takenOverFromTheWorker() {
    testsupport::ProgramFolder pf;
    QStringList ledger;
    QList<int> expected;
    for (int n = 1; n <= 300; ++n) {
      ledger << sale(QString::number(n));
      if (n % 37 == 0) expected << n;
      else ledger << header(n);
    }
    anotherCopy(ledger);
    store::ReadAhead::start(store::dataFilePath(), {lookAheadForLeftovers(Headers::Sales, 2)});
    anotherCopy({sale("150"), sale("301")});
    expected << 301;
    QCOMPARE(leftoversOffered(), expected);
    store::ReadAhead::stop();
  }

  // The first new number comes while a step of the worker is under way and takes long: it takes
  // the look over only once that step is over.
  void takenOverOnceTheStepUnderWayIsOver() {
    testsupport::ProgramFolder pf;
    QStringList ledger;
    QList<int> expected;
    for (int n = 1; n <= 100; ++n) {
      ledger << sale(QString::number(n));
      if (n % 37 == 0) expected << n;
      else ledger << header(n);
    }
    anotherCopy(ledger);
    testsupport::WorkerWatch watch;
    watch.holdNextRead();
    store::ReadAhead::start(store::dataFilePath(), {lookAheadForLeftovers(Headers::Sales, 2)});
    QVERIFY(watch.waitUntilHeld());
    watch.letGoWhenThisThreadWaits();
    QCOMPARE(leftoversOffered(), expected);
    QVERIFY(watch.heldReadWentOn());
    store::ReadAhead::stop();
  }
};

QTEST_GUILESS_MAIN(LeftoverLookTest)
#include "tst_leftover_look.moc"
