#pragma once
#include "masterdata/party_register_window.h"

// The marketers' window: the register of the sales agents (t19).
class Form32 : public masterdata::PartyRegisterWindow {
  Q_OBJECT

 public:
  explicit Form32(QWidget* parent = nullptr);
};
