#pragma once
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ui/window.h"

// The main window: menus, big buttons, the user box, the date-and-time panel, the shop name as
// title. Every task opens from here in a modal window.
class Form1 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // The opening steps: user box, rights gating, date labels, clock, the title from t9.
  void Form_Load();

  // The form name of the window each menu item (or picture) opens, through ui::openWindow.
  static const QHash<QString, QString>& itemWindows();

  QMenuBar* menuBar;
  QMenu *a, *b, *c, *d, *e1, *bb, *bbb;
  QWidget* Frame1;                         // the button bar
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7;
  QLabel *Label1, *Label2, *Label3, *Label4;
  QWidget *Shape1, *Shape2;
  QLabel *Image1, *Image2;
  QTimer* Timer1;
  QAction* dddddd;                          // the date item

  QAction* item(const QString& name) const;  // a menu item by its name
  void datePanelToggle();                    // the date item
  void Command7_Click();                     // "*": hide the panel
  void openWindow(const QString& name);      // shows the item's window modally

 protected:
  void Form_Activate() override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* client_;
  QMenu* addTopMenu(const QString& name, const QString& caption);
  QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
  void popUp(QMenu* menu, QPushButton* button);
  void showPanel(bool shown);
  void updateClock();
  void layoutClient();
  // The title: the shop's name from t9 (left as it is when there is none, or it cannot be read).
  void readTitle();
  bool titleRead_ = true;  // false: the last reading of the title failed
};
