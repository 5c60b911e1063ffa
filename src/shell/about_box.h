#pragma once
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/window.h"

// The about box: the program's credits, scrolling upward in an endless loop.
class Form13 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form13(QWidget* parent = nullptr);

  QWidget* Frame1;        // the credits frame; everything in it moves with it
  QLabel* Image1;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8;
  QTimer* Timer1;         // every 10 ms, from the opening
  QPushButton* Command1;  // the cancel button, below the visible area

  void Command1_Click();
  void Timer1_Timer();

  // The frame's top in twips (0 at the opening).
  int creditsTop() const { return top_; }
  void setCreditsTop(int twipsTop);

  // One tick of the scrolling: up 5 twips; a top below -3600 starts again from 3970.
  static int nextTop(int top) { return top < kHighest ? kRestart : top - kStep; }
  static constexpr int kStep = 5;
  static constexpr int kHighest = -3600;
  static constexpr int kRestart = 3970;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int top_ = 0;
};
