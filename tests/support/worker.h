#pragma once
// The worker program (tests/worker): a second running copy of the program's writes.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

inline QString workerProgram() { return QStringLiteral(SHOP_WORKER); }

// Runs the worker's operation count times in two copies at once, tagged "a" and "b". Empty when
// both did all of them; else what went wrong.
QString runSideBySide(const QString& folder, const QString& operation, int count);

// A second running copy of the program on the folder whose invoice windows the test drives (the
// worker's "windows" operation): send() gives it one command and returns its answer line.
class WindowsCopy {
 public:
  explicit WindowsCopy(const QString& folder);
  ~WindowsCopy();
  WindowsCopy(const WindowsCopy&) = delete;
  WindowsCopy& operator=(const WindowsCopy&) = delete;

  // The answer: the window's number, the rows of its grid, and each message it showed, joined
  // by " | "; empty when none came.
  QString send(const QString& command);
  // Ends the copy at once, as a crash does.
  void kill();

 private:
  QProcess process_;
};

// What is wrong with the sales invoices in the ledger, as the worker's invoice operation writes
// them: each one (its rows and its header) whole, with goods lines, one discount row and one tax
// row that match their subtotal, one buyer and one date on every row and on the header, and the
// address of the adds while it has no header, that of the save once it has one. Empty when all
// are whole.
QStringList invoiceFaults();

}  // namespace testsupport
