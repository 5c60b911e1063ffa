#include "support/read_only_folder.h"

#include <QDir>
#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr QFileDevice::Permissions kWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// The raw system calls act on the calling thread alone (the C library's wrappers would change
// every thread).
bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// What lets root write what the permission bits forbid, or change them.
constexpr std::uint32_t kPassBits =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER) | (1u << CAP_LINUX_IMMUTABLE);

// Gives up (or takes back) the bits in the thread's effective set; its permitted set keeps them.
bool setEffective(std::uint32_t bits, bool on) {
  __user_cap_data_struct data[2] = {};
  if (!capabilities(data, false)) return false;
  data[0].effective = on ? data[0].effective | bits : data[0].effective & ~bits;
  return capabilities(data, true);
}

// Gives up the bits of kPassBits this thread holds now; the bits given up.
std::uint32_t dropPassBits() {
  if (::geteuid() != 0) return 0;
  __user_cap_data_struct data[2] = {};
  if (!capabilities(data, false)) return 0;
  const std::uint32_t held = data[0].effective & kPassBits;
  return setEffective(held, false) ? held : 0;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder, Scope scope) : folder_(folder) {
  if (scope == FolderAndFiles)
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
      files_ << QDir(folder).filePath(name);
  for (const QString& f : files_) QFile::setPermissions(f, QFile::permissions(f) & ~kWrite);
  QFile::setPermissions(folder_, QFile::permissions(folder_) & ~kWrite);
  if (::geteuid() == 0) {
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false)) return;
    dropped_ = data[0].effective & kPassBits;
    if (!setEffective(dropped_, false)) return;
  }
  // Whether it holds, told by trying it.
  const QString probe = QDir(folder_).filePath(QStringLiteral(".probe"));
  QFile f(probe);
  inForce_ = !f.open(QIODevice::WriteOnly);
  if (!inForce_) QFile::remove(probe);
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (dropped_) setEffective(dropped_, true);
  QFile::setPermissions(folder_, QFile::permissions(folder_) | QFileDevice::WriteOwner);
  for (const QString& f : files_) QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::WriteOwner);
}

ClosedFile::ClosedFile(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
  QFile::setPermissions(path_, {});
  dropped_ = dropPassBits();
  // Whether it holds, told by trying it.
  QFile f(path_);
  inForce_ = !f.open(QIODevice::ReadOnly);
}

ClosedFile::~ClosedFile() {
  if (dropped_) setEffective(dropped_, true);
  QFile::setPermissions(path_, permissions_);
}

}  // namespace testsupport
