/*
 * Sets up the one-invoice profit window on the shared report window, with a single invoice-number
 * box filled at opening from Module1::invoicefn. The box's text stands for both ends of the range.
 * printChecks refills it from that number when it is empty or "0", headerValues gives it as both
 * fnf and fne, and printJob parses it once and passes text and number twice to
 * fillProfitByNumbers, whose t13 rows inf.rpt shows.
 */
#include "reports/stock/invoice_profit_window.h"

#include "base/numbers.h"
#include "reports/stock/report_rules.h"
#include "session/module1.h"
#include "ui/look.h"

namespace {

reports::ReportWindow::Design windowDesign() {
  reports::ReportWindow::Design d;
  d.formName = QStringLiteral("Form19");
  d.title = ui::blanks(14) + QStringLiteral("محاسبه سود فاكتور");
  d.widthTwips = 4800;
  d.ownBandTwips = 900;
  return d;
}

}  // namespace

Form19::Form19(QWidget* parent) : reports::ReportWindow(windowDesign(), parent) {
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(ownBand());
  Label1 = new QLabel(QStringLiteral(": فاكتور شماره"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  placeFromRight(Label1, 300, 270, 1300, 360);
  Text1 = new QLineEdit(Frame1);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAlignment(Qt::AlignCenter);
  placeFromRight(Text1, 1700, 270, 1800, 360);

  setTabOrder(Text1, Command1);
  useFocusSelect(Text1);
  useDigitFilter(Text1);
  useEnterNext(Text1, Command1);

  // Opening: the handed-over number.
  Text1->setText(Module1::invoicefn);
  Text1->setFocus();
}

bool Form19::printChecks() {
  if (Text1->text().isEmpty() || Text1->text() == QStringLiteral("0")) Text1->setText(Module1::invoicefn);
  return true;
}

QHash<QString, QString> Form19::headerValues() const {
  QHash<QString, QString> values = ReportWindow::headerValues();
  values.insert(QStringLiteral("fnf"), Text1->text());
  values.insert(QStringLiteral("fne"), Text1->text());
  return values;
}

Form19::PrintJob Form19::printJob() {
  const QString number = Text1->text();
  // With both bounds equal, the fill takes its one-invoice path. A text that does not parse gives
  // nullopt for both bounds, so no line is found.
  const std::optional<double> n = base::parseNumber(number);
  return {QStringLiteral("\\inf.rpt"),
          [number, n] { return reports::stock::fillProfitByNumbers(number, number, n, n); }};
}
