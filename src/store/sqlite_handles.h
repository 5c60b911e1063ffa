#pragma once
// Inside the store: the SQLite handles of the data.mdb connections, for the SQL functions.
#include <functional>

struct sqlite3;

namespace store {

// Runs f on the handle of every data.mdb connection open now.
void forEachOpenDataHandle(const std::function<void(sqlite3*)>& f);
// Adds every registered SQL function to a data.mdb connection (as it opens).
void addSqlFunctionsTo(sqlite3* handle);

}  // namespace store
