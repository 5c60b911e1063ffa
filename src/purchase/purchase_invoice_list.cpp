#include "purchase/purchase_invoice_list.h"

#include "ui/look.h"

namespace {

invoice::InvoiceListWindow::Design listDesign() {
  using ui::blanks;
  invoice::InvoiceListWindow::Design d;
  d.formName = QStringLiteral("Form27");
  d.title = blanks(50) + QStringLiteral("ليست فاکتور خريد") + blanks(3);
  d.headers = ledger::Headers::Purchases;
  d.invoiceForm = QStringLiteral("Form5");
  d.gridFormat = QStringLiteral("شماره فاکتور |   تاريخ         |                            نام فروشنده    ");
  d.partyLabel = QStringLiteral("نام فروشنده");
  return d;
}

}  // namespace

Form27::Form27(QWidget* parent) : invoice::InvoiceListWindow(listDesign(), parent) {}
