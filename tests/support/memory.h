#pragma once
// The memory of the test's process: its resident size, and heap blocks whose freeing leaves the
// memory with the process until it is handed back (see base::releaseFreedMemory).
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace testsupport {

// The resident size of this process, in megabytes.
inline double residentMegabytes() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return f.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// 64 MB in blocks small enough to come from the heap, written to. freeAllButLast() frees every
// block but the last, which keeps them from the heap's end (that end the C library gives back by
// itself); the last goes with the object.
class HeapBlocks {
 public:
  HeapBlocks() {
    for (int i = 0; i < kBlocks; ++i) {
      blocks_.push_back(std::malloc(kBlockSize));
      std::memset(blocks_.back(), 1, kBlockSize);
    }
  }
  ~HeapBlocks() {
    freeAllButLast();
    std::free(blocks_.back());
  }
  HeapBlocks(const HeapBlocks&) = delete;
  HeapBlocks& operator=(const HeapBlocks&) = delete;

  void freeAllButLast() {
    for (size_t i = 0; i + 1 < blocks_.size(); ++i) {
      std::free(blocks_[i]);
      blocks_[i] = nullptr;
    }
  }

 private:
  static constexpr int kBlocks = 4096;
  static constexpr size_t kBlockSize = 16 * 1024;
  std::vector<void*> blocks_;
};

}  // namespace testsupport
