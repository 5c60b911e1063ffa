#include "cash/money_entry_window.h"

#include <QHeaderView>
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/resources.h"
#include "ledger/ledger_rules.h"
#include "masterdata/person_picker.h"
#include "session/date_service.h"
#include "session/module1.h"
#include "store/action.h"
#include "store/connection.h"
#include "ui/buttons.h"
#include "ui/entry.h"
#include "ui/look.h"
#include "ui/message.h"

namespace cash {

namespace {

using ui::twips;

const Message kBadDate{QStringLiteral("تاريخ را بصورت صحيح وارد نماييد"), QStringLiteral("پيام")};
// Every window's question when the date, amount or description is missing.
const Message kIncomplete{QStringLiteral("لطفاً کليه اطلاعات درخواستي را وارد نماييد") + ui::blanks(1),
                          ui::blanks(18) + QStringLiteral("پيام")};
const Message kBadNumber{QStringLiteral("عدد را بصورت صحيح وارد نماييد"), QStringLiteral("پيام")};

const QString kMessage = QStringLiteral("پيام");
const Message kConfirmRow{QStringLiteral("ثبت انجام شود ؟"), ui::blanks(15) + kMessage};
const Message kRowStored{ui::blanks(1) + QStringLiteral("ثبت با موفقيت انجام شد"), ui::blanks(11) + kMessage};
const Message kNoRowPicked{QStringLiteral("رديف مورد نظر را از جدول انتخاب نماييد"),
                           ui::blanks(21) + kMessage + ui::blanks(1)};
const Message kDeleteRow{QStringLiteral("آيا رديف انتخاب شده حذف شود؟") + ui::blanks(1), ui::blanks(21) + kMessage};

QLabel* caption(const QString& name, const QString& text, QWidget* parent, const QRect& px) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  l->setGeometry(px);
  return l;
}

QLineEdit* hiddenBox(const QString& name, QWidget* parent) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->hide();
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// The statement as the grid shows it, each cell made as it is painted or read: the row's key
// (hidden), its number from 1, the date, the description and the amount, coloured by its sign.
class MoneyEntryWindow::StatementRows : public ui::GridSource {
 public:
  explicit StatementRows(Statement lines) : lines(std::move(lines)) {}

  int rowCount() const override { return lines.size(); }
  QString text(int row, int col) const override {
    switch (col) {
      case 0: return QString::number(lines.id(row));
      case 1: return QString::number(row + 1);
      case 2: return lines.date(row);
      case 3: return lines.text(row);
      case 4: return base::formatAmount(lines.amount(row));
      default: return {};
    }
  }
  QColor background(int row, int col) const override {
    return col == 4 ? ui::signColour(lines.amount(row)) : QColor();
  }

  Statement lines;
};

// Sizes in pixels: the window is 700 x 580. Left and right are as seen; the window reads right
// to left, so every caption stands at the right of its box.
MoneyEntryWindow::MoneyEntryWindow(const Design& design, QWidget* parent) : ui::Window(parent), design_(design) {
  base::loadResources();
  setObjectName(design.formName);
  setWindowTitle(design.title);
  setFixedSize(700, 580);

  Frame1 = new QGroupBox(design.listFrame, this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(20, 8, 660, 86);
  Label1 = caption(QStringLiteral("Label1"), design.listLabel, Frame1, {550, 30, 100, 30});
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(false);
  Combo1->setGeometry(design.pickerButton.isEmpty() ? 300 : 330, 30, design.pickerButton.isEmpty() ? 245 : 215, 30);
  if (design.fill == ListFill::Fixed) Combo1->addItems(design.fixedEntries);
  Combo1->setCurrentIndex(-1);
  if (!design.pickerButton.isEmpty()) {
    picker = new QPushButton(QStringLiteral("..."), Frame1);
    picker->setObjectName(design.pickerButton);
    picker->setToolTip(QStringLiteral("جستجوي اشخاص"));
    picker->setAutoDefault(false);
    picker->setGeometry(295, 30, 30, 30);
  }
  Label3 = caption(QStringLiteral("Label3"), design.balanceCaption, Frame1, {20, 6, 250, 24});
  Label3->setAlignment(Qt::AlignCenter);
  label11 = new QLabel(Frame1);
  label11->setObjectName(QStringLiteral("label11"));
  label11->setGeometry(20, 32, 250, 40);
  label11->setAlignment(Qt::AlignCenter);
  label11->setFont(ui::titr(14, true));
  label11->setAutoFillBackground(true);
  QPalette lp = label11->palette();
  lp.setColor(QPalette::Window, Qt::white);
  lp.setColor(QPalette::WindowText, Qt::red);
  label11->setPalette(lp);
  label11->setFrameShape(QFrame::Box);
  if (!design.balance) {
    Label3->hide();
    label11->hide();
  }
  Text1 = hiddenBox(QStringLiteral("Text1"), this);
  Text2 = hiddenBox(QStringLiteral("Text2"), this);
  if (design.hasText3) Text3 = hiddenBox(QStringLiteral("Text3"), this);

  Frame2 = new QGroupBox(design.entryFrame, this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setGeometry(20, 100, 660, 126);
  const bool options = !design.option1.isEmpty();
  Label4 = caption(QStringLiteral("Label4"), design.dateLabel, Frame2, {550, 28, 100, 32});
  MaskEdBox7 = new ui::DateBox(Frame2);
  MaskEdBox7->setObjectName(QStringLiteral("MaskEdBox7"));
  MaskEdBox7->setFont(ui::titr(0, true));
  MaskEdBox7->setGeometry(420, 28, 125, 32);
  Label5 = caption(QStringLiteral("Label5"), design.amountLabel, Frame2, {340, 28, 75, 32});
  text4 = new ui::AmountBox(Frame2);
  text4->setObjectName(QStringLiteral("text4"));
  text4->setGeometry(options ? 170 : 150, 28, options ? 165 : 185, 32);
  Label6 = caption(QStringLiteral("Label6"), design.descriptionLabel, Frame2, {530, 74, 120, 32});
  Text21 = new QLineEdit(Frame2);
  Text21->setObjectName(QStringLiteral("Text21"));
  Text21->setMaxLength(50);
  Text21->setGeometry(options ? 170 : 20, 74, options ? 355 : 505, 32);
  ui::rightToLeftBox(Text21);
  if (options) {
    Option1 = ui::optionButton(QStringLiteral("Option1"), design.option1, ui::kGreen, Frame2);
    Option1->setGeometry(20, 28, 130, 32);
    Option2 = ui::optionButton(QStringLiteral("Option2"), design.option2, ui::kRed, Frame2);
    Option2->setGeometry(20, 74, 130, 32);
    Option1->setChecked(true);
  }

  df = new ui::Grid(this);
  df->setObjectName(QStringLiteral("df"));
  df->setGeometry(20, 234, 660, 270);

  Command1 = ui::pictureButton(QStringLiteral("Command1"), QStringLiteral(":/pictures/save.png"), this);
  Command1->move(680 - Command1->width(), 514);
  Command3 = ui::pictureButton(QStringLiteral("Command3"), QStringLiteral(":/pictures/delete.png"), this);
  Command3->move(Command1->x() - Command3->width() - 10, 514);
  Command4 = ui::pictureButton(QStringLiteral("Command4"), QStringLiteral(":/pictures/close.png"), this);
  Command4->move(20, 514);

  // The design state: nothing chosen.
  Command1->setEnabled(false);
  MaskEdBox7->setEnabled(false);
  text4->setEnabled(false);
  Text21->setReadOnly(true);

  // Tab order.
  QList<QWidget*> order{Combo1, MaskEdBox7, text4, Text21, Command1, Command3, Command4, df};
  if (design.listLastInTabOrder) order.move(0, order.size() - 1);
  if (Option1) order << Option1 << Option2;
  if (picker) order << picker;
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // Boxes: Enter chain, focus steps and colours.
  useEnterChain({Combo1, MaskEdBox7, text4, Text21, Command1});
  onGotFocus(MaskEdBox7, [this] {
    MaskEdBox7->setText(Module1::datesrv().Shamsi());
    ui::focusselect(MaskEdBox7);
  });
  onLostFocus(MaskEdBox7, [this] {
    ui::leavewhite(MaskEdBox7);
    if (Module1::datesrv().IsValidDate(MaskEdBox7->text())) return;
    tell(kBadDate);
    MaskEdBox7->setFocus(Qt::OtherFocusReason);
  });
  onGotFocus(text4, [this] {
    if (text4->text().isEmpty()) text4->setText(QStringLiteral("0"));
    ui::focusselect(text4);
  });
  onLostFocus(text4, [this] {
    if (!Module1::datesrv().IsValidDate(MaskEdBox7->text())) {
      MaskEdBox7->setFocus(Qt::OtherFocusReason);
      ui::leavewhite(text4);
      return;
    }
    ui::numbercheckCash(text4);
  });
  useFocusSelect(Text21);
  setCancelButton(Command4);

  // Any change of the date, amount or description forgets the row picked from the grid.
  for (QLineEdit* box : {static_cast<QLineEdit*>(MaskEdBox7), static_cast<QLineEdit*>(text4), Text21})
    connect(box, &QLineEdit::textChanged, Text2, [this] { Text2->clear(); });

  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Command1, &QPushButton::clicked, this, &MoneyEntryWindow::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &MoneyEntryWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &MoneyEntryWindow::Command4_Click);
  if (picker) connect(picker, &QPushButton::clicked, this, &MoneyEntryWindow::pickerClick);
  connect(df, &ui::Grid::cellClicked, this, [this](int row, int) { df_Click(row + 1); });

  Form_Load();
  (design.listLastInTabOrder ? static_cast<QWidget*>(Text21) : Combo1)->setFocus();
}

void MoneyEntryWindow::useRowMessages(Design& design) {
  design.confirmRegister = kConfirmRow;
  design.registered = kRowStored;
  design.noPick = kNoRowPicked;
  design.confirmDelete = kDeleteRow;
}

void MoneyEntryWindow::useSignedAmountRows(Design& design) {
  design.dateLabel = QStringLiteral("تاريخ") + ui::blanks(1);
  design.amountLabel = QStringLiteral("مبلغ");
  design.descriptionLabel = QStringLiteral(": شرح");
  design.headers = {QString(), ui::blanks(1) + QStringLiteral("رديف") + ui::blanks(2),
                    QStringLiteral("تاريخ") + ui::blanks(13), QStringLiteral("شرح") + ui::blanks(36),
                    QStringLiteral("واريز وجه ( برداشت وجه)") + ui::blanks(1)};
}

void MoneyEntryWindow::usePersonAccount(Design& design) {
  design.fill = ListFill::Persons;
  design.listFrame = QStringLiteral("مشخصات مشتري");
  design.listLabel = QStringLiteral("نام مشتري");
  design.pickerButton = QStringLiteral("Command5");
  design.balanceCaption = QStringLiteral("مانده طلب / بدهي");
  design.amountLabel = QStringLiteral("مبلغ");
  design.descriptionLabel = QStringLiteral(": شرح");
  design.balance = ledger::balanceOf;
  design.summedBalance = ledger::summedBalanceOf;
  design.statement = personStatement;
  design.book = Book::Ledger;
}

void MoneyEntryWindow::Form_Load() {
  // The headers' blanks set the widths; the row number's column is kept wide enough for its title.
  QList<ui::GridColumn> columns;
  for (int c = 0; c < 5; ++c) {
    const int width = c == 0 ? 0 : std::max(90 * int(design_.headers.value(c).size()), c == 1 ? 750 : 0);
    columns.push_back({design_.headers.value(c), width, c == 0 || c == 4 ? ui::align::Centre : ui::align::Left});
  }
  df->horizontalHeader()->setMinimumSectionSize(ui::twips(300));
  ui::setupGrid(df, columns);
  df->horizontalHeader()->setStretchLastSection(true);
}

void MoneyEntryWindow::Form_Activate() {
  if (design_.fill == ListFill::Fixed) return;
  const store::Connection handler = store::Connection::open(store::File::Data);  // one for the handler's steps
  const QString remembered = chosen();
  const auto names = partyNames(design_.fill == ListFill::Owners ? QStringLiteral("t16") : QStringLiteral("t1"));
  if (!names) {
    // A refill of the program's own keeps what the window shows. The clerk's opening shows no name
    // and nothing chosen (the action says why).
    if (!store::readingIsClerks()) return;
    Combo1->clear();
    Combo1_Click();
    unread_ = true;
    return;
  }
  Combo1->clear();
  Combo1->addItems(*names);
  Combo1->setCurrentIndex(-1);
  if (!remembered.isEmpty()) {
    const int i = Combo1->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) Combo1->setCurrentIndex(i);
  }
  // The name chosen again, or -- when it is gone -- nothing chosen: either way the choice step
  // runs, so the entry never stays open for a name the list no longer has.
  Combo1_Click();
}

QString MoneyEntryWindow::chosen() const { return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText(); }

void MoneyEntryWindow::tell(const Message& m) { ui::msgBox(m.text, ui::mb::Ok, m.title); }

bool MoneyEntryWindow::ask(const Message& m) { return ui::msgBox(m.text, ui::mb::OkCancel, m.title) == ui::Answer::Ok; }

void MoneyEntryWindow::clearBalance() {
  label11->clear();
  Text1->clear();
  shownBalance_.reset();
  balanceMark_.clear();
  shownSum_.reset();
}

bool MoneyEntryWindow::moveBalance(const Written& written) {
  if (!shownSum_ || !balanceMark_.onlyWriteSince(written.counterBefore) || balanceName_ != chosen()) return false;
  const double ra = written.line.amount;  // the new row counts in the balance with its amount
  if (!shownSum_->count(ra)) return false;
  label11->setText(base::formatAmount(shownSum_->value));
  Text1->setText(base::plainNumber(shownSum_->value));
  shownBalance_ = shownSum_->value;
  balanceMark_.passWrite();  // this write's commit
  return true;
}

MoneyEntryWindow::BalanceRead MoneyEntryWindow::readBalance(const QString& name) const {
  BalanceRead read;
  read.mark.take();  // before the read, as in flxread
  if (design_.summedBalance) {
    read.sum = design_.summedBalance(name);
    if (read.sum) read.value = read.sum->value;
  } else {
    read.value = design_.balance(name);
  }
  return read;
}

std::optional<MoneyEntryWindow::BalanceRead> MoneyEntryWindow::statementTotal(const Statement& lines,
                                                                              const store::ReadMark& mark) const {
  if (!design_.balance || design_.summedBalance || !mark.counter()) return std::nullopt;
  const std::optional<double> total = lines.exactTotal();
  if (!total) return std::nullopt;
  return BalanceRead{total, std::nullopt, mark};  // read before the statement, as for the grid
}

void MoneyEntryWindow::showBalance(const BalanceRead& read) {
  clearBalance();
  if (!read.value) return;
  label11->setText(base::formatAmount(*read.value));
  Text1->setText(base::plainNumber(*read.value));
  shownBalance_ = read.value;
  shownSum_ = read.sum;
  balanceMark_ = read.mark;
  balanceName_ = chosen();
}

void MoneyEntryWindow::showBalance() {
  if (!design_.balance) {
    clearBalance();
    return;
  }
  showBalance(readBalance(chosen()));
}

std::optional<double> MoneyEntryWindow::currentBalance() {
  // The file as it was when the shown balance was read gives that balance again.
  if (shownBalance_ && balanceName_ == chosen() && balanceMark_.unchanged())
    return shownBalance_;
  return design_.balance(chosen());
}

// The entry closed: boxes emptied and disabled, no row shown.
void MoneyEntryWindow::closeEntry() {
  text4->clear();
  Text21->clear();
  MaskEdBox7->clear();
  Text2->clear();
  if (Text3) Text3->clear();
  text4->setEnabled(false);
  Text21->setReadOnly(true);
  MaskEdBox7->setEnabled(false);
  Command1->setEnabled(false);
}

void MoneyEntryWindow::showNoName(bool unread) {
  gridMark_.clear();
  shown_.reset();
  closeEntry();
  clearBalance();
  ui::setRows(df, 1);
  unread_ = unread;
}

void MoneyEntryWindow::Combo1_Click() {
  const store::Connection handler = store::Connection::open(store::File::Data);  // one for the handler's steps
  if (Combo1->currentIndex() < 0) return showNoName(false);
  const QString name = chosen();
  // All the choice shows is read before anything shown changes; a reading stops at the first that
  // fails.
  const store::ReadWatch watch;
  std::optional<BalanceRead> balance;
  if (design_.balance && !design_.balanceSumsStatement) balance = readBalance(name);
  store::ReadMark statementMark;
  std::optional<Statement> lines;
  if (!watch.failed()) {
    statementMark.take();  // read first: a write between the two reads makes a later comparison fail
    lines = design_.statement(name);
  }
  // The balance of a statement's own rows comes with the statement when it can: one read.
  if (design_.balance && design_.balanceSumsStatement && lines && !watch.failed()) {
    balance = statementTotal(*lines, statementMark);
    if (!balance) balance = readBalance(name);
  }
  if (watch.failed() || !lines || (design_.balance && !(balance && balance->value))) {
    // A refill of the program's own keeps what the window shows. The clerk's choice shows nothing
    // of the name -- no rows, no balance -- and opens no entry on it (the action says why).
    if (!store::readingIsClerks()) return;
    return showNoName(true);
  }
  unread_ = false;
  text4->clear();
  Text21->clear();
  MaskEdBox7->clear();
  Text2->clear();
  MaskEdBox7->setEnabled(true);
  if (balance) showBalance(*balance);
  else clearBalance();
  gridMark_ = statementMark;
  gridName_ = name;
  showStatement(std::move(*lines));
  text4->setEnabled(true);
  Text21->setReadOnly(false);
  Command1->setEnabled(true);
}

void MoneyEntryWindow::flxread() {
  // Read first: a write that comes in between the two reads makes a later comparison fail.
  gridMark_.take();
  gridName_ = chosen();
  std::optional<Statement> lines = design_.statement(gridName_);
  if (!lines) {
    // No rows of a statement that could not be read.
    gridMark_.clear();
    shown_.reset();
    ui::setRows(df, 1);
    unread_ = true;
    return;
  }
  unread_ = false;
  showStatement(std::move(*lines));
}

// The grid shows the statement from the window's own lines: a long statement fills without a
// text or colour made per row.
void MoneyEntryWindow::showStatement(Statement lines) {
  shown_ = std::make_shared<StatementRows>(std::move(lines));
  ui::showSource(df, shown_);
}

bool MoneyEntryWindow::removeDeletedRow(qint64 id, std::optional<quint32> counterBefore) {
  // As for a registration: no other write since the grid was read.
  if (!gridMark_.onlyWriteSince(counterBefore) || gridName_ != chosen() || !shown_ || !ui::showsSource(df))
    return false;
  const Statement& old = shown_->lines;
  int gone = -1;
  for (int r = 0; r < old.size() && gone < 0; ++r)
    if (old.id(r) == id) gone = r;
  if (gone < 0) return false;
  // The rows left, numbered again from 1.
  showStatement(old.without(gone));
  gridMark_.passWrite();  // this deletion's commit
  return true;
}

bool MoneyEntryWindow::addWrittenRow(const Written& written, std::optional<double> balanceBefore) {
  // The file as the grid read it, but for this write: no other write since (another copy's
  // included), and the balance read before the write still the one shown with the grid.
  if (!gridMark_.onlyWriteSince(written.counterBefore) || gridName_ != chosen()) return false;
  if (design_.balance && (!balanceBefore || !shownBalance_ || *balanceBefore != *shownBalance_)) return false;
  // The grid still reads the window's lines (no routine has copied them into it).
  if (!shown_ || !ui::showsSource(df) || ui::rows(df) - 1 != shown_->lines.size()) return false;
  shown_->lines.append(written.line);
  ui::sourceRowsAdded(df);
  // As a refill leaves it: no current cell, nothing selected, the list at its top.
  df->selectionModel()->reset();
  df->viewport()->update();
  df->scrollToTop();
  gridMark_.passWrite();  // this write's commit
  return true;
}

void MoneyEntryWindow::Command1_Click() {
  if (Combo1->currentIndex() < 0) return;  // nothing chosen: nothing is ever written
  const store::Connection handler = store::Connection::open(store::File::Data);  // one for the handler's steps
  // Nothing is registered on a name whose statement could not be read.
  if (unread_) {
    ui::readFailed();
    return;
  }
  const QString name = chosen();
  std::optional<double> b;
  if (design_.balance) {
    b = currentBalance();
    if (!b) {
      // A balance that could not be read is neither shown nor asked about: nothing is registered.
      clearBalance();
      ui::readFailed();
      return;
    }
    label11->setText(base::formatAmount(*b));
    Text1->setText(base::plainNumber(*b));
  }
  if (text4->text().isEmpty() || Text21->text().isEmpty() || MaskEdBox7->isBlank()) {
    if (ask(kIncomplete)) MaskEdBox7->setFocus(Qt::OtherFocusReason);
    else closeEntry();
    return;
  }
  if (!Module1::datesrv().IsValidDate(MaskEdBox7->text())) {
    tell(kBadDate);
    MaskEdBox7->setFocus(Qt::OtherFocusReason);
    return;
  }
  const std::optional<double> amount = parseAmount(text4->text());
  if (!amount || *amount <= 0) {
    tell(kBadNumber);
    text4->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (b && design_.asksOverAmount && design_.asksOverAmount(*b, *amount, firstOption()) && !ask(design_.overAmount)) {
    text4->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!ask(design_.confirmRegister)) {
    Combo1->setFocus(Qt::OtherFocusReason);
    return;
  }
  Written written;
  if (!design_.write({name, MaskEdBox7->text(), *amount, Text21->text()}, firstOption(), &written)) {
    ui::storeFailed();
    return;
  }
  tell(design_.registered);
  const bool added = addWrittenRow(written, b);
  if (!added) flxread();
  closeEntry();
  if (!added || !moveBalance(written)) showBalance();
}

void MoneyEntryWindow::Command3_Click() {
  const store::Connection handler = store::Connection::open(store::File::Data);  // one for the handler's steps
  if (Text2->text().isEmpty()) {
    // No row can be picked from a statement that could not be read: that is what the clerk is told.
    if (unread_) ui::readFailed();
    else tell(design_.noPick);
    return;
  }
  const qint64 id = Text2->text().toLongLong();
  // The amount as the row click wrote it (any change since would have emptied Text2).
  const double shown = base::parseNumber(text4->text()).value_or(0);
  const Refusal refusal = design_.deleteGuard ? design_.deleteGuard(id, shown) : existsGuard(design_.book, id);
  if (refusal == Refusal::Unreadable) {
    ui::readFailed();
    return;
  }
  if (refusal == Refusal::NotFound) {
    tell(design_.notFound);
    return;
  }
  if (refusal != Refusal::None) {
    for (const auto& [r, m] : design_.refusals)
      if (r == refusal) tell(m);
    return;
  }
  if (ask(design_.confirmDelete)) {
    std::optional<quint32> counterBefore;
    switch (deleteRow(design_.book, id, &counterBefore)) {
      case DeleteResult::Deleted: break;
      case DeleteResult::NotFound: tell(design_.notFound); return;
      case DeleteResult::StoreFailed: ui::storeFailed(); return;
    }
    showBalance();
    if (!removeDeletedRow(id, counterBefore)) flxread();
  }
  closeEntry();
}

void MoneyEntryWindow::Command4_Click() { close(); }

void MoneyEntryWindow::pickerClick() {
  Module1::callerform = design_.formName;
  Form15 persons(this);
  persons.exec();
}

void MoneyEntryWindow::df_Click(int recordRow) {
  if (Combo1->currentIndex() < 0) return;
  if (recordRow < 1 || recordRow >= ui::rows(df)) return;
  const store::Connection handler = store::Connection::open(store::File::Data);  // one for the handler's steps
  const QString key = ui::textMatrix(df, recordRow, 0);
  bool ok = false;
  const qint64 id = key.toLongLong(&ok);
  if (!ok) return;
  const std::optional<ShownRow> row = shownRow(design_.book, id);
  if (!row) return;
  // Each box's change empties Text2, so the key is written last.
  MaskEdBox7->setText(row->da);
  text4->setText(base::plainNumber(row->amount));
  Text21->setText(row->text);
  Text2->setText(key);
  text4->setEnabled(false);
  Text21->setReadOnly(true);
  MaskEdBox7->setEnabled(false);
  Command1->setEnabled(false);
}

}  // namespace cash
