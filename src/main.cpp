// The program: a right-to-left Persian application that starts at the sign-in window.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  QDialog w;
  w.setWindowTitle(QStringLiteral("حسابداري فروشگاه"));
  w.resize(400, 200);
  w.show();
  return app.exec();
}
