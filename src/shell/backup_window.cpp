#include "shell/backup_window.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/resources.h"
#include "shell/backup_rules.h"
#include "shell/date_service.h"
#include "shell/module1.h"
#include "ui/look.h"
#include "ui/message.h"

Form8::FolderChooser Form8::BrowseForFolder = &Form8::browseWithDialog;

QString Form8::browseWithDialog(const QString& startFolder, QWidget* owner, const QString& title) {
  // The title's leading "&" is a mnemonic mark, not text.
  QString caption = title;
  if (caption.startsWith(QLatin1Char('&'))) caption.remove(0, 1);
  return QFileDialog::getExistingDirectory(owner, caption.trimmed(), startFolder, QFileDialog::ShowDirsOnly);
}

Form8::Form8(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  platform::loadResources();
  setObjectName(QStringLiteral("Form8"));
  setWindowTitle(ui::blanks(41) + QStringLiteral("تهيه نسخه پشتيباني"));

  Label1 = new QLabel(QStringLiteral("مسيري كه مي خواهيد در آن نسخه پشتيبان ذخيره شود را انتخاب نماييد"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Text1 = new QLineEdit(QDir::toNativeSeparators(QDir::homePath()), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setMinimumWidth(twips(4800));
  Command3 = new QPushButton(QStringLiteral("..."), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setToolTip(QStringLiteral("انتخاب مسير ذخيره فايل"));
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

  auto* path = new QHBoxLayout;  // right to left: the folder box, then "..." at its left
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
  setCancelButton(Command2);
  connect(Command1, &QPushButton::clicked, this, &Form8::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form8::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Form8::Command3_Click);
  connect(Timer1, &QTimer::timeout, this, &Form8::Timer1_Timer);
}

void Form8::Command3_Click() {
  // Cancelling the dialog empties the box.
  Text1->setText(BrowseForFolder(Text1->text(), this, QStringLiteral("&") + ui::blanks(35) + QStringLiteral("انتخاب مسير فايل")));
}

void Form8::Command1_Click() {
  if (Text1->text().isEmpty()) {
    ui::msgBox(QStringLiteral("لطفأ مسير را درست وارد كنيد"), ui::mb::Ok, ui::blanks(15) + QStringLiteral("پيام"));
    return;
  }
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  pb->setValue(6);
  // The name is fixed now: a backup that runs past midnight is still judged by its own file.
  target_ = shell::backupFileName(Text1->text(), Module1::datesrv().Shamsi());
  copied_ = shell::backupDataFile(target_);
  Timer1->start();
}

void Form8::Timer1_Timer() {
  pb->setValue(pb->value() + 3);
  if (pb->value() < 98) return;
  Timer1->stop();
  // Judged by the copy's own result: an earlier backup of the same name proves nothing.
  if (copied_)
    ui::msgBox(QStringLiteral("نسخه پشتيبان با موفقيت تهيه شد"), ui::mb::Ok, QStringLiteral("پيام"));
  else
    ui::msgBox(QStringLiteral("براي تهيه نسخه پشتيبان تمام کاربران بايد از سيستم خارج شوند"), ui::mb::StopRight,
               QStringLiteral("اخطار"));
  close();
}

void Form8::Command2_Click() { close(); }
