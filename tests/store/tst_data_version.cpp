// The data file's mark and the lists kept by it: this copy's commit, another copy's commit and
// another file at the path each give a new mark; a kept list is made again only when the rows it
// is made from changed.
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include "store/data_version.h"
#include "store/folder.h"
#include "store/query.h"
#include "store/stored_rows.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/test_main.h"

using store::File;
using testsupport::exec;

namespace {

const QString kMarketers = QStringLiteral("SELECT pn FROM t19 ORDER BY id");

// A marketer's entry in the lists: the name and the kind of value it is read as.
QString entry(const QVariant& name) { return name.toString() + QLatin1Char(':') + QLatin1String(name.typeName()); }

QStringList marketers() {
  QStringList out;
  store::Query q(File::Data, kMarketers);
  while (q.next()) out << entry(q.value(0));
  return out;
}

// A making of the marketers' list that counts how often it runs.
std::function<QStringList(const QByteArray*)> countedMaking(int& made) {
  return [&made](const QByteArray*) {
    ++made;
    return marketers();
  };
}

// Another running copy's commit that leaves the data file's size and modification time as they
// were: statements that keep the file's size, and the time set back to the one before (as a
// commit within the file system's clock tick leaves it).
void anotherCopyInTheSameTick(const QStringList& statements) {
  const QByteArray path = QFile::encodeName(store::dataFilePath());
  struct stat before {};
  QVERIFY(::stat(path.constData(), &before) == 0);
  testsupport::runOn(store::dataFilePath(), statements);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  QVERIFY(::utimensat(AT_FDCWD, path.constData(), times, 0) == 0);
  struct stat after {};
  QVERIFY(::stat(path.constData(), &after) == 0);
  QCOMPARE(after.st_size, before.st_size);
  QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

}  // namespace

class DataVersionTest : public QObject {
  Q_OBJECT

 private slots:
  void everyCommitGivesANewMark() {
    testsupport::ProgramFolder pf;
    const store::DataVersion start = store::dataVersion();
    store::Query(File::Data, kMarketers);  // a read changes nothing
    QCOMPARE(store::dataVersion(), start);
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'Mina')"));
    const store::DataVersion own = store::dataVersion();
    QVERIFY(own != start);
    QCOMPARE(store::dataVersion(), own);
    // Another running copy writes through a connection of its own.
    testsupport::runOn(store::dataFilePath(), {QStringLiteral("UPDATE t19 SET pn = 'Sara'")});
    const store::DataVersion other = store::dataVersion();
    QVERIFY(other != own);
    QCOMPARE(store::dataVersion(), other);
    // Another file put in the place of the data file (a restore).
    const QString copy = pf.file(QStringLiteral("copy.mdb"));
    QVERIFY(QFile::copy(store::dataFilePath(), copy));
    QVERIFY(QFile::remove(store::dataFilePath()));
    QVERIFY(QFile::rename(copy, store::dataFilePath()));
    QVERIFY(store::dataVersion() != other);
    // No file: a mark unlike every other, even itself.
    QVERIFY(QFile::remove(store::dataFilePath()));
    const store::DataVersion missing = store::dataVersion();
    QVERIFY(missing != missing);
  }

  void keptListIsMadeAgainOnlyWhenItsRowsChange() {
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'Mina')"));
    store::KeptList<QStringList> kept;
    int made = 0;
    bool toldWrong = false;  // get() told of a making that did not happen, or missed one
    auto get = [&] {
      const int before = made;
      bool remade = false;
      const QStringList list = kept.get(
          File::Data, kMarketers,
          [&](const QByteArray* stored) {
            ++made;
            toldWrong = toldWrong || !stored;  // the stored values it may be made from are given
            return marketers();
          },
          &remade);
      toldWrong = toldWrong || remade != (made != before);
      return list;
    };
    QCOMPARE(get(), QStringList{"Mina:QString"});
    QCOMPARE(made, 1);
    QCOMPARE(get(), QStringList{"Mina:QString"});
    QCOMPARE(made, 1);
    // A write to another table, by this copy and by another: the rows are the same.
    exec(QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES ('a', 'b', '1403/01/01', 1)"));
    testsupport::runOn(store::dataFilePath(), {QStringLiteral("DELETE FROM t18")});
    QCOMPARE(get(), QStringList{"Mina:QString"});
    QCOMPARE(made, 1);
    // Another copy's new row, this copy's change, and a change of a value's kind alone.
    testsupport::runOn(store::dataFilePath(), {QStringLiteral("INSERT INTO t19 (co, pn) VALUES (2, '12')")});
    QCOMPARE(get(), (QStringList{"Mina:QString", "12:QString"}));
    QCOMPARE(made, 2);
    exec(QStringLiteral("UPDATE t19 SET pn = 'Sara' WHERE co = 1"));
    QCOMPARE(get(), (QStringList{"Sara:QString", "12:QString"}));
    QCOMPARE(made, 3);
    exec(QStringLiteral("UPDATE t19 SET pn = CAST('12' AS BLOB) WHERE co = 2"));
    QCOMPARE(get(), (QStringList{"Sara:QString", "12:QByteArray"}));
    QCOMPARE(made, 4);
    QCOMPARE(kept.list(), (QStringList{"Sara:QString", "12:QByteArray"}));
    QVERIFY(!toldWrong);
  }

  // Another copy's commit that leaves the file's size and time as they were is a change all the
  // same (the change counter tells it): the mark is new and a kept list shows the new rows.
  void commitInTheSameTickIsSeen() {
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'Mina')"));
    store::KeptList<QStringList> kept;
    int made = 0;
    QCOMPARE(kept.get(File::Data, kMarketers, countedMaking(made)), QStringList{"Mina:QString"});
    const store::DataVersion before = store::dataVersion();
    anotherCopyInTheSameTick({QStringLiteral("UPDATE t19 SET pn = 'Sara'")});
    QVERIFY(store::dataVersion() != before);
    QCOMPARE(kept.get(File::Data, kMarketers, countedMaking(made)), QStringList{"Sara:QString"});
    QCOMPARE(made, 2);
  }

  // A name changed in its last byte alone, the newest row's ("Mina" renamed "Mino"), is a change
  // of the rows: alone (the digest of all the rows tells it) and beside an older row's change
  // (each row's hash tells it, and the row is updated with the other).
  void lastByteOfTheNewestRowIsSeen_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("the newest alone") << QStringList{QStringLiteral("UPDATE t19 SET pn = 'Mino' WHERE co = 3")};
    QTest::newRow("the newest and an older one")
        << QStringList{QStringLiteral("UPDATE t19 SET pn = 'Mino' WHERE co = 3"),
                       QStringLiteral("UPDATE t19 SET pn = 'Dara' WHERE co = 1")};
  }
  void lastByteOfTheNewestRowIsSeen() {
    QFETCH(QStringList, statements);
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'Sara'), (2, 'Nima'), (3, 'Mina')"));
    store::KeptList<QStringList> kept;
    int made = 0;
    auto get = [&] {
      return kept.get(File::Data, kMarketers, countedMaking(made), nullptr, {},
                      [](QStringList& list, const QList<int>& rows, const QByteArray& stored) {
                        store::StoredRows q(stored);
                        for (int r : rows) {
                          if (r >= list.size() || !q.next()) return false;
                          list[r] = entry(q.value(0));
                        }
                        return true;
                      });
    };
    QCOMPARE(get(), marketers());
    anotherCopyInTheSameTick(statements);
    QCOMPARE(get(), marketers());
    QCOMPARE(kept.list().last(), QStringLiteral("Mino:QString"));
  }

  // A list of one entry a row grows by the new rows alone when the old rows are unchanged
  // before them; any other change makes it again. Either way it is the list a making gives.
  void keptListGrowsByAddedRows() {
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'Mina')"));
    store::KeptList<QStringList> kept;
    int made = 0, extended = 0;
    auto get = [&] {
      return kept.get(
          File::Data, kMarketers,
          countedMaking(made),
          nullptr,
          [&](QStringList& list, const QByteArray& added) {
            ++extended;
            store::StoredRows q(added);
            while (q.next()) list << entry(q.value(0));
            return true;
          });
    };
    QCOMPARE(get(), QStringList{"Mina:QString"});
    testsupport::runOn(store::dataFilePath(), {QStringLiteral("INSERT INTO t19 (co, pn) VALUES (2, 'Sara'), (3, 7)")});
    QCOMPARE(get(), (QStringList{"Mina:QString", "Sara:QString", "7:QString"}));
    QCOMPARE(made, 1);
    QCOMPARE(extended, 1);
    // An old row changed as a row is added; then a row deleted.
    exec(QStringLiteral("UPDATE t19 SET pn = 'Mona' WHERE co = 1"));
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (4, 'Dara')"));
    QCOMPARE(get(), (QStringList{"Mona:QString", "Sara:QString", "7:QString", "Dara:QString"}));
    exec(QStringLiteral("DELETE FROM t19 WHERE co = 2"));
    QCOMPARE(get(), (QStringList{"Mona:QString", "7:QString", "Dara:QString"}));
    QCOMPARE(made, 3);
    QCOMPARE(extended, 1);
    QCOMPARE(kept.list(), marketers());
  }

  // A list of one entry a row takes the rows that changed in place or were added, and those
  // alone; a deleted row, or an update that declines (leaving the list half done), makes it
  // again. Either way it is the list a making gives.
  void keptListUpdatesChangedRows() {
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'Mina'), (2, 'Sara'), (3, 'Dara')"));
    store::KeptList<QStringList> kept;
    int made = 0;
    bool decline = false;
    QList<QList<int>> updates;  // the positions each update was given
    auto get = [&] {
      return kept.get(
          File::Data, kMarketers,
          countedMaking(made),
          nullptr, {},
          [&](QStringList& list, const QList<int>& rows, const QByteArray& stored) {
            updates.append(rows);
            store::StoredRows q(stored);
            for (int r : rows) {
              if (!q.next()) return false;
              if (r < list.size()) list[r] = entry(q.value(0));
              else list.append(entry(q.value(0)));
            }
            if (decline) list.removeFirst();
            return !decline && !q.next();
          });
    };
    QCOMPARE(get(), marketers());
    testsupport::runOn(store::dataFilePath(), {QStringLiteral("UPDATE t19 SET pn = 'Sima' WHERE co = 2")});
    QCOMPARE(get(), marketers());
    // The last row's value of another kind, and two rows added.
    exec(QStringLiteral("UPDATE t19 SET pn = 4 WHERE co = 3"));
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (4, 'Nima'), (5, NULL)"));
    QCOMPARE(get(), marketers());
    QCOMPARE(made, 1);
    QCOMPARE(updates, (QList<QList<int>>{{1}, {2, 3, 4}}));
    decline = true;
    exec(QStringLiteral("UPDATE t19 SET pn = 'Mona' WHERE co = 1"));
    QCOMPARE(get(), marketers());
    QCOMPARE(made, 2);
    decline = false;
    exec(QStringLiteral("DELETE FROM t19 WHERE co = 2"));
    QCOMPARE(get(), marketers());
    QCOMPARE(made, 3);
    // The rows of the last making are the ones the next change is told against.
    exec(QStringLiteral("UPDATE t19 SET pn = 'Dara' WHERE co = 5"));
    QCOMPARE(get(), marketers());
    QCOMPARE(made, 3);
    QCOMPARE(updates.size(), 4);
    QCOMPARE(updates.last(), QList<int>{3});
  }

  // A list made from stored values reads every value as the statement itself gives it.
  void storedRowsReadAsTheStatement() {
    testsupport::ProgramFolder pf;
    exec(QStringLiteral(
        "INSERT INTO t19 (co, pn, ad) VALUES (1, 'علی کریمی', NULL), (-9223372036854775807, '', 12.5), "
        "(1e20, CAST('12' AS BLOB), 'a\\b'), (NULL, '۱۲ x', -0.0), (7, 'Émile', 1000000000000001)"));
    const QString sql = QStringLiteral("SELECT co, pn, ad, id FROM t19 ORDER BY id");
    const std::optional<QByteArray> bytes = store::storedRows(File::Data, sql);
    QVERIFY(bytes);
    store::StoredRows stored(*bytes);
    store::Cursor cursor(File::Data, sql);
    QCOMPARE(stored.columns(), 4);
    int rows = 0;
    while (cursor.next()) {
      QVERIFY(stored.next());
      ++rows;
      for (int c = 0; c < 4; ++c) {
        QCOMPARE(stored.isNull(c), cursor.isNull(c));
        QCOMPARE(stored.isInteger(c), cursor.isInteger(c));
        QCOMPARE(stored.isReal(c), cursor.isReal(c));
        QCOMPARE(stored.isText(c), cursor.isText(c));
        QCOMPARE(stored.value(c), cursor.value(c));
        QString a = QStringLiteral("left over"), b = a;
        stored.text(c, a);
        cursor.text(c, b);
        QCOMPARE(a, b);
        if (cursor.isInteger(c)) QCOMPARE(stored.whole(c), cursor.whole(c));
        if (cursor.isReal(c)) QCOMPARE(stored.realValue(c), cursor.real(c));
      }
    }
    QVERIFY(!stored.next());
    QCOMPARE(rows, 5);
    QVERIFY(!store::storedRows(File::Data, QStringLiteral("SELECT nothing FROM t19")));
  }

  // A stored text reads as the statement gives it, whatever bytes it holds: Latin letters, then
  // others; a byte order mark at its start or further on; bytes that are no UTF-8.
  void storedTextReadAsTheStatement_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Latin") << QByteArray("1403/01/02");
    QTest::newRow("Latin, then Persian") << QByteArray("x کالا 0");
    QTest::newRow("mark at the start") << QByteArray("\xEF\xBB\xBF" "ab");
    QTest::newRow("mark after a letter") << QByteArray("a\xEF\xBB\xBF" "b");
    QTest::newRow("no UTF-8 after letters") << QByteArray("ab\xFF" "c");
    QTest::newRow("no UTF-8 first") << QByteArray("\xC3");
    QTest::newRow("Persian, then a three-byte character") << QByteArray("کالا €۱");
    QTest::newRow("Persian, then a mark") << QByteArray("ک\xEF\xBB\xBF" "a");
    QTest::newRow("two bytes for one") << QByteArray("a\xC0\x80" "b");
    QTest::newRow("a letter cut short") << QByteArray("ک\xD8");
  }
  void storedTextReadAsTheStatement() {
    QFETCH(QByteArray, bytes);
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, CAST(? AS TEXT))"), {bytes});
    const QString sql = QStringLiteral("SELECT pn FROM t19");
    const std::optional<QByteArray> stored = store::storedRows(File::Data, sql);
    QVERIFY(stored);
    store::StoredRows rows(*stored);
    store::Cursor cursor(File::Data, sql);
    QVERIFY(rows.next() && cursor.next());
    QVERIFY(rows.isText(0));
    QString a = QStringLiteral("left over"), b;
    rows.text(0, a);
    cursor.text(0, b);
    QCOMPARE(a, b);
  }

  // Each row's hash tells apart rows that differ anywhere (the first byte, the last, a value's
  // kind alone) and is the same for equal rows; the rows' starts end where the bytes end.
  void rowHashesTellRowsApart_data() {
    QTest::addColumn<QString>("a");  // two values of pn, as SQL
    QTest::addColumn<QString>("b");
    QTest::newRow("last byte") << "'Mina'" << "'Minb'";
    QTest::newRow("first byte") << "'Mina'" << "'Nina'";
    QTest::newRow("last byte of a long text") << "printf('%.*c', 100, 'a')" << "printf('%.*c', 99, 'a') || 'b'";
    QTest::newRow("a text and its bytes") << "'12'" << "CAST('12' AS BLOB)";
    QTest::newRow("missing and empty") << "NULL" << "''";
    QTest::newRow("a zero added") << "CAST(x'4d' AS TEXT)" << "CAST(x'4d00' AS TEXT)";
  }
  void rowHashesTellRowsApart() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, %1), (2, %2), (3, %1)").arg(a, b));
    const std::optional<QByteArray> bytes = store::storedRows(File::Data, QStringLiteral("SELECT co, pn FROM t19 ORDER BY id"));
    QVERIFY(bytes);
    const store::RowHashes rows = store::rowHashes(*bytes);
    QCOMPARE(rows.hashes.size(), size_t(3));
    QCOMPARE(rows.starts.size(), size_t(4));
    QCOMPARE(rows.starts.back(), bytes->size());
    // The first column told apart, the rest equal: the rows compared with their numbers alike.
    exec(QStringLiteral("UPDATE t19 SET co = 1"));
    const store::RowHashes alike = store::rowHashes(*store::storedRows(File::Data, QStringLiteral("SELECT co, pn FROM t19 ORDER BY id")));
    QVERIFY(alike.hashes[0] != alike.hashes[1]);
    QCOMPARE(alike.hashes[0], alike.hashes[2]);
    QVERIFY(rows.hashes[0] != rows.hashes[2]);
  }

  // The digest tells apart bytes that differ anywhere: in one bit, in a zero added at the end
  // (the padding of the last block), across the block size.
  void rowsDigestTellsBytesApart_data() {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    const QByteArray block(32, 'x');
    QTest::newRow("one bit") << QByteArray("Mina") << QByteArray("Mhna");
    QTest::newRow("a zero added") << QByteArray("Mina") << QByteArray("Mina", 5);
    QTest::newRow("empty and a zero") << QByteArray() << QByteArray(1, '\0');
    QTest::newRow("a whole block of zeros") << block << block + QByteArray(32, '\0');
    QTest::newRow("last byte of a long run") << QByteArray(100'000, 'a') << QByteArray(99'999, 'a') + 'b';
    QTest::newRow("two words swapped") << QByteArray("aaaaaaaabbbbbbbb") << QByteArray("bbbbbbbbaaaaaaaa");
  }
  void rowsDigestTellsBytesApart() {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QCOMPARE(store::rowsDigest(a).size(), 16);
    QCOMPARE(store::rowsDigest(a), store::rowsDigest(QByteArray(a.constData(), a.size())));
    QVERIFY(store::rowsDigest(a) != store::rowsDigest(b));
  }
};

SHOP_TEST_MAIN(DataVersionTest)
#include "tst_data_version.moc"
