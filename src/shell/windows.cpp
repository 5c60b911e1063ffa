/*
 * Fills the main window's table of window factories, keyed by the name of the menu item, button or
 * picture that opens each window. Each entry is a factory built by make(), so a window is only
 * built when its key is used.
 */
#include "shell/windows.h"

#include "masterdata/goods_window.h"
#include "masterdata/marketers_window.h"
#include "masterdata/owners_window.h"
#include "masterdata/persons_window.h"
#include "shell/about_box.h"
#include "shell/backup_window.h"
#include "shell/company_window.h"
#include "shell/help_picture.h"
#include "shell/main_window.h"
#include "shell/restore_window.h"
#include "shell/users_window.h"

namespace shell {

namespace {
// Each factory builds a new W, with the given parent, every time it is called, so W must convert
// to QDialog.
template <typename W>
Form1::WindowFactory make() {
  return [](QWidget* parent) -> QDialog* { return new W(parent); };
}
}  // namespace

void registerWindows() {
  auto& f = Form1::windowFactories();
  // Basic information.
  f.insert(QStringLiteral("aaa"), make<Form12>());
  f.insert(QStringLiteral("a2"), make<Form22>());
  f.insert(QStringLiteral("aa"), make<Form2>());
  f.insert(QStringLiteral("aaaaaa"), make<Form32>());
  f.insert(QStringLiteral("aaaa"), make<Form4>());
  // Tools.
  f.insert(QStringLiteral("d1"), make<Form29>());
  f.insert(QStringLiteral("dddd"), make<Form8>());
  f.insert(QStringLiteral("ddddd"), make<Form9>());
  // About: the menu item, the big button and the help picture.
  f.insert(QStringLiteral("e2"), make<Form13>());
  // Two keys name the same window type, so each of them builds its own separate instance.
  f.insert(QStringLiteral("Command5"), make<Form13>());
  f.insert(QStringLiteral("Image2"), make<Form34>());
}

}  // namespace shell
