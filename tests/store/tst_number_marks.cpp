// Marks on invoice numbers: a number one copy holds is taken by no other until it is let go; the
// series are apart; SQLite's opens and closes of the file leave the marks alone; a data file
// renamed into place carries the marks over; the file's content is never touched.
#include <QFile>
#include <QtTest>
#include <memory>

#include "store/folder.h"
#include "store/number_marks.h"
#include "store/query.h"
#include "support/fixture.h"

namespace {
QByteArray dataBytes() {
  QFile f(store::dataFilePath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestNumberMarks : public QObject {
  Q_OBJECT
 private slots:
  // Two NumberMarks in one process act as two running copies.
  void oneCopyAtATime() {
    testsupport::ProgramFolder pf;
    const QByteArray before = dataBytes();
    auto mine = std::make_unique<store::NumberMarks>();
    store::NumberMarks other;
    QVERIFY(mine->take(2, 7));
    QVERIFY(mine->take(2, 7));  // already this copy's
    QVERIFY(mine->heldHere(2, 7));
    QVERIFY(!mine->heldElsewhere(2, 7));
    QVERIFY(other.heldElsewhere(2, 7));
    QVERIFY(!other.take(2, 7));
    QVERIFY(!other.heldHere(2, 7));
    // Another series, and the next number, are free.
    QVERIFY(other.take(1, 7));
    QVERIFY(other.take(2, 8));
    QVERIFY(!mine->take(2, 8));
    QCOMPARE(dataBytes(), before);
    // A write opens and closes the data file: the marks stay.
    QVERIFY(store::exec(store::File::Data, QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'm')")));
    QVERIFY(!other.take(2, 7));
    mine->release(2, 7);
    QVERIFY(!mine->heldHere(2, 7));
    QVERIFY(other.take(2, 7));
    mine->release(2, 7);  // not its own: nothing
    QVERIFY(!mine->take(2, 7));
    // Numbers out of range are never marked.
    QVERIFY(other.take(2, 0));
    QVERIFY(mine->take(2, 0));
    QVERIFY(!mine->heldElsewhere(2, 0));
    // A copy that ends lets go of every mark.
    QVERIFY(mine->take(2, 9));
    mine.reset();
    QVERIFY(other.take(2, 9));
  }

  // A data file renamed into place (a restore of a damaged file): this copy's marks are taken
  // again on the new file; another program folder holds none of them.
  void followsTheFile() {
    testsupport::ProgramFolder pf;
    store::NumberMarks mine;
    QVERIFY(mine.take(1, 3));
    const QString copy = pf.file(QStringLiteral("copy.mdb"));
    QVERIFY(QFile::copy(store::dataFilePath(), copy));
    QVERIFY(QFile::remove(store::dataFilePath()));
    QVERIFY(QFile::rename(copy, store::dataFilePath()));
    QVERIFY(mine.heldHere(1, 3));
    store::NumberMarks other;
    QVERIFY(!other.take(1, 3));
    {
      testsupport::ProgramFolder elsewhere;
      QVERIFY(!mine.heldHere(1, 3));
      QVERIFY(other.take(1, 3));
    }
  }
};

QTEST_GUILESS_MAIN(TestNumberMarks)
#include "tst_number_marks.moc"
