#include "masterdata/picker_handover.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace masterdata::picker {

namespace {

QString s(const char* text) { return QString::fromLatin1(text); }

QWidget* findBox(QWidget* window, const QString& name) {
  if (!window || name.isEmpty()) return nullptr;
  return window->findChild<QWidget*>(name);
}

// Replaces a line edit's text in one step; a text that stays the same is announced again.
void writeLine(QLineEdit* edit, const QString& value) {
  if (edit->text() == value) emit edit->textChanged(value);
  else edit->setText(value);
}

}  // namespace

const QVector<HandOver>& goodsCallers() {
  // Invoices take the name into their goods box and move on to the quantity; the reports select
  // the name in their goods list; the goods window takes the code, with its grid disabled first.
  static const QVector<HandOver> callers{
      {s("Form5"), s("Combo2"), Value::Name, s("Text3"), {}},
      {s("Form16"), s("Combo2"), Value::Name, s("Text3"), {}},
      {s("Form10"), s("Combo1"), Value::Name, {}, {}},
      {s("Form20"), s("Combo1"), Value::Name, {}, {}},
      {s("Form4"), s("Txt1"), Value::Code, {}, s("df")},
  };
  return callers;
}

const QVector<HandOver>& personCallers() {
  // Invoices keep the focus in their person box; the reports and cash windows select the name in
  // their person list.
  static const QVector<HandOver> callers{
      {s("Form5"), s("Combo1"), Value::Name, s("Combo1"), {}},
      {s("Form7"), s("Combo1"), Value::Name, {}, {}},
      {s("Form16"), s("Combo1"), Value::Name, s("Combo1"), {}},
      {s("Form11"), s("Combo1"), Value::Name, {}, {}},
      {s("Form17"), s("Combo1"), Value::Name, {}, {}},
      {s("Form26"), s("Combo1"), Value::Name, {}, {}},
      {s("Form24"), s("Combo1"), Value::Name, {}, {}},
  };
  return callers;
}

const HandOver* findHandOver(const QVector<HandOver>& callers, const QString& callerform) {
  for (const HandOver& h : callers)
    if (h.caller == callerform) return &h;
  return nullptr;
}

QWidget* findWindow(const QString& name, QWidget* preferred) {
  if (name.isEmpty()) return nullptr;
  if (preferred && preferred->objectName() == name && preferred->isVisible()) return preferred;
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (QWidget* w : tops)
    if (w->objectName() == name && w->isVisible()) return w;
  for (QWidget* w : tops) {
    if (!w->isVisible()) continue;
    for (QWidget* inner : w->findChildren<QWidget*>(name))
      if (inner->isVisible()) return inner;
  }
  return nullptr;
}

bool writeInto(QWidget* box, const QString& value) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) {
    writeLine(edit, value);
    return true;
  }
  auto* combo = qobject_cast<QComboBox*>(box);
  if (!combo) return false;
  if (combo->isEditable()) {
    // Through the combo's own line edit: the combo passes the change on as editTextChanged and
    // currentTextChanged, exactly as for typing.
    if (QLineEdit* edit = combo->lineEdit()) writeLine(edit, value);
    else combo->setEditText(value);
    return true;
  }
  const int index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return true;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  emit combo->textActivated(combo->itemText(index));
  return true;
}

const HandOver* handOver(const QVector<HandOver>& callers, const QString& callerform, QWidget* opener,
                         const QString& code, const QString& name) {
  const HandOver* h = findHandOver(callers, callerform);
  if (!h) return nullptr;
  QWidget* window = findWindow(h->caller, opener);
  QWidget* box = findBox(window, h->box);
  if (!box || !(qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box))) return nullptr;
  if (QWidget* first = findBox(window, h->disableFirst)) first->setEnabled(false);
  writeInto(box, h->value == Value::Code ? code : name);
  return h;
}

void moveFocusAfter(const HandOver& h, QWidget* opener) {
  if (h.focus.isEmpty()) return;
  if (QWidget* box = findBox(findWindow(h.caller, opener), h.focus)) box->setFocus(Qt::OtherFocusReason);
}

}  // namespace masterdata::picker
