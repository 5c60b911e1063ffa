#include "shell/restore_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/resources.h"
#include "store/folder.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {
const QString kWarning = QStringLiteral("اخطار");
}  // namespace

Form9::FileChooser Form9::GetOpenFileName = &Form9::openWithDialog;

QString Form9::openWithDialog(QWidget* owner) {
  return QFileDialog::getOpenFileName(owner, QStringLiteral("Open File"), QString(), QStringLiteral("MDB Files (*.mdb)"));
}

Form9::Form9(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  platform::loadResources();
  setObjectName(QStringLiteral("Form9"));
  setWindowTitle(ui::blanks(47) + QStringLiteral("بازيابي اطلاعات"));

  Label1 = new QLabel(QStringLiteral("فايل پشتيبان را انتخاب نماييد"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setMinimumWidth(twips(4800));
  Command3 = new QPushButton(QStringLiteral("..."), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setToolTip(QStringLiteral("انتخاب مسير فايل"));
  Command3->setFixedWidth(twips(500));
  Command1 = new QPushButton(QStringLiteral("شروع"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFixedSize(twips(1200), twips(500));
  Command2 = new QPushButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setIcon(QIcon(QStringLiteral(":/pictures/close.png")));
  Command2->setIconSize(QSize(32, 32));
  Command2->setFixedSize(twips(900), twips(700));
  for (QPushButton* b : {Command1, Command2, Command3}) b->setAutoDefault(false);
  pb = new QProgressBar(this);
  pb->setObjectName(QStringLiteral("pb"));
  pb->setRange(0, 100);
  pb->setValue(0);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(200);

  auto* path = new QHBoxLayout;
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

  setTabOrder(Command3, Text1);
  setTabOrder(Text1, Command1);
  setTabOrder(Command1, Command2);
  setDefaultButton(Command1);
  setCancelButton(Command1);
  connect(Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form9::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Form9::Command3_Click);
  connect(Timer1, &QTimer::timeout, this, &Form9::Timer1_Timer);
  Command3->setFocus();
}

void Form9::Command3_Click() { Text1->setText(GetOpenFileName(this)); }

void Form9::Command1_Click() {
  const QString chosen = Text1->text();
  if (chosen.isEmpty()) {
    ui::msgBox(QStringLiteral("مسير فايل را انتخاب كنيد"), ui::mb::Ok, ui::blanks(15) + QStringLiteral("پيام"));
    return;
  }
  if (!store::FileExist(chosen)) {
    ui::msgBox(QStringLiteral("...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد"), ui::mb::StopRight,
               kWarning);
    return;
  }
  // Only a data file of this system may replace the business file, and never the file itself.
  if (shell::isTheDataFile(chosen) || !shell::isDataFileOfThisSystem(chosen)) {
    ui::msgBox(QStringLiteral("فايل انتخاب شده فايل اطلاعات برنامه نمي باشد"), ui::mb::StopRight, kWarning);
    return;
  }
  if (ui::msgBox(QStringLiteral("با اين كار تمام اطلاعات فعلي شما حذف شده و اطلاعات فايل انتخاب شده جايگزين آن مي شود"),
                 ui::mb::StopOkCancelRight, kWarning) != ui::Answer::Ok) {
    close();
    return;
  }
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  pb->setValue(6);
  result_ = shell::restoreDataFile(chosen);
  Timer1->start();
}

void Form9::Timer1_Timer() {
  if (pb->value() <= 95) {
    pb->setValue(pb->value() + 5);
    return;
  }
  Timer1->stop();
  if (result_ == shell::RestoreResult::Restored)
    ui::msgBox(QStringLiteral("بازيابي اطلاعات با موفقيت انجام شد"), ui::mb::Ok, QStringLiteral("تمام"));
  else
    ui::msgBox(QStringLiteral("بازيابي اطلاعات انجام نشد"), ui::mb::StopRight, kWarning);
  close();
}

void Form9::Command2_Click() { close(); }
