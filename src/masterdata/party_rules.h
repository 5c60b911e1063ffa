#pragma once
// The rules of the three party registers (persons t1, owners t16, marketers t19): the proposed
// code, the uniqueness of the name, the delete guard and the deletion of a name. Plain
// functions over the store, so they can be used and tested without a window.
//
// Names are compared exactly as stored: letter case, every blank and every letter form count
// (Arabic and Persian yeh and kaf differ); nothing is trimmed. An empty name equals no name.
// Names only ever reach the store as bound parameters.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace masterdata {

// Where a party name may still be referred to: the fields of one table that hold the name.
struct GuardReference {
  QString table;       // "t5"
  QStringList fields;  // {"sn", "bn"}
};

// One party register: its table and what must be gone before one of its names may be deleted.
struct PartyRegister {
  QString table;                      // "t1", "t16", "t19"
  QVector<GuardReference> guards;     // a row in any of them refuses the delete
};

const PartyRegister& personsRegister();    // t1, guarded by t5.sn / t5.bn
const PartyRegister& ownersRegister();     // t16, guarded by t17.bn
const PartyRegister& marketersRegister();  // t19, guarded by t5.sn / t5.bn, t5.bazaryab, t6.bazaryab

// One stored row of a party table.
struct PartyRow {
  qint64 id = 0;
  QString co;  // the code as decimal text; empty when null
  QString pn;
  QString cn;
  QString di;
  QString ad;
};

// Every row of the register's table, in table order; nullopt when the table cannot be read.
std::optional<QVector<PartyRow>> partyRows(const PartyRegister& reg);

// The code proposed for a new row: the number of rows plus 1. Codes are not unique and repeat
// after deletions. nullopt when the table cannot be read.
std::optional<int> nextPartyCode(const PartyRegister& reg);

// Whether a row of the register already holds exactly this name; nullopt when the table
// cannot be read.
std::optional<bool> partyNameExists(const PartyRegister& reg, const QString& name);

enum class GuardResult {
  Free,        // no row refers to the name
  Referenced,  // some row refers to it: the delete is refused
  Unreadable,  // a guard table could not be read: the delete is refused as well
};

// Reads the register's guard tables for the name.
GuardResult partyDeleteGuard(const PartyRegister& reg, const QString& name);

// The fields of a new row; the code is the one proposed when the entry began.
struct NewParty {
  int co = 0;
  QString pn;
  QString cn;
  QString di;
  QString ad;
};

enum class AddResult {
  Added,
  Duplicate,   // the name is already stored (nothing written)
  StoreFailed, // the store refused or could not be read (nothing written)
};

// Adds the row unless its name is empty or already stored; the test and the write are one
// transaction. An empty name is refused as StoreFailed (callers ask for a name first).
AddResult addParty(const PartyRegister& reg, const NewParty& party);

enum class DeleteResult {
  Deleted,      // every row of the name is gone (possibly none was left)
  Refused,      // a row still refers to the name; nothing deleted
  Unreadable,   // a guard table could not be read, so the name is not known to be free; nothing deleted
  StoreFailed,  // the store refused the deletion; nothing deleted
};

// Deletes every row of the register that holds exactly this name, after the guard allows it;
// guard and deletion are one transaction. `removed` receives the number of rows deleted.
DeleteResult deletePartyByName(const PartyRegister& reg, const QString& name, int* removed = nullptr);

}  // namespace masterdata
