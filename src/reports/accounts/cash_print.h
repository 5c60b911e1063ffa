#pragma once
// The printed cash statement: one page with the shop's name, the report's title and the five
// rows of the cash balance, right to left, in "B Titr" 8 point.
//
// Positions are in twips from the printable area's top; x is measured from its right edge and
// each text's right end stands at x. Descriptions at x 4500, amounts at x 7000, rows at y 2000,
// 2350, 2650, 2950 and the balance at 3250; a line from x 4000 to 7400 above the balance and a
// double line under it.
#include <QString>
#include <array>

class QPagedPaintDevice;
class QWidget;

namespace reports::accounts {

struct CashPage {
  QString shopName;                     // the main window's title
  QString title;                        // the cash window's title, blanks included
  std::array<QString, 5> descriptions;  // the grid's rows as shown
  std::array<QString, 5> amounts;
};

// Paints the page on device (a printer or a PDF writer). False when nothing could be painted.
bool paintCashPage(QPagedPaintDevice* device, const CashPage& page);

// Prints the page on the system's default printer, one page per call. With no printer: the
// warning and the offer of a PDF file instead; a print that fails: the no-printer warning.
void printCashPage(const CashPage& page, QWidget* parent);

}  // namespace reports::accounts
