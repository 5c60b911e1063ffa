// A second running copy of the program for the tests that need one: it performs one of the
// program's writes over and over on a program folder and reports each one that succeeded, so a
// test can run it beside its own writes or kill it at any moment.
//
//   shop_worker <program folder> <operation> <count> [tag]
//
// Writes "<i>\n" to standard output (flushed) after the i-th operation (from 1) succeeded;
// count 0 repeats until killed. Exits 0 when every operation succeeded, 1 at the first failure.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <functional>

#include "masterdata/goods_rules.h"
#include "masterdata/party_rules.h"
#include "shell/backup_rules.h"
#include "shell/users_rules.h"
#include "store/folder.h"
#include "store/temp_files.h"
#include "worker/operations.h"

namespace {

using Operation = std::function<bool(int i, const QString& tag)>;

// The operations, by name. Each is one of the program's writes, whole or not at all; the
// crash test checks that of every one, so a new multi-row write is added here and there.
const QHash<QString, Operation>& operations() {
  static const QHash<QString, Operation> table = {
      {QStringLiteral("person add"),
       [](int i, const QString& tag) {
         masterdata::NewParty p{i, worker::personName(tag, i), QStringLiteral("co"), QStringLiteral("di"),
                                QStringLiteral("ad")};
         return masterdata::addParty(masterdata::personsRegister(), p) == masterdata::AddResult::Added;
       }},
      {QStringLiteral("goods add"),
       [](int i, const QString& tag) {
         const masterdata::goods::Entry e{QString::number(masterdata::goods::pernum()), worker::goodsName(tag, i), QStringLiteral("u"),
                                          QStringLiteral("3"), QStringLiteral("1500"), QStringLiteral("2000"),
                                          QStringLiteral("d")};
         return masterdata::goods::add(e).ok();
       }},
      {QStringLiteral("user add"),
       [](int i, const QString& tag) {
         return shell::addUser(worker::userName(tag, i), worker::userPassword(i), shell::Rights{true, false, true, false}) ==
                shell::AddUserResult::Added;
       }},
      {QStringLiteral("backup"),
       [](int, const QString&) { return shell::backupDataFile(worker::backupTarget(store::programFolder())); }},
      {QStringLiteral("restore"),
       [](int i, const QString&) {
         return shell::restoreDataFile(worker::restoreSource(store::programFolder(), i)) ==
                shell::RestoreResult::Restored;
       }},
  };
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4 || !operations().contains(args[2])) {
    std::fprintf(stderr, "usage: shop_worker <program folder> <operation> <count> [tag]\n");
    return 2;
  }
  store::setProgramFolder(args[1]);
  const store::RunningCopy runningCopy;
  const Operation& operation = operations()[args[2]];
  const int count = args[3].toInt();
  const QString tag = args.value(4);
  for (int i = 1; count == 0 || i <= count; ++i) {
    if (!operation(i, tag)) return 1;
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
  return 0;
}
