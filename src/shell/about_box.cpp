/*
 * The about window: a fixed-size tool window whose credits frame (a picture and coloured labels) a
 * 10 ms timer moves vertically through setCreditsTop and nextTop. A mouse press on the credits or
 * the window pauses the movement, and a release resumes it. The close button stops the timer
 * before closing.
 */
#include "shell/about_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "base/resources.h"
#include "ui/look.h"

Form13::Form13(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  // Loaded before the picture below is read from ":/pictures/about.png".
  base::loadResources();
  setObjectName(QStringLiteral("Form13"));
  setWindowTitle(ui::blanks(37) + QStringLiteral("در باره برنامه") + ui::blanks(4));
  // A fixed tool window: a small title bar with a close box only.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // As wide as the title needs (its blanks included), the credits centred.
  setFixedSize(std::max(twips(4365), ui::titleBarWidth(windowTitle())), twips(5175));
  const QPalette system = QApplication::palette();
  ui::setBackground(this, system.color(QPalette::WindowText));

  Frame1 = new QWidget(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // The frame takes the colour of menu text, the window that of window text.
  ui::setBackground(Frame1, QApplication::palette("QMenu").color(QPalette::WindowText));
  // The frame is centred across the window's fixed width and starts at the top; only its vertical
  // position changes afterwards.
  Frame1->setGeometry((width() - twips(4215)) / 2, 0, twips(4215), twips(4815));

  Image1 = new QLabel(Frame1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setGeometry(0, twips(180), twips(4215), twips(1080));

  struct Line {
    QLabel** label;
    const char* name;
    QString text;
    QColor colour;
    qreal size;
  };
  const Line lines[] = {
      {&Label1, "Label1", QStringLiteral("حسابداري فروشگاه"), QColor(255, 255, 0), 16},
      {&Label2, "Label2", QStringLiteral("نسخه 1.0"), QColor(255, 255, 255), 10},
      {&Label3, "Label3", QStringLiteral("فاکتور فروش و خرید، انبار کالا"), QColor(0, 255, 255), 10},
      {&Label4, "Label4", QStringLiteral("حساب اشخاص، صندوق و هزینه‌ها"), QColor(0, 255, 255), 10},
      {&Label5, "Label5", QStringLiteral("گزارش فروش، موجودی و سود"), QColor(0, 255, 255), 10},
      {&Label6, "Label6", QStringLiteral("برای فروشگاه‌های کوچک"), QColor(255, 255, 255), 10},
      {&Label8, "Label8", QStringLiteral("ساخته شده با Qt و SQLite"), QColor(192, 192, 192), 9},
  };
  // Label tops in twips, starting below the picture (180 + 1080). A line with a size above 12 is
  // 600 tall and the others 400, each followed by a 40 gap: Label1 spans 1320 to 1920 and Label2
  // starts at 1960.
  int y = 1320;
  for (const Line& l : lines) {
    auto* label = new QLabel(l.text, Frame1);
    label->setObjectName(QString::fromLatin1(l.name));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(l.size > 12 ? ui::titr(l.size) : ui::tahoma(l.size));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, l.colour);
    label->setPalette(p);
    const int height = l.size > 12 ? 600 : 400;
    label->setGeometry(0, twips(y), twips(4215), twips(height));
    y += height + 40;
    *l.label = label;
  }

  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips(1800), twips(5520), twips(800), twips(400));
  Command1->setAutoDefault(false);
  setCancelButton(Command1);
  connect(Command1, &QPushButton::clicked, this, &Form13::Command1_Click);

  // A press anywhere on the credits stops them; a release resumes them, except on the picture.
  for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                     static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label8)})
    w->installEventFilter(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, &Form13::Timer1_Timer);
  Timer1->start();

  // Centred on the primary screen's available area, when there is a primary screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// The top is kept in twips in top_ and converted only for the move, so nextTop always works from
// the twips value.
void Form13::setCreditsTop(int twipsTop) {
  top_ = twipsTop;
  Frame1->move(Frame1->x(), ui::twips(top_));
}

void Form13::Timer1_Timer() { setCreditsTop(nextTop(top_)); }

void Form13::Command1_Click() {
  Timer1->stop();
  close();
}

bool Form13::eventFilter(QObject* watched, QEvent* event) {
  // A press or double click on a filtered child stops the timer and is consumed. A release resumes
  // it except on Image1, so a click on the picture leaves the credits paused; all other events go
  // to the base filter.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    Timer1->stop();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched != Image1) Timer1->start();
    return true;
  }
  return ui::Window::eventFilter(watched, event);
}

// A press on the window outside the filtered children also pauses the credits.
void Form13::mousePressEvent(QMouseEvent* event) {
  Timer1->stop();
  event->accept();
}

// A release on the window itself always resumes the timer, even after a press that began on the
// picture.
void Form13::mouseReleaseEvent(QMouseEvent* event) {
  Timer1->start();
  event->accept();
}
