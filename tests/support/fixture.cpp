#include "support/fixture.h"

#include "store/folder.h"
#include "store/maker.h"

namespace testsupport {

ProgramFolder::ProgramFolder(bool makeFiles) {
  store::setProgramFolder(dir_.path());
  if (makeFiles) {
    store::createDataFile(file(QStringLiteral("data.mdb")));
    store::createUsersFile(file(QStringLiteral("l.mdb")));
  }
}

ProgramFolder::~ProgramFolder() { store::setProgramFolder(QString()); }

}  // namespace testsupport
