#include "ui/style.h"

#include <QGroupBox>
#include <QPainter>
#include <QHash>
#include <QImage>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <QPushButton>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int kIconSpacing = 4;  // between a button's picture and its caption
constexpr int kFrameWidth = 2;   // the focused button's frame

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

namespace {

// The key of a frame as the platform draws it, when it is drawn on a window or a picture (not
// scaled or rotated): what it depends on, its size, direction, state, colours, lines, the room
// above it for a title, and the pixel ratio of the window. Empty when the frame is not kept.
QString keptFrameKey(QStyle::PrimitiveElement element, const QStyleOption* option, const QPainter* painter,
                     const QWidget* widget) {
  if (element != QStyle::PE_FrameGroupBox && element != QStyle::PE_PanelLineEdit) return QString();
  // Raster devices only: a print or a PDF is drawn as it is.
  const int device = painter->device() ? painter->device()->devType() : 0;
  if (!widget || (device != QInternal::Widget && device != QInternal::Pixmap && device != QInternal::Image))
    return QString();
  const QTransform& t = painter->transform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return QString();
  // A frame of some window's size, not more, is kept (the pictures kept share a few megabytes).
  if (option->rect.isEmpty() || qint64(option->rect.width()) * option->rect.height() > 1'000'000) return QString();
  int lines = 0;
  if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
    lines = frame->lineWidth * 1000 + frame->midLineWidth * 10 + int(frame->features);
  // The group box frame leaves room for a title or a check box above it.
  int titleRoom = 0;
  if (const auto* box = qobject_cast<const QGroupBox*>(widget))
    titleRoom = (box->isCheckable() ? 1 : 0) | (box->title().isEmpty() ? 0 : 2);
  return QStringLiteral("look-frame:%1:%2:%3x%4:%5:%6:%7:%8:%9:%10")
      .arg(int(element))
      .arg(int(option->direction))
      .arg(option->rect.width())
      .arg(option->rect.height())
      .arg(uint(option->state), 0, 16)
      .arg(option->palette.cacheKey())
      .arg(int(option->palette.currentColorGroup()))
      .arg(lines)
      .arg(titleRoom * 1000 + option->fontMetrics.height())
      .arg(painter->device()->devicePixelRatioF());
}

// The parts of a frame's picture that are not wholly transparent: tiles of 16 pixels square,
// those side by side in one row of tiles joined into one rectangle. Putting these parts in place
// draws what putting the whole picture does, without blending the frame's empty middle (for a
// group box, most of a window, which the painter spreads over threads at every repaint).
QList<QRect> drawnParts(const QImage& picture) {
  constexpr int kTile = 16;
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QList<QRect> parts;
  for (int top = 0; top < image.height(); top += kTile) {
    const int bottom = std::min(top + kTile, image.height());
    int runStart = -1;
    for (int left = 0; left < image.width(); left += kTile) {
      const int right = std::min(left + kTile, image.width());
      bool drawn = false;
      for (int y = top; y < bottom && !drawn; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x < right && !drawn; ++x) drawn = qAlpha(line[x]) != 0;
      }
      if (drawn && runStart < 0) runStart = left;
      if (!drawn && runStart >= 0) {
        parts.append(QRect(runStart, top, left - runStart, bottom - top));
        runStart = -1;
      }
    }
    if (runStart >= 0) parts.append(QRect(runStart, top, image.width() - runStart, bottom - top));
  }
  return parts;
}

// The drawn parts of the frames kept (see keptFrameKey), by key.
QHash<QString, QList<QRect>>& keptFrameParts() {
  static QHash<QString, QList<QRect>> parts;
  return parts;
}

}  // namespace

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  if (element == PE_FrameFocusRect && qobject_cast<const QPushButton*>(widget)) {
    // A button drawn from a style sheet asks for its focus mark here.
    drawFocusFrame(painter, widget->rect());
    return;
  }
  // The frames of group boxes and of the boxes typed into are drawn again at every repaint of a
  // window, each with curves and scaled pictures: each is drawn once per size, state and colours
  // into a picture, which is then put in place.
  const QString key = keptFrameKey(element, option, painter, widget);
  if (key.isEmpty()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  QPixmap frame;
  QHash<QString, QList<QRect>>& partsOf = keptFrameParts();
  auto parts = partsOf.constFind(key);
  if (!QPixmapCache::find(key, &frame) || parts == partsOf.cend()) {
    const qreal ratio = painter->device()->devicePixelRatioF();
    frame = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHints(painter->renderHints());
    p.setLayoutDirection(painter->layoutDirection());
    p.setFont(painter->font());
    p.setPen(painter->pen());
    p.setBrush(painter->brush());
    // The same option, drawn at the picture's corner.
    QStyleOptionFrame frameAt;
    QStyleOption plainAt;
    QStyleOption* at = &plainAt;
    if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
      frameAt = *f;
      at = &frameAt;
    } else {
      plainAt = *option;
    }
    at->rect.moveTo(0, 0);
    QProxyStyle::drawPrimitive(element, at, &p, widget);
    p.end();
    QPixmapCache::insert(key, frame);
    if (partsOf.size() >= 4096) partsOf.clear();  // frames of sizes and colours no longer shown
    parts = partsOf.insert(key, drawnParts(frame.toImage()));
  }
  // Only the drawn parts are put in place where leaving out transparent pixels changes nothing:
  // blended over what is there, at one picture pixel a window pixel.
  if (painter->compositionMode() != QPainter::CompositionMode_SourceOver || frame.devicePixelRatio() != 1.0) {
    painter->drawPixmap(option->rect.topLeft(), frame);
    return;
  }
  for (const QRect& part : *parts) painter->drawPixmap(option->rect.topLeft() + part.topLeft(), frame, part);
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
