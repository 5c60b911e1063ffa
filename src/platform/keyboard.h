#pragma once
#include <QString>

namespace platform {

// Asks for the given keyboard layout (a Windows layout id such as "00000429", Persian) to be
// the active input language. Desktops here choose the layout per session, not per program,
// and offer no call to switch it, so this does nothing; the numeric boxes accept Persian
// digits so the user's own layout choice works as well.
inline bool loadKeyboardLayout(const QString& layoutId) {
  Q_UNUSED(layoutId);
  return false;
}

}  // namespace platform
