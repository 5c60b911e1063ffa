#pragma once
// The screen every cash window is built on: a list at the top (a person, an owner or an expense
// head) with the chosen item's balance, the date, amount and description boxes, the statement
// grid of the chosen item, and the register, delete and close buttons.
//
// States: nothing chosen (entry disabled, grid empty), entry open (after a choice: the boxes
// take a new entry), row shown (a grid row clicked: its date, amount and description shown
// read-only, its key in Text2), entry closed (after a registration or a deletion). Choosing a
// name again, the same one included, opens the entry.
//
// A reading that fails. The clerk's reading (the opening's list, a choice's balance and statement,
// the statement after a registration or deletion) that fails shows nothing of what it could not
// read -- no names, no rows, no balance -- and opens no entry; the action says why. A registration
// or deletion that relies on what the window could not read writes nothing and says the
// read-failure message. The refill of the window's own on activation keeps what the window shows
// when it cannot read, and says nothing.
//
// Each window fills a Design: its captions, headers and messages, and the rules where it differs
// (its balance, its statement, the row it writes, the question before it, the guards before a
// deletion). Everything else -- the order of the steps of a choice, a registration and a
// deletion, the boxes' focus, Enter and colour behaviour, the row click -- is here, once.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <optional>

#include "cash/cash_rules.h"
#include "ledger/ledger_rules.h"
#include "store/connection.h"
#include "ui/amount_box.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/window.h"

namespace cash {

// A message as a window shows it: text and title, blanks included.
struct Message {
  QString text;
  QString title;
};

class MoneyEntryWindow : public ui::Window {
  Q_OBJECT

 public:
  enum class ListFill {
    Persons,  // every t1.pn, in table order, refilled on activation
    Owners,   // every t16.pn, likewise
    Fixed     // the design's entries; no activation step
  };

  struct Design {
    QString formName;
    QString title;
    ListFill fill = ListFill::Persons;
    QStringList fixedEntries;  // ListFill::Fixed
    QString listFrame;         // the frame of the list and the balance
    QString listLabel;
    QString pickerButton;    // the "..." button's name ("Command5", "Command8"); "" for none
    QString balanceCaption;  // Label3
    QString entryFrame;
    QString dateLabel;
    QString amountLabel;
    QString descriptionLabel;
    QString option1, option2;  // the two option buttons' captions; "" for none
    bool hasText3 = false;     // a further hidden box that a deletion empties
    bool listLastInTabOrder = false;
    QStringList headers;  // the grid's five headers, blanks included; they set the widths

    // Rules. The flag says whether the first option button is chosen (always true without them).
    // No balance rule: label11 and Label3 are hidden, and no step computes a balance.
    std::function<std::optional<double>(const QString& name)> balance;
    // The same balance with what tells whether a registration moves it exactly (the person
    // windows); none: the balance is read again after a registration.
    std::function<std::optional<ledger::SummedBalance>(const QString& name)> summedBalance;
    std::function<std::optional<Statement>(const QString& name)> statement;
    // Whether the balance is the sum of the statement's amounts (the same rows): a choice then
    // takes it from the statement it reads when that sum is exact (Statement::exactTotal).
    bool balanceSumsStatement = false;
    // Whether the registration asks the over-amount question; none: it never does.
    std::function<bool(double balance, double amount, bool firstOption)> asksOverAmount;
    // The registration's write; it fills written (see cash::Written) when it is done.
    std::function<bool(const Entry& entry, bool firstOption, Written* written)> write;
    Book book = Book::Ledger;
    // The guards before a deletion, given the amount the row click showed; none: existsGuard.
    std::function<Refusal(qint64 id, double shownAmount)> deleteGuard;

    Message overAmount;  // register: the over-amount question (OK / Cancel)
    Message confirmRegister;
    Message registered;
    Message noPick;                               // delete: no row shown
    Message notFound;                             // delete: the row is gone
    QList<std::pair<Refusal, Message>> refusals;  // delete: the window's own guards
    Message confirmDelete;
  };

  MoneyEntryWindow(const Design& design, QWidget* parent);

  // The messages the owners', opening-balances and expenses windows share, which speak of a
  // "row": the confirmation, the success, nothing picked and the delete question.
  static void useRowMessages(Design& design);
  // What the owners' and opening-balances windows share besides: the captions of the date,
  // amount and description boxes and the grid's headers (a signed amount column).
  static void useSignedAmountRows(Design& design);
  // What the receive- and pay-money windows share: the person list with its "..." button, the
  // person's balance and statement over the ledger, and the captions of those and of the boxes.
  static void usePersonAccount(Design& design);

  // Reloads the statement grid for the chosen name.
  void flxread();
  // The row a registration wrote added as the statement grid's last row, when nothing else was
  // written to the file since the grid was read (so a reload would show the grid so); false,
  // and nothing changed, otherwise.
  bool addWrittenRow(const Written& written, std::optional<double> balanceBefore);
  // The same for a deletion: the deleted row taken out of the grid and the rows numbered again.
  // counterBefore is the change counter inside the deletion's transaction, before the delete.
  bool removeDeletedRow(qint64 id, std::optional<quint32> counterBefore);

  // Handlers.
  void Form_Load();
  void Combo1_Click();
  void Command1_Click();  // register
  void Command3_Click();  // delete the row shown
  void Command4_Click();  // close
  void pickerClick();     // the "..." button
  void df_Click(int recordRow);

  const Design& design() const { return design_; }

  QGroupBox* Frame1;
  QGroupBox* Frame2;
  QLabel* Label1;  // the list's caption
  QComboBox* Combo1;
  QPushButton* picker = nullptr;  // Command5 or Command8, when the window has one
  QLabel* Label3;                 // the balance's caption
  QLabel* label11;
  QLineEdit* Text1;            // hidden: the balance as plain number text
  QLineEdit* Text2;            // hidden: the key of the row shown
  QLineEdit* Text3 = nullptr;  // hidden, when the window has it
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  ui::DateBox* MaskEdBox7;
  ui::AmountBox* text4;
  QLineEdit* Text21;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  ui::Grid* df;
  QPushButton* Command1;
  QPushButton* Command3;
  QPushButton* Command4;

 protected:
  void Form_Activate() override;

 private:
  // A balance as read for a name: its value (none: it could not be read), the sum it is (the
  // person windows) and the change counter read just before it.
  struct BalanceRead {
    std::optional<double> value;
    std::optional<ledger::SummedBalance> sum;
    store::ReadMark mark;
  };
  BalanceRead readBalance(const QString& name) const;
  // The balance as the total of a statement just read (mark: taken before that reading), when the
  // window's balance is that total and it is exact; none when it cannot be taken so.
  std::optional<BalanceRead> statementTotal(const Statement& lines, const store::ReadMark& mark) const;
  // The balance read into label11 and Text1; both stay empty when it could not be read.
  void showBalance(const BalanceRead& read);
  void showBalance();  // the chosen name's, read now
  void clearBalance();
  // No name's rows or balance shown and no entry open; unread: because the choice could not read
  // them (a registration or deletion then says so).
  void showNoName(bool unread);
  std::optional<double> currentBalance();  // the chosen name's balance now
  // The shown balance moved by the row a registration wrote, when it was read just before the
  // write and the move is exact (ledger::SummedBalance); false, and nothing changed, otherwise.
  bool moveBalance(const Written& written);
  void closeEntry();
  void tell(const Message& m);
  bool ask(const Message& m);
  QString chosen() const;
  bool firstOption() const { return !Option1 || Option1->isChecked(); }

  Design design_;
  // The data file's change counter read just before the grid's statement was read; none when the
  // grid shows no statement read so.
  store::ReadMark gridMark_;
  QString gridName_;  // the name whose statement the grid shows
  // The statement the grid shows, which a registration or deletion changes without reading it
  // again; null when the grid shows none.
  class StatementRows;
  std::shared_ptr<StatementRows> shown_;
  void showStatement(Statement lines);
  std::optional<double> shownBalance_;
  // The change counter read just before the shown balance was read, and the name it is of.
  store::ReadMark balanceMark_;
  std::optional<ledger::SummedBalance> shownSum_;
  QString balanceName_;
  // The list or the chosen name's statement is not shown because the clerk's reading of it failed:
  // a registration or deletion then says the read-failure message and writes nothing.
  bool unread_ = false;
};

}  // namespace cash
