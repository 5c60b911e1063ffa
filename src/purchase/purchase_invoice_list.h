#pragma once
// The purchase invoice list.
#include "invoice/invoice_list_window.h"

class Form27 : public invoice::InvoiceListWindow {
  Q_OBJECT

 public:
  explicit Form27(QWidget* parent = nullptr);
};
