#pragma once
// The worker program (tests/worker): a second running copy of the program's writes.
#include <QString>
#include <QStringList>

namespace testsupport {

inline QString workerProgram() { return QStringLiteral(SHOP_WORKER); }

// What is wrong with the sales invoices in the ledger, as the worker's invoice operation writes
// them: each one (its rows and its header) whole, with goods lines, one discount row and one tax
// row that match their subtotal, one buyer and one date on every row and on the header, and the
// address of the adds while it has no header, that of the save once it has one. Empty when all
// are whole.
QStringList invoiceFaults();

}  // namespace testsupport
