#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ui/window.h"

// The backup window: copies the business file into a chosen folder under today's Persian date.
class Form8 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form8(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Text1;       // the folder: only the "..." button changes it
  QPushButton* Command3;  // "..."
  QPushButton* Command1;  // start (default button)
  QPushButton* Command2;  // close (cancel button)
  QProgressBar* pb;
  QTimer* Timer1;         // progress, every 200 ms

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Timer1_Timer();

  // The folder chooser: start folder, owner and title in; the chosen folder, or "" when the
  // user cancels. A folder dialog by default; tests put their own in its place.
  using FolderChooser = std::function<QString(const QString& startFolder, QWidget* owner, const QString& title)>;
  static FolderChooser BrowseForFolder;
  static QString browseWithDialog(const QString& startFolder, QWidget* owner, const QString& title);

 private:
  QString target_;  // the backup file of the running backup
  bool copied_ = false;
};
