#include "reports/stock/sales_report_window.h"

#include "reports/stock/report_rules.h"
#include "ui/look.h"

namespace {

// The print's own date message: other words and another title than the date box's.
const QString kDateWrong = QStringLiteral("تاريخ را به طور صحيح وارد كنيد");
const QString kDateWrongTitle = ui::blanks(16) + QStringLiteral("پيام");

reports::ReportWindow::Design windowDesign() {
  reports::ReportWindow::Design d;
  d.formName = QStringLiteral("Form10");
  d.title = ui::blanks(41) + QStringLiteral("گزارش فروش");
  d.allCaption = QStringLiteral(" تمام كالاها");
  d.listTable = QStringLiteral("t3");
  d.listLabel = QStringLiteral(": كالاي خاص");
  d.picker = reports::ReportWindow::Picker::Goods;
  d.pickerTooltip = QStringLiteral("جستجوي کالا");
  d.nameField = QStringLiteral("pn");
  d.fromLabel = QStringLiteral(": از تاريخ");
  d.toLabel = QStringLiteral(": تا تاريخ");
  return d;
}

}  // namespace

Form10::Form10(QWidget* parent) : reports::ReportWindow(windowDesign(), parent) {}

bool Form10::printChecks() { return datesValid(kDateWrong, kDateWrongTitle); }

Form10::PrintJob Form10::printJob() {
  // Neither the choice nor the order of the two dates is checked: an empty choice or a reversed
  // range prints an empty report.
  const std::optional<QString> goods =
      Check1->isChecked() ? std::nullopt : std::optional<QString>(Combo1->currentText());
  const QString from = Mask1->text(), to = Mask2->text();
  return {goods ? QStringLiteral("\\psr.rpt") : QStringLiteral("\\apsr.rpt"),
          [goods, from, to] { return reports::stock::fillSalesReport(goods, from, to); }};
}
