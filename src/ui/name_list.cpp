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

namespace {

// The emptying both steps begin with: an editable list's text as a change of its text (its
// look-up runs), a choose-only list's choice.
void emptyChoice(QComboBox* list) {
  if (list->isEditable()) list->setEditText(QString());
  else list->setCurrentIndex(-1);
}

// The quiet end of both steps: no choice, an empty text, no inline completion.
void endEmpty(QComboBox* list) {
  list->setCurrentIndex(-1);
  if (list->isEditable()) list->setEditText(QString());
}

}  // namespace

void fillNameList(QComboBox* list, QStringList names) {
  emptyChoice(list);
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
  endEmpty(list);
  list->blockSignals(blocked);
  noInlineCompletion(list);
}

void emptyNameList(QComboBox* list) {
  emptyChoice(list);
  const bool blocked = list->blockSignals(true);
  endEmpty(list);
  list->blockSignals(blocked);
  noInlineCompletion(list);
}

}  // namespace ui
