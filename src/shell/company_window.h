#pragma once
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

// The company details window: the shop's name, code, telephones and address (table t9).
// Saving also makes the name the main window's title.
class Form12 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form12(QWidget* parent = nullptr);

  QLineEdit *Txt2, *Txt3, *Txt4, *Txt5, *Txt6;  // name, code, telephone, mobile, address
  QPushButton* Command1;                        // save
  QPushButton* Command3;                        // close

  void Form_Load();
  void Command1_Click();
  void Command3_Click();

 private:
  // false: the opening could not read the stored details, so the boxes hold none of them and a
  // save would write the boxes over details the window never showed.
  bool detailsRead_ = false;
};
