#include "shell/help_picture.h"

#include <QGuiApplication>
#include <QScreen>

#include "base/resources.h"
#include "ui/look.h"

Form34::Form34(QWidget* parent) : ui::Window(parent) {
  using ui::twips;
  base::loadResources();
  setObjectName(QStringLiteral("Form34"));
  // The design's title is empty; a title bar then shows the program file's name, so it shows the
  // program's title instead.
  setWindowTitle(ui::applicationTitle());
  // A fixed tool window with no other way out than its close box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twips(10350), twips(1620));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  const QPixmap picture(QStringLiteral(":/pictures/help.png"));
  Image1->setPixmap(picture);
  Image1->setGeometry(0, 0, picture.width(), picture.height());

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}
