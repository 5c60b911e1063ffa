#pragma once
#include "masterdata/picker_window.h"

// The goods picker: chooses one goods item (t3) for the window named in Module1::callerform.
// The list is sorted by code, also after a search; a search text that reads as a number searches
// codes, any other text names. The goods window receives the code, every other caller the name.
// Opened from the goods window or the stock report, it has no "+" button.
class Form14 : public masterdata::PickerWindow {
  Q_OBJECT

 public:
  explicit Form14(QWidget* parent = nullptr);

 protected:
  masterdata::picker::PickRows listRows() const override;
  masterdata::picker::PickRows searchRows(const QString& boxText) const override;
  bool sortsSearch() const override { return true; }
  // The goods window, without its own "..." button, so it cannot open this picker again.
  void openDefinitionWindow() override;
  // The "+" rule: hidden when the caller is the goods window or the stock report.
  void Form_Load() override;
};
