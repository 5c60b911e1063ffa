/*
 * The sales invoice window: a design sets up the shared invoice window for sales, and the
 * constructor binds the legacy control names to the base's controls and adds a profit button.
 * Adding a line validates the entry boxes, checks stock and purchase prices, asks twice before
 * selling below a purchase price, and writes the line through addLine. Stocks and prices read for
 * those checks are cached in stocks_ and prices_, all tied to one change counter in knownMark_.
 * After each add, stockAdded moves the cached stock by the window's own write or drops the cache.
 * The profit button reloads the stored invoice and hands its number to Form19 through
 * Module1::invoicefn.
 */
#include "sales/sales_invoice_window.h"

#include <algorithm>

#include "base/numbers.h"
#include "invoice/invoice_print.h"
#include "ledger/invoice_writes.h"
#include "ledger/ledger_rules.h"
#include "platform/report_control.h"
#include "session/date_service.h"
#include "session/module1.h"
#include "store/action.h"
#include "store/connection.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/window_registry.h"

namespace {

using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const QString kDiscountAmount =
    QStringLiteral("ابتدا ليست فروش کالا را درج نموده و سپس نسبت به وارد نمودن مبلغ تخفيف اقدام نماييد");
const QString kDate = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
const QString kNoNumber = QStringLiteral("لطفا شماره فاکتور خريد را وارد نماييد");
const QString kNoBuyer = QStringLiteral("لطفامشخصات فروشنده را وارد نماييد");
const QString kNoGoods = QStringLiteral("نام کالا را وارد نماييد");
const QString kNoQuantity = QStringLiteral("مقدار كالا را وارد نماييد");
const QString kNoPrice = QStringLiteral("نرخ كالا را وارد نماييد");
const QString kStockBefore = QStringLiteral("    كالاي انتخاب شده ");
const QString kStockAfter = QStringLiteral("  عدد بيشتر از كالاي موجود در انبار مي باشد ");
const QString kLastPriceBefore = QStringLiteral("  نرخ آخرين خريد شما از اين كالا برابر با ");
const QString kLastPriceAfter = QStringLiteral("ريال مي باشد آيا تمايل به فروش كالا با زيان داريد ؟");
const QString kHighestBefore = QStringLiteral("  بيشترين نرخ خريد شما از اين كالا برابر با  ");
const QString kHighestAfter = QStringLiteral("ريال مي باشد آيا تمايل به فروش كالا با نرخ كمتر داريد ؟");
const QString kWarning = QStringLiteral("اخطار");
const QString kNotSaved = QStringLiteral("فاكتور ثبت نشده است . ابتدا فاكتور را ثبت نماييد");

// The design points the base window at this flag (d.linesadded), so both sides see it;
// Command2_Click sets it after each line the store accepts.
bool linesadded = false;

// The shortage text with the excess pieces between the two fixed parts; both the add's own check
// and the design's stockMessage use it.
QString stockMessage(double excess) { return kStockBefore + base::plainNumber(excess) + kStockAfter; }

invoice::InvoiceWindow::Design salesDesign() {
  invoice::InvoiceWindow::Design d;
  d.formName = QStringLiteral("Form16");
  d.title = blanks(74) + QStringLiteral("فاكتور فروش");
  d.linesadded = &linesadded;
  d.headers = ledger::Headers::Sales;
  d.priceField = QStringLiteral("sr");
  d.hasMarketer = true;
  d.hasRemark = true;
  d.strictCashCap = false;
  // Sales take pieces out of stock, matching line.qu = -needed in Command2_Click.
  d.quantitySign = -1;
  d.gridQuantity = [](double q) { return base::plainNumber(q); };
  d.reportFile = QStringLiteral("\\sales.rpt");
  d.lineFrame = QStringLiteral("درج فروش");
  d.linesFrame = QStringLiteral("ليست فروش");
  d.partyLabel = QStringLiteral("نام خريدار");
  d.addressLabel = QStringLiteral("آدرس خريدار");
  d.discountAmountMessage = kDiscountAmount;
  // Turns on the base window's per-line stock check; stockMessage and stockTitle below give its
  // text and caption.
  d.lineStockCheck = true;
  d.stockMessage = stockMessage;
  d.stockTitle = blanks(43) + kMessage;
  return d;
}

}  // namespace

Form16::Form16(QWidget* parent) : invoice::InvoiceWindow(salesDesign(), parent) {
  // Each legacy name aliases a control the base window already built, so the handlers below and
  // the base work on the same objects.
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

  // The only control this window makes itself; setAutoDefault(false) keeps it from becoming the
  // default button when it has focus.
  Command11 = new QPushButton(QStringLiteral("محاسبه سود فاكتور"), this);
  Command11->setObjectName(QStringLiteral("Command11"));
  Command11->setAutoDefault(false);
  Command11->setGeometry(10, 520, 180, 30);

  // Wires the buttons whose handlers this class defines out of line; saveInvoice and deleteInvoice
  // are reached through the inline Command1_Click and Command4_Click.
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
}

void Form16::Command2_Click() {
  // Nothing is added on what the window could not read: the invoice, the buyer, the goods.
  if (refusedUnread({.party = true, .goods = true})) return;
  const store::Connection handler = store::Connection::open(store::File::Data);  // one for the handler's steps
  const session::DateService& dates = Module1::datesrv();
  // A blank date box takes today's date text, so the validity check below refuses only a partly
  // filled or wrong date.
  if (mask->isBlank()) mask->setText(dates.Shamsi());
  if (!dates.IsValidDate(mask->text())) {
    ui::msgBox(kDate, ui::mb::Ok, kMessage);
    mask->setFocus();
    return;
  }
  // Shared by the plain-number check and by a NoNumber result from the write, so both show the
  // same message and return focus to the number box.
  const auto noNumber = [this] {
    ui::msgBox(kNoNumber, ui::mb::Stop, blanks(20) + kMessage);
    Text1->setFocus();
  };
  if (!numberIsPlain()) return noNumber();
  // The buyer needs both its code and its name; either one empty refuses the add.
  if (Text13->text().isEmpty() || Combo1->currentText().isEmpty()) {
    ui::msgBox(kNoBuyer, ui::mb::Stop, blanks(24) + kMessage);
    Combo1->setFocus();
    return;
  }
  // A goods text the look-up no longer finds is refused as an empty one.
  if (Combo2->currentText().isEmpty() || Text12->text().isEmpty()) {
    ui::msgBox(kNoGoods, ui::mb::Stop, blanks(16) + kMessage);
    Combo2->setFocus();
    return;
  }
  // The quantity must read as a number in its whole text and be above zero: "3a", "0" and "-2" are
  // all refused.
  const std::optional<double> units = base::parseNumber(Text3->text());
  if (!units || *units <= 0) {
    ui::msgBox(kNoQuantity, ui::mb::Stop, blanks(18) + kMessage);
    Text3->setFocus();
    return;
  }
  // The price is read leniently from its leading number; any text that reads as 0 or less is
  // refused.
  const double price = base::leadingPlainNumber(text4->text());
  if (price <= 0) {
    ui::msgBox(kNoPrice, ui::mb::Stop, blanks(27) + kMessage);
    text4->setFocus();
    return;
  }
  if (refuseLongNumbers({Text3, text4, Text5, Text16})) return;

  const QString goods = Text20->text();
  // Pieces taken out: units times the pieces per unit shown in Label18, e.g. 3 units of a 12-piece
  // pack need 36 pieces.
  const double needed = *units * base::leadingNumber(Label18->text());
  // Taken once so that both reads below make the same choice between the cache and the store.
  const bool now = knownNow();
  // Stock or purchase prices that could not be read check nothing: no line is added on them.
  const store::ReadWatch watch;
  const std::optional<ledger::CountedStock> counted = stockForAdd(goods, now);
  if (watch.failed()) return ui::readFailed();
  // Stock that could not be counted is taken as 0, so any positive need is refused.
  const double stock = counted ? counted->stock() : 0;
  // Both sides are rounded before comparing, and the message shows the rounded excess: needing 36
  // with 30 in stock reports 6.
  if (ledger::roundStock(needed) > ledger::roundStock(stock)) {
    ui::msgBox(stockMessage(ledger::roundStock(needed - stock)), ui::mb::Stop, blanks(43) + kMessage);
    Text3->setFocus();
    return;
  }

  const ledger::PurchasePrices prices = pricesForAdd(goods, now);
  if (watch.failed()) return ui::readFailed();
  // Both dialogs must be answered Ok; a cancel on either returns focus to the price box and the
  // add stops.
  auto confirmTwice = [&](const QString& text, const QString& secondTitle) {
    if (ui::msgBox(text, ui::mb::StopOkCancel, blanks(55) + kWarning) == ui::Answer::Ok &&
        ui::msgBox(text, ui::mb::StopOkCancel, secondTitle) == ui::Answer::Ok)
      return true;
    text4->setFocus();
    return false;
  };
  // Only one warning is ever shown: with last 1000 and highest 1200, a price of 900 gets the
  // last-price warning, and 1100 gets the highest-price warning.
  if (price < prices.last) {
    if (!confirmTwice(kLastPriceBefore + base::plainNumber(prices.last) + kLastPriceAfter,
                      blanks(46) + QStringLiteral("اخطار شماره 2")))
      return;
  } else if (price < prices.highest) {
    if (!confirmTwice(kHighestBefore + base::plainNumber(prices.highest) + kHighestAfter,
                      blanks(55) + QStringLiteral("اخطارشماره 2")))
      return;
  }

  // Each amount is read once, and that value is checked, asked about and stored.
  const double amount = base::leadingNumber(Text5->text());
  // Cash is capped at the line's amount, so the credit part ra is never negative: amount 5000 with
  // cash 7000 stores ba 5000 and ra 0.
  const double cash = std::min(base::leadingPlainNumber(Text16->text()), amount);
  ledger::NewLine line;
  line.invoice = rebuildFromBoxes();
  line.goods = goods;
  line.qu = -needed;
  line.m = price;
  line.bazaryab = marketerText();
  // The last purchase price read for the check above is stored with the line.
  line.rkh = prices.last;
  line.mo = amount;
  line.ba = cash;
  line.ra = amount - cash;
  line.unitn = Text18->text();
  line.perunitn = Label18->text();
  // The pieces needed and the stock the check saw go with the write, so addLine can report
  // ShortOfStock when the stock has changed since.
  line.stockNeeded = needed;
  line.stockRead = counted;
  const ledger::WriteResult result = addLine(line);
  if (result.outcome == ledger::WriteOutcome::ShortOfStock) {  // sold meanwhile by another copy
    ui::msgBox(stockMessage(result.shortfall), ui::mb::Stop, blanks(43) + kMessage);
    Text3->setFocus();
    return;
  }
  if (result.outcome == ledger::WriteOutcome::NoNumber) return noNumber();  // no new number left for it
  if (!result.ok()) {
    ui::storeFailed();
    return;
  }
  // On success: mark lines added, advance the cache by this write, show the line, and clear the
  // entry boxes for the next goods.
  linesadded = true;
  stockAdded(goods, line.qu);
  showAddedLine();
  setText(Combo2, QString());
  Combo2->setCurrentIndex(-1);
  Text3->clear();
  text4->clear();
  Text5->clear();
  Label18->clear();
  Combo2->setFocus();
}

// True only while knownMark_ reports no write to the file since its counter.
bool Form16::knownNow() const { return knownMark_.unchanged(); }

// Without a counter nothing is cached. A new counter drops every cached stock and price and moves
// the mark, so all cached values belong to one counter: known at 7 and read at 9 keeps only the
// new value, at 9.
bool Form16::keepReadAt(std::optional<quint32> counter) {
  if (!counter) return false;
  if (counter != knownMark_.counter()) {
    stocks_.clear();
    prices_.clear();
    knownMark_.takeAt(counter);
  }
  return true;
}

// A cached stock is returned with the mark's counter, so the write compares against the state the
// cache describes; otherwise the stock is read and cached when its counter can be kept.
std::optional<ledger::CountedStock> Form16::stockForAdd(const QString& goods, bool now) {
  if (const auto known = stocks_.constFind(goods); now && known != stocks_.cend())
    return ledger::CountedStock{goods, *known, knownMark_.counter()};
  std::optional<ledger::CountedStock> read = ledger::countedStockOf(goods);
  if (read && keepReadAt(read->counter)) stocks_.insert(goods, read->sum);
  return read;
}

ledger::PurchasePrices Form16::pricesForAdd(const QString& goods, bool now) {
  if (const auto known = prices_.constFind(goods); now && known != prices_.cend()) return *known;
  // Read before the prices so that a write landing between the two leaves the cached value under
  // an older counter; knownNow then reports it stale rather than current.
  const std::optional<quint32> counter = store::changeCounter();  // before the read
  const std::optional<ledger::PurchasePrices> read = ledger::purchasePrices(goods);
  // A failed read returns default prices and caches nothing; the caller's ReadWatch reports the
  // failure.
  if (!read) return {};
  if (keepReadAt(counter)) prices_.insert(goods, *read);
  return *read;
}

void Form16::stockAdded(const QString& goods, double qu) {
  // The add the only write since the stocks were known (its check then took the stock known): it
  // moved the goods' stock by the line's pieces and no other stock, unless a discount or tax row
  // it deleted held pieces; and it wrote no purchase line.
  const ledger::AddedLine& added = addedLine();
  const auto known = stocks_.find(goods);
  // The whole cache is dropped when any other write came in since the add began, when the add
  // deleted rows holding pieces, or when the goods were not cached.
  if (!knownMark_.onlyWriteSince(added.counterBefore) || added.removedPieces || known == stocks_.end()) {
    stocks_.clear();
    prices_.clear();
    knownMark_.clear();
    return;
  }
  // Accepts this add's own commit, so the mark stays current after it.
  knownMark_.passWrite();  // this add's commit
  // When count refuses the move, the goods' entry is dropped and the next add reads it afresh.
  if (!known->count(qu)) stocks_.erase(known);
}

void Form16::Command6_Click() { saveEditedLine(); }

void Form16::Command7_Click() { deleteChosenLine(); }
void Form16::Command10_Click() { printInvoice(); }

// The invoice is reloaded from the store first; an empty buyer after the reload means it was never
// saved.
void Form16::Command11_Click() {
  const store::ReadWatch watch;
  reloadStored();
  if (watch.failed()) return ui::readFailed();  // not read again: neither "not saved" nor its profit
  if (Combo1->currentText().isEmpty()) {
    ui::msgBox(kNotSaved, ui::mb::Stop, blanks(34) + kMessage);
    Command1->setFocus();
    return;
  }
  // The number is passed to Form19 through the shared Module1::invoicefn before that window opens.
  Module1::invoicefn = Text1->text();
  ui::openWindow(QStringLiteral("Form19"), this);
}
