#pragma once
// The invoice window shared by the sales and the purchase invoice windows: the header (number
// with its new-number button, date, party with look-up, picker and "+", address, marketer), the
// name lists and the activation, the loading of an invoice (flxread) with its grid and total,
// the line-entry boxes with the goods look-up and the amount, cash and credit rules, the edit
// strip under the grid, the discount and tax boxes, the save and deletion of the whole invoice
// and the close step that removes the lines of an invoice never saved.
//
// The base makes every control and reaches it by its role; the two windows give their controls'
// names where they differ (a role may have another name in the other window), their texts, the
// header table and the grid's quantity format through the Design. The line operations (add,
// change and delete a line) and the print belong to each window.
//
// Several running copies of the program may work on one data file. Each new number the window
// takes is one no running copy works on, marked as this copy's: at opening and by the new-number
// button the lowest number holding a cut-off run's leftover lines, shown to be saved or purged,
// or else the next invoice number (ledger::takeNewNumber); for a first line whose number was
// taken meanwhile a number without rows (ledger::takeEmptyNumber). The window shows the rows of a
// number without a header only as this copy's: its own, or a cut-off run's leftovers, which it
// takes as this copy's as it shows them, whichever way it reached them (ledger::takeLeftoverNumber),
// so no other copy shows them meanwhile; its close step purges nothing else. It reads a number's
// header and rows as one state of the file (ledger::readInvoice). The save, a line added to a saved
// invoice, a line's change or deletion, the deletion of the whole invoice and the purge write only
// while the number's header and rows are those the window shows (another copy may have changed or
// deleted a saved invoice shown in both): otherwise nothing is written, the window says so and
// shows the number as it now stands, every box as when it is loaded.
// A cut-off run's leftovers show the header their lines hold (ledger::headerHeldBy), as a stored
// header is shown; the window's own unsaved invoice keeps what the clerk typed. The window works on
// one number at a time: moving off it (another number typed, the new-number step, the list's show,
// a first line that went under another number) lets go of it at once, unless lines this window
// added stand unsaved under it.
//
// While lines this window added are not yet saved (linesadded), the number box takes no typing
// and the new-number button does nothing, so its lines cannot be left behind unnoticed; the lock
// ends with the save, the close step or the deletion of its last line.
//
// A reading of the data file that fails is never shown as what is stored. A new number that could
// not be read shows no number; a number whose header and rows could not be read shows no rows and
// no header; a party or goods look-up that could not read leaves its boxes as they are; a line
// of the grid that could not be read leaves the edit strip empty. While the window shows any of
// these, the writes that would rest on them (the save, a line's add, change or deletion, the
// deletion of the invoice, the close step's purge) say the read-failure message and write nothing.
// The name lists refilled by the program's own activation keep what they show when they cannot be
// read; the clerk's (the opening's) show no names.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "ledger/discount_boxes.h"
#include "ledger/invoice_writes.h"
#include "ledger/ledger_rules.h"
#include "store/connection.h"
#include "store/data_version.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/window.h"

namespace invoice {

// The controls whose names can differ between the two windows.
enum class Role {
  GoodsName,       // label: the name the goods look-up found
  Unit,            // hidden: the unit of the goods found
  StripUnit,       // hidden: the unit of the edit strip's goods
  HiddenTotal,     // hidden: the invoice total as plain number text
  DiscountAmount,  // the discount amount box
  Remark,          // the remark printed with the invoice
  NewNumber,       // the new-number button
  PartyPlus,       // the "+" beside the party
  Print            // the print button
};

class InvoiceWindow : public ui::Window {
  Q_OBJECT

 public:
  // The texts the two windows share are the Design's defaults; a window sets what differs.
  struct Design {
    Design();
    QString formName;  // "Form16"
    QString title;     // blanks included
    // The window's "lines added since the last save": a variable of the program, kept from one
    // opening of the window to the next; set by an added line, cleared by a save.
    bool* linesadded = nullptr;
    ledger::Headers headers = ledger::Headers::Sales;
    QHash<Role, QString> names;  // the role's control name in this window
    QString priceField;          // t3's price the goods look-ups propose ("sr" or "pr")
    bool hasMarketer = false;
    bool hasRemark = false;
    bool strictCashCap = false;                   // the cash cap reads the cash part strictly (else leniently)
    bool addressReadOnly = true;                  // the address box takes no typing
    std::function<QString(double)> gridQuantity;  // a line's quantity (-qu or qu) in the grid
    double quantitySign = -1;                     // the grid shows qu times this
    // Captions.
    QString headerFrame, lineFrame, linesFrame, numberLabel, dateLabel, partyLabel, addressLabel;
    QString reportFile;  // the print's report file, "\\sales.rpt"
    QString remarkLabel = QStringLiteral(": درج توضيحات در فاکتور ");
    // Texts of the shared steps.
    QString discountAmountMessage;  // the amount box left above the total
    QString closeQuestion, closeTitle;
    QString headerMissing, headerMissingTitle;  // save: number, date or party missing
    QString noLines, noLinesTitle;              // save: no line in the grid
    QString saveChangesQuestion, saveNewQuestion, saveTitle;
    QString deleteQuestion, deleteTitle;
    // The edit strip's save and delete.
    QString selectLine, selectLineTitle;          // no line chosen
    QString incompleteLine, incompleteLineTitle;  // a box of the strip empty, pieces or price not above 0
    QString saveLineQuestion, deleteLineQuestion, lineQuestionTitle;
    int lineQuestionKind = 65;
    bool lineStockCheck = false;                  // an edited line may not pass the stock
    bool stripHasUnit = true;                     // without a unit box an edited line keeps its unit
    std::function<QString(double)> stockMessage;  // the stock refusal with the excess
    QString stockTitle;
  };

  InvoiceWindow(const Design& design, QWidget* parent);
  ~InvoiceWindow() override;

  const Design& design() const { return design_; }

  // Header.
  QLineEdit* numberBox;          // Text1
  QPushButton* newNumberButton;  // Command9
  ui::DateBox* dateBox;          // mask
  QComboBox* partyBox;           // Combo1: typed-in
  QPushButton* partyPicker;      // Command8
  QPushButton* partyPlus;        // Command12
  QLineEdit* partyCode;          // Text13, hidden
  QLineEdit* addressBox;         // Text2
  QComboBox* marketerList;       // Combo4: choose only (hidden without a marketer)
  QLineEdit* remarkBox;          // the remark (hidden without one)
  ui::Grid* df;
  QLabel* totalLabel;  // label11
  QLineEdit* hiddenTotal;
  // Line entry.
  QComboBox* goodsBox;       // Combo2: typed-in
  QPushButton* goodsPicker;  // Command3
  QPushButton* goodsPlus;    // Command13
  QLineEdit* goodsCode;      // Text12, hidden
  QLabel* goodsName;
  QLineEdit* unitBox;      // hidden
  QLabel* piecesLabel;     // Label18
  QLineEdit* quantityBox;  // Text3
  QLineEdit* priceBox;     // text4
  QLineEdit* amountBox;    // Text5, locked
  QLineEdit* cashBox;      // Text16
  QLineEdit* creditBox;    // Text17, locked
  QPushButton* addButton;  // Command2
  // Edit strip.
  QComboBox* stripGoods;          // Combo3: choose only
  QLineEdit* stripPieces;         // Text6
  QLineEdit* stripPrice;          // Text7
  QLineEdit* stripAmount;         // Text8, hidden
  QLineEdit* stripId;             // Text11, hidden
  QLineEdit* stripUnit;           // hidden
  QPushButton* saveLineButton;    // Command6
  QPushButton* deleteLineButton;  // Command7
  // Discount and tax.
  QCheckBox* discountCheck;    // Check1
  QCheckBox* taxCheck;         // Check2
  QRadioButton* cashOption;    // Option1
  QRadioButton* creditOption;  // Option2
  QLineEdit* discountPercent;  // Text14
  QLineEdit* taxPercent;       // Text15
  QLineEdit* discountAmount;
  // Buttons.
  QPushButton* saveButton;    // Command1
  QPushButton* printButton;   // Command10
  QPushButton* deleteButton;  // Command4
  QPushButton* closeButton;   // Command5
  // Frames and captions, for the windows' own controls.
  QGroupBox* headerFrame;
  QGroupBox* editFrame;
  QWidget* footer;  // the band of the print, remark and profit controls

  // Kept across the activation's refill of the marketer list: the marketer to choose.
  QString wantedMarketer() const { return wantedMarketer_; }
  bool& linesadded;
  // The number box and the new-number button are locked (this window's lines not yet saved).
  bool numberLocked() const { return numberLocked_; }

  // --- the window's steps ---
  void Form_Load();  // opening: grid set-up, then the new number
  void filllists();
  void flxread();       // loads the invoice of the number box
  void numberChange();  // the number box's text changed
  void newNumber();     // Command9
  void numberLeft();    // the number box lost the focus
  void dateEntered();
  void dateLeft();
  void partyLookup(bool typed);  // typed: a change of the text (else a choice)
  void partyLeft();
  void pickParty();    // "..."
  void defineParty();  // "+"
  void goodsLookup(bool byNameOnly);
  void goodsLeft();
  void pickGoods();
  void defineGoods();
  void amountRule();
  void amountChanged();  // Text5 changed: the whole amount in cash
  void cashChanged();    // the credit part follows the cash part
  void cashLeft();       // the cash cap
  // The edit strip.
  void stripClick();      // a click in the grid
  void stripRowChange();  // the grid's current cell moved
  void stripLookup();     // Combo3 chosen
  void stripAmountRule();
  void clearStrip();
  void saveEditedLine();    // the strip's save button
  void deleteChosenLine();  // the strip's delete button
  // The discount and tax boxes.
  void discountClicked();
  void taxClicked();
  void percentLeft(QLineEdit* box);
  void discountAmountLeft();
  // The whole invoice.
  void saveInvoice();  // Command1
  // The print: the invoice reloaded from what is stored, t10 filled and the report file read in
  // one transaction, then the report shown.
  void printInvoice();
  void deleteInvoice();  // Command4
  // The close step: asks, and removes the lines of an invoice never saved. False keeps the
  // window open.
  bool closeStep();

  // Adds a line through the ledger. A line under a number shown without a header goes under a
  // new number when the number is not free for it (see ledger::NewLine::shownWithoutHeader); the
  // number box then shows it. A saved invoice another copy changed or deleted since it was shown
  // takes no line (ledger::NewLine::shown): the window shows the number as it now stands, and the
  // caller says the write failed.
  ledger::WriteResult addLine(ledger::NewLine line);
  // After a line added by addLine: the invoice as flxread shows it. When nothing else was written
  // to the file since the grid was read, the rows the add changed are put into the grid without
  // reading the invoice again.
  void showAddedLine();

  // Whether a write must not go on for what the window could not read: the invoice it shows (no
  // number for a new one whose reading failed, or the number's header and rows), with party the
  // party typed, with goods the goods typed, with strip the edit strip's line. Says the
  // read-failure message then.
  struct Needs {
    bool party = false;
    bool goods = false;
    bool strip = false;
  };
  bool refusedUnread(Needs needs);
  bool refusedUnread() { return refusedUnread(Needs{}); }

  // The invoice's boxes as a rebuild reads them.
  ledger::Rebuild rebuildFromBoxes() const;
  // The number check's message when a number box holds more digits than can be kept; true when
  // one of the boxes did (the focus is then in it).
  static bool refuseLongNumbers(std::initializer_list<QLineEdit*> boxes);
  // The number box's text as a positive whole number, or none.
  bool numberIsPlain() const;
  // Sets a box's text from the program (its change handling runs when the text changes).
  static void setText(QComboBox* box, const QString& text);

  void reject() override;

 protected:
  void Form_Activate() override;
  // The date box's text as shown ("____/__/__" when empty).
  QString dateText() const { return dateBox->text(); }
  QString marketerText() const;
  // The reload the print begins with: the number written empty and back, so the window shows
  // what is stored. When another copy wrote the number's header or rows since the window showed
  // them, the boxes a reload otherwise keeps show them as stored too (showStoredBoxes); with
  // nothing written there since, the discount, tax and cash boxes stay as the clerk has them.
  void reloadStored();
  // The header and the rows the window shows, as the writes check them.
  ledger::ShownInvoice shownInvoice() const;
  // Another copy changed the invoice since the window showed it, and nothing was written: says so,
  // and shows the number as it now stands (showAsStored).
  void changedMeanwhile();
  // Loads the number again as stored, every box as when it is loaded, but for discount, tax and
  // cash boxes that already give back the stored discount and tax rows: they stay as the clerk set
  // them (showStoredDiscountAndTax).
  void showAsStored();
  // After this window's own write, whose transaction found the data file's change counter at
  // counterBefore before writing: the number read again (flxread). With that write the only one
  // since, the discount, tax and cash boxes stay as the clerk has them (the write's rebuild read
  // them); after any other commit, or when the counter is not known, they show the number as
  // stored (showStoredBoxes), so that no box holds what another copy changed meanwhile.
  void showWritten(std::optional<quint32> counterBefore);
  // The boxes a reload keeps as the clerk has them, as a loading sets them from what is stored:
  // the discount, tax and cash boxes from the stored rows (unless they already give those rows
  // back), and the stored header's own marketer.
  void showStoredBoxes();
  // What the last addLine changed, until showAddedLine.
  const ledger::AddedLine& addedLine() const { return added_; }

 private:
  void build();
  void wire();
  // Chooses the marketer of that name when the list holds it, and keeps the name for the
  // activation; otherwise the list keeps its choice and the activation the name it had, or, for a
  // loaded invoice's own marketer (own), the list has none and the name is kept.
  void setMarketer(const QString& name, bool own = false);
  void clearMarketer();
  void updateNumberLock();
  void restoreDiscountAndTax();
  void showStoredDiscountAndTax();
  ledger::DiscountBoxes discountAndTaxShown() const;
  void setDiscountAndTax(const ledger::DiscountBoxes& boxes);
  // The number is the one this window works on now (none: empty); the one it worked on before is
  // let go.
  void hold(const QString& number);
  void stripLoad(bool click);
  // flxread; loading: the number changed to the invoice shown (not by the window's own add or
  // print), so a stored header shows its own marketer.
  void read(bool loading);
  void showHeader(const std::optional<ledger::Header>& h, bool loaded = false);
  void showRows();  // rows_ into the grid, the total and the number lock
  // The new-number step could not read: the window shows no number, and nothing is written on it.
  void showNoNumber();
  // The edit strip's line could not be read: the strip shows none.
  void stripNotRead();

  Design design_;
  QString wantedMarketer_;
  std::optional<ledger::Header> storedHeader_;  // the number's header as last read (none: none found)
  QString held_;                                // the number this window works on (marked as this copy's)
  QString addedUnder_;                          // the number this window's last added line went under
  bool numberLocked_ = false;
  bool refilling_ = false;  // the grid is being refilled: its cell signals are not the user's
  bool closing_ = false;
  // The number changes without a loading (the window's own add, the print): the boxes stay.
  bool keepBoxes_ = false;
  // The number shown again as stored (showAsStored): its discount, tax and cash boxes are those of
  // the rows unless they already give them back.
  bool showingAgain_ = false;
  // The boxes as the user had them before a loaded invoice's were set; none while they still are.
  std::optional<ledger::DiscountBoxes> usersBoxes_;
  QList<ledger::Row> rows_;  // the rows the grid shows, as last loaded
  // The number whose stored rows rows_ holds, and the file's change counter just before they were
  // read; none while rows_ leaves stored rows out.
  QString gridNumber_;
  store::ReadMark gridMark_;
  ledger::AddedLine added_;  // what the last addLine changed
  // The name lists' names as last read (in table order), and whether each list's boxes show them.
  store::KeptList<QStringList> partyNames_, goodsNames_, marketerNames_;
  bool partyNamesShown_ = false, goodsNamesShown_ = false, marketerNamesShown_ = false;
  // What the window could not read (see refusedUnread): the invoice shown, the party and the goods
  // typed, the edit strip's line.
  bool invoiceUnread_ = false;
  bool partyUnread_ = false, goodsUnread_ = false, stripUnread_ = false;
};

}  // namespace invoice
