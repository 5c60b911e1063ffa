// The program: a right-to-left Persian application that starts at the sign-in window.
#include <QApplication>

#include "base/resources.h"
#include "shell/signin_window.h"
#include "app/windows.h"
#include "ui/look.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  base::loadResources();
  ui::setupApplication(app);
  app::registerWindows();
  Form3 signIn;
  signIn.show();
  return app.exec();
}
