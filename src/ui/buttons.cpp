/*
 * Builds the two shared kinds of button. pictureButton makes a fixed-size button with a picture
 * that never becomes auto-default. optionButton makes a coloured BoxOption whose whole box answers
 * a click.
 */
#include "ui/buttons.h"

#include <QIcon>
#include <QPushButton>
#include <QRadioButton>

#include "ui/look.h"

namespace ui {

namespace {

// An option button whose whole box takes the click.
class BoxOption : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // Any point inside the widget's rectangle counts as a hit, not only the mark and caption.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

QPushButton* pictureButton(const QString& name, const QString& picture, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setIcon(QIcon(picture));
  b->setIconSize(QSize(32, 32));
  b->setFixedSize(twips(900), twips(700));
  b->setAutoDefault(false);
  return b;
}

QRadioButton* optionButton(const QString& name, const QString& caption, const QColor& background, QWidget* parent) {
  auto* b = new BoxOption(caption, parent);
  b->setObjectName(name);
  setBackground(b, background);
  return b;
}

}  // namespace ui
