#include "ui/entry.h"

#include <QApplication>
#include <QComboBox>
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
    QTimer::singleShot(0, this, [this] { deleteLater(); });
  }

 protected:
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
  if (pressedAtLeave && qApp) new PressEater;
}

void rightToLeftBox(QWidget* box) {
  if (!box) return;
  box->setLayoutDirection(Qt::RightToLeft);
  if (auto* le = lineEditOf(box)) le->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void setBoxColour(QWidget* box, const QColor& colour) {
  if (!box) return;
  QPalette p = box->palette();
  p.setColor(QPalette::Base, colour);
  box->setPalette(p);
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
  if (keyCode != key::Enter || !target) return false;
  target->setFocus(Qt::OtherFocusReason);
  return true;
}

bool digitKeyAllowed(int keyCode, bool allowPoint) {
  return (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105) ||
         keyCode == key::Backspace || keyCode == key::Slash || (allowPoint && keyCode == key::KeypadPoint);
}

void digitfilter(QWidget* box, int keyCode, bool allowPoint) {
  const bool editable = digitKeyAllowed(keyCode, allowPoint);
  if (auto* le = lineEditOf(box)) le->setReadOnly(!editable);
  else if (auto* te = qobject_cast<QTextEdit*>(box)) te->setReadOnly(!editable);
  else if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) pe->setReadOnly(!editable);
}

void keepAsciiDigits(QLineEdit* edit) {
  if (!edit || edit->property("ui_asciiDigits").toBool()) return;
  edit->setProperty("ui_asciiDigits", true);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString&) {
    // A masked box's text() drops its blanks; its display text keeps them in place.
    const bool masked = !edit->inputMask().isEmpty();
    const QString shown = masked ? edit->displayText() : edit->text();
    const QString ascii = base::asciiDigits(shown);
    if (ascii == shown) return;
    const int caret = edit->cursorPosition();
    edit->setText(ascii);
    edit->setCursorPosition(caret);
  });
}

}  // namespace ui

#include "ui/message.h"

namespace ui {

bool numbercheckInvoice(QLineEdit* box, const std::function<void()>& followUp) {
  if (!box) return false;
  if (box->text().isEmpty() || base::isNumber(box->text())) {
    if (followUp) followUp();
    leavewhite(box);
    return true;
  }
  msgBox(QStringLiteral("عدد را بصورت صحيح وارد کنيد"), mb::Ok, QStringLiteral("پيام"));
  box->setText(QString());
  box->setFocus(Qt::OtherFocusReason);
  return false;
}

bool numbercheckCash(QLineEdit* box) {
  if (!box) return false;
  if (base::isNumber(box->text())) {
    leavewhite(box);
    return true;
  }
  msgBox(QStringLiteral("عدد را بصورت صحيح وارد نماييد"), mb::Ok, QStringLiteral("پيام"));
  box->setText(QStringLiteral("0"));
  box->setFocus(Qt::OtherFocusReason);
  leavewhite(box);
  return false;
}

}  // namespace ui
