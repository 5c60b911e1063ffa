#include "sales/sales_invoice_window.h"

#include "base/numbers.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const QString kDiscountAmount =
    QStringLiteral("ابتدا ليست فروش کالا را درج نموده و سپس نسبت به وارد نمودن مبلغ تخفيف اقدام نماييد");
const QString kCloseQuestion = QStringLiteral("آيا از اين قسمت خارج مي شويد ؟");
const QString kHeaderMissing = QStringLiteral("مشخصات فروشنده را كامل وارد كنيد");
const QString kNoLines = QStringLiteral("هيچگونه خريدي ثبت نشده است.لطفا کالاي مورد نظر خود را ثبت نماييد");
const QString kSaveChanges = QStringLiteral("آيا تغييرات ذخيره شود ؟");
const QString kSaveNew = QStringLiteral("آيا اين فاكتور ثبت شود");
const QString kDeleteInvoice = QStringLiteral("آيا اين فاكتور حذف شود ؟");

invoice::InvoiceWindow::Design salesDesign() {
  invoice::InvoiceWindow::Design d;
  d.formName = QStringLiteral("Form16");
  d.title = blanks(74) + QStringLiteral("فاكتور فروش");
  d.headers = ledger::Headers::Sales;
  d.priceField = QStringLiteral("sr");
  d.hasMarketer = true;
  d.hasRemark = true;
  d.strictCashCap = false;
  d.quantitySign = -1;
  d.gridQuantity = [](double q) { return base::plainNumber(q); };
  d.headerFrame = QStringLiteral("مشخصات فروشنده");
  d.lineFrame = QStringLiteral("درج فروش");
  d.linesFrame = QStringLiteral("ليست فروش");
  d.numberLabel = QStringLiteral("شماره فاكتور");
  d.dateLabel = QStringLiteral("تاريخ");
  d.partyLabel = QStringLiteral("نام خريدار");
  d.addressLabel = QStringLiteral("آدرس خريدار");
  d.discountAmountMessage = kDiscountAmount;
  d.closeQuestion = kCloseQuestion;
  d.closeTitle = blanks(23) + kMessage;
  d.headerMissing = kHeaderMissing;
  d.headerMissingTitle = blanks(25) + kMessage;
  d.noLines = kNoLines;
  d.noLinesTitle = blanks(19) + kMessage;
  d.saveChangesQuestion = kSaveChanges;
  d.saveNewQuestion = kSaveNew;
  d.saveTitle = blanks(22) + kMessage;
  d.deleteQuestion = kDeleteInvoice;
  d.deleteTitle = blanks(10) + kMessage;
  return d;
}

}  // namespace

Form16::Form16(QWidget* parent) : invoice::InvoiceWindow(salesDesign(), parent) {
  Text1 = numberBox;
  Command9 = newNumberButton;
  mask = dateBox;
  Combo1 = partyBox;
  Command8 = partyPicker;
  Command12 = partyPlus;
  Text13 = partyCode;
  Text2 = addressBox;
  Combo4 = marketerList;
  Text23 = remarkBox;
  label11 = totalLabel;
  Text22 = hiddenTotal;
  Combo2 = goodsBox;
  Command3 = goodsPicker;
  Command13 = goodsPlus;
  Text12 = goodsCode;
  Text20 = goodsName;
  Text18 = unitBox;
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
  Text19 = stripUnit;
  Command6 = saveLineButton;
  Command7 = deleteLineButton;
  Check1 = discountCheck;
  Check2 = taxCheck;
  Option1 = cashOption;
  Option2 = creditOption;
  Text14 = discountPercent;
  Text15 = taxPercent;
  Text21 = discountAmount;
  Command1 = saveButton;
  Command10 = printButton;
  Command4 = deleteButton;
  Command5 = closeButton;

  Command11 = new QPushButton(QStringLiteral("محاسبه سود فاكتور"), this);
  Command11->setObjectName(QStringLiteral("Command11"));
  Command11->setAutoDefault(false);
  Command11->setGeometry(width() - 10 - 180, 470 + 34 + 4, 180, 30);
  Command11->move(width() - 480 - 190 - 100, 520);

  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
}

void Form16::Command2_Click() {}
void Form16::Command6_Click() {}
void Form16::Command7_Click() {}
void Form16::Command10_Click() {}
void Form16::Command11_Click() {}
void Form16::reloadStored() {}
