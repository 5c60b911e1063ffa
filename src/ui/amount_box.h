#pragma once
// The amount box of the cash windows: any text can be typed (it is judged on leaving); while the
// box holds the focus it shows the text as typed, otherwise a number shows with digit grouping
// and no decimals ("1500" shows "1,500"). Only the showing changes: text() is always the text as
// typed, and switching between the two shows is no change of the text (textChanged does not
// fire). Blue text in the "B Titr" face; a light green background until the box first takes the
// focus, after which the window's focus colours take over.
#include <QLineEdit>

namespace ui {

inline const QColor kAmountBoxFirstColour{192, 255, 192};

class AmountBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit AmountBox(QWidget* parent = nullptr);

  // What the box shows now: the typed text while focused, else the grouped number (or the text
  // itself when it is no number).
  QString shownText() const;
  // The grouped form of a text ("1500" -> "1,500"); a text that is no number stays as it is.
  static QString grouped(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
