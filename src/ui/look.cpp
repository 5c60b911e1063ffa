#include "ui/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>
#include <QWidget>

namespace ui {

namespace {
QString& titleStore() {
  static QString title = QStringLiteral("حسابداري فروشگاه");
  return title;
}
}  // namespace

QFont tahoma(qreal pointSize, bool bold) {
  QFont f(kTahoma);
  f.setPointSizeF(pointSize > 0 ? pointSize : QApplication::font().pointSizeF());
  f.setBold(bold);
  return f;
}

QFont titr(qreal pointSize, bool bold) {
  QFont f(kTitr);
  f.setPointSizeF(pointSize > 0 ? pointSize : QApplication::font().pointSizeF());
  f.setBold(bold);
  return f;
}

void setBackground(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QString applicationTitle() { return titleStore(); }
void setApplicationTitle(const QString& title) { titleStore() = title; }

bool installPersianTranslation(QCoreApplication& app) {
  // Parented to the application, so it lives as long as the application does.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool setupApplication(QApplication& app) {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  QFont::insertSubstitutions(kTahoma, {QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(kTitr, {QStringLiteral("Titr"), QStringLiteral("Noto Sans Arabic")});
  QFont f = QApplication::font();
  f.setFamily(kTahoma);
  QApplication::setFont(f);
  return installPersianTranslation(app);
}

}  // namespace ui
