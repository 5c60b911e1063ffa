#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "ui/grid.h"
#include <optional>

#include "masterdata/goods_rules.h"
#include "ui/window.h"

// The goods window: lists the goods, adds an item under a proposed code, deletes an item no
// ledger row names, and changes the prices and pieces per unit of a stored item.
//
// Two modes, told by the caption of Command1: browse ("اضافه كردن") and entry ("ذخيره").
// Every change of the code box looks the code up and shows the item it names. Apply and delete
// act on the item last brought into the boxes (grid selection, code look-up, or a pick), never
// on whatever the name box holds. What the clerk's action could not read is not shown: no grid
// row, no proposed code (and no entry begun), no item in the boxes.
class Form4 : public ui::Window {
  Q_OBJECT

 public:
  explicit Form4(QWidget* parent = nullptr);

  // Refills the grid from the goods table, sorted by code as a number. Written: what the window
  // has just written to the table; the rows shown are then brought up to date at once (only the
  // written rows are read when nothing else was committed since the rows were read, otherwise
  // every row is). Otherwise the rows read before are shown again while the table is unchanged,
  // with the few rows another copy changed or added since put in their places. A table that
  // cannot be read leaves only the header row when the clerk's action reads it, and keeps the
  // rows shown when the program reads on its own (the refill after the goods picker closed).
  void flxread(const masterdata::goods::Written* written = nullptr);
  // Computes the next code (highest stored code + 1) into the window's next-code value; none when
  // the table cannot be read.
  void pernum();

  bool inEntryMode() const;
  // The id of the item the boxes show, when one was brought in.
  std::optional<qint64> shownItem() const { return shownId_; }

  QLineEdit* Txt1;        // code
  QPushButton* Command5;  // "..." goods picker
  QLineEdit* Txt2;        // name
  QComboBox* Combo1;      // unit
  QLineEdit* Text1;       // pieces per unit
  QLineEdit* Txt3;        // purchase price
  QLineEdit* Txt5;        // sale price
  QLineEdit* Txt4;        // description
  ui::Grid* df;       // goods grid
  QPushButton* Command1;  // add / save
  QPushButton* Command4;  // apply price changes
  QPushButton* Command2;  // delete
  QPushButton* Command3;  // exit

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Txt1_Change();
  void df_Click();
  void df_RowColChange();

  void done(int result) override;

 protected:
  void Form_Activate() override;

 private:
  void Form_Unload();
  void bringIn(bool byClick);
  void emptyBoxes();
  void abandonEntry();
  void setBrowseMode();
  void lockPriceBoxes(bool locked);
  void lockAllBoxes(bool locked);
  masterdata::goods::Entry entry() const;
  QWidget* boxOf(masterdata::goods::Field field) const;
  void refuseNumber(masterdata::goods::Field field);
  void noItemShown();

  // The code proposed to the entry under way (none: "new" could not read the table, and began no
  // entry).
  std::optional<qint64> nextCode_;
  std::optional<qint64> shownId_;
  // The last look-up or grid selection could not read the item: the boxes show none, and apply
  // and delete say so rather than ask for a choice.
  bool itemUnread_ = false;
  bool refilling_ = false;
};
