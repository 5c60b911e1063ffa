/*
 * Builds the register window that a Design fills in (form name, title, register, labels, grid
 * header and refusal text) and runs its add, delete and browse steps against that register.
 * Command1's caption tells the mode: the first click proposes a code and unlocks the boxes, and
 * the second checks the name and stores the entry. rows_ keeps the rows last read into the grid,
 * and shown_ keeps the row a grid selection brought into the boxes; delete acts on shown_, not on
 * the box texts. A failed read or store reports through the ui helpers and leaves the boxes as
 * they stand.
 */
#include "masterdata/party_register_window.h"

#include <QHeaderView>
#include <QIcon>

#include "base/resources.h"
#include "store/action.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"

namespace masterdata {

namespace {

using ui::blanks;

// The caption is also the mode flag: entryMode() compares Command1's text with this string, so any
// other caption counts as entry mode.
const QString kAdd = QStringLiteral("اضافه كردن");
const QString kSave = QStringLiteral("ذخيره");
const QString kMessage = QStringLiteral("پيام");

// Texts shared by the three register windows: they all speak of a person.
const QString kEnterName = QStringLiteral("نام شخص را وارد كنيد");
const QString kAlreadyStored = QStringLiteral("اين شخص قبلاً به ثبت رسيده است") + blanks(1);
const QString kConfirmSave = blanks(1) + QStringLiteral("آيا اطلاعات ذخيره شود ؟");
const QString kChooseFirst = QStringLiteral("شخص مورد نظر را از جدول انتخاب كنيد");
const QString kConfirmDelete = QStringLiteral("آيا مشخصات اين شخص حذف شود ؟");
const QString kWarning = QStringLiteral("اخطار");

}  // namespace

PartyRegisterWindow::PartyRegisterWindow(const Design& design, QWidget* parent)
    : ui::Window(parent), design_(design) {
  using ui::twips;
  // Runs before the buttons below build their icons from resource paths.
  base::loadResources();
  setObjectName(design.formName);
  setWindowTitle(design.title);
  setFixedSize(twips(9000), twips(7500));

  // Labels stand at the right, each box to the left of its label.
  auto label = [this](const QString& name, const QString& text, int y) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    l->setGeometry(twips(7080), twips(y), twips(1620), twips(360));
    return l;
  };
  auto box = [this](const QString& name, int x, int y, int width, Qt::Alignment alignment) {
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    b->setAlignment(alignment | Qt::AlignVCenter);
    b->setGeometry(twips(x), twips(y), twips(width), twips(360));
    // Every box starts read-only; setEntryLocked(false) opens only Txt2 to Txt5, so the proposed
    // code in Txt1 can never be typed over.
    b->setReadOnly(true);
    return b;
  };
  const Qt::Alignment centre = Qt::AlignHCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
  Label1 = label(QStringLiteral("Label1"), design.codeLabel, 300);
  Label2 = label(QStringLiteral("Label2"), design.nameLabel, 780);
  Label3 = label(QStringLiteral("Label3"), QStringLiteral("کد ملي / کد اقتصادي"), 1260);
  Label4 = label(QStringLiteral("Label4"), QStringLiteral("تلفن"), 1740);
  Label5 = label(QStringLiteral("Label5"), QStringLiteral("آدرس"), 2220);
  Txt1 = box(QStringLiteral("Txt1"), 5700, 300, 1260, centre);
  Txt2 = box(QStringLiteral("Txt2"), 3000, 780, 3960, right);
  Txt3 = box(QStringLiteral("Txt3"), 4440, 1260, 2520, centre);
  Txt4 = box(QStringLiteral("Txt4"), 4440, 1740, 2520, centre);
  Txt5 = box(QStringLiteral("Txt5"), 3000, 2220, 3960, right);

  Command1 = new QPushButton(kAdd, this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips(420), twips(300), twips(2100), twips(540));
  Command2 = new QPushButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setIcon(QIcon(QStringLiteral(":/pictures/delete.png")));
  Command2->setToolTip(QStringLiteral("حذف"));
  Command2->setGeometry(twips(1560), twips(1080), twips(960), twips(840));
  Command3 = new QPushButton(this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setIcon(QIcon(QStringLiteral(":/pictures/close.png")));
  Command3->setToolTip(QStringLiteral("بازگشت"));
  Command3->setGeometry(twips(420), twips(1080), twips(960), twips(840));
  for (QPushButton* b : {Command2, Command3}) b->setIconSize(QSize(twips(600), twips(600)));
  for (QPushButton* b : {Command1, Command2, Command3}) b->setAutoDefault(false);

  df = new ui::Grid(this);
  df->setObjectName(QStringLiteral("df"));
  df->setGeometry(twips(300), twips(2880), twips(8400), twips(4320));

  setTabOrder(Command1, Txt2);
  setTabOrder(Txt2, Txt3);
  setTabOrder(Txt3, Txt4);
  setTabOrder(Txt4, Txt5);
  setTabOrder(Txt5, Command2);
  setTabOrder(Command2, Command3);
  setTabOrder(Command3, df);
  // Txt1 is left out of the tab order and never takes focus, since it only displays the proposed
  // or selected code.
  Txt1->setFocusPolicy(Qt::NoFocus);

  for (QLineEdit* b : {Txt2, Txt3, Txt4, Txt5}) useFocusSelect(b);
  useEnterChain({Txt2, Txt3, Txt4, Txt5, Command1});
  setDefaultButton(Command1);
  setCancelButton(Command3);

  connect(Command1, &QPushButton::clicked, this, &PartyRegisterWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &PartyRegisterWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &PartyRegisterWindow::Command3_Click);
  // A click and a change of the current cell run one and the same step.
  connect(df, &ui::Grid::cellClicked, this, [this] { df_Click(); });
  // A keyboard move of the current cell brings a row into the boxes just as a click does.
  connect(df, &ui::Grid::currentCellChanged, this, [this] { df_Click(); });

  Form_Load();
  Command1->setFocus();
}

void PartyRegisterWindow::Form_Load() {
  df->horizontalHeader()->setMinimumSectionSize(ui::twips(300));  // the row-number column is narrow
  // The first column, zero wide, holds the row's id; df_Click matches it against rows_, so the row
  // shown is found by id rather than by its position in the grid.
  ui::setupGrid(df, {{QString(), 0, ui::align::Centre},
                     {QStringLiteral("رديف") + blanks(1), 600, ui::align::Left},
                     {design_.nameHeader, 3300, ui::align::Left},
                     {QStringLiteral("کد ملي/کد اقتصادي") + blanks(1), 2300, ui::align::Centre},
                     {blanks(13) + QStringLiteral("تلفن") + blanks(1), 1800, ui::align::Centre}});
  df->horizontalHeader()->setStretchLastSection(true);
}

bool PartyRegisterWindow::entryMode() const { return Command1->text() != kAdd; }

void PartyRegisterWindow::flxread() {
  const auto rows = partyRows(*design_.reg);
  if (!rows) {
    // What the clerk asked for and could not be read shows no row; the program's own refill keeps
    // the rows it showed.
    if (store::readingIsClerks()) {
      ui::setRows(df, 1);
      rows_.clear();
    }
    return;
  }
  // Row 0 is the header, so this clears every data row before the fresh rows are filled in.
  ui::setRows(df, 1);
  rows_ = *rows;
  QList<QStringList> cells;
  cells.reserve(rows_.size());
  for (const PartyRow& r : rows_)
    cells.push_back({QString::number(r.id), QString::number(cells.size() + 1), r.pn, r.cn, r.di});
  ui::fillGrid(df, cells);
}

// Command1_Click tests nextCode_ right after this call, so an empty result stops the entry before
// any box changes.
void PartyRegisterWindow::pernum() { nextCode_ = nextPartyCode(*design_.reg); }

void PartyRegisterWindow::emptyBoxes() {
  for (QLineEdit* b : {Txt1, Txt2, Txt3, Txt4, Txt5}) b->clear();
  // shown_ is cleared together with the boxes, so delete can never act on a row the boxes no
  // longer show.
  shown_.reset();
}

void PartyRegisterWindow::setEntryLocked(bool locked) {
  for (QLineEdit* b : {Txt2, Txt3, Txt4, Txt5}) b->setReadOnly(locked);
}

void PartyRegisterWindow::abandonEntry() {
  emptyBoxes();
  setEntryLocked(true);
  Command1->setText(kAdd);
  // Unlike a successful save, abandoning relocks the four boxes and restores Command1 as the
  // default button.
  setDefaultButton(Command1);
}

// A write the store refused: nothing was written, and the boxes stay as they are.

void PartyRegisterWindow::Command1_Click() {
  if (!entryMode()) {
    pernum();
    // A code that could not be read is not offered: no entry begins, and the window stays as it
    // was (the action says why).
    if (!nextCode_) return;
    emptyBoxes();
    Txt1->setText(QString::number(*nextCode_));
    Txt2->setFocus();
    // No default button while the entry is open; it comes back only when the entry is saved or
    // abandoned.
    setDefaultButton(nullptr);
    setEntryLocked(false);
    Command1->setText(kSave);
    return;
  }

  const QString name = Txt2->text();  // exactly as typed: nothing is trimmed
  if (name.isEmpty()) {
    // OK keeps the entry open and returns to the name box; Cancel abandons the entry and empties
    // the boxes.
    if (ui::msgBox(kEnterName, ui::mb::OkCancel, blanks(18) + kMessage) == ui::Answer::Ok) Txt2->setFocus();
    else abandonEntry();
    return;
  }
  // The name is checked before the clerk is asked to confirm; addParty can still report a
  // duplicate if the name was stored after this check.
  const std::optional<bool> exists = partyNameExists(*design_.reg, name);
  if (!exists) {  // the names could not be read: nothing is stored, the boxes stay
    ui::readFailed();
    return;
  }
  auto duplicate = [this] {
    ui::msgBox(kAlreadyStored, ui::mb::Stop, blanks(27) + kMessage);
    Txt2->setFocus();
  };
  if (*exists) {
    duplicate();
    return;
  }
  if (ui::msgBox(kConfirmSave, ui::mb::OkCancel, blanks(16) + kMessage) != ui::Answer::Ok) {
    abandonEntry();
    return;
  }
  // The entry is stored under the code proposed when it began; the code is not computed again
  // here.
  switch (addParty(*design_.reg, {*nextCode_, name, Txt3->text(), Txt4->text(), Txt5->text()})) {
    case AddResult::Added:
      break;
    case AddResult::Duplicate:  // stored meanwhile by another copy of the program
      duplicate();
      return;
    case AddResult::StoreFailed:
      ui::storeFailed();
      return;
  }
  // The grid is refilled before the boxes are emptied, and the window returns to browse mode
  // without relocking the boxes.
  flxread();
  emptyBoxes();
  Command1->setText(kAdd);
  setDefaultButton(Command1);
  // The four boxes stay editable until an entry is next abandoned.
}

void PartyRegisterWindow::Command2_Click() {
  // Delete does nothing while an entry is open.
  if (entryMode()) return;
  if (!shown_ || shown_->pn.isEmpty()) {  // an empty name names no row
    ui::msgBox(kChooseFirst, ui::mb::Ok, blanks(18) + kMessage);
    return;
  }
  if (ui::msgBox(kConfirmDelete, ui::mb::OkCancel, blanks(22) + kMessage) != ui::Answer::Ok) return;
  // The row is deleted by the name read from rows_ when it was brought in, not by whatever Txt2
  // now holds.
  switch (deletePartyByName(*design_.reg, shown_->pn)) {
    case DeleteResult::Deleted:
      break;
    case DeleteResult::Refused:
      ui::msgBox(design_.guardMessage, ui::mb::InfoRight, kMessage);
      return;
    case DeleteResult::Unreadable:  // not known to be free of references: nothing deleted
      ui::readFailed();
      return;
    case DeleteResult::StoreFailed:
      ui::storeFailed();
      return;
  }
  flxread();
  // Emptying the boxes also clears shown_, so a second click asks for a row to be chosen again.
  emptyBoxes();
}

void PartyRegisterWindow::Command3_Click() { close(); }

void PartyRegisterWindow::df_Click() {
  if (entryMode()) return;
  const int r = ui::currentRow(df);
  // The header row brings nothing in, and the boxes keep what they showed.
  if (r == 0) return;
  const QString id = ui::textMatrix(df, r, 0);
  // When no row in rows_ has this id, nothing is brought in: the boxes and shown_ stay as they
  // were.
  for (const PartyRow& row : rows_) {
    if (QString::number(row.id) != id) continue;
    Txt1->setText(row.co);
    Txt2->setText(row.pn);
    Txt3->setText(row.cn);
    Txt4->setText(row.di);
    Txt5->setText(row.ad);
    shown_ = row;
    return;
  }
}

}  // namespace masterdata
