#pragma once
#include "masterdata/party_register_window.h"

// The persons' window: the register of customers and suppliers (t1).
class Form2 : public masterdata::PartyRegisterWindow {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);
};
