#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include "ui/grid.h"
#include <optional>

#include "shell/users_rules.h"
#include "ui/window.h"

// The users window: lists the users of the users file, adds a user, changes a user's password
// and rights, deletes a user. "Admin" keeps every right and is never deleted.
class Form29 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form29(QWidget* parent = nullptr);

  ui::Grid* df;       // column 0 the hidden id, 1 the row number, 2 the user name
  QLineEdit* Text1;       // user name: editable only while adding
  QLineEdit* Text2;       // password, masked
  QGroupBox* Frame1;      // the rights
  QCheckBox *Check1, *Check2, *Check3, *Check4;  // info, pay, report, tools
  QPushButton* Command3;  // "جديد", and "ذخيره" while adding
  QPushButton* Command1;  // save the loaded user's password and rights
  QPushButton* Command4;  // delete the loaded user
  QPushButton* Command2;  // close

  void Form_Load();
  void df_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void LoadUserGrid();

  // The id of the user whose name and password the boxes show (the last one loaded by a grid
  // click); Save and Delete act on this row only.
  std::optional<qint64> loadedUser() const { return loaded_; }

 private:
  bool adding() const;
  shell::Rights ticks() const;
  void showTicks(const shell::Rights& r);

  std::optional<qint64> loaded_;
};
