#pragma once
// Opening the two data files. A handler opens what it needs and lets it go before it returns:
// a Connection closes when its last copy is destroyed. While one is open, every other open of
// the same file shares it, so the statements of one handler (and of one transaction) run on
// one connection.
#include <QSqlDatabase>
#include <QVariantList>
#include <memory>
#include <optional>

#include "store/schema.h"

class QSqlQuery;
struct sqlite3;

namespace store {

class Connection {
 public:
  Connection() = default;
  // Opens the file in the program folder. Fails (isOpen() false) for a missing, empty,
  // damaged or foreign file, and for a users file sealed with another password; nothing is
  // ever created or overwritten by opening.
  static Connection open(File file);

  bool isOpen() const { return d_ != nullptr; }
  File file() const;
  QSqlDatabase database() const;

  // Prepares and runs one statement with bound parameters. A statement that writes must say so:
  // the users file is then resealed at once (or when the surrounding transaction commits). A
  // write to the users file, or a transaction on it, holds the file locked and reads it again
  // first, so running copies of the program never write over each other's users.
  bool run(QSqlQuery& query, const QString& sql, const QVariantList& params, bool writes);

  // Whether a write's transaction (Transaction) is under way on the connection: its readings are
  // the write's, and their failure is the write's.
  bool inWriteTransaction() const;

  // The SQLite handle under the connection (null when it is not open), for reading long lists
  // without the per-value cost of QSqlQuery (store::Cursor).
  sqlite3* handle() const;

  struct Impl;

 private:
  friend class Transaction;
  friend class Reading;
  std::shared_ptr<Impl> d_;
};

// One operation that writes several rows: all of them or none.
// Transactions nest: an inner scope that ends without commit() makes the whole operation fail.
class Transaction {
 public:
  explicit Transaction(File file = File::Data);
  // The operation on a connection already open.
  explicit Transaction(const Connection& conn);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool isOpen() const { return open_; }
  Connection& connection() { return conn_; }
  // Makes every write of the scope final; false (and nothing written) when the scope failed.
  bool commit();

 private:
  Connection conn_;
  bool open_ = false;
  bool done_ = false;
};

// A reading of several statements of the data file that sees one state of it: no other copy's
// commit comes between them. It holds the file's shared lock from its start to its end, so a
// commit of another copy waits for it (keep it to a few reads), and the change counter read inside
// it (changeCounter) is that of the state read. Inside a transaction it is that transaction's.
// Nothing may be written, and no transaction begun, while it lasts.
class Reading {
 public:
  Reading();
  ~Reading();
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  // The file is held in one state (false: it could not be read; the reads go on one by one).
  bool isOpen() const { return held_; }

 private:
  Connection conn_;
  bool begun_ = false;  // this reading began the read transaction, and ends it
  bool held_ = false;
};

// The change counter of the data file: SQLite adds one to it with every transaction that writes
// the file and commits, whichever connection or running copy of the program wrote it. Read
// from the file itself (not from a connection's cache), so a handler can tell whether anything
// was written since an earlier handler read the file: the counter read before a read, equal to
// the counter read later inside a transaction, means no write came in between. Null when it
// cannot be read, or when the file is not kept with a rollback journal (only then is the
// counter kept up by every commit).
std::optional<quint32> changeCounter();

// The change counter read just before a read whose result a window keeps (a grid's rows): while
// nothing else is written, the kept result can be brought up to date after the window's own write
// without reading it again. A write that reads the counter inside its transaction, before it
// writes, tells whether it was the only write since the read.
class ReadMark {
 public:
  // Just before the read.
  void take() { counter_ = changeCounter(); }
  // A counter read just before the read by the reader itself (none: it could not be read).
  void takeAt(std::optional<quint32> counter) { counter_ = counter; }
  void clear() { counter_.reset(); }
  // Whether the write whose transaction found the counter at counterInWrite (read there before it
  // wrote) was the only write since the read: what was read is then known after that write.
  bool onlyWriteSince(std::optional<quint32> counterInWrite) const { return counter_ && counterInWrite == counter_; }
  // What was read brought up to date with that write: the mark moves past its commit.
  void passWrite() { ++*counter_; }
  // Whether nothing at all was written since the read: what was read still holds.
  bool unchanged() const { return counter_ && changeCounter() == counter_; }
  // The counter the read was made at (none: no read, or it failed).
  std::optional<quint32> counter() const { return counter_; }

 private:
  std::optional<quint32> counter_;
};

}  // namespace store
