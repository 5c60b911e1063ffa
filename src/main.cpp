// The program: a right-to-left Persian application that starts at the sign-in window.
#include <QApplication>

#include "shell/signin_window.h"
#include "shell/windows.h"
#include "ui/look.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(resources);  // the pictures and delivered rows compiled into the library
  ui::setupApplication(app);
  shell::registerWindows();
  Form3 signIn;
  signIn.show();
  return app.exec();
}
