#pragma once
#include "reports/report_window.h"

// The persons' account statement window: the postings of one person or of all persons over a
// range of dates, a debit or a credit line each, into t12, shown by ra.rpt (one person) or
// ara.rpt (all persons).
class Form11 : public reports::ReportWindow {
  Q_OBJECT

 public:
  explicit Form11(QWidget* parent = nullptr);

 protected:
  // Both dates valid, Mask1 first; a wrong one: the message and the focus in that box.
  bool printChecks() override;
  PrintJob printJob() override;
};
