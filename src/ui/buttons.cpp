#include "ui/buttons.h"

#include <QIcon>
#include <QPushButton>

#include "ui/look.h"

namespace ui {

QPushButton* pictureButton(const QString& name, const QString& picture, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setIcon(QIcon(picture));
  b->setIconSize(QSize(32, 32));
  b->setFixedSize(twips(900), twips(700));
  b->setAutoDefault(false);
  return b;
}

}  // namespace ui
