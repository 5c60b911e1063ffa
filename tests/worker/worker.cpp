// A second running copy of the program for the tests that need one: it performs one of the
// program's writes over and over on a program folder and reports each one that succeeded, so a
// test can run it beside its own writes or kill it at any moment.
//
//   shop_worker <program folder> <operation> <count> [tag]
//
// Writes "<i>\n" to standard output (flushed) after the i-th operation (from 1) succeeded;
// count 0 repeats until killed. Exits 0 when every operation succeeded, 1 at the first failure.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <functional>

#include "base/numbers.h"
#include "cash/cash_rules.h"
#include "ledger/invoice_writes.h"
#include "masterdata/goods_rules.h"
#include "masterdata/party_rules.h"
#include "reports/stock/report_rules.h"
#include "reports/work_table.h"
#include "shell/backup_rules.h"
#include "shell/users_rules.h"
#include "store/folder.h"
#include "store/temp_files.h"
#include "worker/operations.h"

namespace {

using Operation = std::function<bool(int i, const QString& tag)>;

// A sales invoice as the window issues it for buyer i: the number a new window shows, two lines
// with the discount and tax boxes ticked, the save; every second one is deleted again.
bool issueInvoice(int i, const QString& tag) {
  ledger::Rebuild r;
  r.number = base::plainNumber(ledger::nextInvoiceNumber(r.headers));
  r.date = QStringLiteral("1403/05/10");
  r.party = worker::personName(tag, i);
  r.address = worker::addedAddress();
  r.discount = true;
  r.discountPercent = worker::discountPercent();
  r.tax = true;
  r.taxPercent = worker::taxPercent();
  QList<qint64> shown;
  for (const ledger::Row& row : ledger::invoiceRows(r.number, ledger::kind::Sale)) shown << row.id;
  for (int n = 1; n <= 2; ++n) {
    ledger::NewLine line;
    line.invoice = r;
    line.goods = worker::goodsName(tag, n);
    line.qu = -n;
    line.m = 1000.0;
    line.mo = 1000.0 * n;
    line.ba = 1000.0 * n;
    line.ra = 0.0;
    if (n == 1) line.firstLineOver = shown;
    if (!ledger::addLine(line, &r.number).ok()) return false;
  }
  r.address = worker::savedAddress();
  if (ledger::saveInvoice({r}) != ledger::SaveOutcome::Added) return false;
  return i % 2 == 1 || ledger::deleteInvoice(r.headers, r.number).ok();
}

// The operations, by name. Each is one of the program's writes, whole or not at all; the
// crash test checks that of every one, so a new multi-row write is added here and there.
const QHash<QString, Operation>& operations() {
  static const QHash<QString, Operation> table = {
      {QStringLiteral("person add"),
       [](int i, const QString& tag) {
         masterdata::NewParty p{i, worker::personName(tag, i), QStringLiteral("co"), QStringLiteral("di"),
                                QStringLiteral("ad")};
         return masterdata::addParty(masterdata::personsRegister(), p) == masterdata::AddResult::Added;
       }},
      {QStringLiteral("goods add"),
       [](int i, const QString& tag) {
         const masterdata::goods::Entry e{QString::number(masterdata::goods::pernum()), worker::goodsName(tag, i), QStringLiteral("u"),
                                          QStringLiteral("3"), QStringLiteral("1500"), QStringLiteral("2000"),
                                          QStringLiteral("d")};
         return masterdata::goods::add(e).ok();
       }},
      {QStringLiteral("user add"),
       [](int i, const QString& tag) {
         return shell::addUser(worker::userName(tag, i), worker::userPassword(i), shell::Rights{true, false, true, false}) ==
                shell::AddUserResult::Added;
       }},
      {QStringLiteral("invoice"), issueInvoice},
      {QStringLiteral("receipt"),
       [](int i, const QString& tag) {
         return cash::addReceipt({worker::personName(tag, i), QStringLiteral("1403/05/10"), double(i), QStringLiteral("r")});
       }},
      {QStringLiteral("report"),
       [](int i, const QString&) {
         return reports::stock::fillSalesReport(i % 2 ? std::nullopt : std::optional<QString>(worker::reportGoods()),
                                                QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
       }},
      {QStringLiteral("backup"),
       [](int, const QString&) { return shell::backupDataFile(worker::backupTarget(store::programFolder())); }},
      {QStringLiteral("restore"),
       [](int i, const QString&) {
         return shell::restoreDataFile(worker::restoreSource(store::programFolder(), i)) ==
                shell::RestoreResult::Restored;
       }},
  };
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4 || !operations().contains(args[2])) {
    std::fprintf(stderr, "usage: shop_worker <program folder> <operation> <count> [tag]\n");
    return 2;
  }
  store::setProgramFolder(args[1]);
  const store::RunningCopy runningCopy;
  reports::useReportFunctions();
  const Operation& operation = operations()[args[2]];
  const int count = args[3].toInt();
  const QString tag = args.value(4);
  for (int i = 1; count == 0 || i <= count; ++i) {
    if (!operation(i, tag)) return 1;
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
  return 0;
}
