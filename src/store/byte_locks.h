#pragma once
// Byte-range locks on a file, and the bytes of a database file where SQLite (unix) keeps its
// locks: the pending byte, the reserved byte, then the range of the shared lock.
#include <fcntl.h>

namespace store {

// A writer holds the reserved byte from its first change to the end of its commit; a connection
// taking the file for itself (a commit, a rollback of a journal) holds the pending byte; a reader
// holds a read lock on the shared range, which a commit or a rollback must write-lock first.
inline constexpr off_t kPendingByte = 0x40000000;
inline constexpr off_t kReservedByte = kPendingByte + 1;
inline constexpr off_t kSharedFirst = kPendingByte + 2;
inline constexpr off_t kSharedSize = 510;

// A lock of type (F_RDLCK, F_WRLCK or F_UNLCK) on length bytes from start, for fcntl.
inline struct flock byteRange(short type, off_t start, off_t length) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  return fl;
}

}  // namespace store
