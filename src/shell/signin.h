#pragma once
// Signing in: the two file checks, then the exact look-up of the typed name and password in the
// users file.
#include <QString>
#include <QVariant>

namespace shell {

struct SignIn {
  enum Outcome { UsersFileMissing, DataFileMissing, UsersFileUnreadable, NoMatch, Match };
  Outcome outcome = NoMatch;
  // The matching row, on Match: its user and its four rights as stored (null when empty).
  QString user;
  QVariant info, pay, report, tools;
  // On Match: true when "data.mdb" was read and is not a data file of this system (another
  // program's file, another format, cut short), so that every list would be empty and every save
  // fail. A file that could not be read now (another copy's lock held past the wait, a crash's
  // journal in a folder that cannot be written) is not called so.
  bool dataFileForeign = false;
};

// Checks "\l.mdb" and then "\data.mdb" in the program folder, then walks the users table in
// table order for the first row whose user and password equal the typed texts exactly (case,
// blanks and letter forms count; nothing is trimmed; a null never matches).
SignIn signIn(const QString& user, const QString& password);

}  // namespace shell
