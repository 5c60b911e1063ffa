// A small window built from the kit -- a date box, a quantity box and a grid -- driven with real
// key events the way a user would: today's date on activation, typing over it, Enter along the
// chain, the quantity rewritten on leaving, rows added, sorted and read back.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "session/date_service.h"
#include "session/module1.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "ui/date_box.h"
#include "ui/entry.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"
#include "base/numbers.h"
#include "ui/window.h"
#include "support/test_main.h"

using testsupport::showActive;
using testsupport::type;

namespace {

// Shared by the date box's leave check and by the test, which scripts this exact message.
const QString kBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");

// Fields stay public so the test can reach the boxes, the grid and the activation count directly.
class DemoWindow : public ui::Window {
 public:
  DemoWindow() {
    setObjectName(QStringLiteral("DemoWindow"));
    setWindowTitle(QStringLiteral("          نمونه"));
    auto* layout = new QGridLayout(this);
    mask = new ui::DateBox(this);
    mask->setObjectName(QStringLiteral("mask"));
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    ui::rightToLeftBox(Text3);
    df = new ui::Grid(this);
    df->setObjectName(QStringLiteral("df"));
    Command1 = new QPushButton(QStringLiteral("اضافه"), this);
    Command2 = new QPushButton(QStringLiteral("بازگشت"), this);
    layout->addWidget(new QLabel(QStringLiteral("تاريخ"), this), 0, 0);
    layout->addWidget(mask, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("تعداد"), this), 1, 0);
    layout->addWidget(Text3, 1, 1);
    layout->addWidget(df, 2, 0, 1, 2);
    layout->addWidget(Command1, 3, 0);
    layout->addWidget(Command2, 3, 1);
    resize(ui::twips(6000), ui::twips(4500));

    // The first column is zero wide and holds the row number that Command1_Click writes as the
    // row's first field.
    ui::setupGrid(df, {{QString(), 0, ui::align::Left},
                       {QStringLiteral("تاريخ"), 1400, ui::align::Centre},
                       {QStringLiteral("تعداد"), 1200, ui::align::Left},
                       {QStringLiteral("مبلغ"), 1500, ui::align::Left}});

    useFocusSelect(mask);
    useFocusSelect(Text3);
    // Enter moves from the date box to the quantity box to the add button, and Enter on the add
    // button presses it.
    useEnterChain({mask, Text3, Command1});
    useDigitFilter(Text3, /*allowPoint=*/true);
    // An invalid date shows kBadDate and puts the focus back, returning before leavewhite, so the
    // box is never treated as left.
    onLostFocus(mask, [this] {
      if (!Module1::datesrv().IsValidDate(mask->text())) {
        ui::msgBox(kBadDate, ui::mb::Ok, QStringLiteral("پيام"));
        mask->setFocus();
        return;
      }
      ui::leavewhite(mask);
    });
    onLostFocus(Text3, [this] {
      // The follow-up runs only when the number check passes, rewriting the quantity in box form:
      // 2.5 becomes 2.50.
      ui::numbercheckInvoice(Text3, [this] {
        if (auto v = base::parseNumber(Text3->text())) Text3->setText(base::formatQuantityBox(*v));
      });
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(Command2);
  }

  ui::DateBox* mask;
  QLineEdit* Text3;
  ui::Grid* df;
  QPushButton* Command1;
  QPushButton* Command2;
  // Counts Form_Activate calls so the test can wait for the first activation.
  int activations = 0;

 protected:
  // Today's date goes in only when the box holds no valid date, so a date already typed survives a
  // later activation.
  void Form_Activate() override {
    ++activations;
    if (!Module1::datesrv().IsValidDate(mask->text())) mask->setText(Module1::datesrv().Shamsi());
    mask->setFocus();
  }

 private:
  void Command1_Click() {
    const auto qty = base::parseNumber(Text3->text());
    // An empty, unparsable, zero or negative quantity adds no row.
    if (!qty || *qty <= 0) return;
    // The row number is the row count before adding, which includes the header row, so the first
    // data row gets 1. The amount is qty times 1250: 2.5 gives 3,125 and 1200 gives 1,500,000.
    ui::addItem(df, QStringList{QString::number(ui::rows(df)), mask->text(), base::formatQuantity(*qty),
                                base::formatAmount(*qty * 1250)}
                        .join(u'\t'));
    // Sorting on column 1 orders rows by the zero-padded date text, so 1380/01/01 lands before
    // 1403/12/30.
    ui::sortGrid(df, 1);
    Text3->clear();
    mask->setFocus();
  }
};

// Sends each key to whichever widget holds the focus, so keys follow the Enter chain's focus
// moves.
void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); }

}  // namespace

class WindowDemoTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::setupApplication(*qApp); }

  void emptyDateBoxReadsAsMaskedBlanks() {
    ui::DateBox box;
    QCOMPARE(box.text(), ui::kEmptyDate);
    QVERIFY(box.isBlank());
    QVERIFY(!Module1::datesrv().IsValidDate(box.text()));
    box.setText(QStringLiteral("1403/05"));
    // A partial date is padded with underscores in the unfilled places.
    QCOMPARE(box.text(), QStringLiteral("1403/05/__"));
    box.setText(QStringLiteral("1403/05/10"));
    QCOMPARE(box.text(), QStringLiteral("1403/05/10"));
    box.clear();
    QCOMPARE(box.text(), ui::kEmptyDate);
  }

  void enterARowByKeyboard() {
    testsupport::ProgramFolder pf(false);
    DemoWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.activations, 1);
    QCOMPARE(w.mask->text(), QStringLiteral("1403/05/10"));   // today, put in on activation
    QCOMPARE(QApplication::focusWidget(), w.mask);
    QCOMPARE(w.mask->selectedText(), QStringLiteral("1403/05/10"));
    QCOMPARE(w.mask->palette().color(QPalette::Base), ui::kFocusColour);
    // Before any row is added, the count is 1, which is the header row alone.
    QCOMPARE(ui::rows(w.df), 1);

    // A date typed in Persian digits over the selected one, then Enter along the chain.
    testsupport::type(w.mask, QStringLiteral("۱۴۰۳۱۲۳۰"));
    QCOMPARE(w.mask->text(), QStringLiteral("1403/12/30"));
    key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Text3);
    QCOMPARE(w.mask->palette().color(QPalette::Base), ui::kNormalColour);

    // The x is refused by the digit filter, and the keypad point below is the only point the box
    // accepts.
    type(QStringLiteral("2x"));
    key(Qt::Key_Period, Qt::KeypadModifier);
    type(QStringLiteral("5"));
    QCOMPARE(w.Text3->text(), QStringLiteral("2.5"));
    key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QCOMPARE(w.Text3->text(), QStringLiteral("2.50"));   // rewritten on leaving
    key(Qt::Key_Return);                                   // presses the add button
    QCOMPARE(ui::rows(w.df), 2);
    QCOMPARE(QApplication::focusWidget(), w.mask);

    // A second row, dated earlier: the grid sorts it first.
    type(QStringLiteral("13800101"));
    key(Qt::Key_Return);
    type(QStringLiteral("1200"));
    key(Qt::Key_Return);
    // The first Return moves from the quantity box to the add button, and this second one presses
    // it.
    key(Qt::Key_Return);
    QCOMPARE(ui::rows(w.df), 3);
    QCOMPARE(ui::textMatrix(w.df, 0, 1), QStringLiteral("تاريخ"));
    QCOMPARE(ui::textMatrix(w.df, 1, 1), QStringLiteral("1380/01/01"));
    QCOMPARE(ui::textMatrix(w.df, 1, 2), QStringLiteral("1,200.00"));
    QCOMPARE(ui::textMatrix(w.df, 1, 3), QStringLiteral("1,500,000"));
    QCOMPARE(ui::textMatrix(w.df, 2, 1), QStringLiteral("1403/12/30"));
    QCOMPARE(ui::textMatrix(w.df, 2, 3), QStringLiteral("3,125"));

    // Esfand 30 of a common year is refused on leaving the box; the focus stays there.
    pf.messages().expect(kBadDate, ui::mb::Ok, QStringLiteral("پيام"));
    type(QStringLiteral("14041230"));
    key(Qt::Key_Return);
    // On failure, the message names whatever scripted message was never shown.
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(QApplication::focusWidget(), w.mask);
    type(QStringLiteral("14041229"));
    key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Text3);
    type(QStringLiteral("7"));

    // Writes a picture of the window to the working directory; the test fails if the file cannot
    // be saved.
    QVERIFY(w.grab().save(QStringLiteral("window_demo.png")));

    key(Qt::Key_Escape);   // the cancel button closes the window
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
  }
};

SHOP_TEST_MAIN(WindowDemoTest)
#include "tst_window_demo.moc"
