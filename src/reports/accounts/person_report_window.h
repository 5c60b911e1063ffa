#pragma once
#include <QRadioButton>

#include "reports/report_window.h"

// The purchases-or-sales-of-one-person window: the goods lines bought from or sold to one person
// over a range of dates, with the person's tax and discount totals of that kind over all dates,
// into t8, shown by sb.rpt (purchases) or ss.rpt (sales).
class Form7 : public reports::ReportWindow {
  Q_OBJECT

 public:
  explicit Form7(QWidget* parent = nullptr);

  QLabel* chosenName;     // Label2: the chosen person's name, red on white
  QRadioButton* Option1;  // sales, chosen at opening
  QRadioButton* Option2;  // purchases

 protected:
  // Both dates are checked, with the date boxes' own message; the person and the order of the
  // dates are not.
  bool printChecks() override;
  PrintJob printJob() override;
};
