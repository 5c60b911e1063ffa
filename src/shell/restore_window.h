#pragma once
#include <functional>

#include "shell/backup_rules.h"
#include "shell/copy_window.h"

// The restore window: replaces the business file by a backup the user chooses.
// Text1 holds the chosen file; Command1 (start) is both the default and the cancel button, and
// Command2 (close) has no key.
class Form9 : public shell::CopyWindow {
  Q_OBJECT

 public:
  explicit Form9(QWidget* parent = nullptr);

  void Command1_Click() override;
  void Command3_Click() override;
  void Timer1_Timer() override;

  // The file chooser: the owner in; the chosen file's full path, or "" when the user cancels.
  // An open-file dialog ("Open File", "MDB Files (*.mdb)") by default; tests put their own in
  // its place.
  using FileChooser = std::function<QString(QWidget* owner)>;
  static FileChooser GetOpenFileName;
  static QString openWithDialog(QWidget* owner);

 private:
  shell::RestoreResult result_ = shell::RestoreResult::Failed;
};
