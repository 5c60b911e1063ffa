#include "invoice/invoice_list_window.h"

#include <QHeaderView>
#include <QIcon>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/joined_texts.h"
#include "base/numbers.h"
#include "base/resources.h"
#include "store/action.h"
#include "store/data_version.h"
#include "store/query.h"
#include "store/read_ahead.h"
#include "store/stored_rows.h"
#include "ui/buttons.h"
#include "ui/entry.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/window_registry.h"

namespace invoice {

namespace {

using store::File;

const QString kChoose = QStringLiteral("فاکتور مورد نظر را از جدول انتخاب نماييد");

// A stored number as the list shows it: a whole number without decimals ("7").
QString numberText(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return v.toString();
  const double d = v.toDouble();
  return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : base::plainNumber(d);
}

struct HeaderList;

// The list read ahead since the sign-in (readHeadersAhead), put into kept at the list's first use
// after it: like any kept list it is taken as it is only while the data file is as it was read,
// and else compared with the rows. Waits for the reading's step under way.
void takeListReadAhead(ledger::Headers headers, store::KeptList<HeaderList>& kept);

// Every header of one table as the list shows it, in table order, with the texts the searches
// compare; read again only when the data file changed since (another running copy's writes
// included), so opening the list and each key stroke of a search are answered from memory.
struct HeaderList {
  base::TextRows rows{3};    // number, date, party as shown
  QList<int> byNumber;       // the rows in the list's order (the generic sort on the number)
  base::JoinedTexts numbers, parties;  // the fields' written texts
  // The same with Latin letters as capitals, made when a search first needs them.
  mutable std::optional<base::JoinedTexts> foldedNumbers, foldedParties;
  // Whether every number is a whole number of up to 15 digits, each at least the one before:
  // the generic sort on the number (which reads such a number's digits as it) then keeps the
  // rows as they are, and is not run. And the last such number.
  bool numbersInOrder = true;
  qint64 lastNumber = std::numeric_limits<qint64>::min();

  // The texts of a row as it is read (their room is kept from row to row).
  struct Scratch {
    QString number, date, party, text;
  };

  // Whether the number q's row holds keeps the numbers in order, after the last.
  template <typename Rows>
  bool followsInOrder(const Rows& q) const {
    return q.isInteger(0) && std::abs(q.whole(0)) < 1'000'000'000'000'000 && q.whole(0) >= lastNumber;
  }

  // Puts q's row at position `at` of the list: after the last row, or in place of the row there.
  // The row is one of "SELECT fn, da, <party>": with the written texts, its columns 3 and 4 hold
  // the store's text of a number and a party that are neither text, a whole number nor missing
  // (a real number, bytes), which the searches compare. Without them (the rows as stored bytes,
  // store::StoredRows), false, with nothing put, when such a value is met: the table is then
  // read with them.
  template <typename Rows>
  bool putRow(const Rows& q, bool withWrittenTexts, int at, Scratch& s) {
    auto plain = [&](int i) { return q.isText(i) || q.isInteger(i) || q.isNull(i); };
    const bool plainNumber = plain(0), plainParty = plain(2);
    if (!withWrittenTexts && !(plainNumber && plainParty)) return false;
    // A whole number is shown with its digits up to 15 of them (above, as the number reads).
    const bool shownAsWritten =
        q.isText(0) || q.isNull(0) || (q.isInteger(0) && std::abs(q.whole(0)) < 1'000'000'000'000'000);
    if (shownAsWritten) q.text(0, s.number);
    else s.number = numberText(q.value(0));
    if (plain(1)) q.text(1, s.date);
    else s.date = q.value(1).toString();
    if (plainParty) q.text(2, s.party);
    else s.party = q.value(2).toString();
    // A text or whole number is written out as it is shown (a long whole number as its
    // digits); only another value's written text is read from its own column.
    bool hasNumber = true;
    QStringView number = s.number;
    if (plainNumber) {
      hasNumber = !q.isNull(0);
      if (!shownAsWritten) {
        q.text(0, s.text);  // a long whole number's digits
        number = s.text;
      }
    } else {
      q.text(3, s.text);
      number = s.text;
    }
    // The party's written text is read last: it may take the room the number's used.
    const bool hasParty = !plainParty || !q.isNull(2);
    const bool added = at == rows.size();
    if (added) {
      rows.append({s.number, s.date, s.party});
      numbers.add(hasNumber, number);
    } else {
      rows.setRow(at, {s.number, s.date, s.party});
      numbers.set(at, hasNumber, number);
    }
    QStringView party = s.party;
    if (!plainParty) {
      q.text(4, s.text);
      party = s.text;
    }
    if (added) parties.add(hasParty, party);
    else parties.set(at, hasParty, party);
    return true;
  }

  // Reads every row (see putRow); false when the rows need their written texts, or (unless
  // mayReorder) the numbers are not in order, which the generic sort of ui/ must then put in order.
  template <typename Rows>
  bool readRows(Rows& q, bool withWrittenTexts, bool mayReorder = true) {
    rows = base::TextRows(3);
    numbers = parties = base::JoinedTexts();
    foldedNumbers.reset();
    foldedParties.reset();
    numbersInOrder = true;
    lastNumber = std::numeric_limits<qint64>::min();
    if constexpr (std::is_same_v<Rows, store::StoredRows>) {
      // Room for every row at once, and for their texts (at most one character a stored byte).
      const int count = q.rowCount();
      rows.reserve(count, count > 0 ? int(q.size() / count) + 1 : 0);
      numbers.reserve(count, 0);
      parties.reserve(count, 0);
    }
    Scratch s;
    while (q.next()) {
      if (numbersInOrder) {
        numbersInOrder = followsInOrder(q);
        if (numbersInOrder) lastNumber = q.whole(0);
      }
      if (!putRow(q, withWrittenTexts, rows.size(), s)) return false;
    }
    rows.squeeze();
    if (numbersInOrder) {
      byNumber.resize(rows.size());
      std::iota(byNumber.begin(), byNumber.end(), 0);
    } else {
      if (!mayReorder) return false;
      byNumber = ui::sortOrder(rows, 0, 0);
    }
    return true;
  }

  // Rows at these positions changed or were added (as stored bytes, in that order): while the
  // numbers are in order, a row that keeps its number is put in place, and a new row whose
  // number follows the last is added. False otherwise (the order may have changed: the list is
  // then made again), and for more than a few changed rows, which are read faster at once.
  bool update(const QList<int>& positions, const QByteArray& stored) {
    constexpr int kFewChanged = 64;
    const int old = rows.size();
    if (!numbersInOrder || std::count_if(positions.begin(), positions.end(), [old](int r) { return r < old; }) > kFewChanged)
      return false;
    store::StoredRows q(stored);
    Scratch s;
    for (int at : positions) {
      if (!q.next()) return false;
      if (at < rows.size()) {
        if (!(q.isInteger(0) && rows.cell(at, 0) == QString::number(q.whole(0)))) return false;
      } else {
        if (!followsInOrder(q)) return false;
        lastNumber = q.whole(0);
      }
      if (!putRow(q, false, at, s)) return false;
      if (at == byNumber.size()) byNumber.append(at);
    }
    foldedNumbers.reset();
    foldedParties.reset();
    return true;
  }

  const base::JoinedTexts& field(bool byNumber, bool folded) const {
    const base::JoinedTexts& plain = byNumber ? numbers : parties;
    if (!folded) return plain;
    std::optional<base::JoinedTexts>& f = byNumber ? foldedNumbers : foldedParties;
    if (!f) f = plain.folded();
    return *f;
  }

  // The list as the table holds it now; null when it could not be read (the list kept from an
  // earlier reading is then not the file's, and is not to be shown as it).
  static const HeaderList* of(ledger::Headers headers) {
    static store::KeptList<HeaderList> sales, purchases;
    store::KeptList<HeaderList>& kept = headers == ledger::Headers::Sales ? sales : purchases;
    takeListReadAhead(headers, kept);
    const QString sql = QStringLiteral("SELECT fn, da, %1 FROM %2 ORDER BY id")
                            .arg(ledger::partyField(headers), ledger::headerTableName(headers));
    const HeaderList& list = kept.get(
        File::Data, sql,
        [headers](const QByteArray* stored) {
          HeaderList list;
          if (stored) {
            store::StoredRows q(*stored);
            if (list.readRows(q, false)) return list;
          }
          store::Cursor q(File::Data,
                          QStringLiteral("SELECT fn, da, %1, "
                                         "CASE WHEN typeof(fn) IN ('real', 'blob') THEN CAST(fn AS TEXT) END, "
                                         "CASE WHEN typeof(%1) IN ('real', 'blob') THEN CAST(%1 AS TEXT) END "
                                         "FROM %2 ORDER BY id")
                              .arg(ledger::partyField(headers), ledger::headerTableName(headers)));
          list.readRows(q, true);
          return list;
        },
        nullptr, {},
        [](HeaderList& list, const QList<int>& rows, const QByteArray& stored) { return list.update(rows, stored); });
    return kept.failed() ? nullptr : &list;
  }
};

// The headers of one table read ahead, on the read-ahead worker (store::ReadAhead), into a kept list
// as HeaderList::of makes it: the rows a range of ids at a time, then the list made from them,
// which the list's next use takes over. Only a list that needs no sort is made here (the generic
// sort belongs to the window's thread); another is left to the window.
class HeadersAhead : public store::ReadAhead::Job {
 public:
  HeadersAhead(ledger::Headers headers, qint64 idsPerStep)
      : rows_(std::in_place, QStringLiteral("fn, da, %1").arg(ledger::partyField(headers)),
              ledger::headerTableName(headers), idsPerStep) {}

  store::ReadAhead::Step step(store::OwnReader& reader) override {
    if (!rows_) return store::ReadAhead::Step::Done;
    const store::ReadAhead::Step read = rows_->step(reader);
    if (read != store::ReadAhead::Step::Done) return read;
    HeaderList list;
    store::StoredRows q(rows_->rows());
    const bool made = list.readRows(q, false, false);
    if (made) kept.setMade(rows_->version(), rows_->rows(), std::move(list), true);
    rows_.reset();  // the list keeps no copy of its rows
    return made ? store::ReadAhead::Step::Done : store::ReadAhead::Step::Failed;
  }

  store::KeptList<HeaderList> kept;  // made once the job is done

 private:
  std::optional<store::RowsAhead> rows_;
};

std::shared_ptr<HeadersAhead>& aheadOf(ledger::Headers headers) {
  static std::map<ledger::Headers, std::shared_ptr<HeadersAhead>> ahead;
  return ahead[headers];
}

void takeListReadAhead(ledger::Headers headers, store::KeptList<HeaderList>& kept) {
  const std::shared_ptr<HeadersAhead> ahead = std::exchange(aheadOf(headers), nullptr);
  if (!ahead) return;
  store::ReadAhead::claim(*ahead);
  if (ahead->kept.made()) kept = std::move(ahead->kept);
}

}  // namespace

std::shared_ptr<store::ReadAhead::Job> readHeadersAhead(ledger::Headers headers, qint64 idsPerStep) {
  auto job = std::make_shared<HeadersAhead>(headers, idsPerStep);
  aheadOf(headers) = job;
  return job;
}

InvoiceListWindow::Design::Design() : chooseMessage(kChoose), chooseTitle(ui::blanks(18) + QStringLiteral("پيام")) {}

InvoiceListWindow::InvoiceListWindow(const Design& design, QWidget* parent) : ui::Window(parent), design_(design) {
  base::loadResources();
  setObjectName(design.formName);
  setWindowTitle(design.title);
  setFixedSize(620, 500);
  auto place = [this](QWidget* w, int right, int y, int width, int height = 24) {
    w->setGeometry(w->parentWidget()->width() - right - width, y, width, height);
  };

  df = new ui::Grid(this);
  df->setObjectName(QStringLiteral("df"));
  place(df, 10, 10, 600, 300);

  auto* frame = new QGroupBox(QStringLiteral(" جستجو   "), this);
  frame->resize(600, 64);
  place(frame, 10, 318, 600, 64);
  Label1 = new QLabel(QStringLiteral("شماره فاکتور"), frame);
  Label1->setObjectName(QStringLiteral("Label1"));
  place(Label1, 10, 26, 80);
  Txt1 = new QLineEdit(frame);
  Txt1->setObjectName(QStringLiteral("Txt1"));
  place(Txt1, 95, 26, 100);
  Label2 = new QLabel(design.partyLabel, frame);
  Label2->setObjectName(QStringLiteral("Label2"));
  place(Label2, 215, 26, 70);
  Txt2 = new QLineEdit(frame);
  Txt2->setObjectName(QStringLiteral("Txt2"));
  place(Txt2, 290, 26, 290);
  ui::rightToLeftBox(Txt2);

  Label3 = new QLabel(QStringLiteral(": تعداد"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  place(Label3, 10, 395, 50);
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  place(Label4, 65, 395, 80);

  Command1 = new QPushButton(QStringLiteral("نمايش فاکتور"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  place(Command1, 10, 440, 120, 40);
  Command4 = new QPushButton(QStringLiteral("فاکتور جديد"), this);
  Command4->setObjectName(QStringLiteral("Command4"));
  place(Command4, 140, 440, 120, 40);
  for (QPushButton* b : {Command1, Command4}) b->setAutoDefault(false);
  Command2 = ui::pictureButton(QStringLiteral("Command2"), QString(), this);
  Command2->setText(QStringLiteral("↻"));
  Command2->setToolTip(QStringLiteral("بازخواني"));
  place(Command2, 400, 434, Command2->width(), Command2->height());
  Command3 = ui::pictureButton(QStringLiteral("Command3"), QStringLiteral(":/pictures/close.png"), this);
  Command3->setToolTip(QStringLiteral("خروج"));
  place(Command3, 470, 434, Command3->width(), Command3->height());

  useFocusSelect(Txt1);
  useFocusSelect(Txt2);
  useEnterNext(Txt1, Txt2);
  useDigitFilter(Txt1);
  // Enter does nothing in the party box.
  onKeyDown(Txt2, [](int& code) {
    if (code == 13) code = 0;
  });

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(df, &ui::Grid::cellDoubleClicked, this, [this] { df_DblClick(); });
  connect(Txt1, &QLineEdit::textChanged, this, [this] { Txt1_Change(); });
  connect(Txt2, &QLineEdit::textChanged, this, [this] { Txt2_Change(); });

  Form_Load();
}

void InvoiceListWindow::Form_Load() {
  const HeaderList* list = HeaderList::of(design_.headers);
  // A refill of the program's own that could not read keeps the grid and the count as shown.
  if (!list && !store::readingIsClerks() && columnsSet_) return;
  QList<ui::GridColumn> columns;
  const QStringList headings = design_.gridFormat.split(QLatin1Char('|'));
  const QFontMetrics metrics(df->font());
  for (int c = 0; c < headings.size(); ++c)
    columns.push_back({headings[c], (metrics.horizontalAdvance(headings[c]) + 16) * 15,
                       c == 0 ? ui::align::Centre : ui::align::Left});
  ui::setupGrid(df, columns);
  columnsSet_ = true;
  df->horizontalHeader()->setStretchLastSection(true);
  // Headers that could not be read are not counted: the count stays empty, not "0".
  if (showRows(list ? std::optional(list->rows.rowsAt(list->byNumber)) : std::nullopt))
    Label4->setText(QString::number(ui::rows(df) - 1));
}

bool InvoiceListWindow::flxread() {
  const HeaderList* list = HeaderList::of(design_.headers);
  return showRows(list ? std::optional(list->rows.rowsAt(list->byNumber)) : std::nullopt);
}

bool InvoiceListWindow::showRows(std::optional<base::TextRows> rows) {
  if (rows) {
    ui::fillGrid(df, std::move(*rows));
    listShown_ = true;
    return true;
  }
  if (store::readingIsClerks()) {
    ui::setRows(df, 1);
    Label4->clear();
    listShown_ = false;
  }
  return false;
}

void InvoiceListWindow::search(QLineEdit* typed, QLineEdit* other, bool byNumber) {
  emptying_ = true;
  other->clear();
  emptying_ = false;
  const QString text = typed->text().trimmed().toUpper();
  // "Contains", any case: Latin letters a-z match either case (the text is in capitals), every
  // other character only itself.
  bool asciiLetters = false;
  for (QChar c : text)
    if (c.unicode() < 128 && c.isLetter()) asciiLetters = true;
  const HeaderList* list = HeaderList::of(design_.headers);
  showRows(list ? std::optional(list->rows.rowsAt(list->field(byNumber, asciiLetters).find(text))) : std::nullopt);
}

void InvoiceListWindow::Txt1_Change() {
  if (!emptying_) search(Txt1, Txt2, true);
}

void InvoiceListWindow::Txt2_Change() {
  if (!emptying_) search(Txt2, Txt1, false);
}

void InvoiceListWindow::showInvoice(const QString& number) {
  QDialog* w = ui::createWindow(design_.invoiceForm, this);
  if (!w) return;
  if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("Text1"))) box->setText(number);
  w->exec();
  delete w;
}

void InvoiceListWindow::Command1_Click() {
  if (ui::rows(df) < 2) {
    // The list could not be read: the grid is empty for that, not for want of a choice.
    if (!listShown_) return ui::readFailed();
    ui::msgBox(design_.chooseMessage, ui::mb::Ok, design_.chooseTitle);
    return;
  }
  const int r = ui::currentRow(df);
  showInvoice(ui::textMatrix(df, r > 0 ? r : 1, 0));
}

void InvoiceListWindow::df_DblClick() {
  if (ui::rows(df) < 2) return;
  const int r = ui::currentRow(df);
  showInvoice(ui::textMatrix(df, r > 0 ? r : 1, 0));
}

void InvoiceListWindow::Command4_Click() {
  QDialog* w = ui::createWindow(design_.invoiceForm, this);
  if (!w) return;
  w->exec();
  delete w;
}

}  // namespace invoice
