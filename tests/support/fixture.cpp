/*
 * Fixes today's date before pointing the store at the temporary folder and making data.mdb and
 * l.mdb there; the destructor undoes both settings.
 */
#include "support/fixture.h"

#include "session/date_service.h"
#include "store/folder.h"
#include "store/maker.h"

namespace testsupport {

ProgramFolder::ProgramFolder(bool makeFiles) {
  session::DateService::setFixedToday(today());
  store::setProgramFolder(dir_.path());
  if (makeFiles) {
    store::createDataFile(file(QStringLiteral("data.mdb")));
    store::createUsersFile(file(QStringLiteral("l.mdb")));
  }
}

ProgramFolder::~ProgramFolder() {
  store::setProgramFolder(QString());
  session::DateService::clearFixedToday();
}

}  // namespace testsupport
