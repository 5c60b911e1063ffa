#include "shell/signin.h"

#include "store/action.h"
#include "store/datacontrol.h"
#include "store/file_copy.h"
#include "store/folder.h"

namespace shell {

SignIn signIn(const QString& user, const QString& password) {
  SignIn result;
  const QString folder = store::programFolder();
  if (!store::FileExist(store::joinPath(folder, QStringLiteral("\\l.mdb")))) {
    result.outcome = SignIn::UsersFileMissing;
    return result;
  }
  if (!store::FileExist(store::joinPath(folder, QStringLiteral("\\data.mdb")))) {
    result.outcome = SignIn::DataFileMissing;
    return result;
  }
  store::DataControl data1(store::File::Users, QStringLiteral("t1"));
  if (!data1.refresh()) {
    result.outcome = SignIn::UsersFileUnreadable;
    return result;
  }
  for (data1.moveFirst(); !data1.eof(); data1.moveNext()) {
    const QVariant u = data1.field(QStringLiteral("user"));
    const QVariant p = data1.field(QStringLiteral("pass"));
    if (u.isNull() || p.isNull()) continue;
    if (u.toString() == user && p.toString() == password) {
      result.outcome = SignIn::Match;
      result.user = u.toString();
      result.info = data1.field(QStringLiteral("info"));
      result.pay = data1.field(QStringLiteral("pay"));
      result.report = data1.field(QStringLiteral("report"));
      result.tools = data1.field(QStringLiteral("tools"));
      break;
    }
  }
  data1.detach();
  if (result.outcome == SignIn::Match) {
    // Looked at with write access, as the store reads it: a hot journal that a copy killed as it
    // committed left beside the file (a crash, a power cut, at any moment before or during the
    // look) is rolled back by the look itself, and the file is looked at as its last commit left
    // it. A file that cannot be read now is not called foreign: it is a reading that failed, which
    // the sign-in's action tells of as the windows' readings are told of.
    const store::FileLook look = store::lookAtDataFile(store::dataFilePath(), store::FileCheck::Shape);
    result.dataFileForeign = look == store::FileLook::NotOfThisSystem;
    if (look == store::FileLook::CannotReadNow) store::noteFailedReading();
  }
  return result;
}

}  // namespace shell
