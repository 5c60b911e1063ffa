#include "masterdata/picker_window.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/resources.h"
#include "session/module1.h"
#include "session/rights.h"
#include "store/action.h"
#include "store/data_version.h"
#include "ui/entry.h"
#include "ui/grid.h"
#include "ui/keys.h"
#include "ui/look.h"

namespace masterdata {

namespace {

const QColor kGridFrame{128, 128, 255};

}  // namespace

PickerWindow::PickerWindow(const Design& design, QWidget* parent) : ui::Window(parent), design_(design) {
  using ui::twips;
  base::loadResources();
  setObjectName(design.formName);
  setWindowTitle(design.caption);
  // No title bar: no caption, no close box, no resizing; it closes by its close button or a choice.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFont(ui::tahoma());
  ui::setBackground(this, ui::kPickerBackground);

  Label1 = new QLabel(design.searchLabel, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  ui::rightToLeftBox(Text1);
  Label1->setBuddy(Text1);

  Command1 = new QPushButton(QStringLiteral("+"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(design.plusTip);
  Command1->setFixedSize(twips(400), twips(360));
  {
    QFont f = Command1->font();
    f.setBold(true);
    Command1->setFont(f);
  }

  // The grid sits in a frame of the windows' own blue.
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  ui::setBackground(frame, kGridFrame);
  df = new ui::Grid(frame);
  df->setObjectName(QStringLiteral("df"));
  ui::setupGrid(df, {{design.codeHeader, 1000, ui::align::Centre}, {design.nameHeader, 3000, ui::align::Left}});
  df->setFocusPolicy(Qt::StrongFocus);
  df->setWordWrap(false);
  df->verticalHeader()->setDefaultSectionSize(df->fontMetrics().height() + 6);
  df->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each column is as wide as its title: the blanks in the titles set the widths.
  QHeaderView* header = df->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  int gridWidth = 2 * df->frameWidth() + df->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < df->columnCount(); ++c) {
    const int w = header->sectionSizeHint(c);
    df->setColumnWidth(c, w);
    gridWidth += w;
  }
  df->setFixedWidth(gridWidth);
  // The name column takes the room the scroll bar leaves while the list is short.
  header->setStretchLastSection(true);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(4, 4, 4, 4);
  frameLayout->addWidget(df);

  Command2 = new QPushButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setIcon(QIcon(QStringLiteral(":/pictures/close.png")));
  Command2->setIconSize(QSize(twips(450), twips(450)));
  Command2->setFixedSize(twips(900), twips(600));

  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

  // From the right: label, search box, "+"; the framed list; the close button.
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(Label1);
  searchRow->addWidget(Text1, 1);
  searchRow->addWidget(Command1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(Command2);
  buttonRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  layout->addLayout(searchRow);
  layout->addWidget(frame, 1);
  layout->addLayout(buttonRow);
  setFixedSize(gridWidth + 8 + 16, twips(7000));

  // The search box comes first, so it has the focus when the picker opens. It has no focus
  // colour, no whole-text selection and no key filter: only Enter is its own.
  setTabOrder(Text1, df);
  setTabOrder(df, Command1);
  setTabOrder(Command1, Command2);
  Text1->setFocus();
  setCancelButton(Command2);
  auto enterChooses = [this](int& keyCode) {
    if (keyCode == ui::key::Enter) choose();
  };
  onKeyDown(Text1, enterChooses);
  onKeyDown(df, enterChooses);

  connect(Text1, &QLineEdit::textChanged, this, &PickerWindow::Text1_Change);
  connect(df, &ui::Grid::cellClicked, this, [this](int, int) { df_Click(); });
  connect(Command1, &QPushButton::clicked, this, &PickerWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &PickerWindow::Command2_Click);
}

void PickerWindow::setVisible(bool visible) {
  if (visible && !isVisible()) {
    // The window that opened the picker is the one active now (or the parent it was given).
    opener_ = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    if (opener_ == this) opener_ = nullptr;
    Form_Load();
  }
  ui::Window::setVisible(visible);
}

namespace {

// A table's list as the pickers read it, kept while the table's codes and names stay as they
// were: a picker that opens, or becomes active again, with nothing changed takes it without
// making it again.
struct ReadList {
  picker::PickList list;
  QVector<int> byCode, rank;
};

// The table's list, up to date; none when it could not be read (the list kept then is not the
// table's).
const ReadList* readList(picker::Table table) {
  static store::KeptList<ReadList> goods, persons;
  store::KeptList<ReadList>& kept = table == picker::Table::Goods ? goods : persons;
  const QString sql = QStringLiteral("SELECT co, pn FROM %1 ORDER BY id")
                          .arg(table == picker::Table::Goods ? QStringLiteral("t3") : QStringLiteral("t1"));
  const auto ranked = [](ReadList& read) {
    read.rank.resize(read.byCode.size());
    for (int i = 0; i < read.byCode.size(); ++i) read.rank[read.byCode[i]] = i;
  };
  const ReadList& read = kept.get(
      store::File::Data, sql,
      [table, &ranked](const QByteArray* stored) {
        ReadList read;
        read.list = stored ? picker::PickList(table, *stored) : picker::PickList(table);
        read.byCode = ui::sortOrder(read.list.rows(), 0, 0);
        ranked(read);
        return read;
      },
      nullptr,
      // Rows added (another copy's new item): each put in the order by code after every row it
      // does not sort before, where the sort puts a row that comes last, while the order is
      // strict.
      [&ranked](ReadList& read, const QByteArray& added) {
        const int old = read.list.rows().size();
        if (!read.list.extend(added) || !read.list.wholeCodes()) return false;
        const picker::PickRows& rows = read.list.rows();
        const auto code = [&rows](int row) { return ui::sortNumber(rows.cell(row, 0)).value(); };
        for (int r = old; r < rows.size(); ++r)
          read.byCode.insert(std::upper_bound(read.byCode.begin(), read.byCode.end(), code(r),
                                              [&code](double c, int row) { return c < code(row); }),
                             r);
        ranked(read);
        return true;
      });
  return kept.failed() ? nullptr : &read;
}

}  // namespace

bool PickerWindow::readList() {
  const ReadList* kept = masterdata::readList(design_.table);
  if (!kept) {
    // The clerk's reading shows no row; the program's own keeps the list shown, to be read again
    // at the next search.
    if (store::readingIsClerks()) {
      list_ = picker::PickList();
      byCode_.clear();
      rank_.clear();
      ui::setRows(df, 1);
    }
    listRead_ = false;
    return false;
  }
  list_ = kept->list;
  listRead_ = true;
  byCode_ = kept->byCode;
  rank_ = kept->rank;
  return true;
}

QVector<int> PickerWindow::sortedByCode(const QVector<int>& found) const {
  const int listed = list_.rows().size();
  QVector<int> sorted;
  if (!list_.plainCodes()) {
    // Codes of mixed kinds have no one order: these rows are sorted by themselves.
    for (int i : ui::sortOrder(list_.rows().rowsAt(found), 0, 0)) sorted.append(found[i]);
    return sorted;
  }
  // Codes in one order: the found rows in their places in the whole sorted list.
  if (found.size() <= listed / 16) {
    sorted = found;
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return rank_[a] < rank_[b]; });
    return sorted;
  }
  std::vector<bool> isFound(size_t(listed), false);
  for (int r : found) isFound[size_t(r)] = true;
  sorted.reserve(found.size());
  for (int r : byCode_)
    if (isFound[size_t(r)]) sorted.append(r);
  return sorted;
}

void PickerWindow::showRows(const QVector<int>& order) {
  ui::fillGrid(df, list_.rows().rowsAt(order));
  if (!order.isEmpty()) df->setCurrentCell(0, 0);
}

void PickerWindow::fillList() {
  if (readList()) showRows(byCode_);
}

void PickerWindow::Text1_Change() {
  if (!listRead_ && !readList()) return;
  const QVector<int> found = list_.search(Text1->text());
  showRows(sortsSearch() ? sortedByCode(found) : found);
}

bool PickerWindow::choose() {
  const int row = ui::currentRow(df);
  if (row < 1) return false;
  const QString code = ui::textMatrix(df, row, 0);
  if (code.isEmpty()) return false;
  const picker::HandOver* h =
      picker::handOver(*design_.callers, Module1::callerform, opener_, code, ui::textMatrix(df, row, 1));
  if (!h) return false;
  // The box is written while the picker is open; then it closes, and the focus moves last.
  const picker::HandOver done = *h;
  QPointer<QWidget> opener = opener_;
  accept();
  picker::moveFocusAfter(done, opener);
  return true;
}

void PickerWindow::Command1_Click() {
  if (!session::rightGranted(Module1::inforight)) return;
  openDefinitionWindow();
}

void PickerWindow::Command2_Click() { reject(); }

}  // namespace masterdata
