/*
 * Drives Qt widgets with made-up key and mouse events. It also schedules work on modal windows
 * from timers, so that work runs while the test is blocked inside a modal exec(). whenModal and
 * whenModalOf both go through whenModalWhere, which checks every 10 ms and sets itself again until
 * its tries run out. openAsClerk builds on it by clicking a throwaway button whose handler opens
 * the registered window. Grid helpers take record rows counted from 1, each one above the model's
 * row index.
 */
#include "support/drive.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/grid.h"
#include "ui/window_registry.h"

namespace testsupport {

bool showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) return false;
  QCoreApplication::processEvents();
  return true;
}

void type(QWidget* box, const QString& text) {
  // The key code is the upper-cased character's code point, which matches Qt's letter keys, and
  // the event's text carries the character itself, which is what an edit inserts.
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void type(const QString& text) {
  QWidget* focused = QApplication::focusWidget();
  QVERIFY2(focused, "no widget has the focus");
  type(focused, text);
}

void typeInto(QWidget* window, const QString& objectName, const QString& text) {
  QWidget* box = child(window, objectName);
  QVERIFY2(box, qPrintable(objectName));
  focus(box);
  type(text);
}

bool pasteByMenu(QWidget* box, const QString& text) {
  QWidget* target = box;
  // An editable combo box's context menu comes from its line edit, so both the event and the paste
  // go there.
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) target = combo->lineEdit();
  QApplication::clipboard()->setText(text);
  const QPoint at = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  // The action is matched by the start of its translated text, since a shortcut may follow it;
  // with several matches the last one is taken.
  const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
  QAction* chosen = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(paste)) chosen = a;
  const bool can = chosen && chosen->isEnabled();
  // Chosen with the mouse, as the clerk does: one action of the clerk's.
  if (can) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
  // When nothing was chosen the popup is still up and would take the next input events, so it is
  // closed.
  if (menu->isVisible()) menu->close();
  return can;
}

void enter() {
  QWidget* focused = QApplication::focusWidget();
  QVERIFY2(focused, "no widget has the focus");
  QTest::keyClick(focused, Qt::Key_Return);
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void focus(QWidget* box) { box->setFocus(Qt::OtherFocusReason); }

bool hasFocus(const QWidget* box) {
  const QWidget* f = QApplication::focusWidget();
  // For an editable combo box the focus sits on its line edit, whose parent is the box, so the
  // last test matches.
  return box && f && (f == box || f->focusProxy() == box || box->focusProxy() == f || f->parentWidget() == box);
}

int rowWith(const ui::Grid* grid, int col, const QString& text) {
  for (int r = 1; r < ui::rows(grid); ++r)
    if (ui::textMatrix(grid, r, col) == text) return r;
  return -1;
}

void clickRow(ui::Grid* grid, int row, int col) {
  QVERIFY2(row >= 1 && row < ui::rows(grid), qPrintable(QStringLiteral("no row %1").arg(row)));
  // Record row 3 is model row 2, hence row - 1.
  const QModelIndex cell = grid->model()->index(row - 1, col);
  grid->scrollTo(cell);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

void whenModal(const QString& objectName, std::function<void(QWidget*)> act, int triesLeft) {
  whenModalWhere([objectName](QWidget* w) { return w->objectName() == objectName; }, std::move(act), triesLeft);
}

void whenModalWhere(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, int triesLeft) {
  // Everything is captured by value because each try runs after this call has returned; 300 tries
  // of 10 ms come to about three seconds.
  QTimer::singleShot(10, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible() && matches(w)) {
      act(w);
    } else if (triesLeft > 0) {
      whenModalWhere(matches, act, triesLeft - 1);
    } else {
      qWarning("no such modal window");
      // Closing whatever modal window is up ends its exec(), so the blocked test gets control back
      // instead of hanging.
      if (w) w->close();
    }
  });
}

void openAsClerk(const QString& formName, std::function<void(QWidget*)> act, int patienceMs) {
  QVERIFY2(ui::isRegistered(formName), qPrintable(formName));
  // The menu item: a button of its own, clicked with the mouse.
  QPushButton item(QStringLiteral("menu item"));
  QObject::connect(&item, &QPushButton::clicked, [formName] { ui::openWindow(formName, nullptr); });
  item.show();
  QVERIFY(QTest::qWaitForWindowExposed(&item));
  bool acted = false;
  whenModal(
      formName,
      [&](QWidget* w) {
        QCoreApplication::processEvents();  // the first activation, queued at the showing
        acted = true;
        act(w);
        if (w->isVisible()) w->close();
      },
      std::max(1, patienceMs / 10));
  QTest::mouseClick(&item, Qt::LeftButton);
  // acted is read only after the click returns, when the modal window opened by its handler has
  // already closed.
  QVERIFY2(acted, qPrintable(formName + QStringLiteral(" never came up")));
}

}  // namespace testsupport
