#pragma once
// The actions of the clerk. Each key, click, menu item or closing of a window by the clerk is one
// action, from the event's arrival to its handler's return; a modal window opened by it is part of
// it until its first activation has run, and from then on each key and click in that window is an
// action of its own. What every action shares lives here, so that a window only has to show and
// write nothing of what it could not read:
//   - it waits for another running copy's lock at most one store wait in all (store/action.h);
//   - the wait cursor is gone when it ends, however its waits ended;
//   - when a reading it made failed, it says the read-failure message (ui::readFailed) once, at its
//     end, unless it was said already in it; the program's own readings (store::OwnReadings) say
//     nothing.
// ui::Application opens one around each input event of the clerk; ui::Window carries it over to a
// window's first activation.
#include <QApplication>
#include <optional>

#include "store/action.h"

namespace ui {

class ClerkAction {
 public:
  ClerkAction() { action_.emplace(); }
  // The action that was set aside (store::setAsideAction) goes on here.
  explicit ClerkAction(const store::ActionState& resumed) { action_.emplace(resumed); }
  ~ClerkAction();
  ClerkAction(const ClerkAction&) = delete;
  ClerkAction& operator=(const ClerkAction&) = delete;

 private:
  std::optional<store::ClerkAction> action_;
};

// The application: every input event of the clerk is handled inside a ClerkAction.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
