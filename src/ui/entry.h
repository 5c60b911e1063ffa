#pragma once
// The entry-box operations every window uses. A "box" is a QLineEdit, an editable QComboBox (its
// line edit is used), or a QTextEdit/QPlainTextEdit.
//
// Windows usually wire these through ui::Window (useFocusSelect, useEnterNext, useDigitFilter);
// a window whose own focus handler does more calls them directly at the point its design says.
#include <QChar>
#include <functional>

class QColor;
class QLineEdit;
class QWidget;

namespace ui {

// On gaining the focus: select the whole text, then set the focus colour.
void focusselect(QWidget* box);
// The plain form: select the whole text only.
void focusselectPlain(QWidget* box);
// On losing the focus: set the normal colour.
void leavewhite(QWidget* box);
// Sets a box's background colour (the Base role; an editable combo's line edit too).
void setBoxColour(QWidget* box, const QColor& colour);

// On key-down: when keyCode is Enter (13), move the focus to target. True when it did.
bool enternext(int keyCode, QWidget* target);

// True for the key codes a numeric box accepts: 48-57, 96-105, 8, 191, and 110 when the box
// allows the decimal point.
bool digitKeyAllowed(int keyCode, bool allowPoint);
// On every key-down in a numeric box, before the key acts: the box becomes read-only, and
// editable again only for an allowed key. A read-only box can still be navigated, selected and
// copied from; the program can always set its text.
void digitfilter(QWidget* box, int keyCode, bool allowPoint);

// For a lost-focus step that refuses the leave and puts the focus back: when a mouse press
// moved the focus away (a click on a button while the box held a wrong value), that press no
// longer reaches its target, so the click does nothing and no button is left pressed. Call it
// after the step's message box. Nothing happens when no mouse button was down at the leave
// (pressedAtLeave: QGuiApplication::mouseButtons() taken when the step began).
void dropPendingClick(bool pressedAtLeave);

// Lays a Persian entry box out right to left: its text, digits included, stands at its right edge.
void rightToLeftBox(QWidget* box);

// The box's line edit (itself, or an editable combo's), or null.
QLineEdit* lineEditOf(QWidget* box);

// Keeps a line edit's text in ASCII digits: whatever the user types or pastes in Persian or
// Arabic-Indic digits is rewritten at once (the caret stays where it was).
void keepAsciiDigits(QLineEdit* edit);

// The characters the numeric key filter's keys type: digits, "/" and, with allowPoint, ".".
bool digitCharAllowed(QChar c, bool allowPoint);

// Gives text that reaches a box without keys the box's key filter: a paste from the context
// menu or by the middle button, a drop from elsewhere, an input method's text. Only the
// characters `allowed` takes enter the box, Persian and Arabic-Indic digits as ASCII ones, as
// only the keys the filter takes type into it; a text without any of them changes nothing.
void filterArrivingText(QLineEdit* edit, std::function<bool(QChar)> allowed);

}  // namespace ui

#include <functional>

namespace ui {

// The two number checks a numeric box runs on losing the focus.
//
// Invoice form (quantity and price boxes): an empty text or a number passes: followUp runs (a
// window may rewrite the value in a display format there) and then leavewhite. A number of more
// than 15 significant digits does not pass: it would be kept and shown as another. Otherwise the
// message "عدد را بصورت صحيح وارد کنيد" (kind 0, title "پيام"), the box is emptied and gets the
// focus back; no colour step. Returns whether the text passed.
bool numbercheckInvoice(QLineEdit* box, const std::function<void()>& followUp = {});

// Cash form (the cash windows' amount box; the window runs its date check before this one): a
// number passes and gets leavewhite. Otherwise -- an empty box included -- the message
// "عدد را بصورت صحيح وارد نماييد" (kind 0, title "پيام"), the box is set to "0", gets the focus
// back, and then the normal colour. Returns whether the text passed.
bool numbercheckCash(QLineEdit* box);

}  // namespace ui
