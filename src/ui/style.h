#pragma once
// The program's style: the platform's own style, with what right-to-left Persian windows need and
// the platform does not draw:
// - a push button with a picture and a caption shows the picture at the caption's right, the two
//   centred on the button (the platform puts a right-to-left caption against the button's left
//   edge), and is wide enough for both with room on either side;
// - the focused push button carries a clear frame, however the focus came to it (the platform
//   marks it only after Tab, and too faintly to see);
// - a caption written ": X" is drawn with its colon after the words as a Persian reader reads
//   them, at its left end, wherever it stands (its text stays as written);
// - a drop-down list shows its text in its own direction: a left-to-right list of folders reads
//   "/root", not "root/", in a right-to-left program;
// - the frames of group boxes and of boxes typed into, which the platform draws anew with curves
//   and scaled pictures at every repaint, are drawn once per size, state and colours and kept.
#include <QProxyStyle>

namespace ui {

class LookStyle : public QProxyStyle {
  Q_OBJECT

 public:
  LookStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override;
};

// The colour of the focused button's frame.
inline constexpr QRgb kFocusFrame = 0xFF000000;  // black
// The room a button sized to its contents keeps on either side of its caption (and picture).
inline constexpr int kCaptionRoom = 12;

}  // namespace ui
