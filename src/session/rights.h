#pragma once
#include <QVariant>

namespace session {

// Whether a stored right grants: a right is withheld when it equals 0, or when it is a text
// that does not read as a number (an empty text too); null grants.
bool rightGranted(const QVariant& right);

}  // namespace session
