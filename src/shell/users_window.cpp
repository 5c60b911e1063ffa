/*
 * Shows the users of the users file in a grid and edits one at a time in the boxes and check boxes
 * beside it. A click on a grid row loads that user and keeps its id in loaded_; save and delete
 * act on loaded_, not on the grid's current row. The new button doubles as the add button:
 * adding() reads its caption as the window's mode, and only Command3_Click, leaveAdding and
 * df_Click switch it. After each successful write the grid is refilled from the file.
 */
#include "shell/users_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "base/resources.h"
#include "ui/buttons.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

const QString kNew = QStringLiteral("جديد");
const QString kStore = QStringLiteral("ذخيره");
const QString kPickFromGrid = QStringLiteral("نام کاربري مورد نظر را از جدول انتخاب نماييد");

void pickFromGridFirst() { ui::msgBox(kPickFromGrid, ui::mb::Ok, ui::blanks(21) + QStringLiteral("پيام") + ui::blanks(1)); }

}  // namespace

Form29::Form29(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  // Loaded before the picture buttons below take their images from resource paths.
  base::loadResources();
  setObjectName(QStringLiteral("Form29"));
  setWindowTitle(ui::blanks(39) + QStringLiteral("دسترسي کاربران"));

  df = new ui::Grid(this);
  df->setObjectName(QStringLiteral("df"));
  // Click focus only, so Tab never lands on the grid, matching the tab order set below.
  df->setFocusPolicy(Qt::ClickFocus);
  df->setMinimumSize(twips(4800), twips(2700));

  auto* nameLabel = new QLabel(QStringLiteral(": نام كاربري "), this);
  auto* passLabel = new QLabel(QStringLiteral(": كلمه عبور "), this);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setEchoMode(QLineEdit::Password);
  // Every typed character shows as "*" (the style would draw a bullet).
  Text2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  for (QLineEdit* box : {Text1, Text2}) {
    // Both boxes start read-only. The name can be typed only while adding, and the password only
    // once a user is loaded or while adding.
    box->setReadOnly(true);
    box->setMinimumWidth(twips(2400));
  }

  Frame1 = new QGroupBox(ui::blanks(1) + QStringLiteral("سطح دسترسي"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Check1 = new QCheckBox(QStringLiteral("اطلاعات اوليه"), Frame1);
  Check2 = new QCheckBox(QStringLiteral("خريد و فروش"), Frame1);
  Check3 = new QCheckBox(QStringLiteral("گزارشات"), Frame1);
  Check4 = new QCheckBox(QStringLiteral("ابزار"), Frame1);
  auto* checks = new QHBoxLayout(Frame1);  // right to left: Check1 at the right
  int n = 1;
  // n names the boxes Check1 to Check4 in the order info, pay, report, tools that ticks and
  // showTicks follow.
  for (QCheckBox* c : {Check1, Check2, Check3, Check4}) {
    c->setObjectName(QStringLiteral("Check%1").arg(n++));
    checks->addWidget(c);
  }

  Command3 = new QPushButton(kNew, this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setFixedSize(twips(900), twips(700));
  Command3->setAutoDefault(false);
  Command1 = ui::pictureButton(QStringLiteral("Command1"), QStringLiteral(":/pictures/save.png"), this);
  Command4 = ui::pictureButton(QStringLiteral("Command4"), QStringLiteral(":/pictures/delete.png"), this);
  Command2 = ui::pictureButton(QStringLiteral("Command2"), QStringLiteral(":/pictures/close.png"), this);

  auto* boxes = new QGridLayout;
  boxes->addWidget(nameLabel, 0, 0);
  boxes->addWidget(Text1, 0, 1);
  boxes->addWidget(passLabel, 1, 0);
  boxes->addWidget(Text2, 1, 1);
  auto* buttons = new QHBoxLayout;  // right to left: Command3, Command1, Command4, Command2
  for (QPushButton* b : {Command3, Command1, Command4, Command2}) buttons->addWidget(b);
  buttons->addStretch();
  auto* side = new QVBoxLayout;
  side->addLayout(boxes);
  side->addWidget(Frame1);
  side->addStretch();
  side->addLayout(buttons);
  auto* top = new QHBoxLayout(this);  // the boxes at the right, the grid at the left
  top->addLayout(side);
  top->addWidget(df, 1);

  setTabOrder(Text1, Text2);
  setTabOrder(Text2, Check1);
  setTabOrder(Check1, Check2);
  setTabOrder(Check2, Check3);
  setTabOrder(Check3, Check4);
  setTabOrder(Check4, Command3);
  setTabOrder(Command3, Command1);
  setTabOrder(Command1, Command4);
  setTabOrder(Command4, Command2);

  useFocusSelect(Text1, false);
  useFocusSelect(Text2, false);
  useEnterChain({Text1, Text2, Command3});
  setCancelButton(Command2);

  connect(df, &ui::Grid::cellClicked, this, [this] { df_Click(); });
  connect(Command1, &QPushButton::clicked, this, &Form29::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form29::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Form29::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Form29::Command4_Click);

  Form_Load();
  Text1->setFocus();
}

// The mode lives in the caption: while adding, Command3 shows the store caption, otherwise the new
// caption.
bool Form29::adding() const { return Command3->text() == kStore; }

shell::Rights Form29::ticks() const {
  return {Check1->isChecked(), Check2->isChecked(), Check3->isChecked(), Check4->isChecked()};
}

void Form29::showTicks(const shell::Rights& r) {
  Check1->setChecked(r.info);
  Check2->setChecked(r.pay);
  Check3->setChecked(r.report);
  Check4->setChecked(r.tools);
}

void Form29::Form_Load() {
  // Column 0 has width 0 and holds the row id out of sight. Column 1 counts rows from 1, and
  // column 2 shows the name.
  ui::setupGrid(df, {{QString(), 0, ui::align::Left},
                     {QStringLiteral("رديف") + ui::blanks(4), 800, ui::align::Centre},
                     {QStringLiteral("نام کاربري") + ui::blanks(35), 3000, ui::align::Left}});
  df->horizontalHeader()->setStretchLastSection(true);
  LoadUserGrid();
}

void Form29::LoadUserGrid() {
  QList<QStringList> cells;
  for (const shell::UserRecord& u : shell::listUsers())
    cells.push_back({QString::number(u.id), QString::number(cells.size() + 1), u.name});
  ui::fillGrid(df, cells);
  // The row of the user the boxes show stays the current one.
  if (loaded_) {
    // The loop counts rows from 1 as textMatrix is read here, and setCurrentCell is given r - 1.
    // For example, the loaded id found at r = 3 makes table row 2 current, in the name column.
    for (int r = 1; r < ui::rows(df); ++r)
      if (ui::textMatrix(df, r, 0) == QString::number(*loaded_)) df->setCurrentCell(r - 1, 2);
  }
}

void Form29::df_Click() {
  // A click on the grid leaves adding mode: the caption goes back and the name box locks again.
  if (adding()) Command3->setText(kNew);
  Text1->setReadOnly(true);
  const int row = ui::currentRow(df);
  // With no data row chosen, or an id that does not parse, the boxes stay as they were.
  if (row < 1) return;
  bool ok = false;
  const qint64 id = ui::textMatrix(df, row, 0).toLongLong(&ok);
  if (!ok) return;
  const auto user = shell::findUser(id);
  // A row whose user is no longer in the file leaves the boxes unchanged.
  if (!user) return;
  Text1->setText(user->name);
  Text2->setText(user->password);
  showTicks(user->rights);
  Text2->setReadOnly(false);
  loaded_ = user->id;
}

void Form29::Command1_Click() {
  // While adding, save refuses, because the new user is stored by Command3.
  if (adding()) {
    pickFromGridFirst();
    return;
  }
  if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
    ui::msgBox(QStringLiteral("نام کاربري و کلمه عبور نمي تواند خالي باشد. ابتدا نام کاربري مورد نظر را از جدول انتخاب نماييد"),
               ui::mb::Ok, ui::blanks(48) + QStringLiteral("پيام"));
    Text1->setFocus();
    return;
  }
  if (ui::msgBox(QStringLiteral("آيا تغييرات ذخيره شود؟"), ui::mb::OkCancel,
                 ui::blanks(14) + QStringLiteral("ذخيره") + ui::blanks(12)) != ui::Answer::Ok)
    return;
  if (!loaded_) return;
  const auto user = shell::findUser(*loaded_);
  if (!user) return;
  // The check uses the stored name. The boxes are ticked back to all four before the save, and
  // saveUser stores all four in any case.
  if (user->name == shell::kAdminUser && !ticks().all()) {
    ui::msgBox(QStringLiteral("دسترسي نام کاربري ادمين را نمي شود کاهش داد"), ui::mb::Ok,
               ui::blanks(23) + QStringLiteral("پيام") + ui::blanks(1));
    showTicks({true, true, true, true});
  }
  // NotFound, a row gone since it was loaded, ends without a message.
  switch (shell::saveUser(user->id, Text2->text(), ticks())) {
    case shell::UserWriteResult::Done:
      LoadUserGrid();
      break;
    case shell::UserWriteResult::Failed:
      ui::storeFailed();
      break;
    default:
      break;
  }
}

void Form29::Command3_Click() {
  // The first press enters adding: both boxes open and empty, and loaded_ is dropped so save and
  // delete no longer point at the old row. The second press stores the new user.
  if (!adding()) {
    Text1->setReadOnly(false);
    Text2->setReadOnly(false);
    Command3->setText(kStore);
    Text1->setFocus();
    Text1->clear();
    Text2->clear();
    loaded_.reset();
    return;
  }
  auto leaveAdding = [this] {
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    Command3->setText(kNew);
    Text1->clear();
    Text2->clear();
  };
  // Ok returns to the boxes to finish typing; Cancel leaves adding mode.
  if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
    if (ui::msgBox(QStringLiteral("لطفآ نام کاربري و کلمه عبور را وارد نماييد"), ui::mb::OkCancel,
                   ui::blanks(24) + QStringLiteral("پيام")) == ui::Answer::Ok)
      Text1->setFocus();
    else
      leaveAdding();
    return;
  }
  // Duplicate keeps the typed texts and the mode so the name can be changed, and Failed also stays
  // in adding mode.
  switch (shell::addUser(Text1->text(), Text2->text(), ticks())) {
    case shell::AddUserResult::Duplicate:
      ui::msgBox(QStringLiteral("نام کاربري تکراري مي باشد"), ui::mb::Ok, ui::blanks(13) + QStringLiteral("پيام"));
      Text1->setFocus();
      return;
    case shell::AddUserResult::Failed:
      ui::storeFailed();
      return;
    case shell::AddUserResult::Added:
      break;
  }
  // The grid is refilled before adding mode ends. loaded_ is empty here, so no row is made
  // current.
  LoadUserGrid();
  leaveAdding();
}

void Form29::Command4_Click() {
  if (adding()) {
    pickFromGridFirst();
    return;
  }
  const QString title = ui::blanks(18) + QStringLiteral("پيام") + ui::blanks(1);
  if (Text1->text().isEmpty()) {
    ui::msgBox(kPickFromGrid, ui::mb::Ok, title);
    return;
  }
  const auto user = loaded_ ? shell::findUser(*loaded_) : std::nullopt;
  // The guard reads the name in the box and the name stored in the row it would delete.
  if (Text1->text() == shell::kAdminUser || (user && user->name == shell::kAdminUser)) {
    ui::msgBox(QStringLiteral("نام کاربري ادمين قابل حذف نمي باشد"), ui::mb::Ok, title);
    return;
  }
  if (!user) return;
  if (ui::msgBox(QStringLiteral("نام کاربري انتخاب شده حذف شود؟ "), ui::mb::OkCancel,
                 ui::blanks(16) + QStringLiteral("پيام")) != ui::Answer::Ok)
    return;
  switch (shell::deleteUser(user->id)) {
    case shell::UserWriteResult::Done:
      // loaded_ is reset before the refill so that no row is kept current.
      loaded_.reset();
      LoadUserGrid();
      Text1->clear();
      Text2->clear();
      break;
    case shell::UserWriteResult::Failed:
      ui::storeFailed();
      break;
    default:
      break;
  }
}

void Form29::Command2_Click() { close(); }
