#pragma once
#include "cash/money_entry_window.h"

// The opening-balances window: what a person owes the shop, or the shop the person, at the start of the period.
class Form24 : public cash::MoneyEntryWindow {
  Q_OBJECT

 public:
  explicit Form24(QWidget* parent = nullptr);
};
