// A second running copy of the program for the tests that need one: it performs one of the
// program's writes over and over on a program folder and reports each one that succeeded, so a
// test can run it beside its own writes or kill it at any moment.
//
//   shop_worker <program folder> <operation> <count> [tag]
//
// Writes "<i>\n" to standard output (flushed) after the i-th operation (from 1) succeeded;
// count 0 repeats until killed. Exits 0 when every operation succeeded, 1 at the first failure.
//
// The operation "windows" instead drives the two invoice windows as a user of this copy would,
// one command a line from standard input (see runWindows), and answers each with one line.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "base/numbers.h"
#include "cash/cash_rules.h"
#include "ledger/invoice_writes.h"
#include "masterdata/goods_rules.h"
#include "masterdata/party_rules.h"
#include "purchase/purchase_invoice_window.h"
#include "reports/stock/report_rules.h"
#include "reports/work_table.h"
#include "sales/sales_invoice_window.h"
#include "shell/backup_rules.h"
#include "shell/users_rules.h"
#include "store/folder.h"
#include "store/temp_files.h"
#include "ui/message.h"
#include "worker/operations.h"

namespace {

using Operation = std::function<bool(int i, const QString& tag)>;

// A sales invoice as the window issues it for buyer i: the new number a window takes, two lines
// with the discount and tax boxes ticked, the save; every second one is deleted again.
bool issueInvoice(int i, const QString& tag) {
  ledger::Rebuild r;
  const std::optional<QString> number = ledger::takeNewNumber(r.headers);
  if (!number) return false;
  r.number = *number;
  r.date = QStringLiteral("1403/05/10");
  r.party = worker::personName(tag, i);
  r.address = worker::addedAddress();
  r.discount = true;
  r.discountPercent = worker::discountPercent();
  r.tax = true;
  r.taxPercent = worker::taxPercent();
  for (int n = 1; n <= 2; ++n) {
    ledger::NewLine line;
    line.invoice = r;
    line.goods = worker::goodsName(tag, n);
    line.qu = -n;
    line.m = 1000.0;
    line.mo = 1000.0 * n;
    line.ba = 1000.0 * n;
    line.ra = 0.0;
    QList<qint64> shown;  // the window shows its own rows
    for (const ledger::Row& row : ledger::invoiceRows(r.number, ledger::kind::Sale)) shown << row.id;
    line.shownWithoutHeader = shown;
    if (!ledger::addLine(line, &r.number).ok()) return false;
  }
  r.address = worker::savedAddress();
  ledger::SavedInvoice s{r};
  s.headerShown = false;
  if (ledger::saveInvoice(s) != ledger::SaveOutcome::Added) return false;
  ledger::releaseNumber(r.headers, r.number);
  return i % 2 == 1 || ledger::deleteInvoice(r.headers, r.number).ok();
}

// Answers every message box OK and keeps its text.
class AnswerOk {
 public:
  AnswerOk() {
    ui::setMessageHook([this](const QString& text, int, const QString&) {
      shown << text;
      return ui::Answer::Ok;
    });
  }
  ~AnswerOk() { ui::setMessageHook(nullptr); }
  QStringList shown;
};

// Enters a line in an invoice window (goods name, units) and adds it.
void addLineThrough(invoice::InvoiceWindow& w, const QString& goods, const QString& units) {
  invoice::InvoiceWindow::setText(w.goodsBox, goods);
  w.quantityBox->setText(units);
  w.addButton->click();
}

// The discount and tax boxes as a clerk sets them: a percent ticks its box and is typed into it,
// "-" unticks it; then the cash or the credit option.
void setBoxes(invoice::InvoiceWindow& w, const QString& discount, const QString& tax, const QString& payment) {
  const auto set = [](QCheckBox* check, QLineEdit* percent, const QString& text) {
    if (check->isChecked() != (text != QLatin1String("-"))) check->click();
    if (check->isChecked()) percent->setText(text);
  };
  set(w.discountCheck, w.discountPercent, discount);
  set(w.taxCheck, w.taxPercent, tax);
  (payment == QLatin1String("cash") ? w.cashOption : w.creditOption)->click();
}

// A sales invoice issued through the sales window for buyer i: the number the window opens on,
// the discount and tax boxes ticked, a line of each of worker::windowGoods(1) and (2), the save
// and the close, with no message but the two questions.
bool issueThroughWindow(int i, const QString& tag) {
  AnswerOk messages;
  {
    Form16 w;
    Form16::setText(w.Combo1, worker::personName(tag, i));
    w.Check1->click();
    w.Text14->setText(worker::discountPercent());
    w.Check2->click();
    w.Text15->setText(worker::taxPercent());
    for (int n = 1; n <= 2; ++n) addLineThrough(w, worker::windowGoods(n), QString::number(n));
    w.Command1->click();
    if (!w.closeStep()) return false;
  }
  return messages.shown ==
         QStringList{QStringLiteral("آيا اين فاكتور ثبت شود"), QStringLiteral("آيا از اين قسمت خارج مي شويد ؟")};
}

// The invoice windows of this copy, driven from standard input, one command a line:
//
//   <sales|purchase> open               the window opens (on the number it takes)
//   <sales|purchase> party <name>       the party box gets the name
//   <sales|purchase> number <number>    the number box gets the number, as typed over its text
//   <sales|purchase> add <units> <goods>  a line is entered and added
//   <sales|purchase> save               the save button (its question answered OK)
//   <sales|purchase> boxes <d> <t> <cash|credit>
//                                       the discount percent d and the tax rate t ("-": the box
//                                       unticked), and the cash or credit option
//   <sales|purchase> dropline <row>     the grid's line row (1 the first) chosen, and the strip's
//                                       delete button (its question answered OK)
//   <sales|purchase> delete             the invoice's delete button (its question answered OK)
//   <sales|purchase> close              the close step (answered OK); the window ends
//
// Each is answered with one line: the number box's text, the rows of its grid, and each message
// shown meanwhile after " | ".
int runWindows() {
  std::map<QString, std::unique_ptr<invoice::InvoiceWindow>> windows;
  for (std::string input; std::getline(std::cin, input);) {
    const QString command = QString::fromStdString(input);
    const QString kind = command.section(u' ', 0, 0);
    const QString verb = command.section(u' ', 1, 1);
    const QString rest = command.section(u' ', 2);
    AnswerOk messages;
    std::unique_ptr<invoice::InvoiceWindow>& w = windows[kind];
    if (verb == QLatin1String("open")) {
      w.reset(kind == QLatin1String("sales") ? static_cast<invoice::InvoiceWindow*>(new Form16) : new Form5);
    } else if (!w) {
      std::printf("no window\n");
      std::fflush(stdout);
      continue;
    } else if (verb == QLatin1String("party")) {
      invoice::InvoiceWindow::setText(w->partyBox, rest);
    } else if (verb == QLatin1String("number")) {
      w->numberBox->setText(rest);
    } else if (verb == QLatin1String("add")) {
      addLineThrough(*w, rest.section(u' ', 1), rest.section(u' ', 0, 0));
    } else if (verb == QLatin1String("save")) {
      w->saveButton->click();
    } else if (verb == QLatin1String("boxes")) {
      setBoxes(*w, rest.section(u' ', 0, 0), rest.section(u' ', 1, 1), rest.section(u' ', 2, 2));
    } else if (verb == QLatin1String("dropline")) {
      w->df->setCurrentCell(rest.toInt() - 1, 2);
      w->deleteLineButton->click();
    } else if (verb == QLatin1String("delete")) {
      w->deleteButton->click();
    } else if (verb == QLatin1String("close")) {
      if (w->closeStep()) w.reset();
    }
    QApplication::processEvents();
    QStringList reply;
    if (w) reply << w->numberBox->text() << QString::number(ui::rows(w->df) - 1);
    reply += messages.shown;
    std::printf("%s\n", qPrintable(reply.join(QStringLiteral(" | "))));
    std::fflush(stdout);
  }
  return 0;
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
      {QStringLiteral("sales window"), issueThroughWindow},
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
  // The windows need the widget application; the other operations start without it.
  const bool windows = argc > 2 && (qstrcmp(argv[2], "windows") == 0 || qstrcmp(argv[2], "sales window") == 0);
  if (windows && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app(windows ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
  const QStringList args = app->arguments();
  if (args.size() < 4 || !(operations().contains(args[2]) || args[2] == QLatin1String("windows"))) {
    std::fprintf(stderr, "usage: shop_worker <program folder> <operation> <count> [tag]\n");
    return 2;
  }
  store::setProgramFolder(args[1]);
  const store::RunningCopy runningCopy;
  if (args[2] == QLatin1String("windows")) return runWindows();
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
