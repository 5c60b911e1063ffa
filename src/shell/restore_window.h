#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "shell/backup_rules.h"
#include "ui/window.h"

// The restore window: replaces the business file by a backup the user chooses.
class Form9 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form9(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Text1;       // the chosen file: only the "..." button changes it
  QPushButton* Command3;  // "..."
  QPushButton* Command1;  // start: both the default and the cancel button
  QPushButton* Command2;  // close (no key)
  QProgressBar* pb;
  QTimer* Timer1;         // progress, every 200 ms

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Timer1_Timer();

  // The file chooser: the owner in; the chosen file's full path, or "" when the user cancels.
  // An open-file dialog ("Open File", "MDB Files (*.mdb)") by default; tests put their own in
  // its place.
  using FileChooser = std::function<QString(QWidget* owner)>;
  static FileChooser GetOpenFileName;
  static QString openWithDialog(QWidget* owner);

 private:
  shell::RestoreResult result_ = shell::RestoreResult::Failed;
};
