#include "ui/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <memory>
#include <QToolButton>

#include "ui/action.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/look.h"

namespace ui {

namespace {

// The clerk's action carried on to a window's first activation: it ends after the activation has
// run, telling what could not be read. A window gone before its activation ends it without a word.
struct CarriedAction {
  std::optional<ClerkAction> action;
  ~CarriedAction() {
    if (action && store::ClerkAction::endsWithThisScope()) store::failedReadingSaid();
  }
};

// A button Enter presses when it holds the focus (check boxes and radio buttons are not).
QAbstractButton* pressButton(QWidget* w) {
  if (auto* pb = qobject_cast<QPushButton*>(w)) return pb;
  if (auto* tb = qobject_cast<QToolButton*>(w)) return tb;
  return nullptr;
}
}  // namespace

Window::Window(QWidget* parent) : QDialog(parent) {
  setLayoutDirection(Qt::RightToLeft);
  setBackground(this, kWindowBackground);
}

Window::~Window() {
  // The boxes are children and die after this body: nothing of theirs may call back in here.
  for (auto it = boxes_.keyBegin(); it != boxes_.keyEnd(); ++it) {
    (*it)->removeEventFilter(this);
    QObject::disconnect(*it, nullptr, this, nullptr);
  }
  boxes_.clear();
}

Window::BoxRules& Window::rules(QWidget* box) {
  auto it = boxes_.find(box);
  if (it != boxes_.end()) return *it;
  box->installEventFilter(this);
  connect(box, &QObject::destroyed, this, [this, box] { boxes_.remove(box); });
  // The classic combo box never adds the typed text to its list on Enter.
  if (auto* cb = qobject_cast<QComboBox*>(box)) cb->setInsertPolicy(QComboBox::NoInsert);
  return boxes_[box];
}

void Window::useFocusSelect(QWidget* box, bool colour) {
  BoxRules& r = rules(box);
  r.select = true;
  r.colour = colour;
}

void Window::useEnterNext(QWidget* box, QWidget* target) { rules(box).enterTarget = target; }

void Window::useEnterChain(std::initializer_list<QWidget*> chain) {
  QWidget* previous = nullptr;
  for (QWidget* w : chain) {
    if (previous) useEnterNext(previous, w);
    previous = w;
  }
}

void Window::useDigitFilter(QWidget* box, bool allowPoint) {
  BoxRules& r = rules(box);
  r.filter = true;
  r.allowPoint = allowPoint;
  keepAsciiDigits(lineEditOf(box));
  filterArrivingText(lineEditOf(box), [allowPoint](QChar c) { return digitCharAllowed(c, allowPoint); });
}

void Window::onGotFocus(QWidget* box, std::function<void()> handler) { rules(box).gotFocus = std::move(handler); }
void Window::onLostFocus(QWidget* box, std::function<void()> handler) { rules(box).lostFocus = std::move(handler); }
void Window::onKeyDown(QWidget* box, std::function<void(int&)> handler) { rules(box).keyDown = std::move(handler); }

void Window::setDefaultButton(QAbstractButton* button) {
  default_ = button;
  showDefaultFlags();
}

void Window::setCancelButton(QAbstractButton* button) { cancel_ = button; }

// Qt's own default-button flag only draws the button's frame here; Enter is handled by this class.
void Window::showDefaultFlags() {
  for (QPushButton* pb : findChildren<QPushButton*>()) {
    if (pb->window() != this) continue;
    const bool mine = pb == default_.data();
    if (pb->isDefault() != mine) pb->setDefault(mine);
  }
}

void Window::setVisible(bool visible) {
  QDialog::setVisible(visible);
  // Showing a dialog without a default button makes Qt pick one; take that back.
  if (visible) showDefaultFlags();
}

void Window::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!titleFitted_) {
    titleFitted_ = true;
    fitTitle(this);
  }
  if (!event->spontaneous()) {
    // The clerk's action that opened the window lasts until the first activation has run.
    auto opening = std::make_shared<CarriedAction>();
    if (opening_) opening->action.emplace(*std::exchange(opening_, std::nullopt));
    else if (store::ClerkAction::underWay()) opening->action.emplace();
    QTimer::singleShot(0, this, [this, opening] {
      if (isVisible()) Form_Activate();
      opening->action.reset();
    });
  }
}

Window* Window::openerOf(QWidget* child) {
  Window* opener = nullptr;
  if (QWidget* p = child->parentWidget()) opener = qobject_cast<Window*>(p->window());
  if (!opener) opener = qobject_cast<Window*>(QApplication::activeModalWidget());
  if (!opener) opener = qobject_cast<Window*>(QApplication::activeWindow());
  return opener == child ? nullptr : opener;
}

int Window::exec() {
  QPointer<Window> opener = openerOf(this);
  // Each key and click in this window is an action of its own; the action that opens it goes on
  // to its first activation.
  const store::ActionState outer = store::setAsideAction();
  if (outer.depth > 0) opening_ = outer;
  const int result = QDialog::exec();
  // `this` may be gone here (a window that deletes itself on closing).
  // The opener's action goes on after the window, with what it had told and waited left behind.
  store::ActionState back = outer;
  back.unsaid = back.said = false;
  back.oneWait.since.invalidate();
  store::putBackAction(back);
  if (opener && opener->isVisible()) {
    const store::OwnReadings own;  // the opener's refill is the program's own
    opener->Form_Activate();
  }
  return result;
}

void Window::keyPressEvent(QKeyEvent* event) {
  const int code = keyCode(event);
  if (code == key::Escape) {
    event->accept();
    if (cancel_) cancel_->click();
    return;
  }
  if (code == key::Enter) {
    event->accept();
    if (QAbstractButton* focused = pressButton(focusWidget()); focused) {
      focused->click();
    } else if (default_) {
      default_->click();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

bool Window::boxKeyDown(QWidget* box, QKeyEvent* event) {
  const int code = keyCode(event);
  // A focused button takes Enter itself; boxes never see Enter while there is a default button.
  const bool isButton = pressButton(box) != nullptr;
  if (code == key::Escape && cancel_) {
    cancel_->click();
    return true;
  }
  if (code == key::Enter && default_ && !isButton) {
    default_->click();
    return true;
  }
  // Copies: the handlers below may change the window's wiring.
  const BoxRules r = boxes_.value(box);
  QPointer<QWidget> guard = box;
  if (r.enterTarget) enternext(code, r.enterTarget);
  if (r.filter && code != key::Tab && guard) digitfilter(box, code, r.allowPoint);
  int handled = code;
  if (r.keyDown && guard) r.keyDown(handled);
  if (handled == 0 && code != 0) return true;
  // Enter and Escape stop at a box: they never reach the dialog's own handling.
  return (code == key::Enter && !isButton) || code == key::Escape;
}

void Window::enterBox(QWidget* box) {
  if (entered_ && entered_ != box) leaveBox(entered_);
  entered_ = box;
  const BoxRules r = boxes_.value(box);
  if (r.gotFocus) r.gotFocus();
  else if (r.select) r.colour ? focusselect(box) : focusselectPlain(box);
}

void Window::leaveBox(QWidget* box) {
  if (entered_ == box) entered_ = nullptr;
  const BoxRules r = boxes_.value(box);
  QPointer<Window> self = this;
  ++leaving_;
  if (r.lostFocus) r.lostFocus();
  else if (r.select && r.colour) leavewhite(box);
  if (self) --leaving_;
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QWidget*>(watched);
  if (!box || !boxes_.contains(box)) return QDialog::eventFilter(watched, event);

  switch (event->type()) {
    case QEvent::KeyPress:
      return boxKeyDown(box, static_cast<QKeyEvent*>(event));

    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason) return false;
      // Coming back from a message box, another window or another application.
      if (reason == Qt::ActiveWindowFocusReason && (entered_ == box || leaving_ > 0)) return false;
      // The box takes the focus first (it may place its caret), then the entering step.
      QPointer<QWidget> guard = box;
      static_cast<QObject*>(box)->event(event);
      if (guard) enterBox(box);
      return true;
    }

    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
      if (entered_ != box) return false;
      QPointer<QWidget> guard = box;
      static_cast<QObject*>(box)->event(event);
      if (guard) leaveBox(box);
      return true;
    }

    default:
      return QDialog::eventFilter(watched, event);
  }
}

}  // namespace ui
