#pragma once
// The users file is a SQLite image sealed with a key derived from the fixed database password:
// it opens only with that password, and a damaged or tampered file does not open at all.
#include <QByteArray>
#include <QString>
#include <optional>

namespace store::sealed {

// The users file's fixed database password.
inline constexpr const char* kUsersPassword = "3952&!*3952";

QByteArray seal(const QByteArray& image, const QString& password);
std::optional<QByteArray> unseal(const QByteArray& file, const QString& password);

// Writes the bytes to a temporary file beside the target, flushes them to disk and renames
// the temporary file into place, so the target is either the old or the new file, never half.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace store::sealed
