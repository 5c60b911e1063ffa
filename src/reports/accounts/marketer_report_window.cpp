/*
 * Fills in the shared report window's design for the marketer activity report and adds the print's
 * two steps. The Design has no all box and no picker, so `printChecks` insists on a chosen
 * marketer before testing the dates with this window's own message. `printJob` copies the name and
 * both dates at the click, so the fill reads the values the clerk saw.
 */
#include "reports/accounts/marketer_report_window.h"

#include "reports/accounts/account_report_rules.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

const QString kNoMarketer = QStringLiteral("نام بازارياب مورد نظر را از ليست انتخاب نماييد");
const QString kNoMarketerTitle = ui::blanks(24) + QStringLiteral("پيام");
const QString kDateWrong = QStringLiteral("تاريخ را به طور صحيح وارد كنيد");
const QString kDateWrongTitle = ui::blanks(16) + QStringLiteral("پيام");

reports::ReportWindow::Design windowDesign() {
  reports::ReportWindow::Design d;
  d.formName = QStringLiteral("Form33");
  d.title = ui::blanks(39) + QStringLiteral("گزارش فعاليت بازارياب");
  d.listLabelTwips = 1500;
  d.listTable = QStringLiteral("t19");
  d.listLabel = QStringLiteral(": انتخاب بازارياب ");
  d.nameField = QStringLiteral("pn");
  d.fromLabel = QStringLiteral(": از تاريخ");
  d.toLabel = QStringLiteral(": تا تاريخ");
  return d;
}

}  // namespace

Form33::Form33(QWidget* parent) : reports::ReportWindow(windowDesign(), parent) {}

bool Form33::printChecks() {
  // The index is -1 after the opening fill; with no all box, an unchosen list means the print has
  // no marketer to report on.
  if (Combo1->currentIndex() == -1) {
    ui::msgBox(kNoMarketer, ui::mb::Ok, kNoMarketerTitle);
    return false;
  }
  // This message is passed only here; a date box left with a bad date shows the Design's default
  // message instead.
  return datesValid(kDateWrong, kDateWrongTitle);
}

Form33::PrintJob Form33::printJob() {
  // The order of the two dates is not checked: a reversed range prints an empty report.
  const QString marketer = Combo1->currentText(), from = Mask1->text(), to = Mask2->text();
  return {QStringLiteral("\\bazar.rpt"), [=] { return reports::accounts::fillMarketerReport(marketer, from, to); }};
}
