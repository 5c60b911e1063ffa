#include "shell/signin_window.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "shell/main_window.h"
#include "session/module1.h"
#include "shell/signin.h"
#include "store/action.h"
#include "ui/look.h"
#include "ui/message.h"

Form3::Form3(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(ui::blanks(32) + QStringLiteral("ورود به سيستم"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  ui::setBackground(this, ui::kWindowBackground);
  setFixedSize(twips(5400), twips(2700));

  auto* frame = new QLabel(this);
  frame->setGeometry(twips(120), twips(120), twips(5160), twips(2460));
  frame->setFrameShape(QFrame::Box);

  auto* title = new QLabel(QStringLiteral("ورود به سيستم"), this);
  title->setFont(ui::titr(14));
  title->setAlignment(Qt::AlignCenter);
  title->setGeometry(twips(240), twips(240), twips(4920), twips(500));

  auto* userLabel = new QLabel(QStringLiteral(": نام كاربري"), this);
  userLabel->setGeometry(twips(3600), twips(900), twips(1500), twips(330));
  auto* passLabel = new QLabel(QStringLiteral(": كلمه عبور"), this);
  passLabel->setGeometry(twips(3600), twips(1380), twips(1500), twips(330));
  // The captions begin with a colon that stands next to their box, on its left: they are laid
  // out left to right (a left-to-right mark before the text).
  for (QLabel* l : {userLabel, passLabel}) {
    l->setText(QChar(0x200E) + l->text());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  Text1 = new QLineEdit(QStringLiteral("Admin"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twips(1200), twips(900), twips(2300), twips(330));
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setEchoMode(QLineEdit::Password);
  Text2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*" for each character
  Text2->setGeometry(twips(1200), twips(1380), twips(2300), twips(330));

  Command1 = new QPushButton(QStringLiteral("ورود"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("ورود"));
  Command1->setGeometry(twips(2640), twips(1920), twips(1100), twips(420));
  Command2 = new QPushButton(QStringLiteral("خروج"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setToolTip(QStringLiteral("خروج"));
  Command2->setGeometry(twips(1320), twips(1920), twips(1100), twips(420));
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

  setTabOrder(Text1, Text2);
  setTabOrder(Text2, Command1);
  setTabOrder(Command1, Command2);

  // The plain focus step (select only), and Enter from box to box to the sign-in button.
  useFocusSelect(Text1, false);
  useFocusSelect(Text2, false);
  useEnterChain({Text1, Text2, Command1});
  setCancelButton(Command2);

  connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  Text1->setFocus();
}

void Form3::Command1_Click() {
  const QString warn = ui::blanks(21);
  // Signing in and the main window's opening are one action of the clerk (ui/action.h): another
  // copy holding its commit past the wait is waited for once, and a reading that failed is told
  // once, after the main window's first activation.
  const shell::SignIn result = shell::signIn(Text1->text(), Text2->text());
  switch (result.outcome) {
    case shell::SignIn::UsersFileMissing:
      ui::msgBox(QStringLiteral("خطا در برقراري ارتباط.فايل مورد نظر يافت نشد"), ui::mb::Ok,
                 warn + QStringLiteral("اخطار 1"));
      return;
    case shell::SignIn::DataFileMissing:
      ui::msgBox(QStringLiteral("خطا در برقراري ارتباط.فايل اصلي يافت نشد"), ui::mb::Ok,
                 warn + QStringLiteral("اخطار 2"));
      return;
    default:
      break;
  }
  Module1::username.clear();
  Module1::inforight = Module1::payright = Module1::reportright = Module1::toolsright = QString();
  if (result.outcome == shell::SignIn::UsersFileUnreadable) {
    ui::msgBox(QStringLiteral("خطا در برقراري ارتباط.فايل مورد نظر يافت نشد "), ui::mb::Ok,
               warn + QStringLiteral("اخطار"));
    return;
  }
  if (result.outcome == shell::SignIn::NoMatch) {
    ui::msgBox(QStringLiteral("نام كاربري يا كلمه عبور شما اشتباه است"), ui::mb::Ok, warn + QStringLiteral("ورود"));
    Text1->setFocus();
    return;
  }
  Module1::username = result.user;
  Module1::inforight = result.info;
  Module1::payright = result.pay;
  Module1::reportright = result.report;
  Module1::toolsright = result.tools;
  // A file found foreign gets its own message alone: the main window's readings of it tell nothing.
  if (result.dataFileForeign) store::failedReadingSaid();
  auto* main = new Form1();
  main->setAttribute(Qt::WA_DeleteOnClose);
  main->Form_Load();
  main->show();
  emit mainWindowOpened(main);
  close();
  // The main window opens all the same: the restore is reached from it.
  if (result.dataFileForeign)
    ui::msgBox(QStringLiteral("فايل انتخاب شده فايل اطلاعات برنامه نمي باشد"), ui::mb::StopRight, QStringLiteral("اخطار"));
}

void Form3::Command2_Click() { close(); }
