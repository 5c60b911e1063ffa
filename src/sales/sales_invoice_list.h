#pragma once
// The sales invoice list.
#include "invoice/invoice_list_window.h"

class Form28 : public invoice::InvoiceListWindow {
  Q_OBJECT

 public:
  explicit Form28(QWidget* parent = nullptr);
};
