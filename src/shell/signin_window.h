#pragma once
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

// The sign-in window: the program's first window.
class Form3 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form3(QWidget* parent = nullptr);

  QLineEdit* Text1;      // user name
  QLineEdit* Text2;      // password
  QPushButton* Command1; // sign in
  QPushButton* Command2; // exit

  void Command1_Click();
  void Command2_Click();

 signals:
  // The main window opened by a successful sign-in (tests look at it).
  void mainWindowOpened(QWidget* mainWindow);
};
