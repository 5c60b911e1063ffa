#pragma once
#include <QGroupBox>
#include <QPushButton>

#include "ui/grid.h"
#include "ui/window.h"

// The cash balance window: the owners' money, the cash from sales, the cash paid for purchases
// and for expenses and the cash that remains, over every stored movement, in five grid rows,
// printed straight to the default printer.
class Form23 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form23(QWidget* parent = nullptr);

  // Handlers.
  void Form_Load();       // the grid's columns; run by the constructor
  void Command1_Click();  // compute
  void Command2_Click();  // close
  void Command3_Click();  // print

  ui::Grid* df;
  QPushButton* Command1;  // compute, at the right; the focus at opening
  QPushButton* Command3;  // print, in the middle; enabled by the first compute
  QPushButton* Command2;  // close, at the left; the cancel button
  QGroupBox* Frame1;
  QGroupBox* Frame3;
};
