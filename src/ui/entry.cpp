/*
 * Helpers for the windows' entry boxes: focus colour and selection, Enter to move on, digit-only
 * filtering of keys and of arriving text, ASCII digit conversion, and the number checks run on
 * leaving a box. Most helpers take a QWidget and reach its text through lineEditOf, so plain line
 * edits and editable combo boxes are treated alike. Key filtering toggles read-only for each key,
 * while ArrivingTextFilter catches text that comes without a key press. PressEater, made by
 * dropPendingClick, lets a lost-focus check swallow the click that moved the focus.
 */
#include "ui/entry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/keys.h"
#include "ui/look.h"
#include "base/numbers.h"

namespace ui {

// Null for any other widget, so callers that only act on line edits skip it.
QLineEdit* lineEditOf(QWidget* box) {
  if (auto* le = qobject_cast<QLineEdit*>(box)) return le;
  if (auto* cb = qobject_cast<QComboBox*>(box)) return cb->lineEdit();
  return nullptr;
}

namespace {

// Swallows the next mouse press (or double click) the application delivers, once; it goes away
// by itself at the next turn of the event loop when none came. The press that moved the focus is
// delivered right after the lost-focus step returns, before the event loop turns again.
class PressEater : public QObject {
 public:
  PressEater() {
    qApp->installEventFilter(this);
    // If no press comes first, the zero-time timer deletes the eater at the next loop turn;
    // destroying a filter object also removes it from the application's filters.
    QTimer::singleShot(0, this, [this] { deleteLater(); });
  }

 protected:
  // Only the first press or double click is eaten (true stops its delivery), and the eater then
  // removes itself; every other event passes.
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) return false;
    qApp->removeEventFilter(this);
    deleteLater();
    return true;
  }
};

}  // namespace

void dropPendingClick(bool pressedAtLeave) {
  // No eater is made when the mouse was not down as the box lost focus.
  if (pressedAtLeave && qApp) new PressEater;
}

void rightToLeftBox(QWidget* box) {
  if (!box) return;
  box->setLayoutDirection(Qt::RightToLeft);
  // AlignAbsolute keeps Right meaning the right edge even though the right-to-left direction would
  // otherwise mirror it.
  if (auto* le = lineEditOf(box)) le->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void setBoxColour(QWidget* box, const QColor& colour) {
  if (!box) return;
  QPalette p = box->palette();
  p.setColor(QPalette::Base, colour);
  box->setPalette(p);
  // An editable combo box draws its text in its own line edit, which needs the colour as well.
  if (auto* cb = qobject_cast<QComboBox*>(box); cb && cb->lineEdit()) cb->lineEdit()->setPalette(p);
}

void focusselectPlain(QWidget* box) {
  if (!box) return;
  if (auto* le = lineEditOf(box)) le->selectAll();
  else if (auto* te = qobject_cast<QTextEdit*>(box)) te->selectAll();
  else if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) pe->selectAll();
}

void focusselect(QWidget* box) {
  focusselectPlain(box);
  setBoxColour(box, kFocusColour);
}

void leavewhite(QWidget* box) { setBoxColour(box, kNormalColour); }

bool enternext(int keyCode, QWidget* target) {
  // True only for Enter with a target, so the caller knows the key was used.
  if (keyCode != key::Enter || !target) return false;
  target->setFocus(Qt::OtherFocusReason);
  return true;
}

bool digitKeyAllowed(int keyCode, bool allowPoint) {
  // Accepts codes 48 to 57 and 96 to 105, backspace and slash, and the keypad point only with
  // allowPoint; with allowPoint false the keypad point gives false.
  return (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105) ||
         keyCode == key::Backspace || keyCode == key::Slash || (allowPoint && keyCode == key::KeypadPoint);
}

void digitfilter(QWidget* box, int keyCode, bool allowPoint) {
  // A key that is not allowed makes the box read-only, so its character is not typed; the box
  // stays read-only until the next allowed key clears it.
  const bool editable = digitKeyAllowed(keyCode, allowPoint);
  if (auto* le = lineEditOf(box)) le->setReadOnly(!editable);
  else if (auto* te = qobject_cast<QTextEdit*>(box)) te->setReadOnly(!editable);
  else if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) pe->setReadOnly(!editable);
}

void keepAsciiDigits(QLineEdit* edit) {
  // The property marks a box already hooked, so a second call does not connect a second handler.
  if (!edit || edit->property("ui_asciiDigits").toBool()) return;
  edit->setProperty("ui_asciiDigits", true);
  // textEdited fires for the user's edits but not for setText, so the rewrite below does not call
  // this handler again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString&) {
    // A masked box's text() drops its blanks; its display text keeps them in place.
    const bool masked = !edit->inputMask().isEmpty();
    const QString shown = masked ? edit->displayText() : edit->text();
    const QString ascii = base::asciiDigits(shown);
    if (ascii == shown) return;
    // setText moves the caret to the end; the old position is put back so typing goes on where it
    // was.
    const int caret = edit->cursorPosition();
    edit->setText(ascii);
    edit->setCursorPosition(caret);
  });
}

bool digitCharAllowed(QChar c, bool allowPoint) {
  // The character counterpart of digitKeyAllowed, for text that arrives without keys: digits and
  // '/' always, '.' only with allowPoint.
  return (c >= u'0' && c <= u'9') || c == u'/' || (allowPoint && c == u'.');
}

namespace {

// The box's key filter for the ways text arrives without a key.
class ArrivingTextFilter : public QObject {
 public:
  ArrivingTextFilter(QLineEdit* edit, std::function<bool(QChar)> allowed)
      : QObject(edit), edit_(edit), allowed_(std::move(allowed)) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Each case handles one way text arrives; returning false lets the box act as it would alone.
    if (watched != edit_ || edit_->isReadOnly()) return false;  // a read-only box takes nothing anyway
    switch (event->type()) {
      case QEvent::ContextMenu: {
        // The box's own menu, whose Paste puts in the clipboard's text as filtered.
        QMenu* menu = edit_->createStandardContextMenu();
        if (!menu) return false;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Only an action connected to the box's paste slot is rewired, since disconnect returns
        // true only for it.
        for (QAction* action : menu->actions())
          if (QObject::disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { insert(QGuiApplication::clipboard()->text()); });
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        // WA_DeleteOnClose frees the menu once it closes; true keeps the box from showing its own
        // menu with an unfiltered Paste.
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == edit_) return false;  // text moved within the box is its own already
        const QString kept = filtered(drop->mimeData()->text());
        if (kept.isEmpty()) {
          // A drop with nothing allowed in it is refused and never reaches the box.
          drop->ignore();
          return true;
        }
        edit_->setCursorPosition(edit_->cursorPositionAt(drop->position().toPoint()));
        edit_->insert(kept);
        drop->acceptProposedAction();
        return true;
      }
      case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(event);
        if (im->commitString().isEmpty()) return false;
        const QString kept = filtered(im->commitString());
        // The event still goes on to the box with its commit text cut down to the allowed
        // characters, keeping the replacement range; an empty commit string inserts nothing.
        if (kept.isEmpty()) im->setCommitString(QString());
        else im->setCommitString(kept, im->replacementStart(), im->replacementLength());
        return false;
      }
      case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where the selection clipboard exists (X11).
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
          return false;
        const QString kept = filtered(QGuiApplication::clipboard()->text(QClipboard::Selection));
        if (!kept.isEmpty()) {
          // Deselecting first makes insert add at the caret rather than replace the selected text.
          edit_->deselect();
          edit_->insert(kept);
        }
        // True even when nothing is kept, so the box never runs its own unfiltered middle-click
        // paste.
        return true;
      }
      default: return false;
    }
  }

 private:
  QString filtered(const QString& text) const {
    QString kept;
    for (QChar c : base::asciiDigits(text))
      if (allowed_(c)) kept.append(c);
    return kept;
  }
  void insert(const QString& text) {
    const QString kept = filtered(text);
    // A box made read-only meanwhile, as digitfilter does, takes nothing.
    if (!kept.isEmpty() && !edit_->isReadOnly()) edit_->insert(kept);
  }

  QLineEdit* edit_;
  std::function<bool(QChar)> allowed_;
};

}  // namespace

void filterArrivingText(QLineEdit* edit, std::function<bool(QChar)> allowed) {
  if (!edit || edit->property("ui_arrivingTextFilter").toBool()) return;
  edit->setProperty("ui_arrivingTextFilter", true);
  new ArrivingTextFilter(edit, std::move(allowed));
}

}  // namespace ui

#include "ui/message.h"

namespace ui {

bool numbercheckInvoice(QLineEdit* box, const std::function<void()>& followUp) {
  if (!box) return false;
  // Empty text passes, as does a number within the digit limit; followUp runs only then, before
  // the box returns to the normal colour.
  if (box->text().isEmpty() || (base::isNumber(box->text()) && !base::tooManyDigits(box->text()))) {
    if (followUp) followUp();
    leavewhite(box);
    return true;
  }
  // On failure the box is emptied and takes the focus back, and false tells the caller the leave
  // did not pass.
  msgBox(QStringLiteral("عدد را بصورت صحيح وارد کنيد"), mb::Ok, QStringLiteral("پيام"));
  box->setText(QString());
  box->setFocus(Qt::OtherFocusReason);
  return false;
}

bool numbercheckCash(QLineEdit* box) {
  if (!box) return false;
  // Unlike numbercheckInvoice, there is no empty-text exception, no digit limit and no follow-up;
  // a bad entry is reset to "0" rather than emptied.
  if (base::isNumber(box->text())) {
    leavewhite(box);
    return true;
  }
  msgBox(QStringLiteral("عدد را بصورت صحيح وارد نماييد"), mb::Ok, QStringLiteral("پيام"));
  box->setText(QStringLiteral("0"));
  box->setFocus(Qt::OtherFocusReason);
  // The box returns to the normal colour even on failure, though it takes the focus again.
  leavewhite(box);
  return false;
}

}  // namespace ui
