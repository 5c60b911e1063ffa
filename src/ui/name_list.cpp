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

const QCollator& nameOrder() {
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Persian, QLocale::Iran));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

QStringList sortedNames(QStringList names) {
  const QCollator& collator = nameOrder();
  std::stable_sort(names.begin(), names.end(),
                   [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  return names;
}

void setSortedNameList(QComboBox* list, const QStringList& sorted) {
  emptyChoice(list);
  const bool blocked = list->blockSignals(true);
  list->clear();
  list->addItems(sorted);
  endEmpty(list);
  list->blockSignals(blocked);
  noInlineCompletion(list);
}

void fillNameList(QComboBox* list, QStringList names) { setSortedNameList(list, sortedNames(std::move(names))); }

void extendNameList(QComboBox* list, const QStringList& held, const QStringList& names) {
  emptyChoice(list);
  const QCollator& collator = nameOrder();
  const bool blocked = list->blockSignals(true);
  // Each new name goes after every entry it does not sort before: where a stable sort of the
  // whole list puts a name that comes later in the table than all entries.
  for (qsizetype i = held.size(); i < names.size(); ++i) {
    const QString& name = names.at(i);
    int lo = 0, hi = list->count();
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (collator.compare(name, list->itemText(mid)) < 0) hi = mid;
      else lo = mid + 1;
    }
    list->insertItem(lo, name);
  }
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
