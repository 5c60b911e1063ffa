#include "ui/window_registry.h"

#include <QDialog>
#include <QHash>

#include "base/free_memory.h"

namespace ui {

namespace {
QHash<QString, WindowFactory>& factories() {
  static QHash<QString, WindowFactory> table;
  return table;
}
}  // namespace

void registerWindow(const QString& formName, WindowFactory factory) { factories().insert(formName, std::move(factory)); }

void unregisterWindow(const QString& formName) { factories().remove(formName); }

bool isRegistered(const QString& formName) { return static_cast<bool>(factories().value(formName)); }

QDialog* createWindow(const QString& formName, QWidget* parent) {
  const WindowFactory factory = factories().value(formName);
  return factory ? factory(parent) : nullptr;
}

bool openWindow(const QString& formName, QWidget* parent) {
  QDialog* window = createWindow(formName, parent);
  if (!window) return false;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->exec();  // deletes the window as it returns
  // What the window took goes back to the system, not only to the program: a report window's
  // lists of every goods item and person, a grid of 100,000 goods, a report it showed.
  base::releaseFreedMemory();
  return true;
}

}  // namespace ui
