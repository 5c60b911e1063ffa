#pragma once
// Buttons the windows share.
#include <QString>

class QPushButton;
class QWidget;

namespace ui {

// A picture-only button (save, delete, close...): a 32x32 picture on a button of 900x700 twips,
// named name, never an auto-default button (Enter is handled by ui::Window).
QPushButton* pictureButton(const QString& name, const QString& picture, QWidget* parent);

}  // namespace ui
