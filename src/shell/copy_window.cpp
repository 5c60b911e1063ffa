/*
 * Builds the window the backup and restore windows share from a Design, and wires Start, "..." and
 * the timer to the pure virtual handlers the derived window supplies; Command2 alone closes here.
 * startCopy is the one path a copy takes. It locks every button, sets the bar to 6, runs the copy
 * inside the click and only then starts the 200 ms timer, whose handler moves the bar on and
 * reports the result.
 */
#include "shell/copy_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/resources.h"
#include "ui/buttons.h"
#include "ui/look.h"

namespace shell {

CopyWindow::CopyWindow(const Design& design, QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  base::loadResources();
  setObjectName(design.formName);
  setWindowTitle(design.title);

  Label1 = new QLabel(design.prompt, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Text1 = new QLineEdit(design.path, this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // Read-only, so the path changes only through the derived window's "..." handler.
  Text1->setReadOnly(true);
  Text1->setMinimumWidth(twips(4800));
  Command3 = new QPushButton(QStringLiteral("..."), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setToolTip(design.browseTip);
  Command3->setFixedWidth(twips(500));
  // With auto-default off, focus on "..." does not make it the button Enter presses; Start is made
  // the default below.
  Command3->setAutoDefault(false);
  Command1 = new QPushButton(QStringLiteral("شروع"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFixedSize(twips(1200), twips(500));
  Command1->setAutoDefault(false);
  Command2 = ui::pictureButton(QStringLiteral("Command2"), QStringLiteral(":/pictures/close.png"), this);
  pb = new QProgressBar(this);
  pb->setObjectName(QStringLiteral("pb"));
  pb->setRange(0, 100);
  pb->setValue(0);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(200);

  auto* path = new QHBoxLayout;  // right to left: the path box, then "..." at its left
  path->addWidget(Text1, 1);
  path->addWidget(Command3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addStretch();
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addLayout(path);
  top->addWidget(pb);
  top->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  setDefaultButton(Command1);
  // Start, "..." and the timer run the derived window's handlers.
  connect(Command1, &QPushButton::clicked, this, &CopyWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &CopyWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &CopyWindow::Command3_Click);
  connect(Timer1, &QTimer::timeout, this, &CopyWindow::Timer1_Timer);
}

void CopyWindow::Command2_Click() { close(); }

void CopyWindow::startCopy(const std::function<void()>& copy) {
  // Close is locked too, so the window cannot be closed between the copy and the timer's report.
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  pb->setValue(6);
  // The copy runs to its end before the timer starts, so the first tick already sees the copy's
  // result.
  copy();
  Timer1->start();
}

}  // namespace shell
