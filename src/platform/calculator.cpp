/*
 * Tries a fixed list of calculator programs in order and starts the first one found on the search
 * path, detached.
 */
#include "platform/calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

bool startCalculator() {
  static const QStringList candidates = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                         QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"),
                                         QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
  for (const QString& name : candidates) {
    const QString program = QStandardPaths::findExecutable(name);
    // Only the first program found is tried; if it fails to start, false comes back without trying
    // the rest.
    if (!program.isEmpty()) return QProcess::startDetached(program, {});
  }
  return false;
}

}  // namespace platform
