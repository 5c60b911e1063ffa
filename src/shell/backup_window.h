#pragma once
#include <functional>

#include "shell/copy_window.h"

// The backup window: copies the business file into a chosen folder under today's Persian date.
// Text1 holds the folder; Command2 (close) is the cancel button.
class Form8 : public shell::CopyWindow {
  Q_OBJECT

 public:
  explicit Form8(QWidget* parent = nullptr);

  void Command1_Click() override;
  void Command3_Click() override;
  void Timer1_Timer() override;

  // The folder chooser: start folder, owner and title in; the chosen folder, or "" when the
  // user cancels. A folder dialog by default; tests put their own in its place.
  using FolderChooser = std::function<QString(const QString& startFolder, QWidget* owner, const QString& title)>;
  static FolderChooser BrowseForFolder;
  static QString browseWithDialog(const QString& startFolder, QWidget* owner, const QString& title);

 private:
  QString target_;  // the backup file of the running backup
  bool copied_ = false;
};
