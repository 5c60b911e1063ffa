#pragma once
// Buttons the windows share.
#include <QString>

class QColor;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {

// A picture-only button (save, delete, close...): a 32x32 picture on a button of 900x700 twips,
// named name, never an auto-default button (Enter is handled by ui::Window).
QPushButton* pictureButton(const QString& name, const QString& picture, QWidget* parent);

// An option button on a background of its own colour, named name: its whole box shows the colour
// and a click anywhere on it chooses it (a plain option button answers on its mark and caption
// only, which a coloured box does not show).
QRadioButton* optionButton(const QString& name, const QString& caption, const QColor& background, QWidget* parent);

}  // namespace ui
