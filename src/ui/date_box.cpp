#include "ui/date_box.h"

#include "ui/entry.h"
#include "ui/look.h"

namespace ui {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("9999/99/99;_"));
  // Dates read left to right ("1403/05/10") inside the right-to-left windows.
  setLayoutDirection(Qt::LeftToRight);
  setAlignment(Qt::AlignCenter);
  setFont(titr());
  keepAsciiDigits(this);
}

}  // namespace ui
