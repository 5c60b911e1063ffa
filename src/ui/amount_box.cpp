#include "ui/amount_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "base/numbers.h"
#include "ui/entry.h"
#include "ui/look.h"

namespace ui {

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent) {
  setFont(titr(0, true));
  QPalette p = palette();
  p.setColor(QPalette::Text, QColor(0, 0, 255));
  setPalette(p);
  setBoxColour(this, kAmountBoxFirstColour);
  keepAsciiDigits(this);
}

QString AmountBox::grouped(const QString& text) {
  const std::optional<double> v = base::parseNumber(text);
  return v ? base::formatGrouped(*v) : text;
}

QString AmountBox::shownText() const { return hasFocus() ? text() : grouped(text()); }

// While the box does not hold the focus, the frame is drawn as a line edit draws it and the
// grouped number in place of the text.
void AmountBox::paintEvent(QPaintEvent* event) {
  const QString shown = shownText();
  if (hasFocus() || shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.setFont(font());
  painter.drawText(area, int(QStyle::visualAlignment(layoutDirection(), alignment())), shown);
}

}  // namespace ui
