/*
 * Sets up the stock report window on the shared report window's goods picker. printJob reads the
 * all-goods tick and the picker when printing, then passes nullopt or the picked name to
 * fillStockReport, whose t15 rows inven.rpt shows.
 */
#include "reports/stock/stock_report_window.h"

#include "reports/stock/report_rules.h"
#include "ui/look.h"

namespace {

reports::ReportWindow::Design windowDesign() {
  reports::ReportWindow::Design d;
  d.formName = QStringLiteral("Form20");
  d.title = ui::blanks(36) + QStringLiteral("گزارش موجودي كالـا");
  d.allCaption = QStringLiteral(" همه كالاها");
  d.listTable = QStringLiteral("t3");
  d.listLabel = QStringLiteral(": كالاي خاص");
  d.picker = reports::ReportWindow::Picker::Goods;
  d.pickerTooltip = QStringLiteral("جستجوي کالا");
  return d;
}

}  // namespace

Form20::Form20(QWidget* parent) : reports::ReportWindow(windowDesign(), parent) {}

Form20::PrintJob Form20::printJob() {
  // An unticked box with no choice reports the goods named "".
  const std::optional<QString> goods =
      Check1->isChecked() ? std::nullopt : std::optional<QString>(Combo1->currentText());
  // The name is copied into the fill.
  return {QStringLiteral("\\inven.rpt"), [goods] { return reports::stock::fillStockReport(goods); }};
}
