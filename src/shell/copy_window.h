#pragma once
// The design the backup and the restore window share: a prompt, a read-only path box with a "..."
// button at its left, a progress bar, and the start and close buttons under it; a 200 ms timer
// moves the bar once a copy has run.
//
// A window derived from it states what is its own: its name, title, prompt, the "..." button's
// tool tip and the path box's first text (Design), its cancel button and tab order, and the
// handlers of the start button, the "..." button and the timer. Start is the default button.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ui/window.h"

namespace shell {

class CopyWindow : public ui::Window {
  Q_OBJECT

 public:
  struct Design {
    QString formName;   // the window's objectName ("Form8")
    QString title;      // the window title, blanks included
    QString prompt;     // Label1
    QString browseTip;  // Command3's tool tip
    QString path;       // Text1 when the window opens
  };

  CopyWindow(const Design& design, QWidget* parent);

  QLabel* Label1;
  QLineEdit* Text1;       // the path: only the "..." button changes it
  QPushButton* Command3;  // "..."
  QPushButton* Command1;  // start (default button)
  QPushButton* Command2;  // close
  QProgressBar* pb;
  QTimer* Timer1;         // progress, every 200 ms

  virtual void Command1_Click() = 0;
  void Command2_Click();
  virtual void Command3_Click() = 0;
  virtual void Timer1_Timer() = 0;

 protected:
  // Locks the three buttons, shows the first progress step, runs the copy and starts the timer
  // that moves the bar on to the copy's result.
  void startCopy(const std::function<void()>& copy);
};

}  // namespace shell
