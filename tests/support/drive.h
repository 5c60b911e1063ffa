#pragma once
// Driving windows in a test the way a user does: showing a window, typing with real key events,
// Enter, clicks, the focus, and the rows of a grid (in the grid's record-row numbering: 1 is the
// first row under the header).
//
//   Form4 w;
//   QVERIFY(testsupport::showActive(&w));
//   testsupport::typeInto(&w, u"Txt2"_s, u"پيچ"_s);
//   testsupport::enter();
//   testsupport::clickRow(w.df, testsupport::rowWith(w.df, 1, u"12"_s));
#include <functional>

#include <QString>
#include <QWidget>

namespace ui {
class Grid;
}

namespace testsupport {

// Shows the window, makes it the active window and waits until it is, then lets the event loop
// run its activation (Form_Activate). False when it never became active.
bool showActive(QWidget* window);

// Types the text key by key into the widget: each character as the key event a keyboard sends,
// Persian letters and digits included.
void type(QWidget* box, const QString& text);
// The same into the widget that has the focus.
void type(const QString& text);
// Gives the window's child box of that objectName the focus and types the text into it.
void typeInto(QWidget* window, const QString& objectName, const QString& text);
// Pastes the text into the box through its context menu, as a user does with the mouse: the
// clipboard takes the text, the box's menu comes up over it and its Paste is chosen. False when
// the menu offers no Paste that can be chosen (a read-only box).
bool pasteByMenu(QWidget* box, const QString& text);
// Presses Enter (the Return key) on the widget that has the focus.
void enter();
// Clicks the widget with the left mouse button.
void click(QWidget* widget);
// Gives the box the focus.
void focus(QWidget* box);
// Whether the focus is in the box: the box itself, its focus proxy, or a part of it (the line
// edit of an editable combo box).
bool hasFocus(const QWidget* box);

// The window's child of that objectName (null when there is none).
template <typename T = QWidget>
T* child(const QWidget* window, const QString& objectName) {
  return window->findChild<T*>(objectName);
}

// The first record row whose cell in column col holds exactly the text; -1 when none does.
int rowWith(const ui::Grid* grid, int col, const QString& text);
// Clicks record row `row` in column col (brought into view first), as a user chooses a row.
// Fails the test when the grid has no such row.
void clickRow(ui::Grid* grid, int row, int col = 1);

// Runs act on the modal window of that objectName as soon as it is the active modal window,
// from the event loop, while the test is blocked in its exec(); gives up (and closes whatever
// modal window is up) after about three seconds.
void whenModal(const QString& objectName, std::function<void(QWidget*)> act, int triesLeft = 300);
// The same for the first active modal window of class T (a file dialog, a message box Qt asks).
template <typename T>
void whenModalOf(std::function<void(T*)> act) {
  whenModalWhere([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                 [act](QWidget* w) { act(static_cast<T*>(w)); });
}
void whenModalWhere(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, int triesLeft = 300);

// Opens the window of that form name as the clerk does from a menu item: a real click whose
// handler opens it, modal, through the window registry (app::registerWindows() must have run), so
// that its opening with its first activation is one action of the clerk (ui/action.h) and says
// what that action says. act runs on the window once it is the active modal window, after its
// first activation; the window is closed after act unless act closed it. patienceMs: how long the
// opening may take (it may wait for another copy's lock). Returns when the window is gone.
void openAsClerk(const QString& formName, std::function<void(QWidget*)> act, int patienceMs = 3000);

}  // namespace testsupport
