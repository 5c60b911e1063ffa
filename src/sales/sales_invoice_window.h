#pragma once
// The sales invoice window.
#include "invoice/invoice_window.h"

class Form16 : public invoice::InvoiceWindow {
  Q_OBJECT

 public:
  explicit Form16(QWidget* parent = nullptr);

  // Handlers of the sales window's own buttons.
  void Command1_Click() { saveInvoice(); }
  void Command4_Click() { deleteInvoice(); }
  void Command2_Click();   // add the line being entered
  void Command6_Click();   // save the edited line
  void Command7_Click();   // delete the chosen line
  void Command10_Click();  // print
  void Command11_Click();  // the invoice's profit

  // The controls under their names.
  QLineEdit* Text1;
  QPushButton* Command9;
  ui::DateBox* mask;
  QComboBox* Combo1;
  QPushButton* Command8;
  QPushButton* Command12;
  QLineEdit* Text13;
  QLineEdit* Text2;
  QComboBox* Combo4;
  QLineEdit* Text23;
  QLabel* label11;
  QLineEdit* Text22;
  QComboBox* Combo2;
  QPushButton* Command3;
  QPushButton* Command13;
  QLineEdit* Text12;
  QLabel* Text20;
  QLineEdit* Text18;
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
  QLineEdit* Text19;
  QPushButton* Command6;
  QPushButton* Command7;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QLineEdit* Text14;
  QLineEdit* Text15;
  QLineEdit* Text21;
  QPushButton* Command1;
  QPushButton* Command10;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command11;

 private:
  // The stock of the goods as the add's check needs it: the one known, when nothing was written
  // to the file since it was, else read.
  std::optional<ledger::CountedStock> stockForAdd(const QString& goods);
  // The stocks known after the window's own add of qu pieces of goods.
  void stockAdded(const QString& goods, double qu);

  // Stocks of goods as read by the add's check, or moved exactly by this window's adds since; all
  // as the file stood at the change counter stocksCounter_.
  QHash<QString, ledger::SummedBalance> stocks_;
  std::optional<quint32> stocksCounter_;
};
