#include "shell/company_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "base/resources.h"
#include "shell/company_rules.h"
#include "store/action.h"
#include "ui/buttons.h"
#include "ui/look.h"
#include "ui/message.h"

Form12::Form12(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  base::loadResources();
  setObjectName(QStringLiteral("Form12"));
  setWindowTitle(ui::blanks(35) + QStringLiteral("مشخصات شرکت/موسسه/فروشگاه"));

  auto* grid = new QGridLayout;
  const QString captions[] = {QStringLiteral(" نام شخص "), QStringLiteral("کد ملي / کد اقتصادي"),
                              QStringLiteral("تلفن"), QStringLiteral("تلفن همراه"), QStringLiteral("آدرس")};
  QLineEdit** boxes[] = {&Txt2, &Txt3, &Txt4, &Txt5, &Txt6};
  for (int i = 0; i < 5; ++i) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Txt%1").arg(i + 2));
    box->setMinimumWidth(twips(i == 4 ? 5400 : 3600));
    *boxes[i] = box;
    grid->addWidget(new QLabel(captions[i], this), i, 0);  // right to left: the caption at the right
    // Each box beside its caption: the shorter boxes end where the address box ends.
    grid->addWidget(box, i, 1, Qt::AlignRight | Qt::AlignAbsolute);
    useFocusSelect(box);
  }

  Command1 = ui::pictureButton(QStringLiteral("Command1"), QStringLiteral(":/pictures/save.png"), this);
  Command3 = ui::pictureButton(QStringLiteral("Command3"), QStringLiteral(":/pictures/close.png"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command3);
  buttons->addStretch();
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(Txt2, Txt3);
  setTabOrder(Txt3, Txt4);
  setTabOrder(Txt4, Txt5);
  setTabOrder(Txt5, Txt6);
  setTabOrder(Txt6, Command1);
  setTabOrder(Command1, Command3);
  useEnterChain({Txt2, Txt3, Txt4, Txt5, Txt6, Command1});
  setCancelButton(Command3);

  connect(Command1, &QPushButton::clicked, this, &Form12::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &Form12::Command3_Click);

  Form_Load();
  Txt2->setFocus();
}

void Form12::Form_Load() {
  const store::ReadWatch watch;
  const auto details = shell::readCompanyDetails();
  detailsRead_ = !watch.failed();
  if (!details) return;
  Txt2->setText(details->name);
  Txt3->setText(details->code);
  Txt4->setText(details->tel);
  Txt5->setText(details->mobile);
  Txt6->setText(details->address);
}

void Form12::Command1_Click() {
  // Details the opening could not read are not written over: the window is opened again to save.
  if (!detailsRead_) {
    ui::readFailed();
    return;
  }
  if (ui::msgBox(QStringLiteral(" آيا تغييرات ذخيره شود ؟"), ui::mb::OkCancel, ui::blanks(16) + QStringLiteral("پيام")) !=
      ui::Answer::Ok)
    return;
  const shell::CompanyDetails details =
      shell::withDefaults({Txt2->text(), Txt3->text(), Txt4->text(), Txt5->text(), Txt6->text()});
  // A write the store refuses keeps the window, its boxes and the main window's title.
  if (!shell::saveCompanyDetails(details)) {
    ui::storeFailed();
    return;
  }
  Txt2->setText(details.name);
  Txt3->setText(details.code);
  Txt4->setText(details.tel);
  Txt5->setText(details.mobile);
  Txt6->setText(details.address);
  // The main window is found by its name: it is not this window's parent in every case.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("Form1")) w->setWindowTitle(details.name);
  close();
}

void Form12::Command3_Click() { close(); }
