// The program: a right-to-left Persian application that starts at the sign-in window.
#include <QApplication>

#include "app/read_ahead.h"
#include "base/resources.h"
#include "shell/signin_window.h"
#include "app/windows.h"
#include "store/read_ahead.h"
#include "store/temp_files.h"
#include "ui/action.h"
#include "ui/look.h"
#include "ui/wait_cursor.h"

int main(int argc, char** argv) {
  ui::Application app(argc, argv);
  base::loadResources();
  ui::setupApplication(app);
  app::registerWindows();
  ui::showWaitCursorWhileStoreWaits();
  // Held for the whole run; the first copy to start clears what a cut-off run left behind.
  const store::RunningCopy runningCopy;
  const store::ReadAhead::Scope readAhead;  // ended before the application
  Form3 signIn;
  app::readAheadAfterSignIn(signIn);
  signIn.show();
  return app.exec();
}
