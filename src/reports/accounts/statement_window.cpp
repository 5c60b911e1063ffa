#include "reports/accounts/statement_window.h"

#include "reports/accounts/account_report_rules.h"
#include "ui/look.h"

namespace {

// The print's date message: the date box's words under another title.
const QString kDateWrong = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
const QString kDateWrongTitle = ui::blanks(16) + QStringLiteral("پيام");

reports::ReportWindow::Design windowDesign() {
  reports::ReportWindow::Design d;
  d.formName = QStringLiteral("Form11");
  d.title = ui::blanks(34) + QStringLiteral("گزارش حساب اشخاص");
  d.allCaption = QStringLiteral("همه بدهكاران");
  d.listLabelTwips = 1100;
  d.listTable = QStringLiteral("t1");
  d.listLabel = QStringLiteral(":انتخاب شخص");
  d.listLabelName = QStringLiteral("Label1");
  d.listSorted = false;  // persons in the order they were added
  d.picker = reports::ReportWindow::Picker::Persons;
  d.pickerTooltip = QStringLiteral("جستجوي اشخاص");
  d.nameField = QStringLiteral("bn");
  d.fromLabel = QStringLiteral(": از تاريخ");
  d.fromLabelName = QStringLiteral("Label3");
  d.toLabel = QStringLiteral(": تا تاريخ");
  return d;
}

}  // namespace

Form11::Form11(QWidget* parent) : reports::ReportWindow(windowDesign(), parent) {}

bool Form11::printChecks() { return datesValid(kDateWrong, kDateWrongTitle); }

Form11::PrintJob Form11::printJob() {
  // The all box takes every person's postings, debtors or not; unticked with no choice, the
  // person named "".
  const std::optional<QString> person =
      Check1->isChecked() ? std::nullopt : std::optional<QString>(Combo1->currentText());
  const QString from = Mask1->text(), to = Mask2->text();
  return {person ? QStringLiteral("\\ra.rpt") : QStringLiteral("\\ara.rpt"),
          [person, from, to] { return reports::accounts::fillStatement(person, from, to); }};
}
