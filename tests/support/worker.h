#pragma once
// The worker program (tests/worker): a second running copy of the program's writes.
#include <QString>

namespace testsupport {

inline QString workerProgram() { return QStringLiteral(SHOP_WORKER); }

}  // namespace testsupport
