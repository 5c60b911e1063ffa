#include "ui/keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "base/numbers.h"

namespace ui {

namespace {

// X11 (evdev) key codes of the digit row and the slash key: layout-independent, so a shifted
// digit key is recognised whatever symbol the active layout puts on it.
int fromX11KeyCode(quint32 scan) {
  if (scan >= 10 && scan <= 18) return key::Digit0 + static_cast<int>(scan) - 9;  // 1..9
  if (scan == 19) return key::Digit0;                                            // 0
  if (scan == 61) return key::Slash;
  return 0;
}

// The digit key under a shifted symbol, on the US and the Persian layouts.
int shiftedDigitKey(char32_t c) {
  switch (c) {
    case U'!': return 49;
    case U'@': case U'\u066C': return 50;   // Persian: Arabic thousands separator
    case U'#': case U'\u066B': return 51;   // Persian: Arabic decimal separator
    case U'$': case U'\uFDFC': return 52;   // Persian: rial sign
    case U'%': case U'\u066A': return 53;   // Persian: Arabic percent sign
    case U'^': case U'\u00D7': return 54;   // Persian: multiplication sign
    case U'&': case U'\u060C': return 55;   // Persian: Arabic comma
    case U'*': return 56;
    case U'(': return 57;                   // US layout (Persian puts ")" on 9, "(" on 0)
    case U')': return 48;
    default: return 0;
  }
}

int punctuationKey(char32_t c) {
  switch (c) {
    case U'/': case U'?': case U'\u061F': return key::Slash;
    case U'.': case U'>': return key::FullStop;
    case U',': case U'<': return 188;
    case U'-': case U'_': return key::Minus;
    case U'=': case U'+': return 187;
    case U';': case U':': case U'\u061B': return 186;
    case U'\'': case U'"': return 222;
    case U'[': case U'{': return 219;
    case U']': case U'}': return 221;
    case U'\\': case U'|': return 220;
    case U'`': case U'~': case U'\u00F7': return 192;
    default: return 0;
  }
}

}  // namespace

int keyCode(const QKeyEvent* e) {
  const int k = e->key();
  const bool keypad = e->modifiers() & Qt::KeypadModifier;

  switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab: case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: case Qt::Key_AltGr: return key::Alt;
    default: break;
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);

  // What the key types (or, without text, the character Qt names the key by).
  char32_t ch = 0;
  const QString text = e->text();
  if (!text.isEmpty() && text.at(0).unicode() >= 0x20) ch = text.at(0).unicode();
  else if (k > 0 && k < 0x110000) ch = static_cast<char32_t>(k);

  if (keypad) {
    if (ch && base::isAnyDigit(QChar(ch))) return key::KeypadDigit0 + base::asciiDigits(QString(QChar(ch))).at(0).unicode() - '0';
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return key::KeypadDigit0 + (k - Qt::Key_0);
    if (k == Qt::Key_Period || k == Qt::Key_Comma || ch == U'\u066B' || ch == U'.' || ch == U',') return key::KeypadPoint;
    if (k == Qt::Key_Slash) return 111;
    if (k == Qt::Key_Asterisk) return 106;
    if (k == Qt::Key_Plus) return 107;
    if (k == Qt::Key_Minus) return 109;
  }

  // On X11 the hardware key code tells the digit row apart from what the layout types on it.
  if (e->nativeScanCode() != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
    if (const int c = fromX11KeyCode(e->nativeScanCode())) return c;
  }

  if (ch && ch < 0x10000 && base::isAnyDigit(QChar(ch)))
    return key::Digit0 + base::asciiDigits(QString(QChar(ch))).at(0).unicode() - '0';
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return key::Digit0 + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  if (const int c = shiftedDigitKey(ch)) return c;
  if (const int c = punctuationKey(ch)) return c;
  return 0;
}

}  // namespace ui
