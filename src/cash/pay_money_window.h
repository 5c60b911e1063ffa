#pragma once
#include "cash/money_entry_window.h"

// The pay-money window: money the shop pays to a person, as payments in the ledger.
class Form26 : public cash::MoneyEntryWindow {
  Q_OBJECT

 public:
  explicit Form26(QWidget* parent = nullptr);
};
