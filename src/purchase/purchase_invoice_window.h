#pragma once
// The purchase invoice window.
#include "invoice/invoice_window.h"

class Form5 : public invoice::InvoiceWindow {
  Q_OBJECT

 public:
  explicit Form5(QWidget* parent = nullptr);

  // Handlers of the purchase window's own buttons.
  void Command2_Click();   // add the line being entered
  void Command6_Click();   // save the edited line
  void Command7_Click();   // delete the chosen line
  void Command11_Click();  // print

  // The controls under their names.
  QLineEdit* Text1;
  QPushButton* Command10;
  ui::DateBox* mask;
  QComboBox* Combo1;
  QPushButton* Command8;
  QPushButton* Command9;
  QLineEdit* Text13;
  QLineEdit* Text2;
  QLabel* label11;
  QLineEdit* Text20;
  QComboBox* Combo2;
  QPushButton* Command3;
  QPushButton* Command13;
  QLineEdit* Text12;
  QLabel* Text18;
  QLineEdit* Text21;
  QLabel* Label18;
  QLineEdit* Text3;
  QLineEdit* text4;
  QLineEdit* Text5;
  QLineEdit* Text16;
  QLineEdit* Text17;
  QPushButton* Command2;
  QComboBox* Combo3;
  QLineEdit* Text6;
  QLineEdit* Text7;
  QLineEdit* Text8;
  QLineEdit* Text11;
  QPushButton* Command6;
  QPushButton* Command7;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QLineEdit* Text14;
  QLineEdit* Text15;
  QLineEdit* Text19;
  QLineEdit* Text24;        // cash payment: shows "0", never read
  QLineEdit* Text22;        // credit payment: shows "0", never read
  QLineEdit* Text23;        // remark, printed with the invoice
  ui::DateBox* MaskEdBox1;  // cheque date: never stored
  QPushButton* Command1;
  QPushButton* Command11;
  QPushButton* Command4;
  QPushButton* Command5;
};
