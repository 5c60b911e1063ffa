#include "reports/accounts/cash_print.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/pdf_fallback.h"
#include "platform/report_message.h"
#include "ui/look.h"

namespace reports::accounts {

namespace {

constexpr int kDescriptionX = 4500;
constexpr int kAmountX = 7000;
constexpr std::array<int, 5> kRowY{2000, 2350, 2650, 2950, 3250};
constexpr int kLineFromX = 4000;
constexpr int kLineToX = 7400;
constexpr std::array<int, 3> kLineY{3250, 3550, 3600};

// Twips on the device: x from the right edge of the printable area, y from its top.
class Place {
 public:
  explicit Place(const QPagedPaintDevice* d)
      : width_(d->width()), dpiX_(d->logicalDpiX() / 1440.0), dpiY_(d->logicalDpiY() / 1440.0) {}
  qreal x(int twipsFromRight) const { return width_ - twipsFromRight * dpiX_; }
  qreal y(int twips) const { return twips * dpiY_; }

 private:
  qreal width_, dpiX_, dpiY_;
};

// The text with its right end at x and its top at y; blanks are kept.
void printAt(QPainter& p, const Place& at, int x, int y, const QString& text) {
  const QRectF room(0, at.y(y), at.x(x), p.fontMetrics().height() * 2);
  p.drawText(room, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

bool paintCashPage(QPagedPaintDevice* device, const CashPage& page) {
  QPainter p;
  if (!p.begin(device)) return false;
  p.setFont(ui::titr(8));
  p.setLayoutDirection(Qt::RightToLeft);
  p.setPen(Qt::black);
  const Place at(device);
  printAt(p, at, 5500, 200, page.shopName);
  printAt(p, at, 4800, 700, page.title);
  for (size_t i = 0; i < kRowY.size(); ++i) {
    printAt(p, at, kDescriptionX, kRowY[i], page.descriptions[i]);
    printAt(p, at, kAmountX, kRowY[i], page.amounts[i]);
  }
  for (int y : kLineY) p.drawLine(QPointF(at.x(kLineFromX), at.y(y)), QPointF(at.x(kLineToX), at.y(y)));
  return p.end();
}

void printCashPage(const CashPage& page, QWidget* parent) {
  if (!platform::printerAvailable()) {
    platform::offerPdfInstead(
        page.title,
        [&page](const QString& path) {
          QPdfWriter pdf(path);
          return paintCashPage(&pdf, page);
        },
        parent);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);  // the default printer with its own page settings
  printer.setDocName(page.title.trimmed());
  if (!paintCashPage(&printer, page))
    platform::reportMessage(platform::noPrinterText(), platform::reportWarningTitle());
}

}  // namespace reports::accounts
