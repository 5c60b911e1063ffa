#pragma once
// The window base every window of the application derives from.
//
// A window wires its boxes once, in its constructor:
//
//   useFocusSelect(Txt2);                  // select all + focus colour on entering, white on leaving
//   useEnterChain({Txt2, Txt3, Txt4, Command1});   // Enter moves Txt2 -> Txt3 -> Txt4 -> Command1
//   useDigitFilter(Text3, /*allowPoint=*/true);    // numeric box taking the keypad decimal point
//   onLostFocus(Text3, [this] { ui::numbercheckInvoice(Text3, [this] { ... }); });
//   onKeyDown(Text1, [this](int& keyCode) { ... });   // set keyCode to 0 to swallow the key
//   setDefaultButton(Command1);             // may change at run time; nullptr clears it
//   setCancelButton(Command2);
//
// and overrides Form_Activate() for what it does on activation.
//
// Keys. Escape presses the cancel button wherever the focus is (no box sees it); a window without
// a cancel button ignores Escape (it never closes by itself). Enter presses the default button
// wherever the focus is, unless the focus is on another button, which Enter presses; while there
// is a default button no box sees Enter, so Enter chains are not used. Without a default button,
// Enter in a box runs the box's key-down steps in this order: enternext, digitfilter, the
// window's own key-down handler.
//
// Focus. A box is "entered" when it gains the focus from inside the window (Tab, a click, Enter,
// setFocus, the window's first showing) and "left" when the focus moves elsewhere in the window.
// Focus changes caused by a message box, another window, a context menu or a combo popup, or by
// switching applications, are neither entering nor leaving. On entering, the box's gained-focus
// handler runs if it has one, else focusselect (as wired); on leaving, its lost-focus handler
// runs if it has one, else leavewhite (as wired). A handler that replaces the standard step calls
// ui::focusselect / ui::leavewhite itself where the window's design puts it.
//
// Direction. The window is laid out right to left. A QLineEdit aligns its text by the text's own
// direction (digits and Latin text at the left edge); ui::rightToLeftBox(box) makes a Persian
// entry box keep every text at its right edge. Boxes for paths, codes and keys are left alone or
// get setLayoutDirection(Qt::LeftToRight).
//
// Title. At its first showing a window with a title bar is made as wide as its title needs
// (ui::fitTitle): the blanks before a title must not push its words out of the title bar.
//
// Activation. Form_Activate() runs from the event loop right after the window is shown, and at
// once when a modal window opened from it with exec() closes (the opener is the closing window's
// parent window, or else the window that was active when it opened). It does not run after a
// message box, after a file dialog or on switching applications.
//
// Actions (ui/action.h). The clerk's action that opens or shows a window goes on until the
// window's first activation has run: what the window could not read in its opening and in that
// activation is told once, after it. In a modal window each key and click is then an action of its
// own. The activation after a modal window closes is the program's own: what it cannot read is
// not told (store::OwnReadings), and the window keeps what it shows.
#include <functional>
#include <initializer_list>
#include <optional>

#include <QDialog>
#include <QHash>
#include <QAbstractButton>
#include <QPointer>

#include "store/action.h"

class QLineEdit;

namespace ui {

class Window : public QDialog {
  Q_OBJECT

 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // --- entry boxes ---
  // focusselect on entering and leavewhite on leaving; with colour = false the plain form
  // (select only, no colours).
  void useFocusSelect(QWidget* box, bool colour = true);
  // Enter in box moves the focus to target.
  void useEnterNext(QWidget* box, QWidget* target);
  // Each member's Enter moves to the next; the last is normally the window's main button.
  void useEnterChain(std::initializer_list<QWidget*> chain);
  // The numeric key filter; allowPoint also lets the keypad decimal point through. The box keeps
  // its text in ASCII digits (Persian and Arabic-Indic digits typed or pasted are rewritten), and
  // text pasted, dropped or put in by an input method keeps only the characters the keys type.
  void useDigitFilter(QWidget* box, bool allowPoint = false);
  // The window's own handlers (see the focus rules above).
  void onGotFocus(QWidget* box, std::function<void()> handler);
  void onLostFocus(QWidget* box, std::function<void()> handler);
  void onKeyDown(QWidget* box, std::function<void(int& keyCode)> handler);

  // --- default and cancel buttons ---
  void setDefaultButton(QAbstractButton* button);
  QAbstractButton* defaultButton() const { return default_; }
  void setCancelButton(QAbstractButton* button);
  QAbstractButton* cancelButton() const { return cancel_; }

  // Runs Form_Activate now, as an activation would.
  void activateNow() { Form_Activate(); }

  int exec() override;
  void setVisible(bool visible) override;

 protected:
  virtual void Form_Activate() {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct BoxRules {
    bool select = false;
    bool colour = false;
    QPointer<QWidget> enterTarget;
    bool filter = false;
    bool allowPoint = false;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    std::function<void(int&)> keyDown;
  };

  BoxRules& rules(QWidget* box);
  bool boxKeyDown(QWidget* box, QKeyEvent* event);
  void enterBox(QWidget* box);
  void leaveBox(QWidget* box);
  void showDefaultFlags();
  static Window* openerOf(QWidget* child);

  QHash<QWidget*, BoxRules> boxes_;
  QPointer<QWidget> entered_;   // the box the focus last entered and has not yet left
  int leaving_ = 0;             // > 0 while a lost-focus step runs
  QPointer<QAbstractButton> default_;
  QPointer<QAbstractButton> cancel_;
  bool titleFitted_ = false;  // the window made as wide as its title needs, at its first showing
  // The clerk's action that opened the window with exec(), set aside while the window's own event
  // loop runs, until the first activation carries it on.
  std::optional<store::ActionState> opening_;
};

}  // namespace ui
