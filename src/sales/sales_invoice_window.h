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
  // Whether the stocks and prices known are the file's now: nothing written to it since.
  bool knownNow() const;
  // Whether a value read just after the file's change counter read as counter can be kept; what
  // was known at another counter is let go.
  bool keepReadAt(std::optional<quint32> counter);
  // The stock and the purchase prices of the goods as the add's checks need them: those known,
  // when nothing was written since (now), else read.
  std::optional<ledger::CountedStock> stockForAdd(const QString& goods, bool now);
  ledger::PurchasePrices pricesForAdd(const QString& goods, bool now);
  // What is known after the window's own add of qu pieces of goods.
  void stockAdded(const QString& goods, double qu);

  // Stocks and purchase prices of goods as read by the add's checks, the stocks moved exactly by
  // this window's adds since (which leave purchase prices as they are); all as the file stood at
  // the change counter of knownMark_.
  QHash<QString, ledger::SummedBalance> stocks_;
  QHash<QString, ledger::PurchasePrices> prices_;
  store::ReadMark knownMark_;
};
