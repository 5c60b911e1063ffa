/*
 * Runs the worker program from tests and checks what it wrote. runSideBySide runs two copies at
 * once and counts one output line per operation. WindowsCopy keeps one copy alive and trades one
 * line per command over its standard streams. invoiceFaults checks every sales invoice against the
 * worker's discount, tax and addresses.
 */
#include "support/worker.h"

#include <QSet>

#include "ledger/invoice_writes.h"
#include "store/query.h"
#include "worker/operations.h"

namespace testsupport {

QString runSideBySide(const QString& folder, const QString& operation, int count) {
  QProcess first, second;
  // Both copies start before either is waited on, so their operations overlap.
  for (QProcess* p : {&first, &second})
    p->start(workerProgram(), {folder, operation, QString::number(count), p == &first ? "a" : "b"});
  QString wrong;
  for (QProcess* p : {&first, &second}) {
    // Done means exit code 0 within 120 s and exactly count output lines: count 50 with 49
    // newlines gives "a copy did 49".
    if (!p->waitForFinished(120000) || p->exitCode() != 0)
      wrong += QStringLiteral("a copy failed: %1\n").arg(QString::fromUtf8(p->readAllStandardError()));
    else if (const auto done = p->readAllStandardOutput().count('\n'); done != count)
      wrong += QStringLiteral("a copy did %1\n").arg(done);
  }
  return wrong;
}

WindowsCopy::WindowsCopy(const QString& folder) {
  process_.start(workerProgram(), {folder, QStringLiteral("windows"), QStringLiteral("0")});
  process_.waitForStarted();
}

WindowsCopy::~WindowsCopy() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.closeWriteChannel();  // the copy ends at the end of its input
  // A copy still running 10 s after its input closed is killed, so the destructor cannot hang.
  if (!process_.waitForFinished(10000)) kill();
}

QString WindowsCopy::send(const QString& command) {
  process_.write(command.toUtf8() + '\n');
  // Waits until a whole line is buffered; 10 s of silence gives an empty answer.
  while (!process_.canReadLine())
    if (!process_.waitForReadyRead(10000)) return {};
  return QString::fromUtf8(process_.readLine()).trimmed();
}

void WindowsCopy::kill() {
  process_.kill();
  process_.waitForFinished(10000);
}

QStringList invoiceFaults() {
  using namespace ledger;
  QStringList faults;
  store::Query numbers(store::File::Data,
                       QStringLiteral("SELECT fn FROM t5 WHERE khph = 2 UNION SELECT CAST(fn AS TEXT) FROM t6"));
  while (numbers.next()) {
    const QString number = numbers.value(0).toString();
    const std::optional<Header> header = findHeader(Headers::Sales, number);
    const QString address = header ? worker::savedAddress() : worker::addedAddress();
    QSet<QString> details;
    // A set of party, date and address strings: one element means the header and every row agree.
    if (header) details << header->party + header->da + header->ad;
    int goods = 0, discounts = 0, taxes = 0;
    double subtotal = 0, discount = 0, tax = 0;
    for (const Row& r : invoiceRows(number, kind::Sale)) {
      details << r.bn.toString() + r.da.toString() + r.ad.toString();
      if (r.isDiscount()) {
        ++discounts;
        // Only the last discount or tax amount is kept; the counts require exactly one of each.
        discount = r.mo.toDouble();
      } else if (r.isTax()) {
        ++taxes;
        tax = r.mo.toDouble();
      } else {
        ++goods;
        subtotal += r.mo.toDouble();
      }
    }
    Rebuild boxes;
    boxes.discount = boxes.tax = true;
    boxes.discountPercent = worker::discountPercent();
    boxes.taxPercent = worker::taxPercent();
    const DiscountAndTax expected = discountAndTax(boxes, subtotal);
    // The amounts are compared exactly, so the rows must hold precisely what discountAndTax
    // derives from the summed goods lines.
    const bool whole = goods > 0 && discounts == 1 && taxes == 1 && discount == expected.discount &&
                       tax == expected.tax && details.size() == 1 && details.begin()->endsWith(address);
    if (!whole)
      faults << QStringLiteral("invoice %1: %2 goods lines, %3 discount and %4 tax rows, details %5")
                    .arg(number)
                    .arg(goods)
                    .arg(discounts)
                    .arg(taxes)
                    .arg(QStringList(details.begin(), details.end()).join(QStringLiteral(" / ")));
  }
  return faults;
}

}  // namespace testsupport
