#pragma once
#include <QLabel>

#include "ui/window.h"

// The help picture: a note on making the program's Persian menus readable.
class Form34 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form34(QWidget* parent = nullptr);

  QLabel* Image1;
};
