#pragma once
#include <QLineEdit>

#include "reports/report_window.h"

// The invoice profit window: the profit of one sales invoice, into t13, shown by inf.rpt. Opened
// by the sales invoice's profit button with the invoice number in Module1::invoicefn.
class Form19 : public reports::ReportWindow {
  Q_OBJECT

 public:
  explicit Form19(QWidget* parent = nullptr);

  QGroupBox* Frame1;
  QLabel* Label1;   // ": فاكتور شماره"
  QLineEdit* Text1; // the invoice number

 protected:
  // An empty Text1, or "0", takes the handed-over number again.
  bool printChecks() override;
  PrintJob printJob() override;
  // The range of invoice numbers, fnf and fne, besides the base's values.
  QHash<QString, QString> headerValues() const override;
};
