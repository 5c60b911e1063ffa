#pragma once
// The register window shared by the persons', owners' and marketers' windows: a grid of every
// row of its party table, a code proposed for a new row, adding a row under a new name, showing
// the row chosen in the grid, and deleting a name that nothing refers to any more.
//
// Modes: browse (the add button reads "add" and is the default button, so Enter anywhere
// presses it) and entry (it reads "save" and is no default button, so Enter walks the boxes
// name -> national code -> telephone -> address -> add button). The caption is the mode.
//
// Delete acts on the row last shown from the grid, whatever the name box holds by then.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "ui/grid.h"
#include <optional>

#include "masterdata/party_rules.h"
#include "ui/window.h"

namespace masterdata {

class PartyRegisterWindow : public ui::Window {
  Q_OBJECT

 public:
  // What one register window states of its own; everything else is shared.
  struct Design {
    QString formName;         // the window's objectName ("Form2")
    QString title;            // the window title, blanks included
    const PartyRegister* reg; // party table and delete guard
    QString codeLabel;        // Label1
    QString nameLabel;        // Label2
    QString nameHeader;       // the grid's name column title, blanks included
    QString guardMessage;     // the refusal when something still refers to the name
  };

  PartyRegisterWindow(const Design& design, QWidget* parent);

  // Reloads the grid from the party table, in table order, rows numbered 1, 2, 3... A table that
  // cannot be read leaves only the header row when the clerk's action reads it, and keeps the
  // rows shown when the program reads on its own (a refill on activation).
  void flxread();
  // Proposes the code of a new row: the number of rows plus 1; none when the table cannot be read.
  void pernum();

  // Handlers.
  void Form_Load();
  void Command1_Click();  // add (browse mode) or save (entry mode)
  void Command2_Click();  // delete
  void Command3_Click();  // back
  void df_Click();        // show the chosen row (also on every change of the current cell)

  bool entryMode() const;
  std::optional<int> nextCode() const { return nextCode_; }
  const Design& design() const { return design_; }

  QLineEdit* Txt1;  // code, always locked
  QLineEdit* Txt2;  // name
  QLineEdit* Txt3;  // national or economic code
  QLineEdit* Txt4;  // telephone
  QLineEdit* Txt5;  // address
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* Command1;  // add / save; the default button in browse mode
  QPushButton* Command2;  // delete
  QPushButton* Command3;  // back; the cancel button
  ui::Grid* df;

 protected:
  void Form_Activate() override { flxread(); }

 private:
  void emptyBoxes();
  void setEntryLocked(bool locked);
  void abandonEntry();

  Design design_;
  // The code the entry under way stores (none: "new" could not read the table, and began no entry).
  std::optional<int> nextCode_;
  QVector<PartyRow> rows_;          // the rows as read by the last reload
  std::optional<PartyRow> shown_;   // the row last brought into the boxes from the grid
};

}  // namespace masterdata
