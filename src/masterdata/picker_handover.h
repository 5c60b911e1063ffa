#pragma once
// How a picker hands its choice to the window that opened it.
//
// The caller is found by name, not passed in: before it shows a picker, a window stores its own
// name in Module1::callerform. When the user picks a row, the picker looks that name up in its
// table of callers (HandOver below, tested in order, names compared exactly), finds the open
// window of that name and writes the value into the receiving box there.
//
// What a caller window must do to receive a choice -- nothing more:
//   1. objectName() == its form name ("Form16"), and it is visible (it is, behind the modal
//      picker). Windows are found among QApplication::topLevelWidgets() and their children; the
//      picker's own opener is preferred when several match.
//   2. Its receiving box, and the box the focus moves to afterwards, carry the objectNames of
//      the picker's table ("Combo2", "Text3", ...), found anywhere inside the window.
//   3. The box's own handling is connected to the box's signals, as it is for the user:
//      - a typed-in box is a QLineEdit or an editable QComboBox. Its look-up must be connected
//        to QLineEdit::textChanged or QComboBox::editTextChanged (or currentTextChanged). The
//        hand-over replaces the text in one step, so the look-up runs once, with the whole value;
//        when the box already holds that text, the change is announced again (textChanged of
//        the line edit), so the look-up runs once all the same. textEdited is not emitted:
//        it stays the signal of the user's own key strokes.
//      - a choose-only list is a QComboBox that is not editable. The entry whose text equals the
//        value exactly becomes the current entry, then activated(int) and textActivated(QString)
//        are emitted as for a choice made with the mouse; connect the choice handler to one of
//        these (a handler on currentIndexChanged runs too, when the entry changes). When no
//        entry has that text nothing changes, nothing runs and nothing is shown.
//   4. After its modal exec() returns, the choice is already in the box; its Form_Activate has
//      run as after any modal window.
//
// A name that is in no row of the picker's table, a caller window that is not open, or a
// receiving box the window does not have: nothing is written and the picker stays open.
#include <QString>
#include <QVector>

class QWidget;

namespace masterdata::picker {

// Which cell of the chosen row is handed over.
enum class Value { Code, Name };

// One caller of a picker.
struct HandOver {
  QString caller;        // the name in callerform and the caller window's objectName
  QString box;           // the receiving box's objectName
  Value value = Value::Name;
  QString focus;         // the box that gets the focus after the picker closed; "" leaves it
  QString disableFirst;  // a widget disabled before the box is written; "" for none
};

// The callers of the goods picker and of the person picker, in the order they are tested.
const QVector<HandOver>& goodsCallers();
const QVector<HandOver>& personCallers();

// The entry of `callers` for this name (exact comparison), or null.
const HandOver* findHandOver(const QVector<HandOver>& callers, const QString& callerform);

// The open (visible) window named `name`: `preferred` itself when it carries the name, else the
// first visible top-level widget of that name, else the first visible widget of that name inside
// a visible top-level widget. Null when there is none.
QWidget* findWindow(const QString& name, QWidget* preferred = nullptr);

// Writes the value into a receiving box as described above. False when the box is of a kind
// that cannot receive (neither a line edit nor a combo box); a choose-only list without such an
// entry counts as written (nothing happens there, as for the user).
bool writeInto(QWidget* box, const QString& value);

// The whole hand-over of a choice, before the picker closes: finds the caller of `callerform`
// in `callers`, its window (preferring `opener`) and its box, disables the widget named by
// disableFirst and writes the value (the code or the name). Returns the hand-over used, or null
// when nothing was written (unknown caller, window not open, box missing): the picker then stays
// open.
const HandOver* handOver(const QVector<HandOver>& callers, const QString& callerform, QWidget* opener,
                         const QString& code, const QString& name);

// Moves the focus as the hand-over says, once the picker has closed: into the named box of the
// caller window (the window takes it as soon as it is active again).
void moveFocusAfter(const HandOver& h, QWidget* opener);

}  // namespace masterdata::picker
