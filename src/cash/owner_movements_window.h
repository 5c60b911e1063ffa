#pragma once
#include "cash/money_entry_window.h"

// The owners' window: deposits into and withdrawals from the business by its owners (t17).
class Form21 : public cash::MoneyEntryWindow {
  Q_OBJECT

 public:
  explicit Form21(QWidget* parent = nullptr);
};
