#include "masterdata/goods_window.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "masterdata/goods_picker.h"
#include "session/module1.h"
#include "store/action.h"
#include "store/data_version.h"
#include "ui/buttons.h"
#include "ui/entry.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"
#include "base/numbers.h"

namespace goods = masterdata::goods;

namespace {

constexpr int kWidth = 11000;   // twips
constexpr int kHeight = 7000;

using ui::blanks;

QString title(int n) { return blanks(n) + QStringLiteral("پيام"); }

const QString kChooseItem = QStringLiteral("کالاي مورد نظر را از جدول انتخاب كنيد");
const QString kAddCaption = QStringLiteral("اضافه كردن");
const QString kSaveCaption = QStringLiteral("ذخيره");

// A value of the goods table as a box shows it: its own text, no digit grouping.
QString plainText(const QVariant& v) {
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

// The unit box: while locked, neither typing nor its list changes the text (the program still can).
class UnitBox : public QComboBox {
 public:
  explicit UnitBox(QWidget* parent) : QComboBox(parent) { setEditable(true); }
  void setLocked(bool locked) {
    locked_ = locked;
    if (lineEdit()) lineEdit()->setReadOnly(locked);
  }
  void showPopup() override {
    if (!locked_) QComboBox::showPopup();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (locked_) {
      switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
          e->accept();
          return;
        default:
          break;
      }
    }
    QComboBox::keyPressEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override {
    if (locked_) e->accept();
    else QComboBox::wheelEvent(e);
  }

 private:
  bool locked_ = false;
};

// Places a widget by its distance from the window's right edge (all in twips): the window is
// laid out right to left.
void placeR(QWidget* w, int right, int top, int width, int height) {
  using ui::twips;
  w->setGeometry(twips(kWidth - right - width), twips(top), twips(width), twips(height));
}

}  // namespace

Form4::Form4(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(blanks(72) + QStringLiteral("تعريف كالا"));
  ui::setBackground(this, ui::kWindowBackground);
  setFixedSize(twips(kWidth), twips(kHeight));

  // Top frame: the entry boxes in two rows, each under its caption on a grey strip.
  auto* top = new QFrame(this);
  top->setFrameShape(QFrame::Box);
  placeR(top, 120, 120, kWidth - 240, 1900);
  auto caption = [this](const QString& name, int index, const QString& text, int right, int topY, int width) {
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("Label6"));
    strip->setProperty("index", index);
    ui::setBackground(strip, QColor(128, 128, 128));
    placeR(strip, right, topY, width, 300);
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    placeR(l, right, topY, width, 300);
    return l;
  };
  const int row1Label = 240, row1Box = 560, row2Label = 1040, row2Box = 1360, boxH = 330;

  caption(QStringLiteral("Label1"), 0, QStringLiteral("كد"), 300, row1Label, 1390);
  Txt1 = new QLineEdit(this);
  placeR(Txt1, 300, row1Box, 1000, boxH);
  Command5 = new QPushButton(QStringLiteral("..."), this);
  placeR(Command5, 1330, row1Box, 360, boxH);

  caption(QStringLiteral("Label2"), 1, QStringLiteral("نام كالا"), 1720, row1Label, 3300);
  Txt2 = new QLineEdit(this);
  placeR(Txt2, 1720, row1Box, 3300, boxH);

  caption(QStringLiteral("Label3"), 2, QStringLiteral("واحد"), 5050, row1Label, 1700)->setProperty("index", 2);
  auto* unit = new UnitBox(this);
  Combo1 = unit;
  placeR(Combo1, 5050, row1Box, 1700, boxH);

  caption(QStringLiteral("Label3"), 3, QStringLiteral("تعداد در واحد"), 6780, row1Label, 1700)->setProperty("index", 3);
  Text1 = new QLineEdit(this);
  placeR(Text1, 6780, row1Box, 1700, boxH);

  caption(QStringLiteral("Label3"), 4, QStringLiteral("نرخ خريد"), 8510, row1Label, 2250)->setProperty("index", 1);
  Txt3 = new QLineEdit(this);
  placeR(Txt3, 8510, row1Box, 2250, boxH);

  caption(QStringLiteral("Label3"), 5, QStringLiteral("نرخ فروش"), 300, row2Label, 1700)->setProperty("index", 0);
  Txt5 = new QLineEdit(this);
  placeR(Txt5, 300, row2Box, 1700, boxH);

  auto* descStrip = new QLabel(this);
  descStrip->setObjectName(QStringLiteral("Label6"));
  descStrip->setProperty("index", 6);
  ui::setBackground(descStrip, QColor(128, 128, 128));
  placeR(descStrip, 2030, row2Box, 1100, boxH);
  // The caption begins with a colon that stands on its left, next to its box: laid out left to right.
  auto* Label4 = new QLabel(QStringLiteral(": توضيحات"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setLayoutDirection(Qt::LeftToRight);
  Label4->setAlignment(Qt::AlignCenter);
  placeR(Label4, 2030, row2Box, 1100, boxH);
  Txt4 = new QLineEdit(this);
  placeR(Txt4, 3160, row2Box, kWidth - 240 - 3160 - 120, boxH);

  Txt1->setObjectName(QStringLiteral("Txt1"));
  Command5->setObjectName(QStringLiteral("Command5"));
  Txt2->setObjectName(QStringLiteral("Txt2"));
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Text1->setObjectName(QStringLiteral("Text1"));
  Txt3->setObjectName(QStringLiteral("Txt3"));
  Txt5->setObjectName(QStringLiteral("Txt5"));
  Txt4->setObjectName(QStringLiteral("Txt4"));

  // Codes and numbers read left to right, centred; the name and description are Persian text.
  for (QLineEdit* box : {Txt1, Text1, Txt3, Txt5}) {
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignCenter);
  }
  for (QLineEdit* box : {Txt2, Txt4}) box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);

  Command5->setToolTip(QStringLiteral("جستجوي کالا"));
  {
    QPalette p = Command5->palette();
    p.setColor(QPalette::Button, QColor(255, 0, 0));
    Command5->setPalette(p);
    Command5->setAutoFillBackground(true);
  }

  Combo1->addItems({QStringLiteral("بسته"), QStringLiteral("جفت"), QStringLiteral("دستگاه"), QStringLiteral("دوجين"), QStringLiteral("عدد"), QStringLiteral("کارتن"), QStringLiteral("کيلو گرم"), QStringLiteral("گرم"), QStringLiteral("ليتر"), QStringLiteral("متر مربع"), QStringLiteral("متر مکعب")});
  Combo1->setCurrentIndex(-1);
  Combo1->setEditText(QString());

  // Middle: the grid. Its header titles carry the blanks that give the columns their widths.
  df = new ui::Grid(this);
  df->setObjectName(QStringLiteral("df"));
  placeR(df, 120, 2140, kWidth - 240, 3900);
  ui::setupGrid(df, {{QString(), 0, ui::align::Centre},
                     {QStringLiteral("کد کالا") + blanks(10), 1300, ui::align::Centre},
                     {QStringLiteral("نام كالا") + blanks(36), 4200, ui::align::Left},
                     {blanks(7) + QStringLiteral("واحد") + blanks(6), 1500, ui::align::Centre},
                     {blanks(7) + QStringLiteral("نرخ خريد"), 1700, ui::align::Centre},
                     {blanks(6) + QStringLiteral("نرخ فروش"), 1700, ui::align::Centre}});
  df->horizontalHeader()->setStretchLastSection(true);

  // Bottom: add, apply, delete, exit, from the right; the last three are picture buttons.
  Command1 = new QPushButton(kAddCaption, this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  Command4 = ui::pictureButton(QStringLiteral("Command4"), QStringLiteral(":/pictures/save.png"), this);
  Command2 = ui::pictureButton(QStringLiteral("Command2"), QStringLiteral(":/pictures/delete.png"), this);
  Command3 = ui::pictureButton(QStringLiteral("Command3"), QStringLiteral(":/pictures/close.png"), this);
  const int addW = 1500, pictureW = 900, buttonH = 700, gap = 200;
  int right = (kWidth - addW - 3 * pictureW - 3 * gap) / 2;
  placeR(Command1, right, 6150, addW, buttonH);
  right += addW + gap;
  for (QPushButton* b : {Command4, Command2, Command3}) {
    placeR(b, right, 6150, pictureW, buttonH);
    right += pictureW + gap;
  }
  {
    QFont f = Command1->font();
    f.setBold(true);
    Command1->setFont(f);
    QPalette p = Command1->palette();
    p.setColor(QPalette::Button, QColor(224, 224, 224));
    Command1->setPalette(p);
    Command1->setAutoFillBackground(true);
  }

  // Tab order: the code box first, so the window opens with the focus in it.
  QWidget* order[] = {Txt1, Command5, Txt2, Combo1, Text1, Txt3, Txt5, Txt4, df, Command1, Command4, Command2, Command3};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Entry-field behaviour: focus colours, the Enter chain to the add button, and the key filter of
  // the code, pieces and price boxes (no decimal point).
  for (QWidget* box : std::initializer_list<QWidget*>{Txt1, Txt2, Combo1, Text1, Txt3, Txt5, Txt4}) useFocusSelect(box);
  useEnterChain({Txt1, Txt2, Combo1, Text1, Txt3, Txt5, Txt4, Command1});
  for (QLineEdit* box : {Txt1, Text1, Txt3, Txt5}) useDigitFilter(box);
  setDefaultButton(Command1);
  setCancelButton(Command3);

  lockAllBoxes(true);

  connect(Txt1, &QLineEdit::textChanged, this, &Form4::Txt1_Change);
  connect(df, &ui::Grid::cellClicked, this, [this](int, int) { df_Click(); });
  connect(df, &ui::Grid::currentCellChanged, this, [this](int, int, int, int) { df_RowColChange(); });
  connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Form4::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &Form4::Command5_Click);

  Txt1->setFocus();
}

bool Form4::inEntryMode() const { return Command1->text() != kAddCaption; }

void Form4::Form_Activate() { flxread(); }

void Form4::done(int result) {
  Form_Unload();
  ui::Window::done(result);
}

void Form4::Form_Unload() { Command5->setVisible(true); }

// --- grid and next code ---

namespace {

// The goods as the grid shows them, in the order of the grid's generic sort on the code.
struct GoodsGrid {
  base::TextRows rows{goods::kGridColumns};
  // Whether every code reads as a number: the order is then strict, by number, ties in table
  // order (by id). Told when first asked, and kept while rows move only within that order.
  enum class Codes : char { Unknown, Numbers, Mixed } codes = Codes::Unknown;
};

// A code's number in that order; none when it is compared as text.
std::optional<double> codeNumber(QStringView code) {
  const std::optional<double> n = ui::sortNumber(code);
  return n && !std::isnan(*n) ? n : std::nullopt;
}

bool codesAreNumbers(GoodsGrid& grid) {
  if (grid.codes == GoodsGrid::Codes::Unknown) {
    grid.codes = GoodsGrid::Codes::Numbers;
    for (int r = 0; r < grid.rows.size(); ++r)
      if (!codeNumber(grid.rows.cell(r, 1))) {
        grid.codes = GoodsGrid::Codes::Mixed;
        break;
      }
  }
  return grid.codes == GoodsGrid::Codes::Numbers;
}

// Brings the grid's rows up to date after a change of the items with these ids, whose rows still
// stored are fresh (in table order): each of those is put in its place, each one gone is taken
// out. The order stays the one a fresh read and sort gives: a row whose code is unchanged keeps
// its place; rows are put in or taken out only while every code reads as a number. False, with
// the rows as they were, when that cannot be done here.
bool updateRows(GoodsGrid& grid, const QList<qint64>& ids, const base::TextRows& fresh) {
  base::TextRows& rows = grid.rows;
  QStringList idTexts;
  for (qint64 id : ids) idTexts << QString::number(id);
  auto isWritten = [&idTexts](QStringView id) {
    return std::any_of(idTexts.cbegin(), idTexts.cend(), [id](const QString& t) { return id == t; });
  };
  auto freshRowOf = [&fresh](QStringView id) {
    for (int f = 0; f < fresh.size(); ++f)
      if (fresh.cell(f, 0) == id) return f;
    return -1;
  };
  QList<int> gone;  // rows taken out: gone, or their code changed
  std::vector<bool> placed(size_t(fresh.size()), false);
  for (int r = 0; r < rows.size(); ++r) {
    if (!isWritten(rows.cell(r, 0))) continue;
    const int f = freshRowOf(rows.cell(r, 0));
    if (f < 0 || fresh.cell(f, 1) != rows.cell(r, 1)) {
      gone << r;
      continue;
    }
    placed[size_t(f)] = true;
    for (int c = 2; c < goods::kGridColumns; ++c)
      if (fresh.cell(f, c) != rows.cell(r, c)) rows.setCell(r, c, fresh.cell(f, c));
  }
  QList<int> added;  // fresh rows to put in
  for (int f = 0; f < fresh.size(); ++f)
    if (!placed[size_t(f)]) added << f;
  if (gone.isEmpty() && added.isEmpty()) return true;

  // Rows move: only in a strict order, every code (of the rows as sorted and of the new ones)
  // a number.
  if (!codesAreNumbers(grid)) return false;
  for (int f : added)
    if (!codeNumber(fresh.cell(f, 1))) return false;
  if (!gone.isEmpty()) {
    QList<int> keep;
    keep.reserve(rows.size() - gone.size());
    for (int r = 0, g = 0; r < rows.size(); ++r) {
      if (g < gone.size() && gone[g] == r) ++g;
      else keep << r;
    }
    rows = rows.rowsAt(keep);
  }
  for (int f : added) {
    // After every row it does not sort before: by code, ties by id.
    const double code = codeNumber(fresh.cell(f, 1)).value();
    const qint64 id = fresh.cell(f, 0).toLongLong();
    int lo = 0, hi = rows.size();
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      const double other = codeNumber(rows.cell(mid, 1)).value();
      if (code < other || (code == other && id < rows.cell(mid, 0).toLongLong())) hi = mid;
      else lo = mid + 1;
    }
    QStringView cells[goods::kGridColumns];
    for (int c = 0; c < goods::kGridColumns; ++c) cells[c] = fresh.cell(f, c);
    rows.insert(lo, cells, goods::kGridColumns);
  }
  return true;
}

// Brings the grid's rows up to date after a change elsewhere (another running copy's commit) in
// the rows at these positions of the table, changed in place or added after the last (stored:
// their values, in that order). The rows' ids tell which items changed; when the rows are then
// more than the table's, an item was deleted, which is left to a fresh read, as are more than a
// few changed rows, which are read faster at once.
bool updateChangedRows(GoodsGrid& grid, const QList<int>& positions, const QByteArray& stored) {
  constexpr int kFewChanged = 64;
  if (positions.size() > kFewChanged) return false;
  const std::optional<base::TextRows> fresh = goods::gridRows(stored);
  if (!fresh || fresh->size() != positions.size()) return false;
  const int old = grid.rows.size();
  const int count = old + int(std::count_if(positions.begin(), positions.end(), [old](int p) { return p >= old; }));
  QList<qint64> ids;
  for (int f = 0; f < fresh->size(); ++f) ids << fresh->cell(f, 0).toLongLong();
  return updateRows(grid, ids, *fresh) && grid.rows.size() == count;
}

}  // namespace

void Form4::flxread(const goods::Written* written) {
  // The rows as last read and sorted, kept while the goods stay as they were.
  static store::KeptList<GoodsGrid> kept;
  const auto make = [](const QByteArray* stored) {
    std::optional<base::TextRows> fromStored = stored ? goods::gridRows(*stored) : std::nullopt;
    GoodsGrid read{fromStored ? std::move(*fromStored) : goods::gridRows()};
    ui::sortRows(read.rows, 1, 1);
    return read;
  };
  const GoodsGrid* grid = nullptr;
  if (!written) {
    // After another copy's commit the rows it changed or added alone are put in place.
    grid = &kept.get(store::File::Data, goods::kGridRowsSql, make, nullptr, {}, updateChangedRows);
  } else {
    // After the window's own write the written rows alone are read, when nothing else was
    // committed since the rows were read; otherwise every row is read at once.
    const QList<qint64> ids = written->ids;
    const bool updated = kept.updateAfterOwnWrite(written->counterBefore, [&ids](GoodsGrid& g) {
      // Written rows that could not be read are not taken for deleted ones.
      const store::ReadWatch watch;
      const base::TextRows fresh = goods::gridRows(ids);
      return !watch.failed() && updateRows(g, ids, fresh);
    });
    grid = updated ? &kept.list() : &kept.remake(make);
  }
  refilling_ = true;
  if (!kept.failed()) {
    ui::fillGrid(df, grid->rows);
  } else if (store::readingIsClerks()) {
    // The kept rows are not the table's: the clerk's reading shows none of them; the program's
    // own reading keeps the rows shown.
    ui::setRows(df, 1);
  }
  refilling_ = false;
}

void Form4::pernum() {
  const store::ReadWatch watch;
  const qint64 next = goods::pernum();
  nextCode_ = watch.failed() ? std::nullopt : std::optional<qint64>(next);
}

// --- boxes ---

void Form4::lockPriceBoxes(bool locked) {
  for (QLineEdit* box : {Text1, Txt3, Txt5}) box->setReadOnly(locked);
}

void Form4::lockAllBoxes(bool locked) {
  for (QLineEdit* box : {Txt1, Txt2, Text1, Txt3, Txt5, Txt4}) box->setReadOnly(locked);
  static_cast<UnitBox*>(Combo1)->setLocked(locked);
}

// Empties the boxes, the code box first: its look-up runs and finds nothing.
void Form4::emptyBoxes() {
  Txt1->clear();
  Text1->clear();
  Txt2->clear();
  Txt3->clear();
  Txt4->clear();
  Txt5->clear();
  Combo1->setEditText(QString());
  shownId_.reset();
}

void Form4::setBrowseMode() {
  Command1->setText(kAddCaption);
  setDefaultButton(Command1);
}

void Form4::abandonEntry() {
  emptyBoxes();
  lockAllBoxes(true);
  setBrowseMode();
}

goods::Entry Form4::entry() const {
  return {Txt1->text(), Txt2->text(), Combo1->currentText(), Text1->text(),
          Txt3->text(), Txt5->text(), Txt4->text()};
}

QWidget* Form4::boxOf(goods::Field field) const {
  switch (field) {
    case goods::Field::Code: return Txt1;
    case goods::Field::Name: return Txt2;
    case goods::Field::Unit: return Combo1;
    case goods::Field::Pieces: return Text1;
    case goods::Field::Purchase: return Txt3;
    case goods::Field::Sale: return Txt5;
    case goods::Field::None: break;
  }
  return Txt1;
}

// Apply or delete with no item in the boxes: the clerk is asked to choose one, unless the item
// chosen could not be read.
void Form4::noItemShown() {
  if (itemUnread_) ui::readFailed();
  else ui::msgBox(kChooseItem, ui::mb::Ok, title(18));
}

void Form4::refuseNumber(goods::Field field) {
  ui::msgBox(QStringLiteral("عدد را بصورت صحيح وارد کنيد"), ui::mb::Ok, QStringLiteral("پيام"));
  boxOf(field)->setFocus();
}

// --- code look-up ---

void Form4::Txt1_Change() {
  const store::ReadWatch watch;
  const std::optional<goods::Item> it = goods::findByCodeText(Txt1->text());
  itemUnread_ = false;
  if (it) {
    Txt2->setText(it->name);
    Combo1->setEditText(it->unit);
    Text1->setText(plainText(it->pieces));
    Txt3->setText(plainText(it->purchase));
    Txt5->setText(plainText(it->sale));
    lockPriceBoxes(false);
    shownId_ = it->id;
    return;
  }
  shownId_.reset();
  // With no goods stored nothing changes; a look-up that could not read shows no item either,
  // as for a code that is not stored.
  const bool any = goods::hasItems();
  itemUnread_ = watch.failed();
  if (!any && !itemUnread_) return;
  Text1->clear();
  Txt2->clear();
  Txt3->clear();
  Txt5->clear();
  Combo1->setEditText(QString());
  lockPriceBoxes(true);
}

// --- grid selection ---

void Form4::bringIn(bool byClick) {
  if (inEntryMode() || refilling_) return;
  const int row = ui::currentRow(df);
  if (row < 1) return;
  const store::ReadWatch watch;
  const std::optional<goods::Item> it = goods::findById(ui::textMatrix(df, row, 0).toLongLong());
  if (watch.failed()) {
    // The chosen row could not be read: the boxes show no item (nor the one shown before).
    emptyBoxes();
    itemUnread_ = true;
    return;
  }
  if (!it) return;
  Txt1->setText(it->codeText());
  Text1->setText(plainText(it->pieces));
  Txt2->setText(it->name);
  Txt3->setText(plainText(it->purchase));
  Txt5->setText(plainText(it->sale));
  Combo1->setEditText(it->unit);
  Txt4->setText(it->description);
  shownId_ = it->id;
  if (byClick && !Txt2->text().isEmpty()) {
    lockPriceBoxes(false);
    setDefaultButton(nullptr);
  }
}

void Form4::df_Click() { bringIn(true); }
void Form4::df_RowColChange() { bringIn(false); }

// --- add and save ---

void Form4::Command1_Click() {
  if (!inEntryMode()) {
    flxread();
    emptyBoxes();
    pernum();
    // A code that could not be read is not proposed, and no entry begins (the action says why).
    if (!nextCode_) return;
    Txt1->setText(QString::number(*nextCode_));
    ui::focusselect(Txt1);
    Txt1->setFocus();
    setDefaultButton(nullptr);
    lockAllBoxes(false);
    Command1->setText(kSaveCaption);
    return;
  }

  const goods::Entry e = entry();
  if (e.code.isEmpty() || e.name.isEmpty() || e.unit.isEmpty()) {
    if (ui::msgBox(QStringLiteral("لطفا نام کالا و واحد شمارش را وارد نمايد"), ui::mb::OkCancel, title(18)) == ui::Answer::Ok)
      Txt1->setFocus();
    else
      abandonEntry();
    return;
  }
  // Nothing is asked about an entry that could not be stored anyway.
  const goods::Result checked = goods::checkEntry(e);
  if (checked.outcome == goods::Outcome::BadNumber) return refuseNumber(checked.field);
  if (checked.outcome == goods::Outcome::ReservedName) {
    ui::msgBox(QStringLiteral("اين نام براي کالا قابل استفاده نمي باشد"), ui::mb::Ok, title(16));
    Txt2->setFocus();
    return;
  }
  if (ui::msgBox(QStringLiteral("آيا اين كالا ذخيره شود ؟"), ui::mb::OkCancel, title(16)) != ui::Answer::Ok) {
    abandonEntry();
    return;
  }
  goods::Written written;
  const goods::Result r = goods::add(e, &written);
  switch (r.outcome) {
    case goods::Outcome::Ok:
      break;
    case goods::Outcome::DuplicateCode:
      ui::msgBox(QStringLiteral("کد كالا تكراري است.اين کد قبلا ثبت شده است"), ui::mb::Ok, title(16));
      Txt1->setFocus();
      return;
    case goods::Outcome::DuplicateName:
      ui::msgBox(QStringLiteral("كالا تكراري است.اين كالا قبلا ثبت شده است"), ui::mb::Ok, title(16));
      Txt2->setFocus();
      return;
    case goods::Outcome::BadNumber:
      return refuseNumber(r.field);
    default:
      ui::storeFailed();
      return;
  }
  flxread(&written);
  // No lock here: the code, name, description and unit boxes stay open until the next abandon.
  emptyBoxes();
  setBrowseMode();
}

// --- delete ---

void Form4::Command2_Click() {
  if (inEntryMode()) return;
  if (!shownId_ || Txt2->text().isEmpty()) {  // an emptied name box names no item either
    noItemShown();
    return;
  }
  if (ui::msgBox(QStringLiteral("آيا اين كالا حذف شود ؟"), ui::mb::OkCancel, title(22)) != ui::Answer::Ok) return;
  goods::Written written;
  const goods::Result r = goods::remove(*shownId_, &written);
  if (r.outcome == goods::Outcome::InUse) {
    ui::msgBox(QStringLiteral("اين كالا قابل حذف شدن نمي باشد . براي حذف كردن آن ابتدا بايد فاكتورهاي را كه اين كالا در آنها به ثبت رسيده حذف كرد"), ui::mb::InfoRight, QStringLiteral("پيام"));
    return;
  }
  if (r.outcome == goods::Outcome::Unreadable) {  // not known to be unused: nothing deleted
    ui::readFailed();
    return;
  }
  if (r.outcome == goods::Outcome::StoreFailed) {
    ui::storeFailed();
    return;
  }
  flxread(&written);
  emptyBoxes();
}

// --- exit ---

void Form4::Command3_Click() { close(); }

// --- apply ---

void Form4::Command4_Click() {
  if (inEntryMode()) return;
  if (!shownId_ || Txt2->text().isEmpty()) {  // an emptied name box names no item either
    noItemShown();
    return;
  }
  // The typed numbers are checked before the question; empty pieces mean 1 and an empty price
  // keeps the stored one.
  const goods::Result checked = goods::checkPriceChanges(Text1->text(), Txt3->text(), Txt5->text());
  if (!checked.ok()) return refuseNumber(checked.field);
  if (ui::msgBox(QStringLiteral("آيا تغييرات اعمال شود؟"), ui::mb::OkCancel, title(22)) != ui::Answer::Ok) return;
  goods::Written written;
  const goods::Result r = goods::applyPriceChanges(*shownId_, Text1->text(), Txt3->text(), Txt5->text(), &written);
  if (r.outcome == goods::Outcome::BadNumber) return refuseNumber(r.field);
  if (r.outcome == goods::Outcome::StoreFailed) {
    ui::storeFailed();
    return;
  }
  flxread(&written);
  emptyBoxes();
}

// --- goods picker ---

// The goods picker, in both modes. On a pick it disables the grid (for as long as this window
// stays open) and writes the code into Txt1, whose look-up brings the item in; the refill on
// activation follows when the picker has closed.
void Form4::Command5_Click() {
  Module1::callerform = QStringLiteral("Form4");
  Form14 picker(this);
  picker.exec();
}
