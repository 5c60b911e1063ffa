#pragma once
#include "cash/money_entry_window.h"

// The expenses window: the shop's expenses under twelve fixed heads (t18).
class Form25 : public cash::MoneyEntryWindow {
  Q_OBJECT

 public:
  explicit Form25(QWidget* parent = nullptr);
};
