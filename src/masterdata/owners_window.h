#pragma once
#include "masterdata/party_register_window.h"

// The owners' window: the register of the partners of the business (t16).
class Form22 : public masterdata::PartyRegisterWindow {
  Q_OBJECT

 public:
  explicit Form22(QWidget* parent = nullptr);
};
