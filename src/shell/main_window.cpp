/*
 * Builds the main window: a menu bar with four working menus and an about menu, a bar of big
 * buttons that pop those menus up, a user box, a date-and-time panel, a help picture and a
 * background picture. Almost every named menu item without a submenu, plus the about button and
 * the help picture, opens the window itemWindows gives for its name through ui::openWindow; exit,
 * calculator and the date toggle have handlers of their own. Form_Load, which the constructor does
 * not call, fills the user name, greys buttons and menus whose right is withheld, writes the date
 * and reads the title from t9. Form_Activate reads the title again until one read succeeds, and a
 * one-second timer keeps the clock current.
 */
#include "shell/main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QTime>
#include <QVBoxLayout>

#include "platform/calculator.h"
#include "platform/keyboard.h"
#include "session/date_service.h"
#include "session/module1.h"
#include "session/rights.h"
#include "store/action.h"
#include "store/datacontrol.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/window_registry.h"

using ui::twips;

namespace {

// The smallest window size, in twips; it is converted to pixels where it is applied.
constexpr int kMinWidthTwips = 10365;
constexpr int kMinHeightTwips = 5500;
}  // namespace

// Which window each menu item (and the about button and the help picture) opens, by form name.
// Items whose window is not registered stay present and do nothing.
const QHash<QString, QString>& Form1::itemWindows() {
  // A function-local static, built on the first call and shared by every later lookup.
  static const QHash<QString, QString> table = {
      // Basic information.
      {QStringLiteral("aaa"), QStringLiteral("Form12")},
      {QStringLiteral("a2"), QStringLiteral("Form22")},
      {QStringLiteral("a3"), QStringLiteral("Form21")},
      {QStringLiteral("aa"), QStringLiteral("Form2")},
      {QStringLiteral("aaaaaa"), QStringLiteral("Form32")},
      {QStringLiteral("aaaa"), QStringLiteral("Form4")},
      // Purchase and sales.
      {QStringLiteral("b9"), QStringLiteral("Form16")},
      {QStringLiteral("b8"), QStringLiteral("Form28")},
      {QStringLiteral("b5"), QStringLiteral("Form5")},
      {QStringLiteral("b4"), QStringLiteral("Form27")},
      {QStringLiteral("bbbb"), QStringLiteral("Form17")},
      {QStringLiteral("b3"), QStringLiteral("Form26")},
      {QStringLiteral("b1"), QStringLiteral("Form24")},
      {QStringLiteral("b2"), QStringLiteral("Form25")},
      // Reports.
      {QStringLiteral("cc"), QStringLiteral("Form10")},
      {QStringLiteral("cccccc"), QStringLiteral("Form20")},
      {QStringLiteral("ccccc"), QStringLiteral("Form18")},
      {QStringLiteral("cccc"), QStringLiteral("Form11")},
      {QStringLiteral("ccc"), QStringLiteral("Form7")},
      {QStringLiteral("cccccc1"), QStringLiteral("Form33")},
      {QStringLiteral("c1"), QStringLiteral("Form23")},
      // Tools.
      {QStringLiteral("d1"), QStringLiteral("Form29")},
      {QStringLiteral("dddd"), QStringLiteral("Form8")},
      {QStringLiteral("ddddd"), QStringLiteral("Form9")},
      // About: the menu item, the big button and the help picture.
      {QStringLiteral("e2"), QStringLiteral("Form13")},
      {QStringLiteral("Command5"), QStringLiteral("Form13")},
      {QStringLiteral("Image2"), QStringLiteral("Form34")},
  };
  return table;
}

Form1::Form1(QWidget* parent) : ui::Window(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  ui::setBackground(this, ui::kWindowBackground);

  // Creation: the Persian keyboard layout (a no-op where layouts are per session).
  platform::loadKeyboardLayout(QStringLiteral("00000429"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  // As the layout's menu bar it sits above client_, so client_ takes all the room under it and the
  // widgets placed by geometry below count their twips from under the menu bar.
  layout->setMenuBar(menuBar);
  client_ = new QWidget(this);
  layout->addWidget(client_);

  // Menus, with a separator between every two neighbouring items.
  a = addTopMenu(QStringLiteral("a"), QStringLiteral("اطلاعات اوليه  "));
  addItem(a, QStringLiteral("aaa"), QStringLiteral("مشخصات شركت"));
  addItem(a, QStringLiteral("a2"), QStringLiteral("مشخصات مالکان"));
  addItem(a, QStringLiteral("a3"), QStringLiteral("واريز و برداشت مالکان"));
  addItem(a, QStringLiteral("aa"), QStringLiteral("تعريف اشخاص"));
  addItem(a, QStringLiteral("aaaaaa"), QStringLiteral("تعريف بازارياب"));
  addItem(a, QStringLiteral("aaaa"), QStringLiteral("تعريف كالا"));
  connect(addItem(a, QStringLiteral("a1"), QStringLiteral("خروج از برنامه")), &QAction::triggered, this,
          [this] { close(); });

  b = addTopMenu(QStringLiteral("b"), QStringLiteral("خريد و فروش   "));
  addItem(b, QStringLiteral("b1"), QStringLiteral("ثبت مانده اول دوره"));
  addItem(b, QStringLiteral("bbbb"), QStringLiteral("دريافت وجه"));
  addItem(b, QStringLiteral("b3"), QStringLiteral("پرداخت وجه"));
  bb = new QMenu(QStringLiteral("فاکتور خريد"), b);
  bb->setObjectName(QStringLiteral("bb"));
  addItem(bb, QStringLiteral("b5"), QStringLiteral("صدور فاکتور جديد"));
  addItem(bb, QStringLiteral("b4"), QStringLiteral("ليست فاکتور "));
  // Added by hand because addMenu does not go through addItem; it keeps the separator between
  // neighbours.
  b->addSeparator();
  // addMenu returns the submenu's action. Naming it lets item() find it, and the loop below skips
  // it because it has a menu.
  b->addMenu(bb)->setObjectName(QStringLiteral("bb"));
  bbb = new QMenu(QStringLiteral("فاكتور فروش"), b);
  bbb->setObjectName(QStringLiteral("bbb"));
  addItem(bbb, QStringLiteral("b9"), QStringLiteral("صدور فاکتور جديد"));
  addItem(bbb, QStringLiteral("b8"), QStringLiteral("ليست فاکتور "));
  b->addSeparator();
  b->addMenu(bbb)->setObjectName(QStringLiteral("bbb"));
  addItem(b, QStringLiteral("b2"), QStringLiteral("ثبت هزينه ها"));

  c = addTopMenu(QStringLiteral("c"), QStringLiteral("گزارشات  "));
  addItem(c, QStringLiteral("cc"), QStringLiteral("گزارش  فروش"));
  addItem(c, QStringLiteral("ccc"), QStringLiteral("گزارش خريد / فروش اشخاص "));
  addItem(c, QStringLiteral("cccc"), QStringLiteral("گزارش حساب اشخاص"));
  addItem(c, QStringLiteral("ccccc"), QStringLiteral("گزارش سود يا زيان"));
  addItem(c, QStringLiteral("cccccc"), QStringLiteral("گزارش  موجودي كالا"));
  addItem(c, QStringLiteral("c1"), QStringLiteral("گزارش  موجودي وجه نقد"));
  addItem(c, QStringLiteral("cccccc1"), QStringLiteral("گزارش فعاليت بازارياب"));

  d = addTopMenu(QStringLiteral("d"), QStringLiteral("ابـــزار   "));
  connect(addItem(d, QStringLiteral("dd"), QStringLiteral("ماشين حساب")), &QAction::triggered, this,
          [] { platform::startCalculator(); });
  dddddd = addItem(d, QStringLiteral("dddddd"), QStringLiteral("تاريخ"));
  // Ticked at the start because the panel starts shown; showPanel keeps the tick and the panel in
  // step afterwards.
  dddddd->setCheckable(true);
  dddddd->setChecked(true);
  connect(dddddd, &QAction::triggered, this, [this] { datePanelToggle(); });
  addItem(d, QStringLiteral("d1"), QStringLiteral("دسترسي کاربران"));
  addItem(d, QStringLiteral("dddd"), QStringLiteral("تهيه نسخه پشتيبان"));
  addItem(d, QStringLiteral("ddddd"), QStringLiteral("بازيابي اطلاعات"));

  e1 = addTopMenu(QStringLiteral("e1"), QStringLiteral("درباره برنامه"));
  addItem(e1, QStringLiteral("e2"), QStringLiteral("درباره برنامه"));

  // Items that open a window of their own.
  for (QAction* act : menuBar->findChildren<QAction*>()) {
    const QString name = act->objectName();
    // Skipped here: separators (no name), the actions of top menus and submenus (menu() set), and
    // the three items already wired to their own handlers above. findChildren searches
    // recursively, so items in submenus are reached too.
    if (name.isEmpty() || act->menu() || name == QLatin1String("a1") || name == QLatin1String("dd") ||
        name == QLatin1String("dddddd"))
      continue;
    // name is captured by value, so each item's lambda keeps its own name.
    connect(act, &QAction::triggered, this, [this, name] { openWindow(name); });
  }

  // The background picture, under the button bar.
  Image1 = new QLabel(client_);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  // Without the resource the label stays empty.
  if (QFile::exists(QStringLiteral(":/pictures/background.png")))
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/background.png")));

  // The button bar and its big buttons.
  Frame1 = new QWidget(client_);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // Only its left edge is set here; layoutClient centres the bar across client_ on every resize.
  Frame1->setGeometry(twips(120), 0, twips(9735), twips(735));
  const auto bigButton = [this](const QString& name, const QString& caption, int left) {
    auto* button = new QPushButton(caption, Frame1);
    button->setObjectName(name);
    button->setGeometry(twips(left), twips(240), twips(1815), twips(390));
    button->setFont(ui::tahoma(9, true));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(0,255,0); }"
                                         "QPushButton:disabled { background-color: rgb(160,200,160); color: gray; }"));
    // With auto-default off, focus does not make a big button the one Enter presses.
    button->setAutoDefault(false);
    // This window filters the button's events so that Tab among the big buttons is handled in
    // eventFilter.
    button->installEventFilter(this);
    return button;
  };
  Command1 = bigButton(QStringLiteral("Command1"), QStringLiteral("اطـلاعات اوليه"), 7800);
  Command2 = bigButton(QStringLiteral("Command2"), QStringLiteral("خريـد و فـروش"), 5880);
  Command3 = bigButton(QStringLiteral("Command3"), QStringLiteral("گـزارشات"), 3960);
  Command4 = bigButton(QStringLiteral("Command4"), QStringLiteral("ابـزار"), 2040);
  Command5 = bigButton(QStringLiteral("Command5"), QStringLiteral("درباره ما"), 120);
  Command6 = bigButton(QStringLiteral("Command6"), QStringLiteral("خـروج"), -360);
  // Hidden and used only as the cancel button set below; its click still goes through closeEvent's
  // question.
  Command6->hide();
  // Each button opens its menu through popUp, so the menu hangs under that button.
  connect(Command1, &QPushButton::clicked, this, [this] { popUp(a, Command1); });
  connect(Command2, &QPushButton::clicked, this, [this] { popUp(b, Command2); });
  connect(Command3, &QPushButton::clicked, this, [this] { popUp(c, Command3); });
  connect(Command4, &QPushButton::clicked, this, [this] { popUp(d, Command4); });
  connect(Command5, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("Command5")); });
  connect(Command6, &QPushButton::clicked, this, [this] { close(); });
  setCancelButton(Command6);

  // The user box.
  const QString yellow = QStringLiteral("background-color: rgb(255,255,192);");
  Shape2 = new QWidget(client_);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setGeometry(twips(120), twips(960), twips(2655), twips(615));
  Shape2->setAttribute(Qt::WA_StyledBackground);
  Shape2->setStyleSheet(yellow + QStringLiteral("border: 1px solid black;"));
  Label4 = new QLabel(client_);
  Label4->setObjectName(QStringLiteral("Label4"));
  // Filled with the user name by Form_Load; it stays empty until then.
  Label4->setGeometry(twips(180), twips(1020), twips(2535), twips(495));
  Label4->setAlignment(Qt::AlignCenter);
  Label4->setFont(ui::tahoma(10, true));
  Label4->setStyleSheet(QStringLiteral("color: rgb(0,128,0);"));

  // The date-and-time panel.
  Shape1 = new QWidget(client_);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(twips(120), twips(1680), twips(2655), twips(1215));
  Shape1->setAttribute(Qt::WA_StyledBackground);
  Shape1->setStyleSheet(yellow + QStringLiteral("border: 1px solid black;"));
  const auto panelLabel = [this](const QString& name, int left, int top, int width) {
    auto* label = new QLabel(client_);
    label->setObjectName(name);
    label->setGeometry(twips(left), twips(top), twips(width), twips(420));
    label->setFont(ui::titr(11));
    label->setStyleSheet(QStringLiteral("color: rgb(0,192,0);"));
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  // Label3 takes the clock from updateClock. Label2 takes the Persian date and Label1 the DayText
  // from Form_Load.
  Label3 = panelLabel(QStringLiteral("Label3"), 960, 1800, 1200);
  Label2 = panelLabel(QStringLiteral("Label2"), 240, 2280, 1400);
  Label1 = panelLabel(QStringLiteral("Label1"), 1680, 2280, 975);
  Command7 = new QPushButton(QStringLiteral("*"), client_);
  Command7->setObjectName(QStringLiteral("Command7"));
  Command7->setGeometry(twips(2400), twips(1800), twips(255), twips(255));
  Command7->setAutoDefault(false);
  // No focus, so the small star never takes focus from the big buttons.
  Command7->setFocusPolicy(Qt::NoFocus);
  connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);

  // The help picture.
  Image2 = new QLabel(client_);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(twips(600), twips(3000), twips(1695), twips(375));
  Image2->setCursor(Qt::PointingHandCursor);
  Image2->setAlignment(Qt::AlignCenter);
  if (QFile::exists(QStringLiteral(":/pictures/help.png")))
    Image2->setPixmap(QPixmap(QStringLiteral(":/pictures/help.png")).scaled(Image2->size(), Qt::KeepAspectRatio));
  else
    Image2->setText(QStringLiteral("راهنما"));
  // The help picture opens on mouse release, handled in eventFilter.
  Image2->installEventFilter(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &Form1::updateClock);
  // The clock ticks once a second from construction. Form_Load also calls updateClock so the label
  // does not wait for the first tick.
  Timer1->start();

  setMinimumSize(twips(kMinWidthTwips), twips(kMinHeightTwips));
  // The starting size, 12000 by 8000 twips, is above the minimum set just before.
  resize(twips(12000), twips(8000));
}

// The menu and its action both carry the name. The action is what the bar shows and what Form_Load
// disables.
QMenu* Form1::addTopMenu(const QString& name, const QString& caption) {
  QMenu* menu = menuBar->addMenu(caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

QAction* Form1::addItem(QMenu* menu, const QString& name, const QString& caption) {
  // A separator goes before every item except the first. The first menu has seven items, so it
  // gets six separators.
  if (!menu->actions().isEmpty()) menu->addSeparator();
  QAction* act = menu->addAction(caption);
  act->setObjectName(name);
  return act;
}

// Searches every action under the menu bar and returns the first with that name, or nullptr when
// none has it.
QAction* Form1::item(const QString& name) const {
  for (QAction* act : menuBar->findChildren<QAction*>())
    if (act->objectName() == name) return act;
  return nullptr;
}

void Form1::Form_Load() {
  Label4->setText(Module1::username);
  // Withheld rights grey the big button and its top menu.
  const std::pair<const QVariant*, std::pair<QPushButton*, QMenu*>> gates[] = {
      {&Module1::inforight, {Command1, a}},
      {&Module1::payright, {Command2, b}},
      {&Module1::reportright, {Command3, c}},
      {&Module1::toolsright, {Command4, d}}};
  for (const auto& [right, controls] : gates) {
    // Only a withheld right changes anything: a granted one leaves the button and menu as built,
    // and nothing here enables them again.
    if (session::rightGranted(*right)) continue;
    controls.first->setEnabled(false);
    // Both are disabled, so the menu opens neither from the button bar nor from the menu bar.
    controls.second->menuAction()->setEnabled(false);
  }
  session::DateService& dates = Module1::datesrv();
  Label1->setText(dates.DayText());
  Label2->setText(dates.Shamsi());
  updateClock();
  readTitle();
}

// An empty t9, a missing row or an empty pn keeps the current title. titleRead_ is false only when
// the watch reports a failed read, so those cases are not read again.
void Form1::readTitle() {
  const store::ReadWatch watch;
  store::DataControl data1(store::File::Data, QStringLiteral("t9"));
  if (data1.refresh()) {
    data1.moveFirst();
    if (!data1.eof()) {
      const QString name = data1.field(QStringLiteral("pn")).toString();
      if (!name.isEmpty()) setWindowTitle(name);
    }
  }
  // Detached on every path, whether or not a row was found.
  data1.detach();
  titleRead_ = !watch.failed();
}

void Form1::Form_Activate() {
  // The shop's name the opening could not read is read again, as the program's own reading: the
  // title shows it once the file can be read.
  if (!titleRead_) {
    const store::OwnReadings own;
    readTitle();
  }
  // Focus goes to the first big button only when the information right left it enabled.
  if (Command1->isEnabled()) Command1->setFocus();
}

// 24-hour time with seconds, for example 14:05:09.
void Form1::updateClock() { Label3->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); }

void Form1::popUp(QMenu* menu, QPushButton* button) {
  // The menu opens under its button, 750 twips from the top; a right-to-left menu hangs from the
  // button's right edge, so it stands under the button and inside the window.
  const int right = button->mapTo(client_, QPoint(button->width(), 0)).x();
  // For example, a button whose right edge is at 600 px in client_ and a menu 200 px wide puts the
  // menu's left at 400 px. Its top, at 750 twips, is just under the buttons, which end at 240 +
  // 390 = 630 twips.
  menu->popup(client_->mapToGlobal(QPoint(right - menu->sizeHint().width(), twips(750))));
}

// Sets all five panel widgets and the menu tick together, so the star and the menu item always
// leave them in the same state.
void Form1::showPanel(bool shown) {
  for (QWidget* w : {static_cast<QWidget*>(Shape1), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(Label3), static_cast<QWidget*>(Command7)})
    w->setVisible(shown);
  dddddd->setChecked(shown);
}

// For example, with the panel shown, a click clears the tick first. Shape1 is not hidden, so
// showPanel(false) hides the panel and leaves the tick cleared.
void Form1::datePanelToggle() {
  // The action has already flipped its tick; the panel follows the state before the click.
  showPanel(Shape1->isHidden());
}

// Hiding through showPanel also clears the tick, so the Tools item can bring the panel back.
void Form1::Command7_Click() { showPanel(false); }

void Form1::openWindow(const QString& name) {
  // A name missing from the table gives an empty form name, and then nothing opens.
  const QString form = itemWindows().value(name);
  if (!form.isEmpty()) ui::openWindow(form, this);
}

void Form1::layoutClient() {
  const int w = client_->width();
  const int h = client_->height();
  Frame1->move((w - Frame1->width()) / 2, 0);
  // For example, a client 800 px wide gives an image 800 px minus twips(200) wide, starting at
  // twips(100). Below 1000 twips of height the image keeps its old geometry, so its height is
  // never negative.
  if (h >= twips(1000)) Image1->setGeometry(twips(100), twips(900), w - twips(200), h - twips(1000));
}

void Form1::resizeEvent(QResizeEvent* event) {
  // The base handles the resize first, then the children are placed in the client's new size.
  ui::Window::resizeEvent(event);
  layoutClient();
}

void Form1::closeEvent(QCloseEvent* event) {
  // Every way out calls close(): the exit item, the hidden exit button and the title bar's close
  // box. Any answer other than Ok ignores the event, and the window stays open.
  if (ui::msgBox(QStringLiteral("از برنامه خارج مي شويد ؟"), ui::mb::InfoOkCancel, ui::blanks(19) + QStringLiteral("پيام")) !=
      ui::Answer::Ok) {
    event->ignore();
    return;
  }
  ui::Window::closeEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
    openWindow(QStringLiteral("Image2"));
    // Returning true consumes the release, so the label gets no further handling of it.
    return true;
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
    const QList<QPushButton*> cycle = {Command1, Command2, Command3, Command4, Command5};
    const int i = cycle.indexOf(qobject_cast<QPushButton*>(watched));
    if (i >= 0) {
      // Tab wraps around the five shown buttons: from Command5 (i = 4), (4 + 1) % 5 = 0 gives
      // Command1. Command6 is not in the cycle.
      QPushButton* next = cycle[(i + 1) % cycle.size()];
      // When the next button is disabled, focus stays where it is, yet the key is still consumed.
      if (next->isEnabled()) next->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return ui::Window::eventFilter(watched, event);
}
