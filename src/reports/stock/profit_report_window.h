#pragma once
#include <QLineEdit>
#include <QRadioButton>

#include "reports/report_window.h"

// The sales profit window: the profit of the sales goods lines over a range of invoice numbers
// (into t13, shown by inf.rpt) or over a range of dates (into t14 with the range's expenses,
// shown by ind.rpt). Only the boxes of the chosen method are enabled.
class Form18 : public reports::ReportWindow {
  Q_OBJECT

 public:
  explicit Form18(QWidget* parent = nullptr);

  // Option1_Click and Option2_Click alike: enables the ticked method's boxes and moves there. Runs
  // on a click on either option and whenever a key (an arrow) changes the method.
  void Option_Click();

  QGroupBox* Frame4;      // the method frame
  QRadioButton* Option1;  // by invoice numbers
  QRadioButton* Option2;  // by dates
  QGroupBox* Frame1;      // the invoice numbers
  QLineEdit* Text1;       // from invoice
  QLineEdit* Text2;       // to invoice
  QLabel* Label5;         // "تا فاكتور"

 protected:
  bool printChecks() override;
  PrintJob printJob() override;
  // The range of invoice numbers, fnf and fne, besides the base's values.
  QHash<QString, QString> headerValues() const override;

 private:
  bool numberChecks();
  bool dateChecks();
};
