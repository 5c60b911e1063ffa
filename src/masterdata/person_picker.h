#pragma once
#include "masterdata/picker_window.h"

// The person picker: chooses one person (t1) for the window named in Module1::callerform, which
// receives the name. The full list is sorted by code; search results keep the table's order.
// Names are searched, never codes.
class Form15 : public masterdata::PickerWindow {
  Q_OBJECT

 public:
  explicit Form15(QWidget* parent = nullptr);

 protected:
  masterdata::picker::PickRows listRows() const override;
  masterdata::picker::PickRows searchRows(const QString& boxText) const override;
  // The persons window.
  void openDefinitionWindow() override;
};
