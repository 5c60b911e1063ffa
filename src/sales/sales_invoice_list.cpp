/*
 * Builds the sales invoice list by handing the shared invoice list window a design: its form name,
 * padded title, the sales ledger headers, Form16 as the invoice it opens, and the grid's column
 * captions.
 */
#include "sales/sales_invoice_list.h"

#include "ui/look.h"

namespace {

invoice::InvoiceListWindow::Design listDesign() {
  using ui::blanks;
  invoice::InvoiceListWindow::Design d;
  d.formName = QStringLiteral("Form28");
  d.title = blanks(47) + QStringLiteral("ليست فاکتور فروش") + blanks(5);
  d.headers = ledger::Headers::Sales;
  d.invoiceForm = QStringLiteral("Form16");
  d.gridFormat = QStringLiteral("شماره فاکتور |   تاريخ         |                            نام خريدار    ");
  d.partyLabel = QStringLiteral("نام خريدار");
  return d;
}

}  // namespace

Form28::Form28(QWidget* parent) : invoice::InvoiceListWindow(listDesign(), parent) {}
