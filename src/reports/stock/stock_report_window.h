#pragma once
#include "reports/report_window.h"

// The stock report window: the stock in pieces of one goods item or of every goods item, into
// t15, shown by inven.rpt.
class Form20 : public reports::ReportWindow {
  Q_OBJECT

 public:
  explicit Form20(QWidget* parent = nullptr);

 protected:
  PrintJob printJob() override;
};
