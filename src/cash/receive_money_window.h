#pragma once
#include "cash/money_entry_window.h"

// The receive-money window: money a person pays to the shop, as receipts in the ledger.
class Form17 : public cash::MoneyEntryWindow {
  Q_OBJECT

 public:
  explicit Form17(QWidget* parent = nullptr);
};
