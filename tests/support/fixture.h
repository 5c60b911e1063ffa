#pragma once
// Gives a test a fresh program folder with freshly made data files, set as the program folder
// for the test's lifetime. While it lives, "today" is fixed to ProgramFolder::today() for the
// date service, and a message script is in place: any message box not expected through
// messages() (or a nested MessageScript) fails the test instead of blocking it.
#include <QString>
#include <QTemporaryDir>

#include "support/message_script.h"

namespace testsupport {

class ProgramFolder {
 public:
  // Makes data.mdb and l.mdb (with their delivered rows) unless told not to.
  explicit ProgramFolder(bool makeFiles = true);
  ~ProgramFolder();

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

  // The fixed "today" as a date text: "1403/05/10".
  static QString today() { return QStringLiteral("1403/05/10"); }
  MessageScript& messages() { return messages_; }

 private:
  QTemporaryDir dir_;
  MessageScript messages_;
};

}  // namespace testsupport
