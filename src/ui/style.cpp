#include "ui/style.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <algorithm>

namespace ui {

namespace {

constexpr int kIconSpacing = 4;   // between a button's picture and its caption
constexpr int kCaptionRoom = 12;  // at least this much on either side of a button's contents
constexpr int kFrameWidth = 2;    // the focused button's frame

// A button's caption flags: centred, with its shortcut letter shown as the platform shows it.
int buttonCaptionFlags(const QStyle* style, const QStyleOption* option, const QWidget* widget) {
  int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  if (!style->styleHint(QStyle::SH_UnderlineShortcut, option, widget)) flags |= Qt::TextHideMnemonic;
  return flags;
}

// The focused button's frame: just inside its edge, in a colour that stands out on any face.
void drawFocusFrame(QPainter* painter, const QRect& buttonRect) {
  const qreal inset = 3 + kFrameWidth / 2.0;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QPen(QColor::fromRgb(kFocusFrame), kFrameWidth));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(QRectF(buttonRect).adjusted(inset, inset, -inset, -inset));
  painter->restore();
}

// Whether a caption is written ": X" (a colon first, blanks before it allowed).
bool colonFirst(const QString& caption) {
  for (const QChar c : caption) {
    if (c == QLatin1Char(' ')) continue;
    return c == QLatin1Char(':');
  }
  return false;
}

// The text flags a caption is drawn with, given those it was asked to be drawn with: a caption
// written ": X" is laid out left to right, so its colon stands at its left end, at the place
// (left, right or centre) the asking direction gave it; any other caption keeps its flags.
int captionFlags(const QString& caption, int flags, Qt::LayoutDirection askingDirection) {
  if (!colonFirst(caption)) return flags;
  // The place first, in the direction it was asked for; then the text left to right.
  Qt::LayoutDirection direction = askingDirection;
  if (flags & Qt::TextForceRightToLeft) direction = Qt::RightToLeft;
  if (flags & Qt::TextForceLeftToRight) direction = Qt::LeftToRight;
  const Qt::Alignment place = QStyle::visualAlignment(direction, Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
  flags &= ~(Qt::AlignHorizontal_Mask | Qt::TextForceRightToLeft);
  return flags | int(place) | Qt::TextForceLeftToRight;
}

}  // namespace

LookStyle::LookStyle() = default;

void LookStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                             const QString& text, QPalette::ColorRole textRole) const {
  QProxyStyle::drawItemText(painter, rect, captionFlags(text, flags, painter->layoutDirection()), palette, enabled,
                            text, textRole);
}

void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  if (element == CE_ComboBoxLabel) {
    // A list's text reads in the list's own direction (a folder list left to right), not in the
    // program's.
    painter->save();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
    return;
  }
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element == CE_PushButton) {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (button && (button->state & State_HasFocus) && qobject_cast<const QPushButton*>(widget))
      drawFocusFrame(painter, button->rect);
    return;
  }
  if (element != CE_PushButtonLabel || !button || button->direction != Qt::RightToLeft || button->icon.isNull() ||
      button->text.isEmpty() || (button->features & QStyleOptionButton::HasMenu)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // Right to left: the caption at the left, the picture at its right, the pair centred.
  const QRect area = button->rect;
  const int flags = buttonCaptionFlags(this, option, widget);
  const int textWidth = button->fontMetrics.size(flags, button->text).width();
  const QSize icon = button->iconSize;
  const int pairWidth = textWidth + kIconSpacing + icon.width();
  const int left = area.x() + std::max(0, (area.width() - pairWidth) / 2);
  const QRect textRect(left, area.y(), textWidth, area.height());
  const QRect iconRect(left + textWidth + kIconSpacing, area.y() + (area.height() - icon.height()) / 2, icon.width(),
                       icon.height());
  const bool enabled = button->state & State_Enabled;
  QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
  if (enabled && (button->state & State_HasFocus)) mode = QIcon::Active;
  button->icon.paint(painter, iconRect, Qt::AlignCenter, mode, (button->state & State_On) ? QIcon::On : QIcon::Off);
  proxy()->drawItemText(painter, textRect, flags, button->palette, enabled, button->text, QPalette::ButtonText);
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  if (element != PE_FrameFocusRect || !qobject_cast<const QPushButton*>(widget)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // A button drawn from a style sheet asks for its focus mark here.
  drawFocusFrame(painter, widget->rect());
}

QSize LookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const {
  QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (type == CT_PushButton && button && !button->text.isEmpty())
    size.setWidth(std::max(size.width(), contents.width() + 2 * kCaptionRoom));
  return size;
}

}  // namespace ui
