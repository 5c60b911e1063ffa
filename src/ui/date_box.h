#pragma once
// The masked date box: four digits, "/", two digits, "/", two digits, with "_" for every place not
// yet typed, so an empty box reads "____/__/__" and a half-typed one "1403/05/__".
//
// Read its text through a ui::DateBox pointer: DateBox::text() is the text as shown, blanks
// included. (QLineEdit::text() of a masked box drops the blanks and reads "//" when empty; through
// a QLineEdit pointer use displayText().) Digits typed in the Persian layout are kept as ASCII.
#include <QLineEdit>

namespace ui {

inline const QString kEmptyDate = QStringLiteral("____/__/__");

class DateBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit DateBox(QWidget* parent = nullptr);

  // The text as shown: "____/__/__" when empty.
  QString text() const { return displayText(); }
  // True when no place holds a digit.
  bool isBlank() const { return displayText() == kEmptyDate; }
};

}  // namespace ui
