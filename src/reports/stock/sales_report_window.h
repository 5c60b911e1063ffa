#pragma once
#include "reports/report_window.h"

// The sales report window: the sales goods lines of one goods item or of all goods over a range
// of dates, into t11, shown by psr.rpt (one item) or apsr.rpt (all goods).
class Form10 : public reports::ReportWindow {
  Q_OBJECT

 public:
  explicit Form10(QWidget* parent = nullptr);

 protected:
  // Both dates valid, Mask1 first; a wrong one: the message and the focus in that box.
  bool printChecks() override;
  PrintJob printJob() override;
};
