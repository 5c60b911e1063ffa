#pragma once
// Key codes as the window rules test them: the classic virtual-key numbers (13 Enter, 48-57 the
// digit row, 96-105 the keypad digits, 8 Backspace, 191 the slash key, 110 the keypad decimal
// point, ...), worked out from a Qt key event.
class QKeyEvent;

namespace ui {

namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Delete = 46;
constexpr int Digit0 = 48;         // 48..57: the digit row
constexpr int KeypadDigit0 = 96;   // 96..105: the keypad digits
constexpr int KeypadPoint = 110;   // the keypad's decimal point
constexpr int FullStop = 190;      // the main keyboard's full stop
constexpr int Minus = 189;         // the main keyboard's minus
constexpr int Slash = 191;         // the key that types "/" on a US keyboard
}  // namespace key

// The key code of a key-press event. The physical key counts, not the character it types:
// Shift+5 is 53 (it types "%" on a US layout, "٪" on a Persian one), a digit typed in the Persian
// layout is its digit-row code, keypad keys are told apart by Qt's keypad modifier, main Enter and
// keypad Enter are both 13. Keys with no classic code give 0.
int keyCode(const QKeyEvent* event);

}  // namespace ui
