#pragma once
// Making the delivered data files: every table of the system and the delivered rows.
// Used by the data-file maker in tools/ and by the tests; the program itself never creates
// a file, a table or a column.
#include <QString>

namespace store {

// Makes a new business file at path with every table, its indexes and the delivered rows.
// Refuses (false) when something already exists at path.
bool createDataFile(const QString& path, bool withDeliveredRows = true);

// Makes a new sealed users file at path with its table and the delivered user.
bool createUsersFile(const QString& path, bool withDeliveredRows = true);

}  // namespace store
