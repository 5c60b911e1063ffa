/*
 * Builds the person picker on the shared picker window: its captions padded with blanks, the
 * person callers a choice is handed to, the full list and name search taken from the picker rules,
 * and the persons window it opens for defining new people.
 */
#include "masterdata/person_picker.h"

#include "masterdata/persons_window.h"

namespace picker = masterdata::picker;

namespace {
// Runs of blanks pad the captions, as in the title and the column header below.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
}  // namespace

Form15::Form15(QWidget* parent)
    : masterdata::PickerWindow({QStringLiteral("Form15"),
                                blanks(3) + QStringLiteral("گزارش قراردادهاي ثبت شده") + blanks(1),
                                QStringLiteral("نام شخص"),
                                QStringLiteral("کد شخص"),
                                blanks(42) + QStringLiteral("نام شخص"),
                                QStringLiteral("تعريف اشخاص"),
                                &picker::personCallers()},
                               parent) {}

picker::PickRows Form15::listRows() const { return picker::personList(); }

picker::PickRows Form15::searchRows(const QString& boxText) const { return picker::personSearch(boxText); }

void Form15::openDefinitionWindow() {
  Form2 personsWindow(this);
  personsWindow.exec();
}
