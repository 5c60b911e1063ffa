#pragma once
// The users of the users file and their four rights: list, add, save and delete by row id.
// Every write is sealed into the users file before it returns.
#include <QList>
#include <QString>
#include <optional>

namespace shell {

// The user who can never be deleted nor lose a right. Names compare exactly (case, blanks).
inline const QString kAdminUser = QStringLiteral("Admin");

struct Rights {
  bool info = false;    // basic information
  bool pay = false;     // buying and selling
  bool report = false;  // reports
  bool tools = false;   // tools
  bool all() const { return info && pay && report && tools; }
  bool operator==(const Rights&) const = default;
};

struct UserRecord {
  qint64 id = 0;
  QString name;
  QString password;
  Rights rights;  // a right left empty in the file reads as granted
};

// Every user in table order; empty when the users file cannot be read.
QList<UserRecord> listUsers();
std::optional<UserRecord> findUser(qint64 id);

enum class AddUserResult { Added, Duplicate, Failed };
// Adds a user unless a user of exactly that name exists (checked and added in one step).
AddUserResult addUser(const QString& name, const QString& password, const Rights& rights);

enum class UserWriteResult { Done, NotFound, Refused, Failed };
// Writes the password and the rights of row id. The row stored as "Admin" is written with
// all four rights whatever is asked.
UserWriteResult saveUser(qint64 id, const QString& password, const Rights& rights);
// Deletes row id; Refused for the row stored as "Admin".
UserWriteResult deleteUser(qint64 id);

}  // namespace shell
