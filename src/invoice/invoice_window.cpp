#include "invoice/invoice_window.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "base/numbers.h"
#include "base/resources.h"
#include "invoice/invoice_print.h"
#include "ledger/discount_boxes.h"
#include "masterdata/goods_picker.h"
#include "masterdata/goods_rules.h"
#include "masterdata/person_picker.h"
#include "platform/report_control.h"
#include "session/date_service.h"
#include "session/module1.h"
#include "session/rights.h"
#include "store/action.h"
#include "store/connection.h"
#include "store/data_version.h"
#include "store/query.h"
#include "ui/buttons.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/name_list.h"
#include "ui/window_registry.h"

namespace invoice {

namespace {

using base::leadingNumber;
using base::leadingPlainNumber;
using base::plainNumber;
using store::File;
using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const QString kDateMessage = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
const QString kNumberMessage = QStringLiteral("عدد را بصورت صحيح وارد کنيد");
const QString kNotSaved = QStringLiteral("فاكتور ثبت نشده است . ابتدا فاكتور را ثبت نماييد");
const QString kCloseQuestion = QStringLiteral("آيا از اين قسمت خارج مي شويد ؟");
const QString kHeaderMissing = QStringLiteral("مشخصات فروشنده را كامل وارد كنيد");
const QString kNoLines = QStringLiteral("هيچگونه خريدي ثبت نشده است.لطفا کالاي مورد نظر خود را ثبت نماييد");
const QString kSaveChanges = QStringLiteral("آيا تغييرات ذخيره شود ؟");
const QString kSaveNew = QStringLiteral("آيا اين فاكتور ثبت شود");
const QString kDeleteInvoice = QStringLiteral("آيا اين فاكتور حذف شود ؟");
const QString kSelectLine = QStringLiteral("رديف مورد نظر را از جدول انتخاب كنيد");
const QString kIncompleteLine = QStringLiteral("اطلاعات را به صورت كامل وارد كنيد");
const QString kDeleteLine = QStringLiteral("آيا مايل به حذف اين رديف هستيد ؟");

// The tax percent the window opens with.
constexpr int kOpeningRate = 9;

// The sales window's names of the roles; a window gives only those that differ.
QString defaultName(Role role) {
  switch (role) {
    case Role::GoodsName: return QStringLiteral("Text20");
    case Role::Unit: return QStringLiteral("Text18");
    case Role::StripUnit: return QStringLiteral("Text19");
    case Role::HiddenTotal: return QStringLiteral("Text22");
    case Role::DiscountAmount: return QStringLiteral("Text21");
    case Role::Remark: return QStringLiteral("Text23");
    case Role::NewNumber: return QStringLiteral("Command9");
    case Role::PartyPlus: return QStringLiteral("Command12");
    case Role::Print: return QStringLiteral("Command10");
  }
  return {};
}

// A stored number's text form ("" for none).
QString valueText(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return v.toString();
  return plainNumber(v.toDouble());
}

// Places a control by its distance from the right edge of its parent (the windows read right to
// left), in pixels.
template <typename W>
W* at(W* w, int right, int y, int width, int height = 24) {
  QWidget* p = w->parentWidget();
  w->setGeometry(p->width() - right - width, y, width, height);
  return w;
}

QGroupBox* frame(QWidget* parent, const QString& caption, int right, int y, int width, int height) {
  auto* g = new QGroupBox(caption, parent);
  g->resize(width, height);
  return at(g, right, y, width, height);
}

QLabel* caption(QWidget* parent, const QString& text, int right, int y, int width) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  return at(l, right, y, width);
}

template <typename W>
W* named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

QLineEdit* box(QWidget* parent, const QString& name, int right, int y, int width, bool visible = true) {
  auto* b = named(new QLineEdit(parent), name);
  at(b, right, y, width);
  b->setVisible(visible);
  return b;
}

QLabel* valueLabel(QWidget* parent, const QString& name, int right, int y, int width) {
  auto* l = named(new QLabel(parent), name);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  return at(l, right, y, width);
}

QPushButton* smallButton(QWidget* parent, const QString& name, const QString& text, const QString& tip, int right,
                         int y) {
  auto* b = named(new QPushButton(text, parent), name);
  b->setToolTip(tip);
  b->setAutoDefault(false);
  return at(b, right, y, 26);
}

QComboBox* combo(QWidget* parent, const QString& name, bool editable, int right, int y, int width) {
  auto* c = named(new QComboBox(parent), name);
  c->setEditable(editable);
  ui::noInlineCompletion(c);
  return at(c, right, y, width);
}

// A typed-in list announces a choice also when it is left with a text equal to one of its
// entries; only a choice made in the list itself is one.
bool isChoice(const QComboBox* list) { return list->hasFocus() || list->view()->isVisible(); }

}  // namespace

InvoiceWindow::Design::Design()
    : headerFrame(QStringLiteral("مشخصات فروشنده")),
      numberLabel(QStringLiteral("شماره فاكتور")),
      dateLabel(QStringLiteral("تاريخ")),
      closeQuestion(kCloseQuestion),
      closeTitle(blanks(23) + kMessage),
      headerMissing(kHeaderMissing),
      headerMissingTitle(blanks(25) + kMessage),
      noLines(kNoLines),
      noLinesTitle(blanks(19) + kMessage),
      saveChangesQuestion(kSaveChanges),
      saveNewQuestion(kSaveNew),
      saveTitle(blanks(22) + kMessage),
      deleteQuestion(kDeleteInvoice),
      deleteTitle(blanks(10) + kMessage),
      selectLine(kSelectLine),
      selectLineTitle(blanks(21) + kMessage),
      incompleteLine(kIncompleteLine),
      incompleteLineTitle(blanks(19) + kMessage),
      saveLineQuestion(kSaveChanges),
      deleteLineQuestion(kDeleteLine),
      lineQuestionTitle(blanks(19) + kMessage) {}

InvoiceWindow::InvoiceWindow(const Design& design, QWidget* parent)
    : ui::Window(parent), linesadded(*design.linesadded), design_(design) {
  base::loadResources();
  setObjectName(design.formName);
  setWindowTitle(design.title);
  build();
  wire();
  Form_Load();
  numberBox->setFocus();
}

// The window's own lines are saved or purged by its close step; a cut-off run's lines it took
// and did not purge are left for the next window of any copy.
InvoiceWindow::~InvoiceWindow() {
  if (!held_.isEmpty()) ledger::letGoOfNumber(design_.headers, held_);
}

void InvoiceWindow::build() {
  const auto name = [this](Role r) { return design_.names.value(r, defaultName(r)); };
  setFixedSize(780, 650);

  // Header.
  headerFrame = frame(this, design_.headerFrame, 10, 4, 760, 96);
  caption(headerFrame, design_.numberLabel, 10, 22, 80);
  numberBox = box(headerFrame, QStringLiteral("Text1"), 95, 22, 80);
  numberBox->setAlignment(Qt::AlignCenter);
  newNumberButton =
      smallButton(headerFrame, name(Role::NewNumber), QStringLiteral("..."), QStringLiteral("شماره جديد"), 178, 22);
  caption(headerFrame, design_.dateLabel, 215, 22, 40);
  dateBox = named(new ui::DateBox(headerFrame), QStringLiteral("mask"));
  at(dateBox, 260, 22, 110);
  caption(headerFrame, QStringLiteral(" بازارياب "), 385, 22, 60)->setVisible(design_.hasMarketer);
  marketerList = combo(headerFrame, QStringLiteral("Combo4"), false, 450, 22, 160);
  marketerList->setVisible(design_.hasMarketer);
  caption(headerFrame, design_.partyLabel, 10, 58, 80);
  partyBox = combo(headerFrame, QStringLiteral("Combo1"), true, 95, 58, 200);
  ui::rightToLeftBox(partyBox);
  partyPicker = smallButton(headerFrame, QStringLiteral("Command8"), QStringLiteral("..."),
                            QStringLiteral("جستجوي اشخاص"), 298, 58);
  partyPlus =
      smallButton(headerFrame, name(Role::PartyPlus), QStringLiteral("+"), QStringLiteral("تعريف اشخاص"), 327, 58);
  partyCode = box(headerFrame, QStringLiteral("Text13"), 0, 0, 10, false);
  caption(headerFrame, design_.addressLabel, 360, 58, 80);
  addressBox = box(headerFrame, QStringLiteral("Text2"), 445, 58, 305);
  addressBox->setReadOnly(design_.addressReadOnly);
  ui::rightToLeftBox(addressBox);

  // Line entry.
  QGroupBox* line = frame(this, design_.lineFrame, 10, 104, 760, 78);
  caption(line, QStringLiteral("كالا"), 10, 18, 200)->setAlignment(Qt::AlignCenter);
  goodsBox = combo(line, QStringLiteral("Combo2"), true, 10, 44, 200);
  ui::rightToLeftBox(goodsBox);
  goodsPicker =
      smallButton(line, QStringLiteral("Command3"), QStringLiteral("..."), QStringLiteral("جستجوي کالا"), 213, 44);
  goodsPlus =
      smallButton(line, QStringLiteral("Command13"), QStringLiteral("+"), QStringLiteral("تعريف کالا"), 242, 44);
  goodsCode = box(line, QStringLiteral("Text12"), 0, 0, 10, false);
  goodsName = valueLabel(line, name(Role::GoodsName), 275, 44, 170);
  unitBox = box(line, name(Role::Unit), 0, 0, 10, false);
  caption(line, QStringLiteral("تعداد در واحد"), 450, 18, 70)->setAlignment(Qt::AlignCenter);
  piecesLabel = valueLabel(line, QStringLiteral("Label18"), 450, 44, 70);
  caption(line, QStringLiteral("مقدار"), 525, 18, 70)->setAlignment(Qt::AlignCenter);
  quantityBox = box(line, QStringLiteral("Text3"), 525, 44, 70);
  caption(line, QStringLiteral("نرخ"), 600, 18, 70)->setAlignment(Qt::AlignCenter);
  priceBox = box(line, QStringLiteral("text4"), 600, 44, 70);
  caption(line, QStringLiteral("مبلغ"), 675, 18, 75)->setAlignment(Qt::AlignCenter);
  amountBox = box(line, QStringLiteral("Text5"), 675, 44, 75);
  amountBox->setReadOnly(true);

  // Payment and the add button.
  QGroupBox* pay = frame(this, QStringLiteral(" نحوه پرداخت"), 10, 186, 420, 52);
  caption(pay, QStringLiteral(": نقد"), 10, 20, 40);
  cashBox = box(pay, QStringLiteral("Text16"), 55, 20, 130);
  caption(pay, QStringLiteral(": نسيه"), 195, 20, 45);
  creditBox = box(pay, QStringLiteral("Text17"), 245, 20, 130);
  creditBox->setReadOnly(true);
  addButton = ui::pictureButton(QStringLiteral("Command2"), QStringLiteral(":/pictures/save.png"), this);
  addButton->setToolTip(QStringLiteral("رديف جديد"));
  at(addButton, 440, 192, addButton->width(), addButton->height());

  // The lines and the edit buttons.
  QGroupBox* lines = frame(this, design_.linesFrame, 10, 242, 640, 222);
  df = named(new ui::Grid(lines), QStringLiteral("df"));
  at(df, 8, 20, 624, 194);
  editFrame = frame(this, QStringLiteral("ويرايش ليست    "), 655, 242, 115, 222);
  saveLineButton = ui::pictureButton(QStringLiteral("Command6"), QStringLiteral(":/pictures/save.png"), editFrame);
  saveLineButton->setToolTip(QStringLiteral("ذخيره تغييرات رديف"));
  at(saveLineButton, 25, 40, saveLineButton->width(), saveLineButton->height());
  deleteLineButton = ui::pictureButton(QStringLiteral("Command7"), QStringLiteral(":/pictures/delete.png"), editFrame);
  deleteLineButton->setToolTip(QStringLiteral("حذف رديف"));
  at(deleteLineButton, 25, 110, deleteLineButton->width(), deleteLineButton->height());

  // Edit strip and total: each box of the strip has its caption at its right and says what it
  // holds when pointed at.
  caption(this, QStringLiteral("كالا"), 10, 470, 30);
  stripGoods = combo(this, QStringLiteral("Combo3"), false, 42, 470, 170);
  stripGoods->setToolTip(QStringLiteral("كالاي رديف انتخاب شده"));
  caption(this, QStringLiteral("تعداد"), 217, 470, 38);
  stripPieces = box(this, QStringLiteral("Text6"), 257, 470, 65);
  stripPieces->setToolTip(QStringLiteral("تعداد كالا"));
  caption(this, QStringLiteral("نرخ"), 327, 470, 28);
  stripPrice = box(this, QStringLiteral("Text7"), 357, 470, 80);
  stripPrice->setToolTip(QStringLiteral("نرخ كالا"));
  stripAmount = box(this, QStringLiteral("Text8"), 0, 0, 10, false);
  stripAmount->setReadOnly(true);
  stripId = box(this, QStringLiteral("Text11"), 0, 0, 10, false);
  stripUnit = box(this, name(Role::StripUnit), 0, 0, 10, false);
  caption(this, QStringLiteral(":جمع فاکتور"), 445, 470, 75);
  totalLabel = named(new QLabel(this), QStringLiteral("label11"));
  totalLabel->setFont(ui::titr(12));
  totalLabel->setAlignment(Qt::AlignCenter);
  at(totalLabel, 525, 466, 150, 30);
  hiddenTotal = box(this, name(Role::HiddenTotal), 0, 0, 10, false);

  // Discount and tax.
  QGroupBox* offTax = frame(this, QStringLiteral("درصد ماليات / تخفيف"), 10, 500, 470, 84);
  discountCheck = named(new QCheckBox(QStringLiteral("تخفيف"), offTax), QStringLiteral("Check1"));
  at(discountCheck, 10, 22, 70);
  caption(offTax, QStringLiteral("درصد تخفيف"), 85, 22, 70);
  discountPercent = box(offTax, QStringLiteral("Text14"), 160, 22, 50);
  caption(offTax, QStringLiteral("مبلغ تخفيف"), 215, 22, 70);
  discountAmount = box(offTax, name(Role::DiscountAmount), 290, 22, 110);
  taxCheck = named(new QCheckBox(QStringLiteral("ماليات ارزش افزوده"), offTax), QStringLiteral("Check2"));
  at(taxCheck, 10, 52, 130);
  taxPercent = box(offTax, QStringLiteral("Text15"), 145, 52, 40);
  cashOption = named(new QRadioButton(QStringLiteral("نقد"), offTax), QStringLiteral("Option1"));
  at(cashOption, 230, 52, 60);
  creditOption = named(new QRadioButton(QStringLiteral("نسيه"), offTax), QStringLiteral("Option2"));
  at(creditOption, 295, 52, 60);
  discountPercent->setText(QStringLiteral("0"));
  discountPercent->setMaxLength(6);
  discountAmount->setText(QStringLiteral("0"));
  taxPercent->setText(QString::number(kOpeningRate));
  taxPercent->setMaxLength(2);
  for (QLineEdit* b : {discountPercent, discountAmount, taxPercent}) b->setEnabled(false);
  cashOption->setChecked(true);
  hiddenTotal->setText(QStringLiteral("0"));

  // Remark, and the buttons.
  footer = new QWidget(this);
  footer->setGeometry(0, 586, width(), 64);
  caption(footer, design_.remarkLabel, 10, 4, 150);
  remarkBox = box(footer, name(Role::Remark), 165, 4, 315);
  remarkBox->setMaxLength(300);
  ui::rightToLeftBox(remarkBox);
  remarkBox->setVisible(design_.hasRemark);
  saveButton = ui::pictureButton(QStringLiteral("Command1"), QStringLiteral(":/pictures/save.png"), footer);
  printButton = ui::pictureButton(name(Role::Print), QStringLiteral(":/pictures/report_print.png"), footer);
  deleteButton = ui::pictureButton(QStringLiteral("Command4"), QStringLiteral(":/pictures/delete.png"), footer);
  closeButton = ui::pictureButton(QStringLiteral("Command5"), QStringLiteral(":/pictures/close.png"), footer);
  int right = 500;
  for (QPushButton* b : {saveButton, printButton, deleteButton, closeButton}) {
    at(b, right, 6, b->width(), b->height());
    right += b->width() + 8;
  }
  saveButton->setToolTip(QStringLiteral("ذخيره فاكتور"));
  printButton->setToolTip(QStringLiteral("چاپ"));
  deleteButton->setToolTip(QStringLiteral("حذف"));
  closeButton->setToolTip(QStringLiteral("خروج"));

  setTabOrder(numberBox, newNumberButton);
  setTabOrder(newNumberButton, dateBox);
  setTabOrder(dateBox, partyBox);
}

void InvoiceWindow::wire() {
  // Number box: digits and Backspace only, and nothing while the number is locked.
  ui::keepAsciiDigits(numberBox);
  ui::filterArrivingText(numberBox, [](QChar c) { return c >= u'0' && c <= u'9'; });
  useFocusSelect(numberBox);
  useEnterNext(numberBox, dateBox);
  onKeyDown(numberBox, [this](int& code) {
    const bool digit = (code >= ui::key::Digit0 && code <= ui::key::Digit0 + 9) ||
                       (code >= ui::key::KeypadDigit0 && code <= ui::key::KeypadDigit0 + 9) ||
                       code == ui::key::Backspace;
    numberBox->setReadOnly(numberLocked_ || !digit);
  });
  onLostFocus(numberBox, [this] { numberLeft(); });
  connect(numberBox, &QLineEdit::textChanged, this, [this] { numberChange(); });
  connect(newNumberButton, &QPushButton::clicked, this, [this] { newNumber(); });

  onGotFocus(dateBox, [this] { dateEntered(); });
  onLostFocus(dateBox, [this] { dateLeft(); });
  useEnterNext(dateBox, partyBox);

  useEnterNext(partyBox, goodsBox);
  onLostFocus(partyBox, [this] { partyLeft(); });
  connect(partyBox, &QComboBox::editTextChanged, this, [this] { partyLookup(true); });
  connect(partyBox, &QComboBox::activated, this, [this] {
    if (isChoice(partyBox)) partyLookup(false);
  });
  connect(partyPicker, &QPushButton::clicked, this, [this] { pickParty(); });
  connect(partyPlus, &QPushButton::clicked, this, [this] { defineParty(); });
  useEnterNext(addressBox, goodsBox);
  connect(marketerList, &QComboBox::activated, this, [this](int i) { wantedMarketer_ = marketerList->itemText(i); });

  // Line entry.
  for (QWidget* b : std::initializer_list<QWidget*>{goodsBox, quantityBox, priceBox, cashBox}) useFocusSelect(b);
  useEnterChain({goodsBox, quantityBox, priceBox, cashBox, addButton});
  useDigitFilter(quantityBox, true);
  useDigitFilter(priceBox);
  useDigitFilter(cashBox);
  connect(goodsBox, &QComboBox::editTextChanged, this, [this] { goodsLookup(false); });
  connect(goodsBox, &QComboBox::activated, this, [this] {
    if (isChoice(goodsBox)) goodsLookup(true);
  });
  onLostFocus(goodsBox, [this] { goodsLeft(); });
  connect(goodsPicker, &QPushButton::clicked, this, [this] { pickGoods(); });
  connect(goodsPlus, &QPushButton::clicked, this, [this] { defineGoods(); });
  connect(quantityBox, &QLineEdit::textChanged, this, [this] { amountRule(); });
  connect(priceBox, &QLineEdit::textChanged, this, [this] { amountRule(); });
  connect(amountBox, &QLineEdit::textChanged, this, [this] { amountChanged(); });
  connect(cashBox, &QLineEdit::textChanged, this, [this] { cashChanged(); });
  onLostFocus(quantityBox, [this] {
    ui::numbercheckInvoice(quantityBox, [this] {
      if (const std::optional<double> q = base::parseNumber(quantityBox->text()))
        quantityBox->setText(base::formatQuantityBox(*q));
    });
  });
  onLostFocus(priceBox, [this] { ui::numbercheckInvoice(priceBox); });
  onLostFocus(cashBox, [this] { cashLeft(); });

  // Edit strip: a click and a move of the current cell; a refill raises neither.
  connect(df, &ui::Grid::currentCellChanged, this, [this](int row) {
    if (!refilling_ && row >= 0) stripRowChange();
  });
  connect(df, &ui::Grid::cellClicked, this, [this] {
    if (!refilling_) stripClick();
  });
  connect(stripGoods, &QComboBox::activated, this, [this] { stripLookup(); });
  useEnterChain({stripGoods, stripPieces, stripPrice, saveLineButton});
  useFocusSelect(stripPieces);
  useFocusSelect(stripPrice);
  useDigitFilter(stripPieces, true);
  useDigitFilter(stripPrice);
  onLostFocus(stripPieces, [this] { ui::numbercheckInvoice(stripPieces); });
  onLostFocus(stripPrice, [this] { ui::numbercheckInvoice(stripPrice); });
  connect(stripPieces, &QLineEdit::textChanged, this, [this] { stripAmountRule(); });
  connect(stripPrice, &QLineEdit::textChanged, this, [this] { stripAmountRule(); });

  // Discount and tax.
  connect(discountCheck, &QCheckBox::clicked, this, [this] { discountClicked(); });
  connect(taxCheck, &QCheckBox::clicked, this, [this] { taxClicked(); });
  connect(discountPercent, &QLineEdit::textEdited, this, [this] { discountAmount->setText(QStringLiteral("0")); });
  connect(discountAmount, &QLineEdit::textEdited, this, [this] { discountPercent->setText(QStringLiteral("0")); });
  for (QLineEdit* b : {discountPercent, taxPercent, discountAmount}) useFocusSelect(b);
  useDigitFilter(discountPercent, true);
  useDigitFilter(taxPercent);
  useDigitFilter(discountAmount, true);
  onLostFocus(discountPercent, [this] { percentLeft(discountPercent); });
  onLostFocus(taxPercent, [this] { percentLeft(taxPercent); });
  onLostFocus(discountAmount, [this] { discountAmountLeft(); });
  // Enter moves nowhere from these boxes.
  for (QLineEdit* b : {discountPercent, taxPercent, discountAmount})
    onKeyDown(b, [](int& code) {
      if (code == ui::key::Enter) code = 0;
    });

  connect(saveButton, &QPushButton::clicked, this, [this] { saveInvoice(); });
  connect(deleteButton, &QPushButton::clicked, this, [this] { deleteInvoice(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
}

void InvoiceWindow::Form_Load() {
  df->horizontalHeader()->setMinimumSectionSize(0);
  ui::setupGrid(df, {{QString(), 0, ui::align::Centre},
                     {QStringLiteral("رديف"), 600, ui::align::Left},
                     {QStringLiteral("نام كــــالـــا"), 3400, ui::align::Left},
                     {QStringLiteral("مقدار"), 1300, ui::align::Centre},
                     {QStringLiteral("نرخ"), 1500, ui::align::Centre},
                     {QStringLiteral("مبلغ"), 1700, ui::align::Centre}});
  df->horizontalHeader()->setStretchLastSection(true);
  newNumber();
}

// --- lists and activation ---

void InvoiceWindow::filllists() {
  // A list is set again only with names that differ from the ones it holds; otherwise it is
  // emptied as a refill empties it, keeping its names. The names are read again only when the
  // table's names changed (see store::KeptList).

  // The names of the statement's rows (a name missing is left out). Each is read into a string
  // kept from row to row and copied out at its own length.
  auto names = [](auto& q) {
    QStringList out;
    if constexpr (std::is_same_v<std::decay_t<decltype(q)>, store::StoredRows>) out.reserve(q.rowCount());
    QString text;
    while (q.next()) {
      if (q.isNull(0)) continue;
      if (q.isText(0)) {
        q.text(0, text);
        out << QString(text.constData(), text.size());
      } else {
        out << q.value(0).toString();
      }
    }
    return out;
  };
  auto refill = [&](std::initializer_list<QComboBox*> boxes, store::KeptList<QStringList>& kept, const QString& table,
                    bool& shown) {
    const QStringList before = kept.list();
    bool made = false;
    const QString sql = QStringLiteral("SELECT pn FROM %1 ORDER BY id").arg(table);
    const QStringList& now = kept.get(
        File::Data, sql,
        [&](const QByteArray* stored) {
          if (stored) {
            store::StoredRows q(*stored);
            return names(q);
          }
          store::Cursor q(File::Data, sql);
          return names(q);
        },
        &made,
        [&](QStringList& list, const QByteArray& added) {  // one name a row, or none
          store::StoredRows q(added);
          list += names(q);
          return true;
        });
    // Names that could not be read: the clerk's reading shows none (the list kept may be an older
    // one); the program's own keeps the list as it shows it, emptied as a refill empties it.
    if (kept.failed()) {
      const bool clerks = store::readingIsClerks();
      for (QComboBox* box : boxes) {
        if (clerks) ui::setSortedNameList(box, {});
        else ui::emptyNameList(box);
      }
      if (clerks) shown = false;
      return;
    }
    if (shown && (!made || now == before)) {
      for (QComboBox* box : boxes) ui::emptyNameList(box);
    } else if (shown && now.size() > before.size() && std::equal(before.begin(), before.end(), now.begin())) {
      for (QComboBox* box : boxes) ui::extendNameList(box, before, now);  // rows added, none changed
    } else {
      const QStringList sorted = ui::sortedNames(now);
      for (QComboBox* box : boxes) ui::setSortedNameList(box, sorted);
    }
    shown = true;
  };
  refill({partyBox}, partyNames_, QStringLiteral("t1"), partyNamesShown_);
  refill({goodsBox, stripGoods}, goodsNames_, QStringLiteral("t3"), goodsNamesShown_);
  if (design_.hasMarketer) refill({marketerList}, marketerNames_, QStringLiteral("t19"), marketerNamesShown_);
}

void InvoiceWindow::Form_Activate() {
  const QString party = partyBox->currentText();
  const QString goods = goodsBox->currentText();
  const QString marketer = wantedMarketer_;
  filllists();
  wantedMarketer_ = marketer;  // the refill's own emptying of the party box does not count
  setText(partyBox, party);
  setText(goodsBox, goods);
  stripGoods->setCurrentIndex(-1);
  marketerList->setCurrentIndex(-1);
  if (!wantedMarketer_.isEmpty()) setMarketer(wantedMarketer_);
}

void InvoiceWindow::setText(QComboBox* box, const QString& text) {
  if (box->isEditable()) box->setEditText(text);
}

void InvoiceWindow::setMarketer(const QString& name, bool own) {
  const int i = name.isEmpty() ? -1 : marketerList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A name the list does not hold, and not the invoice's own, leaves the choice as it is, and the
  // name the activation chooses again with it: the clerk's.
  if (i < 0 && !own) return;
  wantedMarketer_ = name;
  marketerList->setCurrentIndex(i);
}

void InvoiceWindow::clearMarketer() {
  wantedMarketer_.clear();
  marketerList->setCurrentIndex(-1);
}

// The marketer chosen, "" when none.
QString InvoiceWindow::marketerText() const {
  return marketerList->currentIndex() < 0 ? QStringLiteral("") : marketerList->currentText();
}

// --- number, loading ---

void InvoiceWindow::flxread() { read(false); }

void InvoiceWindow::read(bool loading) {
  const store::Connection reads = store::Connection::open(File::Data);  // one for the reads below
  const store::ReadWatch watch;
  const QString number = numberBox->text();
  gridNumber_ = number;
  // The header and the rows as one state of the file, with the change counter of that state: a
  // commit of another copy never gives the boxes one invoice and the grid another.
  const auto readStored = [&] {
    ledger::ShownInvoice now = ledger::readInvoice(design_.headers, number);
    gridMark_.takeAt(now.readAt);
    storedHeader_ = std::move(now.header);
    rows_ = std::move(now.rows);
  };
  readStored();
  // Lines without a header are shown as this copy's: its own, or a cut-off run's that it takes now,
  // so that no other copy shows them or writes there while this window does. Taken, the rows are
  // read again: what stands there now no other copy changes. Lines another running copy works on
  // are not shown; nor are those of a number no copy can mark (not a plain invoice number) while
  // another copy runs.
  if (!storedHeader_ && !rows_.isEmpty() && !ledger::numberHeldHere(design_.headers, number)) {
    const bool taken = ledger::takeLeftoverNumber(design_.headers, number);
    if (taken) hold(number);
    readStored();  // not taken: a header saved or the lines purged meanwhile show as they now stand
    if (!taken && !storedHeader_ && !rows_.isEmpty() && !ledger::unsavedRowsShown(design_.headers, number)) {
      rows_.clear();
      gridMark_.clear();
    }
  }
  // A header and rows that could not be read are not shown as the number's: no rows, no header
  // (the number change empties the header boxes), and nothing is written on them until the number
  // is read again.
  invoiceUnread_ = watch.failed();
  if (invoiceUnread_) {
    storedHeader_.reset();
    rows_.clear();
    gridMark_.clear();
    showRows();
    return;
  }
  // Loaded lines without a header that are not this window's own unsaved invoice (a cut-off run's)
  // show the header they hold, as a stored one is shown: the boxes of the invoice shown before
  // would otherwise go onto them with the next save. A reload of them (after a line changed, the
  // print's) leaves the boxes as the clerk has them.
  const bool leftover = loading && !storedHeader_ && !rows_.isEmpty() && number != addedUnder_;
  showHeader(leftover ? ledger::headerHeldBy(design_.headers, rows_) : storedHeader_, loading);
  showRows();
}

void InvoiceWindow::showAddedLine() {
  const ledger::AddedLine added = std::exchange(added_, {});
  const QString number = numberBox->text();
  // The rows shown are those stored at the write's start, and flxread would show them all.
  if (added.number != number || gridNumber_ != number ||
      (!added.header && !ledger::unsavedRowsShown(design_.headers, number)) ||
      !gridMark_.onlyWriteSince(added.counterBefore))
    return showWritten(added.counterBefore);
  gridMark_.passWrite();
  storedHeader_ = added.header;
  showHeader(added.header);
  rows_ = added.rowsAfter(design_.headers, rows_);
  showRows();
}

// The header's date, party, address and marketer into their boxes; without a header the boxes
// keep what the user typed. A loaded header shows its own marketer, or none: the one shown before
// belongs to another invoice, and a line added then would carry it.
void InvoiceWindow::showHeader(const std::optional<ledger::Header>& h, bool loaded) {
  if (!h) return;
  dateBox->setText(h->da);
  setText(partyBox, h->party);
  addressBox->setText(h->ad);
  if (design_.hasMarketer) setMarketer(h->bazaryab.toString(), loaded);
}

void InvoiceWindow::showRows() {
  QList<QStringList> cells;
  cells.reserve(rows_.size());
  double total = 0;
  for (const ledger::Row& r : rows_) {
    const double mo = r.mo.isNull() ? 0 : r.mo.toDouble();
    total += mo;
    const double quantity = std::round(design_.quantitySign * r.qu.toDouble() * 100) / 100;
    cells.push_back({QString::number(r.id), QString::number(cells.size() + 1), r.pn.toString(),
                     design_.gridQuantity(quantity), base::formatAmount(r.m.toDouble()), base::formatAmount(mo)});
  }
  refilling_ = true;
  ui::fillGrid(df, cells);
  refilling_ = false;
  if (rows_.isEmpty()) {
    totalLabel->clear();
    hiddenTotal->setText(QStringLiteral("0"));
  } else {
    totalLabel->setText(base::formatAmount(total));
    hiddenTotal->setText(plainNumber(total));
  }
  updateNumberLock();
}

// The discount and tax boxes of a loaded invoice, set so that its next rebuild gives back the
// discount and tax rows stored with it. A number without stored rows gets the boxes as the user
// had them before the first such loading, so a new invoice never takes over the discount and tax
// of an invoice merely looked at (typing "12" passes invoice 1 on the way).
void InvoiceWindow::restoreDiscountAndTax() {
  const std::optional<ledger::DiscountBoxes> boxes = ledger::boxesFor(design_.headers, rows_, kOpeningRate);
  if (!boxes) {
    if (usersBoxes_) setDiscountAndTax(*std::exchange(usersBoxes_, std::nullopt));
    return;
  }
  if (!usersBoxes_) usersBoxes_ = discountAndTaxShown();
  setDiscountAndTax(*boxes);
}

// The discount, tax and cash boxes of the number shown again: as stored (restoreDiscountAndTax),
// unless the boxes already give back its stored discount and tax rows, when they stay as the clerk
// set them -- a typed amount stays an amount, rather than turn into the whole percent it equals.
void InvoiceWindow::showStoredDiscountAndTax() {
  if (rows_.isEmpty() || !ledger::boxesGiveStoredRows(rebuildFromBoxes(), rows_)) restoreDiscountAndTax();
}

ledger::DiscountBoxes InvoiceWindow::discountAndTaxShown() const {
  ledger::DiscountBoxes b;
  b.discount = discountCheck->isChecked();
  b.percent = discountPercent->text();
  b.amount = discountAmount->text();
  b.tax = taxCheck->isChecked();
  b.rate = taxPercent->text();
  b.cash = cashOption->isChecked();
  return b;
}

void InvoiceWindow::setDiscountAndTax(const ledger::DiscountBoxes& boxes) {
  discountCheck->setChecked(boxes.discount);
  discountClicked();
  discountPercent->setText(boxes.percent);
  discountAmount->setText(boxes.amount);
  taxCheck->setChecked(boxes.tax);
  taxClicked();
  if (boxes.rate) taxPercent->setText(*boxes.rate);
  (boxes.cash ? cashOption : creditOption)->setChecked(true);
}

void InvoiceWindow::updateNumberLock() {
  // Lines the window merely shows (a cut-off run's leftovers it opened on) lock nothing.
  numberLocked_ = linesadded && ui::rows(df) > 1 && !storedHeader_ && !held_.isEmpty() && held_ == addedUnder_ &&
                  held_ == numberBox->text();
  if (numberLocked_) numberBox->setReadOnly(true);
}

void InvoiceWindow::hold(const QString& number) {
  if (held_ == number) return;
  // The window's own unsaved lines keep their number this copy's until they are saved or purged.
  // A number it added nothing to (a new number left empty, a saved invoice, a cut-off run's lines
  // it only showed) is free at once for the next window of any copy.
  if (!held_.isEmpty()) {
    if (held_ == addedUnder_) ledger::releaseNumber(design_.headers, held_);
    else ledger::letGoOfNumber(design_.headers, held_);
  }
  held_ = number;
}

void InvoiceWindow::numberChange() {
  // Another number loaded (typed, the new-number step, the list's show): the window lets go of the
  // one it worked on, and lines of its own under the new one are no more its unsaved invoice of
  // now but lines it shows as they are stored.
  if (!keepBoxes_) {
    if (numberBox->text() != held_) hold(QString());
    if (numberBox->text() != addedUnder_) addedUnder_.clear();
  }
  stripId->clear();
  totalLabel->clear();
  hiddenTotal->clear();
  read(!keepBoxes_);
  if (showingAgain_) showStoredDiscountAndTax();
  else if (!keepBoxes_) restoreDiscountAndTax();
  if (ui::rows(df) > 1) return;
  setText(partyBox, QString());
  addressBox->clear();
  partyCode->clear();
  clearMarketer();
  dateBox->clear();
}

void InvoiceWindow::newNumber() {
  if (numberLocked_) return;
  // Taken as this copy's in the same step; a data file whose marks and leftovers cannot be looked
  // at, though it can be read, gives the plain next number. Past the last invoice number there is
  // none: the box is left empty, and the add and the save ask for a number. A reading that failed
  // gives no number at all: one offered then may be taken.
  const store::ReadWatch watch;
  std::optional<QString> number = ledger::takeNewNumber(design_.headers);
  if (watch.failed()) {
    if (number && *number != held_) ledger::letGoOfNumber(design_.headers, *number);  // not offered
    return showNoNumber();
  }
  if (number) {
    hold(*number);
  } else {
    const double next = ledger::nextInvoiceNumber(design_.headers);
    if (watch.failed()) return showNoNumber();
    number = next <= double(ledger::kLastInvoiceNumber) ? plainNumber(next) : QString();
  }
  // The number already shown: its lines, not shown while this copy did not work on them (a cut-off
  // run's while another copy runs), are loaded now that it does, and so is what could not be read
  // of it before; otherwise the boxes stay as typed.
  if (numberBox->text() == *number) {
    if (invoiceUnread_ ||
        (rows_.isEmpty() && !ledger::invoiceRows(*number, ledger::invoiceKind(design_.headers)).isEmpty()) ||
        watch.failed())
      numberChange();
    return;
  }
  numberBox->setText(*number);
}

void InvoiceWindow::showNoNumber() {
  numberBox->setText(QString());  // the number change shows no rows and empties the header
  invoiceUnread_ = true;
}

void InvoiceWindow::numberLeft() {
  ui::leavewhite(numberBox);
  QString text = numberBox->text();
  qsizetype zeros = 0;
  while (zeros < text.size() && text[zeros] == u'0') ++zeros;
  if (zeros > 0) numberBox->setText(text.mid(zeros));
  if (numberBox->text().isEmpty()) newNumber();
}

bool InvoiceWindow::numberIsPlain() const { return ledger::invoiceNumberOf(numberBox->text()).has_value(); }

void InvoiceWindow::dateEntered() {
  if (!Module1::datesrv().IsValidDate(dateBox->text())) dateBox->setText(Module1::datesrv().Shamsi());
  ui::focusselect(dateBox);
}

void InvoiceWindow::dateLeft() {
  if (!Module1::datesrv().IsValidDate(dateBox->text())) {
    ui::msgBox(kDateMessage, ui::mb::Ok, kMessage);
    dateBox->setFocus(Qt::OtherFocusReason);
  }
  ui::leavewhite(dateBox);
}

// --- party ---

void InvoiceWindow::partyLookup(bool typed) {
  const QString text = partyBox->currentText();
  const store::ReadWatch watch;
  store::Query q(File::Data, QStringLiteral("SELECT co, ad FROM t1 WHERE pn = ? ORDER BY id LIMIT 1"), {text});
  const bool found = q.next();
  const bool none = !found && store::scalar(File::Data, QStringLiteral("SELECT 1 FROM t1 LIMIT 1")).isNull();
  // Persons that could not be read: the boxes stay as they are, neither emptied as for a name no
  // person has nor filled. The clerk's text is then not known to name a person, and the add and
  // the save write nothing for it; the program's own look-up (the activation's) keeps what the
  // window shows.
  if (watch.failed()) {
    if (text.isEmpty()) partyUnread_ = false;
    else if (store::readingIsClerks()) partyUnread_ = true;
    return;
  }
  partyUnread_ = false;
  if (found) {
    partyCode->setText(valueText(q.value(0)));
    addressBox->setText(q.value(1).toString());
    return;
  }
  if (none) return;
  addressBox->clear();
  partyCode->clear();
  if (typed) clearMarketer();
}

void InvoiceWindow::partyLeft() {
  // A name whose look-up could not read stays: it may be a person's.
  if (partyCode->text().isEmpty() && !partyUnread_) setText(partyBox, QString());
}

void InvoiceWindow::pickParty() {
  Module1::callerform = design_.formName;
  Form15 picker(this);
  picker.exec();
}

void InvoiceWindow::defineParty() {
  if (session::rightGranted(Module1::inforight)) ui::openWindow(QStringLiteral("Form2"), this);
}

// --- goods and amounts ---

void InvoiceWindow::goodsLookup(bool byNameOnly) {
  namespace goods = masterdata::goods;
  const QString text = goodsBox->currentText();
  const store::ReadWatch watch;
  std::optional<goods::Item> found = goods::findByName(text);
  if (!byNameOnly) {
    const std::optional<goods::Item> byCode = goods::findByCodeText(text);
    if (byCode && (!found || byCode->id < found->id)) found = byCode;
  }
  const bool none = !found && !goods::hasItems();
  // Goods that could not be read: the boxes stay as they are (see partyLookup).
  if (watch.failed()) {
    if (text.isEmpty()) goodsUnread_ = false;
    else if (store::readingIsClerks()) goodsUnread_ = true;
    return;
  }
  goodsUnread_ = false;
  if (!found) {
    if (none) return;
    priceBox->clear();
    goodsCode->clear();
    unitBox->clear();
    goodsName->clear();
    piecesLabel->clear();
    return;
  }
  goodsCode->setText(found->codeText());
  goodsName->setText(found->name);
  priceBox->setText(valueText(design_.priceField == QLatin1String("pr") ? found->purchase : found->sale));
  unitBox->setText(found->unit);
  piecesLabel->setText(valueText(found->pieces));
  amountRule();
}

void InvoiceWindow::goodsLeft() {
  ui::leavewhite(goodsBox);
  if (goodsCode->text().isEmpty() && !goodsUnread_) setText(goodsBox, QString());
}

void InvoiceWindow::pickGoods() {
  Module1::callerform = design_.formName;
  Form14 picker(this);
  picker.exec();
}

void InvoiceWindow::defineGoods() {
  if (session::rightGranted(Module1::inforight)) ui::openWindow(QStringLiteral("Form4"), this);
}

void InvoiceWindow::amountRule() {
  const std::optional<double> q = base::parseNumber(quantityBox->text());
  if (!q) return;
  amountBox->setText(plainNumber(*q * leadingNumber(piecesLabel->text()) * leadingPlainNumber(priceBox->text())));
}

void InvoiceWindow::amountChanged() {
  if (amountBox->text() == QLatin1String("0")) creditBox->setText(QStringLiteral("0"));
  cashBox->setText(plainNumber(leadingNumber(amountBox->text())));
}

void InvoiceWindow::cashChanged() {
  const double amount = leadingNumber(amountBox->text());
  const double cash = leadingPlainNumber(cashBox->text());
  creditBox->setText(amount < cash ? QStringLiteral("0") : plainNumber(amount - cash));
}

void InvoiceWindow::cashLeft() {
  ui::leavewhite(cashBox);
  const std::optional<double> q = base::parseNumber(quantityBox->text());
  if (!q) return;
  const double amount = *q * leadingNumber(piecesLabel->text()) * leadingPlainNumber(priceBox->text());
  // Read strictly, a cash part that is no number (empty, "1/2") is replaced by the amount too.
  const std::optional<double> cash =
      design_.strictCashCap ? base::parseNumber(cashBox->text()) : leadingPlainNumber(cashBox->text());
  if (!cash || amount < *cash) cashBox->setText(plainNumber(amount));
}

// --- the edit strip ---

void InvoiceWindow::stripLoad(bool click) {
  if (ui::rows(df) < 2) return;
  stripUnread_ = false;
  if (click) stripGoods->setCurrentIndex(-1);
  const int r = ui::currentRow(df);
  const QString id = r > 0 ? ui::textMatrix(df, r, 0) : QString();
  if (click && id.isEmpty()) {
    stripGoods->setCurrentIndex(-1);
    for (QLineEdit* b : {stripPieces, stripPrice, stripAmount, stripId}) b->clear();
    return;
  }
  if (!id.isEmpty()) {
    const store::ReadWatch watch;
    const std::optional<ledger::Row> row = ledger::rowById(id.toLongLong());
    if (watch.failed()) return stripNotRead();
    // A line another copy deleted since the grid showed it (alone or with its invoice): the grid is
    // stale, and shows the invoice as it now stands.
    if (!row) {
      clearStrip();
      return changedMeanwhile();
    }
    const int i = stripGoods->findText(row->pn.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) {
      stripGoods->setCurrentIndex(i);
      stripLookup();
      if (watch.failed()) return stripNotRead();
    }
    stripPieces->setText(plainNumber(design_.quantitySign * row->qu.toDouble()));
    stripPrice->setText(valueText(row->m));
    stripAmount->setText(valueText(row->mo));
    stripId->setText(QString::number(row->id));
  }
  if (click) {
    if (stripGoods->currentIndex() < 0) stripId->clear();
  } else if (leadingPlainNumber(stripPieces->text()) <= 0 || leadingPlainNumber(stripPrice->text()) <= 0) {
    stripId->clear();
    stripGoods->setCurrentIndex(-1);
  }
}

void InvoiceWindow::stripClick() { stripLoad(true); }
void InvoiceWindow::stripRowChange() { stripLoad(false); }

void InvoiceWindow::stripLookup() {
  const store::ReadWatch watch;
  store::Query q(File::Data,
                 QStringLiteral("SELECT %1, unitn FROM t3 WHERE pn = ? ORDER BY id LIMIT 1").arg(design_.priceField),
                 {stripGoods->currentText()});
  const bool found = q.next();
  // Goods that could not be read: the price and the unit stay, and the line is not saved with them.
  stripUnread_ = watch.failed();
  if (stripUnread_) return;
  if (found) {
    stripPrice->setText(valueText(q.value(0)));
    stripUnit->setText(q.value(1).toString());
  } else {
    stripPrice->clear();
    stripUnit->clear();
  }
}

void InvoiceWindow::stripAmountRule() {
  stripAmount->setText(plainNumber(leadingPlainNumber(stripPieces->text()) * leadingPlainNumber(stripPrice->text())));
}

void InvoiceWindow::clearStrip() {
  stripGoods->setCurrentIndex(-1);
  for (QLineEdit* b : {stripPieces, stripPrice, stripAmount, stripId}) b->clear();
  stripUnread_ = false;
}

void InvoiceWindow::stripNotRead() {
  clearStrip();
  stripUnread_ = true;
}

bool InvoiceWindow::refuseLongNumbers(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* b : boxes) {
    if (!base::tooManyDigits(b->text())) continue;
    ui::msgBox(kNumberMessage, ui::mb::Ok, kMessage);
    b->setFocus();
    return true;
  }
  return false;
}

bool InvoiceWindow::refusedUnread(Needs needs) {
  const bool unread =
      invoiceUnread_ || (needs.party && partyUnread_) || (needs.goods && goodsUnread_) || (needs.strip && stripUnread_);
  if (unread) ui::readFailed();
  return unread;
}

void InvoiceWindow::saveEditedLine() {
  if (refusedUnread({.strip = true})) return;
  if (ui::rows(df) < 2) return;
  if (stripId->text().isEmpty()) {
    ui::msgBox(design_.selectLine, ui::mb::Stop, design_.selectLineTitle);
    return;
  }
  const bool empty = stripGoods->currentText().isEmpty() || stripPieces->text().isEmpty() ||
                     stripPrice->text().isEmpty() || stripAmount->text().isEmpty();
  if (empty || leadingPlainNumber(stripPieces->text()) <= 0 || leadingPlainNumber(stripPrice->text()) <= 0) {
    ui::msgBox(design_.incompleteLine, ui::mb::Stop, design_.incompleteLineTitle);
    stripGoods->setFocus();
    return;
  }
  if (refuseLongNumbers({stripPieces, stripPrice, stripAmount})) return;
  if (ui::msgBox(design_.saveLineQuestion, design_.lineQuestionKind, design_.lineQuestionTitle) != ui::Answer::Ok) {
    clearStrip();
    return;
  }
  ledger::ChangedLine line;
  line.invoice = rebuildFromBoxes();
  line.id = stripId->text().toLongLong();
  line.goods = stripGoods->currentText();
  line.pieces = leadingPlainNumber(stripPieces->text());
  line.unitn = stripUnit->text();
  line.keepUnit = !design_.stripHasUnit;
  line.m = leadingPlainNumber(stripPrice->text());
  line.mo = leadingNumber(stripAmount->text());
  line.checkStock = design_.lineStockCheck;
  line.shown = shownInvoice();
  const ledger::WriteResult result = ledger::changeLine(line);
  switch (result.outcome) {
    case ledger::WriteOutcome::ShortOfStock:
      ui::msgBox(design_.stockMessage(result.shortfall), ui::mb::Stop, design_.stockTitle);
      stripPieces->setFocus();
      return;
    case ledger::WriteOutcome::LineGone:  // gone meanwhile: nothing written
    case ledger::WriteOutcome::NotFound:
    case ledger::WriteOutcome::ChangedMeanwhile:
      clearStrip();
      changedMeanwhile();
      return;
    case ledger::WriteOutcome::StoreFailed:
    case ledger::WriteOutcome::BadValue:
    case ledger::WriteOutcome::NoNumber: ui::storeFailed(); return;
    case ledger::WriteOutcome::Done: break;
  }
  clearStrip();
  showWritten(result.counterBefore);
}

void InvoiceWindow::deleteChosenLine() {
  if (refusedUnread({.strip = true})) return;
  if (ui::rows(df) < 2) return;
  if (stripId->text().isEmpty()) {
    ui::msgBox(design_.selectLine, ui::mb::Stop, design_.selectLineTitle);
    return;
  }
  if (ui::msgBox(design_.deleteLineQuestion, design_.lineQuestionKind, design_.lineQuestionTitle) != ui::Answer::Ok) {
    clearStrip();
    return;
  }
  const ledger::WriteResult result =
      ledger::deleteLine(rebuildFromBoxes(), stripId->text().toLongLong(), shownInvoice());
  if (result.outcome == ledger::WriteOutcome::StoreFailed || result.outcome == ledger::WriteOutcome::BadValue) {
    ui::storeFailed();
    return;
  }
  clearStrip();
  // Anything but Done: the line or its invoice changed meanwhile (a line gone), nothing written.
  if (result.outcome != ledger::WriteOutcome::Done) return changedMeanwhile();
  showWritten(result.counterBefore);
}

// --- discount and tax ---

void InvoiceWindow::discountClicked() {
  const bool on = discountCheck->isChecked();
  discountPercent->setEnabled(on);
  if (!on) discountPercent->setText(QStringLiteral("0"));
  discountAmount->setEnabled(on);
  if (!on) discountAmount->setText(QStringLiteral("0"));
}

void InvoiceWindow::taxClicked() { taxPercent->setEnabled(taxCheck->isChecked()); }

void InvoiceWindow::percentLeft(QLineEdit* box) {
  const std::optional<double> v = base::parseNumber(box->text());
  if (!v || *v > 100) box->setText(QStringLiteral("0"));
  ui::leavewhite(box);
}

void InvoiceWindow::discountAmountLeft() {
  const std::optional<double> a = base::parseNumber(discountAmount->text());
  if (!a || *a > leadingNumber(hiddenTotal->text())) {
    ui::msgBox(design_.discountAmountMessage, ui::mb::Ok, QString());
    discountAmount->setText(QStringLiteral("0"));
  }
  ui::leavewhite(discountAmount);
}

ledger::WriteResult InvoiceWindow::addLine(ledger::NewLine line) {
  if (!storedHeader_) {
    QList<qint64> shown;
    for (const ledger::Row& r : rows_) shown << r.id;
    line.shownWithoutHeader = shown;
    hold(numberBox->text());  // the number the add takes as this copy's, also when it then fails
  } else {
    line.shown = shownInvoice();
  }
  const ledger::WriteResult result = ledger::addLine(line, added_);
  // Another copy changed or deleted the saved invoice meanwhile: nothing was written; the window
  // shows the number as it now stands, under the message of the failed write.
  if (result.outcome == ledger::WriteOutcome::ChangedMeanwhile) showAsStored();
  if (result.ok()) addedUnder_ = added_.number;
  if (!result.ok() || added_.number == numberBox->text()) return result;
  hold(added_.number);
  const QScopedValueRollback keep(keepBoxes_, true);  // the boxes stay as the line was added with
  numberBox->setText(added_.number);
  return result;
}

ledger::Rebuild InvoiceWindow::rebuildFromBoxes() const {
  ledger::Rebuild r;
  r.headers = design_.headers;
  r.number = numberBox->text();
  r.date = dateText();
  r.party = partyBox->currentText();
  r.address = addressBox->text();
  r.discount = discountCheck->isChecked();
  r.discountPercent = discountPercent->text();
  r.discountAmount = discountAmount->text();
  r.tax = taxCheck->isChecked();
  r.taxPercent = taxPercent->text();
  r.cash = cashOption->isChecked();
  return r;
}

// --- the whole invoice ---

void InvoiceWindow::saveInvoice() {
  if (refusedUnread({.party = true})) return;
  if (dateBox->isBlank()) dateBox->setText(Module1::datesrv().Shamsi());
  if (!Module1::datesrv().IsValidDate(dateText())) {
    ui::msgBox(kDateMessage, ui::mb::Ok, kMessage);
    dateBox->setFocus();
    return;
  }
  if (numberBox->text().isEmpty()) {
    newNumber();
    if (refusedUnread()) return;
  }
  if (!numberIsPlain() || dateBox->isBlank() || partyBox->currentText().isEmpty()) {
    ui::msgBox(design_.headerMissing, ui::mb::Stop, design_.headerMissingTitle);
    numberBox->setFocus();
    return;
  }
  if (ui::rows(df) < 2) {
    ui::msgBox(design_.noLines, ui::mb::Stop, design_.noLinesTitle);
    addButton->setFocus();
    return;
  }
  if (refuseLongNumbers({discountAmount})) return;
  // A header saved or deleted by another copy since the window showed the number: nothing is
  // written over it, and the window shows what is stored. A header that could not be read tells
  // neither.
  const store::ReadWatch watch;
  const bool exists = ledger::findHeader(design_.headers, numberBox->text()).has_value();
  if (watch.failed()) return ui::readFailed();
  if (exists != storedHeader_.has_value()) return changedMeanwhile();
  if (ui::msgBox(exists ? design_.saveChangesQuestion : design_.saveNewQuestion, ui::mb::InfoOkCancel,
                 design_.saveTitle) != ui::Answer::Ok) {
    numberBox->setFocus();
    return;
  }
  ledger::SavedInvoice s;
  s.invoice = rebuildFromBoxes();
  s.headerShown = storedHeader_.has_value();
  s.shown = shownInvoice();
  if (design_.hasMarketer) s.bazaryab = marketerText();
  s.offch = discountCheck->isChecked();
  s.taxch = taxCheck->isChecked();
  std::optional<quint32> writtenFrom;
  const ledger::SaveOutcome outcome = ledger::saveInvoice(s, writtenFrom);
  if (outcome == ledger::SaveOutcome::ChangedMeanwhile) return changedMeanwhile();
  if (outcome == ledger::SaveOutcome::StoreFailed || outcome == ledger::SaveOutcome::BadNumber ||
      outcome == ledger::SaveOutcome::BadValue) {
    ui::storeFailed();
    return;
  }
  linesadded = false;
  showWritten(writtenFrom);
  numberBox->setFocus();
}

ledger::ShownInvoice InvoiceWindow::shownInvoice() const { return {storedHeader_, rows_, gridMark_.counter()}; }

void InvoiceWindow::changedMeanwhile() {
  ui::storeFailed();
  showAsStored();
  // No line chosen, as after every refusal, also once the focus comes back to the grid from the
  // message: the grid would make its first line current then, and the strip would load a line
  // the clerk never chose.
  ui::leaveNoCellCurrent(df);
}

void InvoiceWindow::showAsStored() {
  // As when the number is loaded: the header's boxes, the marketer, the discount, tax and cash
  // boxes from the rows, or emptied boxes when nothing stands there; the window's own unsaved
  // lines keep the header the clerk typed.
  const QScopedValueRollback load(keepBoxes_, false);
  const QScopedValueRollback again(showingAgain_, true);
  numberChange();
}

void InvoiceWindow::showWritten(std::optional<quint32> counterBefore) {
  flxread();
  if (!counterBefore || gridMark_.counter() != *counterBefore + 1) showStoredBoxes();
}

void InvoiceWindow::reloadStored() {
  const ledger::ShownInvoice shown = shownInvoice();
  {
    const QScopedValueRollback keep(keepBoxes_, true);  // no new loading: the boxes stay as set
    const QString number = numberBox->text();
    numberBox->setText(QString());
    numberBox->setText(number);
  }
  // Nothing written since the window read the number, or nothing there: the header and the rows
  // are still those shown.
  const bool unchanged =
      (shown.readAt && shown.readAt == gridMark_.counter()) || (shown.header == storedHeader_ && shown.rows == rows_);
  if (!unchanged) showStoredBoxes();
}

void InvoiceWindow::showStoredBoxes() {
  showStoredDiscountAndTax();
  if (storedHeader_ && design_.hasMarketer) setMarketer(storedHeader_->bazaryab.toString(), /*own=*/true);
}

void InvoiceWindow::printInvoice() {
  // An invoice that could not be read again is neither shown nor printed.
  const store::ReadWatch watch;
  reloadStored();
  if (watch.failed()) return ui::readFailed();
  platform::ReportControl CrystalReport1;
  CrystalReport1.setReportFileName(platform::reportFilePath(design_.reportFile));
  CrystalReport1.setPdfName(windowTitle().trimmed() + QLatin1Char(' ') + numberBox->text().trimmed());
  PrintOutcome outcome = PrintOutcome::StoreFailed;
  {
    store::Transaction tx(File::Data);
    if (tx.isOpen()) {
      outcome = fillPrint(design_.headers, {numberBox->text(), dateText(), partyBox->currentText(), remarkBox->text()});
      // The report reads the rows of this fill before the commit: no other print comes in between.
      if (outcome == PrintOutcome::Filled) CrystalReport1.load(/*warnNow=*/false);
      if ((outcome == PrintOutcome::Filled || outcome == PrintOutcome::NoBuyer) && !tx.commit())
        outcome = PrintOutcome::StoreFailed;
    }
  }
  switch (outcome) {
    case PrintOutcome::NoBuyer:
      ui::msgBox(kNotSaved, ui::mb::Stop, blanks(34) + kMessage);
      saveButton->setFocus();
      return;
    case PrintOutcome::ReadFailed: ui::readFailed(); return;
    case PrintOutcome::StoreFailed: ui::storeFailed(); return;
    case PrintOutcome::Filled: break;
  }
  CrystalReport1.show(this);
}

void InvoiceWindow::deleteInvoice() {
  if (refusedUnread()) return;
  const store::ReadWatch watch;
  const bool exists = ledger::findHeader(design_.headers, numberBox->text()).has_value();
  if (watch.failed()) return ui::readFailed();
  if (!exists && !storedHeader_) return;
  // A header deleted or saved by another copy since the window showed the number: nothing is
  // deleted, and the window shows what is stored.
  if (exists != storedHeader_.has_value()) return changedMeanwhile();
  if (ui::msgBox(design_.deleteQuestion, ui::mb::StopOkCancel, design_.deleteTitle) != ui::Answer::Ok) return;
  // Only the invoice shown: one another copy changed since (a line added, say) is not deleted.
  const ledger::WriteResult result = ledger::deleteInvoice(design_.headers, numberBox->text(), shownInvoice());
  if (result.outcome == ledger::WriteOutcome::StoreFailed) {
    ui::storeFailed();
    return;
  }
  if (!result.ok()) return changedMeanwhile();
  numberBox->setText(QString());
  partyBox->setCurrentIndex(-1);
  addressBox->clear();
}

bool InvoiceWindow::closeStep() {
  if (ui::msgBox(design_.closeQuestion, ui::mb::InfoOkCancel, design_.closeTitle) != ui::Answer::Ok) return false;
  // A number whose rows could not be read has nothing purged: the window closes, and lines of its
  // own left there are offered as a cut-off run's leftovers by the next new number.
  if (invoiceUnread_ && !numberBox->text().isEmpty()) {
    ui::readFailed();
    return true;
  }
  if (ui::rows(df) < 2) return true;
  switch (ledger::purgeUnsaved(design_.headers, numberBox->text(), shownInvoice())) {
    case ledger::PurgeOutcome::StoreFailed: ui::storeFailed(); return false;
    case ledger::PurgeOutcome::ChangedMeanwhile: changedMeanwhile(); return false;
    case ledger::PurgeOutcome::Purged:
    case ledger::PurgeOutcome::Saved:
    case ledger::PurgeOutcome::Nothing:
    case ledger::PurgeOutcome::NotOurs: break;
  }
  // A number this copy held for the lines just purged is free again, also when it is not the one
  // the window took (a cut-off run's lines it opened on and came back to).
  ledger::releaseNumber(design_.headers, numberBox->text());
  return true;
}

void InvoiceWindow::reject() {
  if (closing_) return;
  closing_ = true;
  const bool close = closeStep();
  closing_ = false;
  if (close) QDialog::reject();
}

}  // namespace invoice
