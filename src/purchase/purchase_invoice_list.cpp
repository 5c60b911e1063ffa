/*
 * Builds the purchase invoice list by handing the shared invoice list window a purchase design,
 * then turns its new-invoice button into a 32-pixel picture button.
 */
#include "purchase/purchase_invoice_list.h"

#include <QIcon>

#include "ui/look.h"

namespace {

invoice::InvoiceListWindow::Design listDesign() {
  using ui::blanks;
  invoice::InvoiceListWindow::Design d;
  d.formName = QStringLiteral("Form27");
  d.title = blanks(50) + QStringLiteral("ليست فاکتور خريد") + blanks(3);
  d.headers = ledger::Headers::Purchases;
  // Matches the formName that the purchase invoice window's design gives itself.
  d.invoiceForm = QStringLiteral("Form5");
  d.gridFormat = QStringLiteral("شماره فاکتور |   تاريخ         |                            نام فروشنده    ");
  d.partyLabel = QStringLiteral("نام فروشنده");
  return d;
}

}  // namespace

Form27::Form27(QWidget* parent) : invoice::InvoiceListWindow(listDesign(), parent) {
  // Here the new-invoice button is a picture button, at the right of the place the list gives it.
  const QRect place = Command4->geometry();
  Command4->setText(QString());
  Command4->setIcon(QIcon(QStringLiteral(":/pictures/new_invoice.png")));
  Command4->setIconSize(QSize(32, 32));
  Command4->setToolTip(QStringLiteral("فاکتور جديد"));
  Command4->setFixedSize(ui::twips(900), ui::twips(700));
  // The button's right edge stays on the old place's right edge, since right() + 1 is left plus
  // width, and the button is centred on that place vertically.
  Command4->move(place.right() + 1 - Command4->width(), place.center().y() - Command4->height() / 2);
}
