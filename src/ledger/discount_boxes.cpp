#include "ledger/discount_boxes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/numbers.h"
#include "ledger/invoice_writes.h"

namespace ledger {

namespace {

// Stored amounts and the rebuild's are compared to the millionth: sums of doubles carry noise.
bool same(double a, double b) { return std::abs(a - b) < 1e-6; }

// The option a stored row was written under; Unknown when its parts fit both (an amount of 0) or
// neither, or when there is no row.
enum class Option { Unknown, Cash, Credit };
Option optionOf(const Row* row, const SignTable::Pair& cash, const SignTable::Pair& credit) {
  if (!row) return Option::Unknown;
  const double amount = lenientValue(row->mo);
  const double ba = lenientValue(row->ba);
  const double ra = lenientValue(row->ra);
  const bool isCash = same(ba, cash.ba * amount) && same(ra, cash.ra * amount);
  const bool isCredit = same(ba, credit.ba * amount) && same(ra, credit.ra * amount);
  if (isCash == isCredit) return Option::Unknown;
  return isCash ? Option::Cash : Option::Credit;
}

// The whole rates 0 to 99 whose tax comes nearest the stored tax: taxAt gives a rate's tax. Of
// several, the opening rate when it is one of them, else the middle one (the tax grows with the
// rate, so the nearest rates lie side by side). exact says whether the rate gives the tax back.
struct Rate {
  int rate = 0;
  bool exact = false;
};
Rate nearestRate(const std::function<double(int)>& taxAt, double tax, int openingRate) {
  double best = INFINITY;
  QList<int> nearest;
  for (int r = 0; r <= 99; ++r) {
    const double miss = std::abs(taxAt(r) - tax);
    if (miss < best - 1e-6) {
      best = miss;
      nearest.clear();
    }
    if (same(miss, best)) nearest << r;
  }
  const int rate = nearest.contains(openingRate) ? openingRate : nearest[(nearest.size() - 1) / 2];
  return {rate, best < 1e-6};
}

// An invoice's rows as the rebuild sees them: the sum of its goods lines, and its discount and tax
// rows in table order.
struct InvoiceParts {
  double subtotal = 0;
  bool goods = false;  // it has goods lines
  QList<const Row*> discounts, taxes;

  explicit InvoiceParts(const QList<Row>& rows) {
    for (const Row& row : rows) {
      if (row.isGoodsLine()) {
        subtotal += lenientValue(row.mo);
        goods = true;
      }
      if (row.isDiscount()) discounts << &row;
      if (row.isTax()) taxes << &row;
    }
  }
};

}  // namespace

std::optional<DiscountBoxes> boxesFor(Headers headers, const QList<Row>& rows, int openingRate) {
  if (rows.isEmpty()) return std::nullopt;
  const InvoiceParts parts(rows);
  const double subtotal = parts.subtotal;
  const Row* discountRow = parts.discounts.value(0);
  const Row* taxRow = parts.taxes.value(0);

  DiscountBoxes boxes;
  boxes.discount = discountRow != nullptr;
  boxes.tax = taxRow != nullptr;
  const double discount = discountRow ? lenientValue(discountRow->mo) : 0;
  const double tax = taxRow ? lenientValue(taxRow->mo) : 0;
  // The tax each rate gives with the discount boxes holding percent and amount.
  auto taxWith = [discountOn = boxes.discount, subtotal](double percent, double amount) {
    return [=](int rate) {
      return discountAndTax(BoxValues{discountOn, percent, amount, true, double(rate)}, subtotal).tax;
    };
  };

  if (boxes.discount) {
    std::optional<int> bestPercent;
    Rate bestRate;
    double bestMiss = INFINITY;
    for (int p = 0; p <= 100; ++p) {
      if (!same(discountAndTax(BoxValues{true, double(p), 0, false, 0}, subtotal).discount, discount)) continue;
      Rate r;
      if (boxes.tax) {
        r = nearestRate(taxWith(p, 0), tax, openingRate);
        if (!r.exact) continue;
      }
      // The percent whose unrounded discount lies nearest the stored one.
      const double miss = std::abs(p * subtotal / 100 + discount);
      if (miss < bestMiss - 1e-9) {
        bestMiss = miss;
        bestPercent = p;
        bestRate = r;
      }
    }
    if (bestPercent) {
      boxes.percent = QString::number(*bestPercent);
      if (boxes.tax) boxes.rate = QString::number(bestRate.rate);
    } else {
      boxes.amount = base::plainNumber(std::abs(discount));
      if (boxes.tax) boxes.rate = QString::number(nearestRate(taxWith(0, std::abs(discount)), tax, openingRate).rate);
    }
  } else if (boxes.tax) {
    boxes.rate = QString::number(nearestRate(taxWith(0, 0), tax, openingRate).rate);
  }

  const SignTable& signs = signTable(headers);
  const Option byDiscount = optionOf(discountRow, signs.discountCash, signs.discountCredit);
  const Option byTax = optionOf(taxRow, signs.taxCash, signs.taxCredit);
  // Credit when a row says credit and neither says cash; else (cash, or nothing to tell by, or
  // rows that disagree) the cash option the window opens with.
  const bool anyCredit = byDiscount == Option::Credit || byTax == Option::Credit;
  const bool anyCash = byDiscount == Option::Cash || byTax == Option::Cash;
  boxes.cash = !anyCredit || anyCash;
  return boxes;
}

bool boxesGiveStoredRows(const Rebuild& r, const QList<Row>& rows) {
  const InvoiceParts parts(rows);
  const DiscountAndTax amounts = discountAndTax(r, parts.subtotal);
  const SignTable& signs = signTable(r.headers);
  // The rebuild writes a row of the kind only for a ticked box over an invoice with goods lines,
  // and marks it as that kind alone.
  const auto givesBack = [&](const QList<const Row*>& stored, bool ticked, bool isDiscount, double amount,
                             const SignTable::Pair& pair) {
    if (!ticked || !parts.goods) return stored.isEmpty();
    if (stored.size() != 1) return false;
    const Row& row = *stored.first();
    return (isDiscount ? !row.isTax() : !row.isDiscount()) && same(lenientValue(row.mo), amount) &&
           same(lenientValue(row.ba), pair.ba * amount) && same(lenientValue(row.ra), pair.ra * amount);
  };
  return givesBack(parts.discounts, r.discount, true, amounts.discount,
                   r.cash ? signs.discountCash : signs.discountCredit) &&
         givesBack(parts.taxes, r.tax, false, amounts.tax, r.cash ? signs.taxCash : signs.taxCredit);
}

std::optional<Header> headerHeldBy(Headers headers, const QList<Row>& rows) {
  if (rows.isEmpty()) return std::nullopt;
  const auto goods = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.isGoodsLine(); });
  const Row& first = goods != rows.end() ? *goods : rows.first();
  Header h;
  h.fn = first.fn;
  h.da = first.da.toString();
  h.party = (headers == Headers::Sales ? first.bn : first.sn).toString();
  h.ad = first.ad.toString();
  if (headers == Headers::Sales) h.bazaryab = first.bazaryab;
  return h;
}

}  // namespace ledger
