#pragma once
// The window shared by the goods picker and the person picker: a search box, a list of code and
// name, a "+" button that opens the table's definition window, and a close button.
//
// A caller stores its window name in Module1::callerform and shows the picker modally:
//
//   Module1::callerform = QStringLiteral("Form16");
//   Form14 picker(this);
//   picker.exec();          // the choice, if any, is in this window's receiving box now
//
// The list is taken up to date each time the picker becomes active (first showing, and after
// the "+" window closed): the list read before, of any picker of the same table, while the
// table's codes and names are as they were (another running copy's writes included; see
// store::KeptList), that list grown by the rows added after the others while every code is a
// whole number, otherwise read anew. Every change of the search text searches that list in
// memory (see picker::PickList), without reading the table again. A
// click on a row, or Enter in the list or the search box, hands the current row over to the
// caller (see masterdata/picker_handover.h) and closes the picker; a row without a code, or a
// caller the picker does not know, hands nothing over and the picker stays open. The close
// button and Escape close it without handing anything over.
//
// A list the clerk's action could not read (the opening, a search that reads the list again)
// shows no row; the refill after the "+" window closed keeps the rows shown when it cannot read,
// and the next search reads again.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVector>

#include "masterdata/picker_handover.h"
#include "masterdata/picker_rules.h"
#include "ui/grid.h"
#include "ui/window.h"

namespace masterdata {

class PickerWindow : public ui::Window {
  Q_OBJECT

 public:
  // What one picker states of its own.
  struct Design {
    QString formName;     // objectName ("Form14")
    QString caption;      // window title (no title bar shows it)
    QString searchLabel;  // Label1, beside the search box
    QString codeHeader;   // the code column's title, blanks included
    QString nameHeader;   // the name column's title, blanks included
    QString plusTip;      // the "+" button's tooltip
    const QVector<picker::HandOver>* callers;
    picker::Table table;  // the table listed
  };

  QLabel* Label1;         // the search box's label
  QLineEdit* Text1;       // search box
  ui::Grid* df;       // code and name
  QPushButton* Command1;  // "+": the definition window
  QPushButton* Command2;  // close; the cancel button

  // The full list, as on activation: the table's rows up to date, sorted by code.
  void fillList();

  void Text1_Change();
  // The choice of the current row: true when it was handed over (the picker is then closed).
  bool choose();
  void df_Click() { choose(); }
  void Command1_Click();
  void Command2_Click();

  void setVisible(bool visible) override;

 protected:
  PickerWindow(const Design& design, QWidget* parent);

  void Form_Activate() override { fillList(); }

  // Whether search results are sorted by code too (the full list always is); otherwise they
  // keep the table's order.
  virtual bool sortsSearch() const { return false; }
  // Shows the definition window of the picker's table modally.
  virtual void openDefinitionWindow() = 0;
  // Runs when the picker opens, before it is shown.
  virtual void Form_Load() {}

 private:
  // Takes the table's list, up to date and sorted by code; false when it could not be read.
  bool readList();
  // These rows of the list, sorted by code with the grids' generic sort.
  QVector<int> sortedByCode(const QVector<int>& found) const;
  // Shows these rows of the list, in this order; the first becomes the current row.
  void showRows(const QVector<int>& order);

  Design design_;
  QPointer<QWidget> opener_;
  picker::PickList list_;
  bool listRead_ = false;
  QVector<int> byCode_;  // the whole list sorted by code
  QVector<int> rank_;    // each row's place in byCode_
};

}  // namespace masterdata
