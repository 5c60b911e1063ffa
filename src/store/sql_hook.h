#pragma once
// Set-up steps that run on every data.mdb connection as it opens: the layers above the store
// add their SQL functions to the connection here, so the store needs none of them and the
// data file holds none of them.
//
//   store::addDataConnectionSetup(&addMyFunctions);   // once; repeating the same step is a no-op
//
// A step added while a connection is open runs on that connection at once.
struct sqlite3;

namespace store {

using ConnectionSetup = void (*)(sqlite3* handle);

void addDataConnectionSetup(ConnectionSetup setup);

}  // namespace store
