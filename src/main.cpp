// The program: a right-to-left Persian application that starts at the sign-in window.
#include <QApplication>

#include "platform/resources.h"
#include "shell/signin_window.h"
#include "shell/windows.h"
#include "ui/look.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::loadResources();
  ui::setupApplication(app);
  shell::registerWindows();
  Form3 signIn;
  signIn.show();
  return app.exec();
}
