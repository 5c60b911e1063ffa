#pragma once
// Gives a test a fresh program folder with freshly made data files, set as the program folder
// for the test's lifetime.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ProgramFolder {
 public:
  // Makes data.mdb and l.mdb (with their delivered rows) unless told not to.
  explicit ProgramFolder(bool makeFiles = true);
  ~ProgramFolder();

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

}  // namespace testsupport
