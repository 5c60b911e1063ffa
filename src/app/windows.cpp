/*
 * Fills the window registry with one factory per window class, keyed by the form name that callers
 * later pass to open it. A small template turns each class into a factory that builds a new dialog
 * under the given parent, so only this file depends on the window classes. main runs
 * registerWindows once, after the application is set up and before the sign-in window shows.
 */
#include "app/windows.h"

#include "cash/expenses_window.h"
#include "cash/opening_balances_window.h"
#include "cash/owner_movements_window.h"
#include "cash/pay_money_window.h"
#include "cash/receive_money_window.h"
#include "masterdata/goods_window.h"
#include "masterdata/marketers_window.h"
#include "masterdata/owners_window.h"
#include "masterdata/persons_window.h"
#include "purchase/purchase_invoice_list.h"
#include "purchase/purchase_invoice_window.h"
#include "reports/accounts/cash_balance_window.h"
#include "reports/accounts/marketer_report_window.h"
#include "reports/accounts/person_report_window.h"
#include "reports/accounts/statement_window.h"
#include "reports/stock/invoice_profit_window.h"
#include "reports/stock/profit_report_window.h"
#include "reports/stock/sales_report_window.h"
#include "reports/stock/stock_report_window.h"
#include "sales/sales_invoice_list.h"
#include "sales/sales_invoice_window.h"
#include "shell/about_box.h"
#include "shell/backup_window.h"
#include "shell/company_window.h"
#include "shell/help_picture.h"
#include "shell/restore_window.h"
#include "shell/users_window.h"
#include "ui/window_registry.h"

namespace app {

namespace {
template <typename W>
void add(const char* formName) {
  // The lambda captures nothing, so each call makes a fresh W under the given parent; W must
  // derive from QDialog and take the parent widget in its constructor.
  ui::registerWindow(QString::fromLatin1(formName), [](QWidget* parent) -> QDialog* { return new W(parent); });
}
}  // namespace

// Each name is typed by hand beside its class, and the compiler does not check that the two agree.
void registerWindows() {
  // Basic information.
  add<Form12>("Form12");
  add<Form22>("Form22");
  add<Form2>("Form2");
  add<Form32>("Form32");
  add<Form4>("Form4");
  // Reports.
  add<Form10>("Form10");
  add<Form20>("Form20");
  add<Form18>("Form18");
  add<Form19>("Form19");
  add<Form11>("Form11");
  add<Form7>("Form7");
  add<Form33>("Form33");
  add<Form23>("Form23");
  // Sales invoices.
  add<Form16>("Form16");
  add<Form28>("Form28");
  // Purchase invoices.
  add<Form5>("Form5");
  add<Form27>("Form27");
  // Cash.
  add<Form17>("Form17");
  add<Form26>("Form26");
  add<Form21>("Form21");
  add<Form24>("Form24");
  add<Form25>("Form25");
  // Tools.
  add<Form29>("Form29");
  add<Form8>("Form8");
  add<Form9>("Form9");
  // About box and help picture.
  add<Form13>("Form13");
  add<Form34>("Form34");
}

}  // namespace app
