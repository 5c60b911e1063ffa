#pragma once
// Reading and showing windows in a test: a window shown and active, a modal window driven, the
// texts of a grid column and of a list's entries.
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/grid.h"

namespace testsupport {

// Shows w and waits until it is the active window.
inline bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

// Runs `act` on the modal window named `name` once it is the active modal window (looking every
// 10 ms, `triesLeft` times); a window `act` leaves open (a failed check returned early) is closed.
inline void whenModal(const QString& name, std::function<void(QWidget*)> act, int triesLeft = 300) {
  QTimer::singleShot(10, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == name && w->isVisible()) {
      QPointer<QWidget> guard = w;
      act(w);
      if (guard && guard->isVisible()) guard->close();
    } else if (triesLeft > 0) {
      whenModal(name, act, triesLeft - 1);
    } else if (w) {
      w->close();
    }
  });
}

// The texts of column col of every row under the heading row.
inline QStringList gridColumn(const ui::Grid* df, int col) {
  QStringList out;
  for (int r = 1; r < ui::rows(df); ++r) out << ui::textMatrix(df, r, col);
  return out;
}

inline QStringList entries(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

}  // namespace testsupport
