#pragma once
// The invoice list shared by the sales and the purchase invoice lists: every header of the
// invoice table in number order with the count, a search on the number or on the party's name,
// and opening the chosen invoice, or a new one, in the invoice window (by its form name).
// Headers that could not be read are never shown as the table's: the clerk's opening, refresh or
// search then shows the header row alone and no count, and "show" says the read-failure message.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

#include "base/text_rows.h"
#include "ledger/ledger_rules.h"
#include "store/read_ahead.h"
#include "ui/grid.h"
#include "ui/window.h"

namespace invoice {

class InvoiceListWindow : public ui::Window {
  Q_OBJECT

 public:
  // The texts the two lists share are the Design's defaults; a list sets what differs.
  struct Design {
    Design();
    QString formName;  // "Form28"
    QString title;     // blanks included
    ledger::Headers headers = ledger::Headers::Sales;
    QString invoiceForm;                 // the invoice window's form name ("Form16")
    QString gridFormat;                  // the three column headings, "|"-separated, blanks included
    QString partyLabel;                  // Label2
    QString chooseMessage, chooseTitle;  // show with an empty grid
  };

  InvoiceListWindow(const Design& design, QWidget* parent);

  // Fills the grid with every header, sorted on the number (read again only when the data file
  // changed since the last reading). False when the headers could not be read: see showRows.
  bool flxread();

  // Handlers.
  void Form_Load();       // also the refresh button
  void Command1_Click();  // show the chosen invoice
  void df_DblClick();
  void Command4_Click();  // new invoice
  void Command2_Click() { Form_Load(); }
  void Command3_Click() { close(); }
  void Txt1_Change();
  void Txt2_Change();

  ui::Grid* df;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;   // the count
  QLineEdit* Txt1;  // number search
  QLineEdit* Txt2;  // party search
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

 private:
  // Lists the headers whose number (or party) contains the typed text, in table order.
  void search(QLineEdit* typed, QLineEdit* other, bool byNumber);
  void showInvoice(const QString& number);
  // Shows the rows read. None (the reading failed): a reading of the clerk's shows nothing it could
  // not read (the header row alone and no count); one of the program's own keeps what is shown.
  bool showRows(std::optional<base::TextRows> rows);

  Design design_;
  bool emptying_ = false;    // a search empties the other box: that is no search
  bool columnsSet_ = false;  // the grid has its columns (the first opening has run)
  bool listShown_ = false;   // the grid shows rows read from the file, not a reading that failed
};

// The headers of the table read ahead (store::ReadAhead), idsPerStep ids in each step, into the
// list that the next opening of the invoice list takes over.
constexpr qint64 kHeaderIdsPerStep = 10'000;
std::shared_ptr<store::ReadAhead::Job> readHeadersAhead(ledger::Headers headers, qint64 idsPerStep = kHeaderIdsPerStep);

}  // namespace invoice
