/*
 * Builds the purchase invoice window. The shared invoice window is laid out from purchaseDesign,
 * and the constructor binds its controls to this form's names, retitles captions, adds a payment
 * group of two disabled boxes and a cheque date, and wires four buttons. Command2_Click checks the
 * entered line, derives the pieces, the amount and its cash and credit parts, and writes the line
 * through addLine. The other handlers pass straight to the base window, which also reaches the
 * file-wide linesadded flag through the design.
 */
#include "purchase/purchase_invoice_window.h"

#include <algorithm>

#include "base/numbers.h"
#include "session/date_service.h"
#include "session/module1.h"
#include "store/connection.h"
#include "ui/entry.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

using base::leadingNumber;
using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const QString kDiscountAmount =
    QStringLiteral("ابتدا ليست خريد کالا را درج نموده و سپس نسبت به وارد نمودن مبلغ تخفيف اقدام نماييد");
// The add step's checks.
const QString kNoNumber = QStringLiteral("لطفا شماره فاکتور خريد را وارد نماييد");
const QString kNoSeller = QStringLiteral("لطفامشخصات فروشنده را وارد نماييد");
const QString kNoGoods = QStringLiteral("نام کالا را وارد نماييد");
const QString kNoQuantity = QStringLiteral("مقدار كالا را وارد نماييد");
const QString kNoPrice = QStringLiteral("نرخ كالا را وارد نماييد");
const QString kDate = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");

// The base window reaches this through the design's pointer; the add step sets it after each line
// written, and nothing in this file clears it.
bool linesadded = false;

invoice::InvoiceWindow::Design purchaseDesign() {
  using invoice::Role;
  invoice::InvoiceWindow::Design d;
  d.formName = QStringLiteral("Form5");
  d.title = blanks(71) + QStringLiteral("فاکتور خريد") + blanks(1);
  d.linesadded = &linesadded;
  d.headers = ledger::Headers::Purchases;
  // Maps roles to this form's control names; StripUnit gets no name, in step with stripHasUnit
  // being false.
  d.names = {{Role::GoodsName, QStringLiteral("Text18")},
             {Role::Unit, QStringLiteral("Text21")},
             {Role::StripUnit, QString()},
             {Role::HiddenTotal, QStringLiteral("Text20")},
             {Role::DiscountAmount, QStringLiteral("Text19")},
             {Role::NewNumber, QStringLiteral("Command10")},
             {Role::PartyPlus, QStringLiteral("Command9")},
             {Role::Print, QStringLiteral("Command11")}};
  d.priceField = QStringLiteral("pr");
  d.hasMarketer = false;
  d.hasRemark = true;
  d.strictCashCap = true;
  d.addressReadOnly = false;
  d.quantitySign = 1;
  d.gridQuantity = [](double q) { return base::formatQuantity(q); };
  d.reportFile = QStringLiteral("\\buy.rpt");
  d.lineFrame = QStringLiteral("درج خريد");
  d.linesFrame = QStringLiteral("ليست   خريد");
  d.partyLabel = QStringLiteral("نام فروشنده");
  d.addressLabel = QStringLiteral("آدرس فروشنده");
  d.remarkLabel = QStringLiteral(": توضيحات");
  d.discountAmountMessage = kDiscountAmount;
  d.lineStockCheck = false;
  d.stripHasUnit = false;
  return d;
}

// Places w inside its parent by its distance from the parent's right edge.
template <typename W>
W* place(W* w, int right, int y, int width, int height = 24) {
  // The x offset counts from the parent's right edge: a 600-pixel parent with right 8 and width 55
  // gives x = 600 - 8 - 55 = 537.
  w->setGeometry(w->parentWidget()->width() - right - width, y, width, height);
  return w;
}

QLabel* caption(QWidget* parent, const QString& text, int right, int y, int width) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  return place(l, right, y, width);
}

// Shows a refusal of the add step and puts the focus where it points.
void refuse(const QString& text, int titleBlanks, QWidget* focus) {
  ui::msgBox(text, ui::mb::Stop, blanks(titleBlanks) + kMessage);
  focus->setFocus();
}

}  // namespace

Form5::Form5(QWidget* parent) : invoice::InvoiceWindow(purchaseDesign(), parent) {
  // The base window created every control; these assignments only give them the names this form's
  // code uses, and they must come before any line below that reads them.
  Text1 = numberBox;
  Command10 = newNumberButton;
  mask = dateBox;
  Combo1 = partyBox;
  Command8 = partyPicker;
  Command9 = partyPlus;
  Text13 = partyCode;
  Text2 = addressBox;
  Text23 = remarkBox;
  label11 = totalLabel;
  Text20 = hiddenTotal;
  Combo2 = goodsBox;
  Command3 = goodsPicker;
  Command13 = goodsPlus;
  Text12 = goodsCode;
  Text18 = goodsName;
  Text21 = unitBox;
  Label18 = piecesLabel;
  Text3 = quantityBox;
  text4 = priceBox;
  Text5 = amountBox;
  Text16 = cashBox;
  Text17 = creditBox;
  Command2 = addButton;
  Combo3 = stripGoods;
  Text6 = stripPieces;
  Text7 = stripPrice;
  Text8 = stripAmount;
  Text11 = stripId;
  Command6 = saveLineButton;
  Command7 = deleteLineButton;
  Check1 = discountCheck;
  Check2 = taxCheck;
  Option1 = cashOption;
  Option2 = creditOption;
  Text14 = discountPercent;
  Text15 = taxPercent;
  Text19 = discountAmount;
  Command1 = saveButton;
  Command11 = printButton;
  Command4 = deleteButton;
  Command5 = closeButton;

  // The purchase window's own captions.
  Command3->setToolTip(QStringLiteral("جستجوي كالا"));
  // The discount box itself reads "درصد تخفيف": the percent box has no caption of its own.
  if (auto* offTax = qobject_cast<QGroupBox*>(Check1->parentWidget())) {
    offTax->setTitle(QStringLiteral("ماليات / تخفيف"));
    for (QLabel* l : offTax->findChildren<QLabel*>())
      if (l->text() == QStringLiteral("درصد تخفيف")) l->hide();
  }
  Check1->setText(QStringLiteral("درصد تخفيف"));
  // Moves the left edge 75 pixels left and widens the box by as much, so the longer caption fits
  // while the right edge stays where it was.
  Check1->setGeometry(Check1->x() - 75, Check1->y(), Check1->width() + 75, Check1->height());
  if (auto* pay = qobject_cast<QGroupBox*>(Text16->parentWidget())) pay->setTitle(QStringLiteral("نحوه پرداخت"));
  editFrame->setTitle(QStringLiteral("ويرايش ليست"));
  Text23->setMaxLength(200);

  // The payment of the money: two boxes that only show "0", and the cheque date.
  auto* money = new QGroupBox(QStringLiteral("نحوه پرداخت وجه"), this);
  money->resize(285, 84);
  // With right = width() - 295, the group's left edge lands at x = width() - (width() - 295) - 285
  // = 10, whatever the window's width.
  place(money, width() - 10 - 285, 500, 285, 84);
  caption(money, QStringLiteral(": وجه نقد"), 8, 20, 55);
  Text24 = place(new QLineEdit(QStringLiteral("0"), money), 68, 20, 70);
  Text24->setObjectName(QStringLiteral("Text24"));
  caption(money, QStringLiteral(": نسيه"), 145, 20, 45);
  Text22 = place(new QLineEdit(QStringLiteral("0"), money), 195, 20, 80);
  Text22->setObjectName(QStringLiteral("Text22"));
  for (QLineEdit* b : {Text24, Text22}) b->setEnabled(false);
  caption(money, QStringLiteral(": تاريخ چک"), 8, 52, 55);
  MaskEdBox1 = place(new ui::DateBox(money), 68, 52, 110);
  MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
  // Entering the cheque date replaces a text the date service rejects with today's Shamsi date,
  // then selects it.
  onGotFocus(MaskEdBox1, [this] {
    if (!Module1::datesrv().IsValidDate(MaskEdBox1->text())) MaskEdBox1->setText(Module1::datesrv().Shamsi());
    ui::focusselect(MaskEdBox1);
  });
  onLostFocus(MaskEdBox1, [this] { ui::leavewhite(MaskEdBox1); });

  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
}

void Form5::Command2_Click() {
  // Nothing is added on what the window could not read: the invoice, the seller, the goods.
  if (refusedUnread({.party = true, .goods = true})) return;
  const store::Connection handler = store::Connection::open(store::File::Data);  // one for the handler's steps
  // A blank date is filled with today before the checks, so a blank date is tested as today's
  // date.
  if (mask->isBlank()) mask->setText(Module1::datesrv().Shamsi());
  const std::optional<double> quantity = base::parseNumber(Text3->text());
  const double price = base::leadingPlainNumber(text4->text());
  // The checks run in this order and stop at the first failure, each putting the focus on the box
  // to mend; the title's blank padding differs per text.
  if (!numberIsPlain()) return refuse(kNoNumber, 20, Text1);
  if (Text13->text().isEmpty() || Combo1->currentText().isEmpty()) return refuse(kNoSeller, 20, Combo1);
  if (Combo2->currentText().isEmpty() || Text12->text().isEmpty()) return refuse(kNoGoods, 27, Combo2);
  if (!quantity || *quantity <= 0) return refuse(kNoQuantity, 20, Text3);
  if (price <= 0) return refuse(kNoPrice, 27, text4);
  // Only the date refusal uses an OK button and an unpadded title.
  if (!Module1::datesrv().IsValidDate(mask->text())) {
    ui::msgBox(kDate, ui::mb::Ok, kMessage);
    mask->setFocus();
    return;
  }
  if (refuseLongNumbers({Text3, text4, Text5, Text16})) return;
  // Stored as read: the pieces, the price, the amount they give and its cash and credit parts.
  const double pieces = *quantity * leadingNumber(Label18->text());
  const double amount = pieces * price;
  // Cash is capped at the amount, and the rest is stored as a negative credit: cash 50000 gives ra
  // = -130000, while cash 200000 is cut to 180000 and ra is 0.
  const double cash = std::min(base::leadingPlainNumber(Text16->text()), amount);
  ledger::NewLine line;
  line.invoice = rebuildFromBoxes();
  line.goods = Text18->text();
  line.qu = pieces;
  line.m = price;
  line.mo = amount;
  line.ba = cash;
  line.ra = cash == amount ? 0.0 : -(amount - cash);
  line.unitn = Text21->text();
  line.perunitn = Label18->text();
  // Only a Done outcome counts as written; on any other, the boxes keep what was typed so the line
  // can be added again.
  const ledger::WriteOutcome outcome = addLine(line).outcome;
  if (outcome == ledger::WriteOutcome::NoNumber) return refuse(kNoNumber, 20, Text1);  // no new number left for it
  if (outcome != ledger::WriteOutcome::Done) {
    ui::storeFailed();
    return;
  }
  // After a written line only the goods entry is cleared; number, date and seller stay for the
  // invoice's next line, and the focus returns to the goods box.
  linesadded = true;
  showAddedLine();
  setText(Combo2, QString());
  Combo2->setCurrentIndex(-1);
  Text3->clear();
  text4->clear();
  Text18->clear();
  Text5->clear();  // so the cash and credit parts start again from nothing
  Combo2->setFocus();
}

// The three remaining handlers add nothing of their own and hand over to the shared invoice
// window.
void Form5::Command6_Click() { saveEditedLine(); }

void Form5::Command7_Click() { deleteChosenLine(); }

void Form5::Command11_Click() { printInvoice(); }
