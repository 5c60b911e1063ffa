#include "reports/accounts/cash_balance_window.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include "base/numbers.h"
#include "base/resources.h"
#include "reports/accounts/account_report_rules.h"
#include "reports/accounts/cash_print.h"
#include "ui/buttons.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

using ui::blanks;
using ui::twips;

// The rows' descriptions, in the order of the amounts of cashAmounts().
const std::array<QString, 5> kDescriptions{
    QStringLiteral("وجوه واريزي مالکان"), QStringLiteral("وجوه دريافتي بابت فروش کالا"),
    QStringLiteral("وجوه پرداختي بابت خريد کالا"), QStringLiteral("وجوه پرداختي بابت هزينه ها"),
    QStringLiteral("مـــانده وجه")};

const QColor kCellColour{255, 255, 192};

// The main window's title at this moment (the shop's name); empty when it is not open.
QString mainWindowTitle() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("Form1")) return w->windowTitle();
  return QString();
}

// A line of the window-text colour over `where` (an edge of the window).
void addLine(QWidget* window, const QString& name, const QRect& where) {
  auto* line = new QWidget(window);
  line->setObjectName(name);
  line->setAutoFillBackground(true);
  ui::setBackground(line, window->palette().color(QPalette::WindowText));
  line->setGeometry(where);
}

}  // namespace

Form23::Form23(QWidget* parent) : ui::Window(parent) {
  base::loadResources();
  setObjectName(QStringLiteral("Form23"));
  setWindowTitle(blanks(32) + QStringLiteral("گزارش موجودي وجه نقد"));
  setFont(ui::tahoma(12));
  const int width = twips(6750), height = twips(4245);
  setFixedSize(width, height);

  // The grid shows its header row and five rows without scrolling; the buttons below.
  // (The substitute face's line height is far taller than its letters need.)
  const int rowHeight = QFontInfo(font()).pixelSize() * 3 / 2 + 2;
  const int gridHeight = 6 * rowHeight + 8;
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(10, 10, width - 20, gridHeight + 16);
  df = new ui::Grid(Frame1);
  df->setObjectName(QStringLiteral("df"));
  df->setGeometry(8, 8, Frame1->width() - 16, gridHeight);
  df->verticalHeader()->setMinimumSectionSize(1);
  df->verticalHeader()->setDefaultSectionSize(rowHeight);
  df->horizontalHeader()->setFixedHeight(rowHeight + 4);
  df->setStyleSheet(
      QStringLiteral("QTableView { gridline-color: rgb(128,128,128); background-color: rgb(224,224,224);"
                     " selection-background-color: rgb(0,0,255); }"
                     "QHeaderView::section { background-color: rgb(192,192,255); }"));

  // The buttons, right to left: compute, print, close.
  Frame3 = new QGroupBox(this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  const int frame3Top = Frame1->geometry().bottom() + 6;
  Frame3->setGeometry(10, frame3Top, width - 20, height - frame3Top - 10);
  Command1 = ui::pictureButton(QStringLiteral("Command1"), QStringLiteral(":/pictures/compute.png"), Frame3);
  Command3 = ui::pictureButton(QStringLiteral("Command3"), QStringLiteral(":/pictures/report_print.png"), Frame3);
  Command2 = ui::pictureButton(QStringLiteral("Command2"), QStringLiteral(":/pictures/close.png"), Frame3);
  const int middle = Frame3->width() / 2, top = (Frame3->height() - Command1->height()) / 2, step = twips(1200);
  Command1->move(middle - Command1->width() / 2 + step, top);
  Command3->move(middle - Command3->width() / 2, top);
  Command2->move(middle - Command2->width() / 2 - step, top);
  Command3->setEnabled(false);
  setCancelButton(Command2);
  setTabOrder(Command1, Command3);
  setTabOrder(Command3, Command2);

  // Bottom, left, top and right edges.
  addLine(this, QStringLiteral("Line1"), QRect(0, height - 5, width, 5));
  addLine(this, QStringLiteral("Line2"), QRect(0, 0, 6, height));
  addLine(this, QStringLiteral("Line3"), QRect(0, 0, width, 8));
  addLine(this, QStringLiteral("Line4"), QRect(width - 3, 0, 3, height));

  connect(Command1, &QPushButton::clicked, this, &Form23::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form23::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Form23::Command3_Click);

  Form_Load();
  Command1->setFocus();
}

void Form23::Form_Load() {
  // Each column as wide as its header, blanks included, in the grid's font. The substitute face
  // sets blanks narrower than the designed one, so the descriptions' column is kept as wide as
  // its longest description.
  const QFontMetrics fm(df->font());
  df->horizontalHeader()->setMinimumSectionSize(1);
  const int margins = 2 * df->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, df) + 2;
  const auto column = [&](const QString& title, int alignment, int atLeast = 0) {
    return ui::GridColumn{title, (std::max(fm.horizontalAdvance(title), atLeast) + margins) * 15, alignment};
  };
  int longest = 0;
  for (const QString& d : kDescriptions)
    longest = std::max(longest, fm.horizontalAdvance(d) + 16);  // and the cell padding
  ui::setupGrid(df, {column(QStringLiteral("رديف") + blanks(1), ui::align::Centre),
                     column(blanks(3) + QStringLiteral("شرح") + blanks(32), ui::align::Left, longest),
                     column(blanks(19) + QStringLiteral("مبلغ") + blanks(1), ui::align::Centre)});
}

void Form23::Command1_Click() {
  ui::setRows(df, 1);
  const std::optional<reports::accounts::CashTotals> totals = reports::accounts::cashTotals();
  if (!totals) {
    // Only the header row stays, so nothing can be printed as if it were the cash position.
    ui::readFailed();
    return;
  }
  const std::array<double, 5> amounts = reports::accounts::cashAmounts(*totals);
  for (size_t i = 0; i < amounts.size(); ++i)
    ui::addItem(df, QString::number(ui::rows(df)) + u'\t' + kDescriptions[i] + u'\t' + base::formatAmount(amounts[i]));
  Command3->setEnabled(true);
  for (int r = 1; r < ui::rows(df); ++r) {
    ui::setCellBackground(df, r, 0, kCellColour);
    ui::setCellBackground(df, r, 1, kCellColour);
    ui::colourBySign(df, r, 2);  // the amount as shown, read back
  }
  df->setCurrentIndex(df->model()->index(ui::rows(df) - 2, 2));
}

void Form23::Command2_Click() { close(); }

void Form23::Command3_Click() {
  if (ui::rows(df) <= 1) return;
  reports::accounts::CashPage page{mainWindowTitle(), windowTitle(), {}, {}};
  for (int r = 1; r < ui::rows(df) && r <= 5; ++r) {
    page.descriptions[r - 1] = ui::textMatrix(df, r, 1);
    page.amounts[r - 1] = ui::textMatrix(df, r, 2);
  }
  reports::accounts::printCashPage(page, this);
}
