#include "store/read_ahead.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sqlite3.h>
#include <sys/stat.h>

#include "base/free_memory.h"
#include "store/hot_journal.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/stored_rows.h"

namespace store {

namespace {

bool fileAt(const QString& path, quint64& device, quint64& inode) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  device = quint64(st.st_dev);
  inode = quint64(st.st_ino);
  return true;
}

}  // namespace

// --- OwnReader ---

OwnReader::OwnReader(const QString& path) : path_(path) {
  quint64 device = 0, inode = 0;
  if (!fileAt(path, device, inode)) return;
  // No busy wait: a read that finds the file locked fails at once (busy()) and is tried later.
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(h);
    return;
  }
  handle_ = h;
  quint64 deviceAfter = 0, inodeAfter = 0;
  // The same file before and after the open: the one opened. And a data file of this system, which
  // cannot be told while another connection has it locked (a commit under way), nor while a hot
  // journal stands beside it (busy() tells both).
  bool ours = fileAt(path, deviceAfter, inodeAfter) && deviceAfter == device && inodeAfter == inode;
  if (ours) {
    Cursor id(*this, QStringLiteral("PRAGMA application_id"));
    if (id.next()) {
      ours = id.whole(0) == kDataApplicationId;
    } else {
      lockedAtOpen_ = busy();
      ours = false;
    }
  }
  if (!ours) {
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    return;
  }
  device_ = device;
  inode_ = inode;
}

OwnReader::~OwnReader() { sqlite3_close_v2(handle_); }

bool OwnReader::readsFileAtPath() const {
  quint64 device = 0, inode = 0;
  return isOpen() && fileAt(path_, device, inode) && device == device_ && inode == inode_;
}

bool OwnReader::busy() const {
  if (!handle_) return lockedAtOpen_;
  hotJournal_ = false;
  const int code = sqlite3_errcode(handle_);
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return true;
  // A hot rollback journal beside the file (a copy killed while it committed) holds off this
  // read-only connection as a lock does: it cannot roll the journal back itself, and reads again
  // once a connection with write access (the worker's own, the main thread's, another copy's) has.
  // Every other refusal of a read-only connection is a failure.
  hotJournal_ = sqlite3_extended_errcode(handle_) == SQLITE_READONLY_ROLLBACK;
  return hotJournal_;
}

std::optional<quint32> OwnReader::changeCounter() const {
  // As store::changeCounter: kept up by every commit only with a rollback journal; read from the
  // file itself, through the connection's own open of it.
  Cursor mode(*this, QStringLiteral("PRAGMA journal_mode"));
  if (!mode.next() || mode.text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) return std::nullopt;
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(handle_, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
    return std::nullopt;
  unsigned char bytes[4] = {};
  if (f->pMethods->xRead(f, bytes, 4, 24) != SQLITE_OK) return std::nullopt;  // big-endian at offset 24
  return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

DataVersion OwnReader::version() const {
  return dataVersionOf(path_, [this]() -> std::optional<quint32> {
    // The counter first: busy() then tells of its reading, whatever the check of the file finds.
    const std::optional<quint32> counter = changeCounter();
    if (!readsFileAtPath()) return std::nullopt;  // the mark of another file than the one read
    return counter;
  });
}

OwnReader::Read::Read(OwnReader& reader) : reader_(reader) {
  begun_ = reader_.handle_ && sqlite3_exec(reader_.handle_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

OwnReader::Read::~Read() {
  if (begun_ && sqlite3_exec(reader_.handle_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(reader_.handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// --- ReadAhead ---

namespace {

// A step that finds the file locked is run again after a pause that doubles from 1 ms up to 20 ms
// while the file stays locked: another copy's commit is over in a few milliseconds, and the steps
// of a sign-in beside a till that saves without pause meet many. After 10 s of a locked file the
// job is given up.
constexpr int kBusyPauseMaxMs = 20;
constexpr auto kBusyGiveUp = std::chrono::seconds(10);

struct Worker {
  std::mutex mutex;
  std::condition_variable changed;
  std::thread thread;
  bool stopping = false;
  ReadAhead::Job* running = nullptr;  // the job whose step is under way
};

Worker& worker() {
  // Never destroyed: the program's main() ends the worker (ReadAhead::Scope) while everything it
  // uses still lives.
  static Worker* w = new Worker;
  return *w;
}

}  // namespace

std::chrono::milliseconds ReadAhead::pauseWhenLocked(int lockedSteps) {
  // The shift stops at 32 ms, past the cap, so that no count of locked steps overflows it.
  return std::chrono::milliseconds(std::min(kBusyPauseMaxMs, 1 << std::clamp(lockedSteps - 1, 0, 5)));
}

void ReadAhead::start(const QString& path, std::vector<std::shared_ptr<Job>> jobs) {
  stop();
  Worker& w = worker();
  w.thread = std::thread([path, jobs = std::move(jobs)]() mutable {
    Worker& w = worker();
    // What the reader and the steps took goes back to the system as the worker ends.
    struct Release {
      ~Release() { base::releaseFreedMemory(); }
    } release;
    std::optional<OwnReader> reader;
    for (const std::shared_ptr<Job>& job : jobs) {
      int busy = 0;  // the steps in a row that found the file locked, since lockedSince
      std::chrono::steady_clock::time_point lockedSince;
      for (;;) {
        {
          std::lock_guard lock(w.mutex);
          if (w.stopping) return;
          if (job->claimed_) break;
          w.running = job.get();
        }
        // A reader that found the file locked as it opened is made again, as a step that finds the
        // file locked is run again. Another file put in place of the one read, or a file of
        // another kind at the path: what is read ahead would be thrown away.
        if (!reader || !reader->isOpen()) reader.emplace(path);
        const bool locked = !reader->isOpen() && reader->busy();
        const bool readable = locked || reader->readsFileAtPath();
        const Step step = locked ? Step::Busy : readable ? job->step(*reader) : Step::Failed;
        {
          std::lock_guard lock(w.mutex);
          w.running = nullptr;
          w.changed.notify_all();
        }
        if (!readable) return;
        // What held the reader off was a hot journal: nothing but a connection with write access
        // ends it, so the worker's own rolls it back now, and the step runs again without a pause.
        // A lock that connection meets (another copy's commit, or its own rollback of the journal)
        // is not waited for: the step is run again after the pause, as for any lock. The job is let
        // go of first, so that a claim does not wait for the rollback.
        const bool rolledBack =
            step == Step::Busy && reader->hotJournal() && rollBackHotJournal(path, LockWait::None) == Rollback::Done;
        std::unique_lock lock(w.mutex);
        if (step == Step::Busy) {
          const auto now = std::chrono::steady_clock::now();
          if (busy++ == 0) lockedSince = now;
          else if (now - lockedSince >= kBusyGiveUp) break;
          if (!rolledBack) w.changed.wait_for(lock, pauseWhenLocked(busy), [&] { return w.stopping || job->claimed_; });
          continue;
        }
        busy = 0;
        if (step != Step::More) break;
      }
    }
  });
}

void ReadAhead::stop() {
  Worker& w = worker();
  std::thread ending;
  {
    std::lock_guard lock(w.mutex);
    if (!w.thread.joinable()) return;
    w.stopping = true;
    w.changed.notify_all();
    ending = std::move(w.thread);
  }
  ending.join();  // the worker has closed its reader and let go of its jobs
  std::lock_guard lock(w.mutex);
  w.stopping = false;
}

void ReadAhead::claim(Job& job) {
  Worker& w = worker();
  std::unique_lock lock(w.mutex);
  job.claimed_ = true;
  w.changed.notify_all();
  w.changed.wait(lock, [&] { return w.running != &job; });
}

// --- RowsAhead ---

namespace {
constexpr int kRowsAttempts = 3;
}

RowsAhead::RowsAhead(const QString& columns, const QString& table, qint64 idsPerStep)
    : columns_(columns), table_(table), idsPerStep_(qMax<qint64>(1, idsPerStep)) {}

ReadAhead::Step RowsAhead::step(OwnReader& reader) {
  auto failed = [&] { return reader.busy() ? ReadAhead::Step::Busy : ReadAhead::Step::Failed; };
  if (!begun_) {
    version_ = reader.version();  // before the first read
    if (version_.unreadable != 0) return failed();
  }
  // What the step reads is kept only once the mark after it was read: a step that finds the file
  // locked is the same step again.
  qint64 from = from_, lastId = lastId_, next = from_;
  bool last = false;
  QByteArray part;
  {
    const OwnReader::Read read(reader);
    if (!read.ok()) return failed();
    if (!begun_) {
      Cursor ids(reader, QStringLiteral("SELECT MIN(id), MAX(id) FROM %1").arg(table_));
      if (!ids.next()) return failed();
      // Ids below 1 (written by other means) come first in table order.
      from = ids.isNull(0) ? 1 : ids.whole(0);
      lastId = ids.isNull(1) ? 0 : ids.whole(1);
    }
    last = lastId < from || quint64(lastId) - quint64(from) < quint64(idsPerStep_);
    const qint64 to = last ? lastId : from + idsPerStep_ - 1;
    Cursor q(reader, QStringLiteral("SELECT %1 FROM %2 WHERE id >= ? AND id <= ? ORDER BY id").arg(columns_, table_),
             {from, to});
    if (!q.ok()) return failed();
    RowsWriter out(part, q.columnCount());
    while (q.next()) out.add(q);
    if (!q.done()) return failed();
    out.finish();
    if (!last) next = to + 1;
  }
  const DataVersion now = reader.version();
  if (now.unreadable != 0 && reader.busy()) return ReadAhead::Step::Busy;
  // A commit since the reading began: the parts may stem from two states of the file. The reading
  // begins again, a few times at most; the last one goes on to the end (beside a till that saves
  // without pause every reading meets a commit), its mark one that is unlike every other.
  if (now != version_ && version_.unreadable == 0) {
    if (restarts_ + 1 < kRowsAttempts) {
      ++restarts_;
      begun_ = false;
      return ReadAhead::Step::More;
    }
    version_.unreadable = 1;
  }
  // The column count heads the bytes once; each part after the first adds its rows alone.
  if (begun_) rows_ += part.mid(qsizetype(sizeof(qint32)));
  else rows_ = part;
  begun_ = true;
  from_ = next;
  lastId_ = lastId;
  readAll_ = last;
  return readAll_ ? ReadAhead::Step::Done : ReadAhead::Step::More;
}

}  // namespace store
