#pragma once
// A folder the program cannot write now (a read-only share or medium), as this thread meets it
// while the object lives: the folder, and its files too when asked, lose their write bits. Root
// writes whatever the bits say, so a test run as root also gives up, for this thread alone,
// what lets it pass them by; threads it starts meanwhile start so too. Everything goes back as it
// was when the object ends.
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace testsupport {

class ReadOnlyFolder {
 public:
  enum Scope { FolderOnly, FolderAndFiles };
  ReadOnlyFolder(const QString& folder, Scope scope);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Whether the folder is read-only for this thread now.
  bool inForce() const { return inForce_; }

 private:
  QString folder_;
  QStringList files_;
  std::uint32_t dropped_ = 0;  // the capability bits given up
  bool inForce_ = false;
};

// A file this thread may not open now (another user's file, or one whose rights were taken away):
// it loses every permission bit while the object lives, and a test run as root gives up, for this
// thread alone, what lets it pass them by, as ReadOnlyFolder does. Everything goes back as it was
// when the object ends.
class ClosedFile {
 public:
  explicit ClosedFile(const QString& path);
  ~ClosedFile();
  ClosedFile(const ClosedFile&) = delete;
  ClosedFile& operator=(const ClosedFile&) = delete;

  // Whether this thread cannot open the file now.
  bool inForce() const { return inForce_; }

 private:
  QString path_;
  QFileDevice::Permissions permissions_;
  std::uint32_t dropped_ = 0;  // the capability bits given up
  bool inForce_ = false;
};

}  // namespace testsupport
