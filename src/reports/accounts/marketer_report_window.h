#pragma once
#include "reports/report_window.h"

// The marketer activity window: the ledger rows added under one marketer over a range of dates,
// into t11, shown by bazar.rpt.
class Form33 : public reports::ReportWindow {
  Q_OBJECT

 public:
  explicit Form33(QWidget* parent = nullptr);

 protected:
  // A marketer chosen (the focus stays where it is), then both dates valid, Mask1 first.
  bool printChecks() override;
  PrintJob printJob() override;
};
