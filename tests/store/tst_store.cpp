// The store: table order, write-through on both roads, detached copies, the file test,
// the sealed users file, the delivered files, column conversion, transactions and the indexes
// made in a data file made before them.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "store/connection.h"
#include "store/datacontrol.h"
#include "store/folder.h"
#include "store/maker.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/sealed.h"
#include "support/fixture.h"

using namespace store;

namespace {
// Adds one row to t1 through a control of its own, with the code given or 1. A failed QVERIFY here
// returns only from this helper, not from the calling test, which goes on and fails at its own
// checks. The control is detached before it goes out of scope, after its write.
void addPerson(const QString& name, int code = 1) {
  DataControl d(File::Data, QStringLiteral("t1"));
  QVERIFY(d.refresh());
  d.addNew();
  d.setField(QStringLiteral("co"), code);
  d.setField(QStringLiteral("pn"), name);
  QVERIFY(d.update());
  d.detach();
}

// Walks the control from its first row to eof and gives the pn of each in that order. It moves the
// control's cursor, which is left at eof.
QStringList names(DataControl& d) {
  QStringList out;
  for (d.moveFirst(); !d.eof(); d.moveNext()) out << d.field(QStringLiteral("pn")).toString();
  return out;
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal here.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on the file through a connection of its own, as another program would, and
// gives the first column of the last one's rows. The connection stays open (holding whatever
// the statements left it holding) until release() or the next call.
class OtherProgram {
 public:
  // Every object uses the one connection name "other", so the earlier connection is let go first.
  // The list is cleared before each statement, so only the rows of the last one are returned. A
  // statement that fails is warned of and the rest still run. If the file does not open, the list
  // is empty.
  QStringList run(const QString& path, const QStringList& statements) {
    release();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db_.setDatabaseName(path);
    QStringList out;
    if (!db_.open()) return out;
    QSqlQuery q(db_);
    for (const QString& sql : statements) {
      out.clear();
      if (!q.exec(sql)) qWarning("%s", qPrintable(sql));
      while (q.next()) out << q.value(0).toString();
    }
    return out;
  }
  // The handle is reset before removeDatabase so that no QSqlDatabase still refers to the
  // connection when Qt removes it.
  void release() {
    if (!db_.isValid()) return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
  }
  // The connection is let go even when a failed QVERIFY leaves a test early.
  ~OtherProgram() { release(); }

 private:
  QSqlDatabase db_;
};

// "sql IS NOT NULL" leaves out the indexes SQLite makes itself for key and unique constraints.
// Only indexes made by a CREATE INDEX statement are listed, by name.
const QString kIndexNames = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name");

// Makes a data file at path as one made before the indexes (and the marketers' table t19)
// were added, with one person, and gives the names of the indexes the system makes for it now.
QStringList makeFileWithoutIndexes(const QString& path) {
  // The statements first drop t19 and add the one person, then drop each index of every other data
  // table. t19's own indexes are not dropped one by one, since they go with its table.
  QStringList names, statements = {QStringLiteral("DROP TABLE t19"), QStringLiteral("INSERT INTO t1 (co, pn) VALUES (1, 'a')")};
  for (const Table& t : tables(File::Data))
    for (const QString& columns : t.indexes)
      if (t.name != QLatin1String("t19")) {
        names << t.indexName(columns);
        statements << QStringLiteral("DROP INDEX ") + t.indexName(columns);
      }
  // Sorted so the list compares equal to the name-ordered rows of kIndexNames.
  names.sort();
  // createDataFile refuses a path where a file already is, so the caller must give a free path.
  if (!createDataFile(path)) return {};
  statements << kIndexNames;
  OtherProgram other;
  // The last statement lists the indexes still in the file. Any left there means a drop missed
  // one, and the empty return marks the whole setup as failed.
  if (!other.run(path, statements).isEmpty()) return {};
  return names;
}

// Truncates whatever was at the path. On a failed open, only this helper returns, with nothing
// written.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
}  // namespace

// Each test makes a ProgramFolder for itself. With false, as in the index tests, no data.mdb is
// put there, since createDataFile must then succeed on that path.
class TestStore : public QObject {
  Q_OBJECT
 private slots:
  // Of a, b and c, the last (c) and then the first (a) are removed, leaving b. After d is added, a
  // fresh read must give b then d. absolutePosition of the last of two rows is 2, so positions
  // count from 1. The control is detached before addPerson writes through its own control, and
  // refresh reads the table again.
  void tableOrderAfterDeletesAndInserts() {
    testsupport::ProgramFolder pf;
    for (const char* n : {"a", "b", "c"}) addPerson(QString::fromLatin1(n));
    DataControl d(File::Data, QStringLiteral("T1"));  // names match without regard to case
    QVERIFY(d.refresh());
    d.moveLast();
    QVERIFY(d.remove());
    d.moveFirst();
    QVERIFY(d.remove());
    d.detach();
    addPerson(QStringLiteral("d"));
    QVERIFY(d.refresh());
    QCOMPARE(names(d), QStringList({"b", "d"}));
    QCOMPARE(d.recordCount(), 2);
    d.moveLast();
    QCOMPARE(d.absolutePosition(), 2);
  }

  void writeSeenByNextReadOnBothRoads() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("علی"));
    Query q(File::Data, QStringLiteral("SELECT co,pn FROM t1 ORDER BY id"));
    QVERIFY(q.next());
    // The column is asked for in capitals: names given to value() match without regard to case.
    QCOMPARE(q.value(QStringLiteral("PN")).toString(), QStringLiteral("علی"));

    // A write with bound parameters through exec must be seen by a control made afterwards.
    QVERIFY(exec(File::Data, QStringLiteral("INSERT INTO t1 (co, pn) VALUES (?, ?)"), {2, QStringLiteral("رضا")}));
    DataControl d(File::Data, QStringLiteral("t1"));
    QVERIFY(d.refresh());
    QCOMPARE(names(d), QStringList({"علی", "رضا"}));
    // A change through the control is in the next direct query.
    d.moveFirst();
    d.setField(QStringLiteral("cn"), QStringLiteral("123"));
    QVERIFY(d.update());
    QCOMPARE(scalar(File::Data, QStringLiteral("SELECT cn FROM t1 WHERE pn = ?"), {QStringLiteral("علی")}).toString(),
             QStringLiteral("123"));
  }

  // Each row is removed while the walk goes on, so moveNext after a remove must neither skip a row
  // nor stay on it. The bound of 5 steps stops a walk that never reaches eof.
  void deletingWhileWalkingEmptiesTable() {
    testsupport::ProgramFolder pf;
    for (int i = 0; i < 5; ++i) addPerson(QString::number(i));
    DataControl d(File::Data, QStringLiteral("t1"));
    QVERIFY(d.refresh());
    int steps = 0;
    for (d.moveFirst(); !d.eof(); d.moveNext()) {
      QVERIFY(d.remove());
      QVERIFY(++steps <= 5);
    }
    QCOMPARE(steps, 5);
    QVERIFY(d.refresh());
    QCOMPARE(d.recordCount(), 0);
    QVERIFY(d.eof());
    QVERIFY(d.field(QStringLiteral("pn")).isNull());  // reading at the end reads nothing
  }

  // After detach, the control keeps its rows in memory. The file is deleted and made again empty,
  // yet the old row is still read from the copy, and the update must leave the new file untouched.
  void detachedCopyOutlivesTheFile() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("x"));
    DataControl d(File::Data, QStringLiteral("t1"));
    QVERIFY(d.refresh());
    d.detach();
    QVERIFY(QFile::remove(pf.file(QStringLiteral("data.mdb"))));
    QVERIFY(createDataFile(pf.file(QStringLiteral("data.mdb"))));
    d.moveFirst();
    QCOMPARE(d.field(QStringLiteral("pn")).toString(), QStringLiteral("x"));
    d.setField(QStringLiteral("pn"), QStringLiteral("y"));
    QVERIFY(!d.update());  // nothing is written through a detached copy
    QVERIFY(scalar(File::Data, QStringLiteral("SELECT count(*) FROM t1")).toInt() == 0);
  }

  void refreshWhereKeepsTableOrder() {
    testsupport::ProgramFolder pf;
    for (const char* n : {"b", "a", "b", "c", "b"}) addPerson(QString::fromLatin1(n));
    DataControl d(File::Data, QStringLiteral("t1"));
    // The where text takes a bound parameter. Of the five rows, the three with pn b must come back
    // in rising id order, as a full refresh gives them.
    QVERIFY(d.refreshWhere(QStringLiteral("pn = ?"), {QStringLiteral("b")}));
    QCOMPARE(d.recordCount(), 3);
    QList<qint64> ids;
    for (d.moveFirst(); !d.eof(); d.moveNext()) ids << d.field(QStringLiteral("id")).toLongLong();
    QVERIFY(std::is_sorted(ids.begin(), ids.end()));
  }

  // Backslash and doubled separators still name the file. Folders, hidden files and files inside
  // hidden folders count as absent, and so does an empty path.
  void fileExist_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("exists");
    QTest::newRow("file") << "/data.mdb" << true;
    QTest::newRow("backslash") << "\\data.mdb" << true;
    QTest::newRow("doubled separator") << "//data.mdb" << true;
    QTest::newRow("missing") << "/nothing.mdb" << false;
    QTest::newRow("folder") << "/sub" << false;
    QTest::newRow("hidden file") << "/.hidden.mdb" << false;
    QTest::newRow("inside hidden folder") << "/.secret/data.mdb" << false;
    QTest::newRow("empty") << "" << false;
  }
  void fileExist() {
    QFETCH(QString, relative);
    QFETCH(bool, exists);
    testsupport::ProgramFolder pf;
    QDir(pf.path()).mkdir(QStringLiteral("sub"));
    QDir(pf.path()).mkdir(QStringLiteral(".secret"));
    writeAll(pf.file(QStringLiteral(".hidden.mdb")), "x");
    writeAll(pf.file(QStringLiteral(".secret/data.mdb")), "x");
    // An empty row passes a null QString, not the bare folder path, so the empty input itself is
    // what gets checked.
    QCOMPARE(FileExist(relative.isEmpty() ? QString() : pf.path() + relative), exists);
  }

  // The sealed image must not hold the user name as plain bytes. Unsealing succeeds only with the
  // exact password: the same text with its last character changed fails.
  void usersFileSealedWithThePassword() {
    testsupport::ProgramFolder pf;
    const QByteArray sealedFile = readAll(pf.file(QStringLiteral("l.mdb")));
    QVERIFY(!sealedFile.contains("Admin"));  // the image is not readable without the password
    QVERIFY(sealed::unseal(sealedFile, QStringLiteral("3952&!*3952")).has_value());
    QVERIFY(!sealed::unseal(sealedFile, QStringLiteral("3952&!*3953")).has_value());

    DataControl users(File::Users, QStringLiteral("t1"));
    QVERIFY(users.refresh());
    QCOMPARE(users.recordCount(), 1);
    QCOMPARE(users.field(QStringLiteral("user")).toString(), QStringLiteral("Admin"));
    QCOMPARE(users.field(QStringLiteral("pass")).toString(), QStringLiteral("admin"));
    // All four rights of the delivered user are 1.
    for (const char* right : {"info", "pay", "report", "tools"}) QCOMPARE(users.field(QString::fromLatin1(right)).toInt(), 1);

    // A write goes into the sealed file at once and is read back by the next open.
    users.addNew();
    // A name with apostrophes and non-Latin letters, and a right set to an empty QVariant, check
    // that both come back unchanged from the sealed file: the text as written, the right as null.
    users.setField(QStringLiteral("user"), QStringLiteral("کاربر 'یک'"));
    users.setField(QStringLiteral("info"), QVariant());
    QVERIFY(users.update());
    DataControl again(File::Users, QStringLiteral("t1"));
    QVERIFY(again.refresh());
    QCOMPARE(again.recordCount(), 2);
    again.moveLast();
    QCOMPARE(again.field(QStringLiteral("user")).toString(), QStringLiteral("کاربر 'یک'"));
    QVERIFY(again.field(QStringLiteral("info")).isNull());
  }

  // Two files times five damages give ten rows, named like "l.mdb empty".
  void damagedFilesDoNotOpen_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    for (const char* f : {"l.mdb", "data.mdb"}) {
      for (const char* d : {"missing", "empty", "text", "flipped byte", "foreign sqlite"}) {
        QTest::addRow("%s %s", f, d) << QString::fromLatin1(f) << QString::fromLatin1(d);
      }
    }
  }
  // The file is removed first, so the missing case ends there and each other case writes its own
  // bytes afresh. The foreign case is a valid SQLite file with a t1 of its own that is still not
  // one of the program's files.
  void damagedFilesDoNotOpen() {
    QFETCH(QString, file);
    QFETCH(QString, damage);
    testsupport::ProgramFolder pf;
    const QString path = pf.file(file);
    QByteArray bytes = readAll(path);
    QFile::remove(path);
    if (damage == QLatin1String("empty")) writeAll(path, QByteArray());
    if (damage == QLatin1String("text")) writeAll(path, "just some text\n");
    // The middle byte has its lowest bit flipped.
    if (damage == QLatin1String("flipped byte")) {
      bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
      // For the business file, flip a byte in the header's page size so SQLite rejects it.
      if (file == QLatin1String("data.mdb")) bytes[16] = char(0x7f);
      writeAll(path, bytes);
    }
    if (damage == QLatin1String("foreign sqlite")) {
      // The connection is closed, its handle dropped and the name removed, in that order, as
      // OtherProgram::release does.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t1 (id INTEGER, pn TEXT)"));
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    }
    // The bytes taken now are compared at the end: opening a damaged file must neither create it
    // nor write to it.
    const QByteArray before = readAll(path);
    const File which = file == QLatin1String("l.mdb") ? File::Users : File::Data;
    QVERIFY(!Connection::open(which).isOpen());
    DataControl d(which, QStringLiteral("t1"));
    QVERIFY(!d.refresh());
    QVERIFY(d.eof());
    QCOMPARE(d.recordCount(), 0);
    QVERIFY(!Query(which, QStringLiteral("SELECT * FROM t1")).ok());
    QCOMPARE(QFile::exists(path), damage != QLatin1String("missing"));  // nothing created
    QCOMPARE(readAll(path), before);                                     // nothing overwritten
  }

  // Every table of both files, and every column by its quoted name, must be readable. The
  // delivered t9 holds one row with its default values.
  void deliveredFiles() {
    testsupport::ProgramFolder pf;
    for (File f : {File::Data, File::Users}) {
      for (const Table& t : tables(f)) {
        QVERIFY2(Query(f, QStringLiteral("SELECT * FROM %1").arg(t.name)).ok(), qPrintable(t.name));
        for (const Column& c : t.columns)
          QVERIFY2(Query(f, QStringLiteral("SELECT \"%1\" FROM %2").arg(c.name, t.name)).ok(), qPrintable(c.name));
      }
    }
    DataControl shop(File::Data, QStringLiteral("t9"));
    QVERIFY(shop.refresh());
    QCOMPARE(shop.recordCount(), 1);
    QCOMPARE(shop.field(QStringLiteral("pn")).toString(), QStringLiteral("شركت"));
    QCOMPARE(shop.field(QStringLiteral("addr")).toString(), QStringLiteral("-"));
    // The maker never overwrites a file.
    QVERIFY(!createDataFile(pf.file(QStringLiteral("data.mdb"))));
    QVERIFY(!createUsersFile(pf.file(QStringLiteral("l.mdb"))));
  }

  void columnConversion_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("stored");
    // The rows give a field, the value written and the value read back. An invalid stored value
    // means null: a blank written into m, which has no default. Text that is no number leaves a
    // number column at its default. rkh keeps four decimals, so 1.234567 comes back as 1.2346.
    QTest::newRow("number text into number") << "qu" << QVariant("-12.5") << QVariant(-12.5);
    QTest::newRow("text into number keeps default") << "ba" << QVariant("abc") << QVariant(0.0);
    QTest::newRow("empty text into number keeps default") << "off" << QVariant("") << QVariant(0);
    QTest::newRow("blank into number without default") << "m" << QVariant(" ") << QVariant();
    QTest::newRow("number into text") << "fn" << QVariant(12) << QVariant("12");
    QTest::newRow("text into text") << "fn" << QVariant("0012") << QVariant("0012");
    QTest::newRow("currency keeps four decimals") << "rkh" << QVariant(1.234567) << QVariant(1.2346);
    QTest::newRow("fraction into whole number") << "khph" << QVariant("2.5") << QVariant(2);
  }
  void columnConversion() {
    QFETCH(QString, field);
    QFETCH(QVariant, written);
    QFETCH(QVariant, stored);
    testsupport::ProgramFolder pf;
    DataControl d(File::Data, QStringLiteral("t5"));
    QVERIFY(d.refresh());
    d.addNew();
    d.setField(QStringLiteral("pn"), QStringLiteral("x"));
    d.setField(field, written);
    // A value that cannot be converted does not stop the row from being stored.
    QVERIFY(d.update());  // the row is stored all the same
    QVERIFY(d.refresh());
    QCOMPARE(d.recordCount(), 1);
    const QVariant v = d.field(field);
    // Numbers are compared as doubles, so an int 2 and a real 2.0 both match the expected 2.
    if (!stored.isValid()) {
      QVERIFY(v.isNull());
    } else if (stored.typeId() == QMetaType::QString) {
      QCOMPARE(v.toString(), stored.toString());
    } else {
      QCOMPARE(v.toDouble(), stored.toDouble());
    }
  }

  void searchTextsMatchThemselves_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("found");
    // The row "axb" is a decoy: an unescaped "_" inside a contains pattern matches any character,
    // and would find every name. containsPattern has to escape each LIKE wildcard with the
    // backslash named in ESCAPE. SQLite's LIKE ignores case for ASCII letters, so O'NEIL finds
    // O'Neil.
    QTest::newRow("apostrophe") << "O'" << QStringList{"O'Neil"};
    QTest::newRow("percent") << "%" << QStringList{"50%"};
    QTest::newRow("underscore") << "_" << QStringList{"a_b"};
    QTest::newRow("star") << "*" << QStringList{"x*y"};
    QTest::newRow("persian") << "رضا" << QStringList{"رضا احمدی"};
    QTest::newRow("case") << "O'NEIL" << QStringList{"O'Neil"};
  }
  void searchTextsMatchThemselves() {
    QFETCH(QString, search);
    QFETCH(QStringList, found);
    testsupport::ProgramFolder pf;
    for (const char* n : {"O'Neil", "50%", "a_b", "x*y", "axb", "رضا احمدی"}) addPerson(QString::fromUtf8(n));
    Query q(File::Data, QStringLiteral("SELECT co,pn FROM t1 WHERE pn LIKE ? ESCAPE '\\' ORDER BY id"),
            {containsPattern(search)});
    QVERIFY(q.ok());
    QStringList got;
    while (q.next()) got << q.value(QStringLiteral("pn")).toString();
    QCOMPARE(got, found);
  }

  // A data file made before the indexes gets them at its first opening, and nothing else: no
  // table it lacks, no change of its rows. So does such a file put in its place (a restore).
  void missingIndexesAreMade() {
    // The loop runs twice: first on the file as made, then on a file made the same way and renamed
    // into place, as a restore would put it.
    testsupport::ProgramFolder pf(false);
    const QString path = pf.file(QStringLiteral("data.mdb"));
    const QStringList names = makeFileWithoutIndexes(path);
    QVERIFY(!names.isEmpty());
    for (int opening = 0; opening < 2; ++opening) {
      // This read through the store is the opening that must add the indexes. The other connection
      // then checks for exactly those names, no t19, and the row unchanged.
      QCOMPARE(scalar(File::Data, QStringLiteral("SELECT pn FROM t1")).toString(), QStringLiteral("a"));
      OtherProgram other;
      QCOMPARE(other.run(path, {kIndexNames}), names);
      QCOMPARE(other.run(path, {QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 't19'")}), QStringList{"0"});
      QCOMPARE(other.run(path, {QStringLiteral("SELECT co || pn FROM t1")}), QStringList{"1a"});
      // makeFileWithoutIndexes opens its own connection named "other", so this one must be let go
      // before it runs.
      other.release();
      const QString restored = pf.file(QStringLiteral("restored.mdb"));
      QCOMPARE(makeFileWithoutIndexes(restored), names);
      // The old file must be removed before the rename can put the new one at its path.
      QVERIFY(QFile::remove(path) && QFile::rename(restored, path));
    }
  }

  // A file another program is writing, or one that cannot be written, is used as it is.
  void fileThatCannotTakeIndexes_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("another program writing") << false;
    QTest::newRow("read-only") << true;
  }
  // The file lacks its indexes and either cannot be written or is held by an open write. The store
  // must still read it as it is and leave it without indexes.
  void fileThatCannotTakeIndexes() {
    QFETCH(bool, readOnly);
    testsupport::ProgramFolder pf(false);
    const QString path = pf.file(QStringLiteral("data.mdb"));
    QVERIFY(!makeFileWithoutIndexes(path).isEmpty());
    OtherProgram writer;
    if (readOnly) {
      // A user who can write read-only files, as root can, would let the indexes be made, so the
      // test is skipped then.
      QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
      if (QFileInfo(path).isWritable()) QSKIP("the file stays writable for this user");
    } else {
      // BEGIN IMMEDIATE with an uncommitted insert holds the file's write lock. The store's read
      // sees only the committed 'a', and its index writes cannot go in.
      writer.run(path, {QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("INSERT INTO t1 (co, pn) VALUES (2, 'b')")});
    }
    QCOMPARE(scalar(File::Data, QStringLiteral("SELECT group_concat(pn) FROM t1")).toString(), QStringLiteral("a"));
    writer.release();  // its write is rolled back
    OtherProgram other;
    QCOMPARE(other.run(path, {kIndexNames}), QStringList());
    // Once the other writer is gone, the same file takes writes through the store again.
    if (!readOnly) QVERIFY(exec(File::Data, QStringLiteral("INSERT INTO t1 (co, pn) VALUES (2, 'b')")));
  }

  // The quick reader of long lists gives every value as the query does: numbers, texts (Persian
  // included), nulls and bytes, with parameters of each kind bound.
  void cursorReadsAsQueryDoes() {
    testsupport::ProgramFolder pf;
    // The values are an integer, reals, text with an apostrophe, a null string, and bytes whose
    // length 3 is given so that the inner zero byte is kept.
    const QVariantList values{qlonglong(-1234567890123LL), 2.5, 1e20, QStringLiteral("رضا 'x'"), QString(), QByteArray("\x01\x00b", 3)};
    QVERIFY(store::exec(File::Data, QStringLiteral("CREATE TABLE tc (v)")));
    for (const QVariant& v : values) QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO tc VALUES (?)"), {v}));
    const QString sql = QStringLiteral("SELECT v, typeof(v) FROM tc WHERE rowid > ? AND ? AND ? <> '' ORDER BY rowid");
    // The three parameters are an integer, a bool and a text, so each kind is bound once.
    const QVariantList params{qint64(0), true, QStringLiteral("ی")};
    Query q(File::Data, sql, params);
    store::Cursor c(File::Data, sql, params);
    QVERIFY(q.ok() && c.ok());
    int rows = 0;
    // The kept text starts longer than any value, so text(0, kept) must replace all of it and
    // leave no tail behind.
    QString kept = QStringLiteral("a longer text left from the row before");
    while (q.next()) {
      QVERIFY(c.next());
      const QVariant want = q.value(0);
      QCOMPARE(c.isInteger(0), q.value(1).toString() == QLatin1String("integer"));
      QCOMPARE(c.isText(0), q.value(1).toString() == QLatin1String("text"));
      QCOMPARE(c.value(0), want);
      QCOMPARE(c.isNull(0), want.isNull());
      QCOMPARE(c.text(0), want.toString());
      c.text(0, kept);
      QCOMPARE(kept, want.toString());
      QCOMPARE(c.isReal(0), q.value(1).toString() == QLatin1String("real"));
      ++rows;
    }
    // The cursor must end on the same row as the query, and a statement that does not compile must
    // leave it not ok.
    QVERIFY(!c.next());
    QCOMPARE(rows, values.size());
    QVERIFY(!store::Cursor(File::Data, QStringLiteral("SELECT nothing FROM nowhere")).ok());
  }

  void transactionIsAllOrNothing() {
    testsupport::ProgramFolder pf;
    {
      Transaction tx;
      QVERIFY(tx.isOpen());
      QVERIFY(exec(File::Data, QStringLiteral("INSERT INTO t1 (pn) VALUES (?)"), {QStringLiteral("a")}));
      {
        // The inner transaction's failed step makes the outer commit fail and roll back the first
        // insert, hence a count of 0.
        Transaction inner;  // an inner step that fails spoils the whole operation
        QVERIFY(!exec(File::Data, QStringLiteral("INSERT INTO no_such_table VALUES (1)")));
      }
      QVERIFY(!tx.commit());
    }
    QCOMPARE(scalar(File::Data, QStringLiteral("SELECT count(*) FROM t1")).toInt(), 0);
    {
      // Writes through controls inside a transaction are committed together.
      Transaction tx;
      addPerson(QStringLiteral("a"));
      addPerson(QStringLiteral("b"));
      QVERIFY(tx.commit());
    }
    QCOMPARE(scalar(File::Data, QStringLiteral("SELECT count(*) FROM t1")).toInt(), 2);
    // The users file: a rolled back write never reaches the sealed file.
    {
      // The transaction ends without a commit, so the delete is rolled back and the delivered user
      // stays.
      Transaction tx(File::Users);
      QVERIFY(exec(File::Users, QStringLiteral("DELETE FROM t1")));
    }
    QCOMPARE(scalar(File::Users, QStringLiteral("SELECT count(*) FROM t1")).toInt(), 1);
  }
};

// Runs the tests without a graphical application.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
