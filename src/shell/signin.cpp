#include "shell/signin.h"

#include "store/datacontrol.h"
#include "store/file_copy.h"
#include "store/folder.h"
#include "store/hot_journal.h"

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
    // A copy killed as it committed (a crash, a power cut) leaves a hot journal beside the data
    // file, and while it stands the read-only check below cannot read the file and would take a
    // whole file for a foreign one: the journal is rolled back first, and the file is checked as
    // its last commit left it.
    store::rollBackHotJournal(store::dataFilePath(), store::LockWait::AsTheStore);
    result.dataFileReadable = store::isDataFileOfThisSystem(store::dataFilePath(), store::FileCheck::Shape);
  }
  return result;
}

}  // namespace shell
