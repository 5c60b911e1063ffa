#include "reports/accounts/person_report_window.h"

#include "reports/accounts/account_report_rules.h"
#include "ui/look.h"

namespace {

reports::ReportWindow::Design windowDesign() {
  reports::ReportWindow::Design d;
  d.formName = QStringLiteral("Form7");
  d.title = ui::blanks(27) + QStringLiteral("گزارش خريد / فروش اشخاص") + ui::blanks(5);
  d.listLabelTwips = 1200;
  d.listTable = QStringLiteral("t1");
  d.listLabel = QStringLiteral(" انتخاب شخص ");
  d.listLabelName = QStringLiteral("Label1");
  d.choiceHeight = 1320;  // a second row for the name and the two options
  d.picker = reports::ReportWindow::Picker::Persons;
  d.pickerTooltip = QStringLiteral("جستجوي اشخاص");
  d.nameField = QStringLiteral("sn");
  d.fromLabel = QStringLiteral(": از تاريخ");
  d.fromLabelName = QStringLiteral("Label3");
  d.toLabel = QStringLiteral(": تا تاريخ");
  d.toLabelName = QStringLiteral("Label4");
  // The window's own leave message.
  d.dateMessage = QStringLiteral("تاريخ را به طور صحيح وارد كنيد");
  d.dateMessageTitle = ui::blanks(16) + QStringLiteral("پيام");
  return d;
}

}  // namespace

Form7::Form7(QWidget* parent) : reports::ReportWindow(windowDesign(), parent) {
  // The second row of the choice frame, right to left: the two options, the chosen name.
  Option1 = new QRadioButton(QStringLiteral("فروش"), choiceFrame);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setChecked(true);
  placeFromRight(Option1, 150, 820, 1000, 360);
  Option2 = new QRadioButton(QStringLiteral("خريد"), choiceFrame);
  Option2->setObjectName(QStringLiteral("Option2"));
  placeFromRight(Option2, 1200, 820, 1000, 360);
  chosenName = new QLabel(choiceFrame);
  chosenName->setObjectName(QStringLiteral("Label2"));
  chosenName->setAutoFillBackground(true);
  ui::setBackground(chosenName, ui::kNormalColour);
  QPalette p = chosenName->palette();
  p.setColor(QPalette::WindowText, ui::kRed);
  chosenName->setPalette(p);
  chosenName->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  placeFromRight(chosenName, 2300, 820, 3700, 360);

  // The date boxes' grey shadows go unnamed here: Label4 is the to-date label.
  for (QLabel* l : dateFrame->findChildren<QLabel*>(QStringLiteral("Label4")))
    if (l != Label2) l->setObjectName(QString());

  // Tab: Combo1, Option1, Option2, Mask1, Mask2, Command1, Command2, Command3.
  setTabOrder(Combo1, Option1);
  setTabOrder(Option1, Option2);
  setTabOrder(Option2, Mask1);
  useEnterNext(Combo1, Option1);
  useEnterNext(Option1, Mask1);
  useEnterNext(Option2, Mask1);
  connect(Combo1, &QComboBox::activated, this, [this] { chosenName->setText(Combo1->currentText()); });
}

// The dates are checked again at the print, however the boxes came to hold them.
bool Form7::printChecks() { return datesValid(design().dateMessage, design().dateMessageTitle); }

Form7::PrintJob Form7::printJob() {
  // Only Option2 is looked at.
  const auto kind =
      Option2->isChecked() ? reports::accounts::PartyKind::Purchases : reports::accounts::PartyKind::Sales;
  const QString person = Combo1->currentText(), from = Mask1->text(), to = Mask2->text();
  return {kind == reports::accounts::PartyKind::Purchases ? QStringLiteral("\\sb.rpt") : QStringLiteral("\\ss.rpt"),
          [=] { return reports::accounts::fillPersonLines(person, kind, from, to); }};
}
