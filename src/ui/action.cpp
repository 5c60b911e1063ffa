#include "ui/action.h"

#include <QEvent>

#include "ui/message.h"

namespace ui {

namespace {

// The events by which the clerk acts: keys, mouse buttons and the wheel, input methods, drops, and
// the closing of a window through its title bar.
bool clerkInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    case QEvent::Close: return event->spontaneous();
    default: return false;
  }
}

}  // namespace

ClerkAction::~ClerkAction() {
  if (!store::ClerkAction::endsWithThisScope()) {
    action_.reset();
    return;
  }
  const bool tell = store::takeUnsaidFailedReading();
  action_.reset();  // the action is over, its wait cursor gone
  if (tell) readFailed();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (!clerkInput(event)) return QApplication::notify(receiver, event);
  const ClerkAction action;
  return QApplication::notify(receiver, event);
}

}  // namespace ui
