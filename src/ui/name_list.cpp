#include "ui/name_list.h"

#include <QCollator>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

namespace ui {

void noInlineCompletion(QComboBox* list) {
  if (list->isEditable()) list->setCompleter(nullptr);
}

void fillNameList(QComboBox* list, QStringList names) {
  if (list->isEditable()) list->setEditText(QString());
  else list->setCurrentIndex(-1);
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Persian, QLocale::Iran));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  const bool blocked = list->blockSignals(true);
  list->clear();
  list->addItems(names);
  list->setCurrentIndex(-1);
  if (list->isEditable()) list->setEditText(QString());
  list->blockSignals(blocked);
  noInlineCompletion(list);
}

}  // namespace ui
