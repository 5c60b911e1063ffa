#pragma once
// The windows of the program by form name. The program registers every window once at start
// (app/windows.cpp); a window that opens a window of another part of the program asks for it
// here by its form name ("Form16"), so no part needs to know another's classes.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

using WindowFactory = std::function<QDialog*(QWidget* parent)>;

// Registers (or replaces) the factory of a form name.
void registerWindow(const QString& formName, WindowFactory factory);
// Forgets a form name (tests).
void unregisterWindow(const QString& formName);
bool isRegistered(const QString& formName);

// Makes the window of that form name over parent. Null when the name is not registered.
QDialog* createWindow(const QString& formName, QWidget* parent);

// Makes the window and shows it modally; it is deleted when it closes, and the memory it took is
// handed back to the system. False when the name is not registered (nothing happens then).
bool openWindow(const QString& formName, QWidget* parent);

}  // namespace ui
