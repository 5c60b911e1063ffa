#pragma once
// Reads done ahead of the windows on a thread of their own, so that the first opening of a window
// finds ready what it would read (the invoice windows' leftover look, the invoice lists' headers).
//
// The rest of the store is for the main thread alone: its connections are shared per file by the
// handlers of that thread, Qt SQL's connections belong to the thread that made them, and the
// program folder may change under them. The worker reads through an OwnReader, a connection of
// its own to the data file it was given, made through the same SQLite as the store's connections.
// SQLite keeps one set of locks per file for the whole process, and a connection that closes while
// another holds locks on the file leaves its descriptor open until they are let go, so the
// worker's connections (its reader, and the short-lived one that rolls back a hot journal) never
// end the locks of the main thread's connections, nor the number marks (store/number_marks.h),
// which are locks of an open of their own.
//
// A job runs in short steps, each its own short read: another copy's commit waits at most for the
// step under way (with a rollback journal a reader's shared lock holds off a writer's commit), and
// the worker never waits for a lock itself: a step that finds the file locked, or a reader that
// finds it locked as it opens (another copy's commit under way), is tried again a little later. The
// hot journal of a copy killed as it committed holds off the read-only reader as a lock does, but
// nothing ends it until a connection with write access reads the file: the worker rolls it back
// at once itself (store/hot_journal.h), with a connection of its own that waits for no lock
// either, and runs the step again. The rollback writes back the pages of the last commit, which
// every reader reads from then on, as after a rollback by any other connection. A window that
// needs a job's result claims the job: the worker lets go of it after its step under way, and the
// window goes on from what the job has done, doing the rest itself.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "store/data_version.h"

struct sqlite3;

namespace store {

// A read-only connection of its own to the data file at a path, for one thread (any thread).
class OwnReader {
 public:
  // Opens the file read-only; isOpen() is false for a missing or foreign file, and for one another
  // connection had locked, or a hot journal held, as it was opened (busy() then, and hotJournal()
  // tells which: a reader made later may open it). Nothing else of the store is used, so it may be
  // made on any thread; it is used and ends on that thread.
  explicit OwnReader(const QString& path);
  ~OwnReader();
  OwnReader(const OwnReader&) = delete;
  OwnReader& operator=(const OwnReader&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  const QString& path() const { return path_; }
  // The file it reads, as the file system names it.
  quint64 device() const { return device_; }
  quint64 inode() const { return inode_; }
  // Whether the file at the path is still the one it reads (none was renamed into its place).
  bool readsFileAtPath() const;
  // The file's mark now, as store::dataVersion() gives it for the program folder's data file; an
  // unreadable one when the file was locked meanwhile (busy()).
  DataVersion version() const;
  // The last statement failed because another connection (of this or another copy) had the file
  // locked, or because a copy killed as it committed left a hot journal beside it, which this
  // read-only connection cannot roll back (the next connection with write access that reads the
  // file does): the same read may be tried again later. For a reader that is not open: the file
  // was held so as it was opened.
  bool busy() const;
  // Whether the refusal busy() last told of was a hot journal's rather than a lock's (false when
  // it told of none). Kept from that answer, so it may be asked after the step that got it has
  // ended its read: a job says Step::Busy on busy()'s word.
  bool hotJournal() const { return hotJournal_; }

  sqlite3* handle() const { return handle_; }

  // One short read: the statements run while it lives read one state of the file. ok() is false
  // when it could not begin.
  class Read {
   public:
    explicit Read(OwnReader& reader);
    ~Read();
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;
    bool ok() const { return begun_; }

   private:
    OwnReader& reader_;
    bool begun_ = false;
  };

 private:
  std::optional<quint32> changeCounter() const;

  QString path_;
  sqlite3* handle_ = nullptr;
  quint64 device_ = 0, inode_ = 0;
  bool lockedAtOpen_ = false;
  mutable bool hotJournal_ = false;  // busy()'s last answer came from a hot journal
};

class ReadAhead {
 public:
  enum class Step {
    More,   // the step read what it could; more is left
    Done,   // nothing is left
    Busy,   // the file was locked: the same step again a little later
    Failed  // given up: the window reads for itself
  };

  // What the worker reads ahead, in steps. The worker runs step() only while no one has claimed
  // the job; after a claim the job belongs to the claimer and the worker never touches it again.
  class Job {
   public:
    virtual ~Job() = default;
    // One step over the worker's reader: short, each read its own OwnReader::Read. Step::Busy when
    // a read was refused and the reader's busy() said so (the worker then asks its hotJournal()).
    virtual Step step(OwnReader& reader) = 0;

   private:
    friend class ReadAhead;
    bool claimed_ = false;  // under the worker's mutex
  };

  // Starts the worker on the data file at path (the program folder's, taken by the caller on the
  // main thread): each job in turn, step by step until it is done, fails or is claimed. A worker
  // that runs already is ended first. The worker ends by itself when the jobs are over, or when
  // another file was put in place of the one it reads or the file at the path is no data file of
  // this system; a file that is only locked is waited for, and a hot journal beside it is rolled
  // back (when another connection holds the file meanwhile, that is waited for as a lock).
  static void start(const QString& path, std::vector<std::shared_ptr<Job>> jobs);

  // Ends the worker: it stops after its step under way, closes its reader and lets go of its
  // jobs. Nothing when none runs. Called when the program folder changes, before the data file
  // is replaced, and as the program ends.
  static void stop();

  // Takes the job back from the worker: once this returns the worker never runs it again, and
  // the job stands as its last step left it. Waits only for the job's step under way.
  static void claim(Job& job);

  // The worker's pause after the lockedSteps-th step in a row (1, 2, ...) that found the file
  // locked, before it runs the step again: 1 ms, doubling up to 20 ms, and 20 ms from then on, so
  // a job whose file was locked for long goes on at most 20 ms after the lock is let go.
  static std::chrono::milliseconds pauseWhenLocked(int lockedSteps);

  // Ends the worker when it goes out of scope: held by the program's main() for the whole run.
  class Scope {
   public:
    Scope() = default;
    ~Scope() { stop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
};

// The rows of "SELECT <columns> FROM <table> ORDER BY id" read ahead as store::storedRows gives
// them, a range of ids in each step (its own short read). They are whole once the data file's mark
// held from before the first step's read to after the last one's: no commit came in between, so
// the bytes are the ones the single statement reads at that mark. A commit in between begins the
// reading again, a few times at most; the last reading goes on to the end whatever is committed,
// and its rows, which may stem from several states of the file, come with an unreadable mark: they
// are never taken as they are, only compared with the rows as they stand (store::KeptList).
class RowsAhead {
 public:
  RowsAhead(const QString& columns, const QString& table, qint64 idsPerStep);
  ReadAhead::Step step(OwnReader& reader);

  // Once a step said Done: the rows, and the mark they were read at (unreadable: none).
  const QByteArray& rows() const { return rows_; }
  const DataVersion& version() const { return version_; }

 private:
  QString columns_, table_;
  qint64 idsPerStep_;
  int restarts_ = 0;
  bool begun_ = false;
  qint64 from_ = 0, lastId_ = 0;  // the next id to read, and the highest id when the reading began
  bool readAll_ = false;
  QByteArray rows_;
  DataVersion version_;
};

}  // namespace store
