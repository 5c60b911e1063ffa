/*
 * Builds the goods picker: Form14 gives PickerWindow its captions, column headers and the goods
 * callers, and takes its list and search rows from the picker's goods queries. On load it hides
 * the "+" button when the caller is Form4 or Form20.
 */
#include "masterdata/goods_picker.h"

#include "masterdata/goods_window.h"
#include "session/module1.h"
#include "ui/look.h"

namespace picker = masterdata::picker;
using ui::blanks;

Form14::Form14(QWidget* parent)
    : masterdata::PickerWindow({QStringLiteral("Form14"),
                                QString(),
                                QStringLiteral("نام کالا/کد کالا"),
                                QStringLiteral("کد کالا") + blanks(10),
                                blanks(45) + QStringLiteral("نام کالا"),
                                QStringLiteral("تعريف کالا"),
                                &picker::goodsCallers()},
                               parent) {}

picker::PickRows Form14::listRows() const { return picker::goodsList(); }

picker::PickRows Form14::searchRows(const QString& boxText) const { return picker::goodsSearch(boxText); }

void Form14::Form_Load() {
  const bool hidden = Module1::callerform == QLatin1String("Form4") || Module1::callerform == QLatin1String("Form20");
  Command1->setVisible(!hidden);
}

void Form14::openDefinitionWindow() {
  Form4 goodsWindow(this);
  // Hiding Command5 keeps the goods window from opening another picker over this one; Form4's
  // Form_Unload shows it again.
  goodsWindow.Command5->setVisible(false);
  goodsWindow.exec();
}
