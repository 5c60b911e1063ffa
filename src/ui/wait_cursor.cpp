/*
 * Registers a store wait indicator that sets Qt::WaitCursor as the override cursor when called
 * with true and restores the previous cursor when called with false.
 */
#include "ui/wait_cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include "store/waiting.h"

namespace ui {

void showWaitCursorWhileStoreWaits() {
  store::setWaitIndicator([](bool waiting) {
    // Cursor calls are made only on the application's thread; any call from another thread, or
    // before the application exists, changes nothing.
    if (!qApp || QThread::currentThread() != qApp->thread()) return;
    if (waiting)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  });
}

}  // namespace ui
