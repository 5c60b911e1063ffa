#pragma once
// The name lists of the invoice windows (buyer or seller, goods, marketer, the edit strip's
// goods): kept in Persian alphabetical order, set in one step, with no inline completion.
#include <QStringList>

class QComboBox;

namespace ui {

// Empties the list -- an editable list's text first, as a change of its text, so its look-up
// runs on the empty text -- then sets every name at once in Persian alphabetical order. The
// list ends without a choice and, when editable, with an empty text; filling it runs no handler.
void fillNameList(QComboBox* list, QStringList names);

// The two steps of fillNameList, for names set into more than one list: the names in Persian
// alphabetical order (a stable sort), and the setting of names so sorted.
QStringList sortedNames(QStringList names);
void setSortedNameList(QComboBox* list, const QStringList& sorted);

// What fillNameList(list, names) does to a list filled with fillNameList(list, held), where
// names are the held names followed by further ones (new rows come last in table order): only
// the further names are put in, each in its place.
void extendNameList(QComboBox* list, const QStringList& held, const QStringList& names);

// What fillNameList does when the names are the ones the list holds already, without setting
// them again: the same emptying (the text's change first), the same end.
void emptyNameList(QComboBox* list);

// Makes a list take typed text without completing it from its entries.
void noInlineCompletion(QComboBox* list);

}  // namespace ui
