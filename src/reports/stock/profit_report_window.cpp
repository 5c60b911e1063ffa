/*
 * Sets up the sales profit window. A side frame of two MethodOption buttons chooses between an
 * invoice-number range (Text1, Text2) and the base's date boxes (Mask1, Mask2), and Option_Click
 * keeps only the chosen method's boxes enabled. On print, printChecks validates the chosen
 * method's inputs and may rewrite them. printJob then copies those texts into a fill of t13
 * through fillProfitByNumbers for inf.rpt, or of t14 through fillProfitByDates for ind.rpt.
 */
#include "reports/stock/profit_report_window.h"

#include <QKeyEvent>
#include <functional>

#include "base/numbers.h"
#include "reports/stock/report_rules.h"
#include "ui/entry.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const QString kEnterNumber = QStringLiteral("شماره فاكتور را وارد نماييد");
const QString kDateWrong = QStringLiteral(".تاريخ را بصورت صحيح وارد نماييد");
const QString kDatesReversed = QStringLiteral(".تاريخ دوم كوچكتر از تاريخ اول مي باشد");

// A method option that runs the click step also when a key has moved the choice: the arrow keys
// tick the next option (its click step runs) and then give the focus to it, so the step runs
// again once the key has done its work, and the focus ends where the step puts it.
class MethodOption : public QRadioButton {
 public:
  MethodOption(const QString& caption, QWidget* parent, std::function<void()> step)
      : QRadioButton(caption, parent), step_(std::move(step)) {}

 protected:
  // Compares the option's state before and after the base key handling, so the step runs only when
  // the key really changed this option; other keys run nothing.
  void keyPressEvent(QKeyEvent* event) override {
    const bool before = isChecked();
    QRadioButton::keyPressEvent(event);
    if (isChecked() != before) step_();
  }

 private:
  std::function<void()> step_;
};

reports::ReportWindow::Design windowDesign() {
  reports::ReportWindow::Design d;
  d.formName = QStringLiteral("Form18");
  d.title = blanks(33) + QStringLiteral("محاسبه سود فروش");
  d.widthTwips = 8700;
  d.fromLabel = QStringLiteral("از تاريخ");
  d.toLabel = QStringLiteral("تا تاريخ");
  d.fromLabelName = QStringLiteral("Label3");
  d.toLabelName = QStringLiteral("Label2");
  d.ownBandTwips = 900;
  d.sideColumnTwips = 2300;
  return d;
}

}  // namespace

Form18::Form18(QWidget* parent) : reports::ReportWindow(windowDesign(), parent) {
  // The method frame at the right.
  Frame4 = new QGroupBox(blanks(1) + QStringLiteral("روش محاسبه سود") + blanks(3), this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  Frame4->setGeometry(sideColumn());
  // Each option runs Option_Click as its key step; the clicked connections below cover the mouse.
  Option1 = new MethodOption(QStringLiteral("شماره فاكتور"), Frame4, [this] { Option_Click(); });
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new MethodOption(QStringLiteral("تاريخ"), Frame4, [this] { Option_Click(); });
  Option2->setObjectName(QStringLiteral("Option2"));
  placeFromRight(Option1, 200, 480, 1900, 360);
  placeFromRight(Option2, 200, 1080, 1900, 360);
  Option1->setChecked(true);

  // The invoice numbers above the dates: "از فاكتور", Text1, "تا فاكتور", Text2.
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(ownBand());
  // Makes a right-aligned label in Frame1, 1000 wide at the given offset from the right; only
  // Label5 is kept in a member.
  auto label = [this](const QString& name, const QString& text, int right) {
    auto* l = new QLabel(text, Frame1);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    placeFromRight(l, right, 240, 1000, 360);
    return l;
  };
  // Makes an invoice-number box, 1500 wide, with the base helpers' shadow, select-on-focus and
  // digit filter.
  auto box = [this](const QString& name, int right) {
    auto* b = new QLineEdit(Frame1);
    b->setObjectName(name);
    b->setAlignment(Qt::AlignCenter);
    placeFromRight(b, right, 240, 1500, 360);
    addShadow(b);
    useFocusSelect(b);
    useDigitFilter(b);
    return b;
  };
  label(QStringLiteral("Label1"), QStringLiteral("از فاكتور"), 150);
  Text1 = box(QStringLiteral("Text1"), 1200);
  Label5 = label(QStringLiteral("Label5"), QStringLiteral("تا فاكتور"), 3150);
  Text2 = box(QStringLiteral("Text2"), 4200);

  setTabOrder(Text1, Text2);
  setTabOrder(Text2, Mask1);
  setTabOrder(Command2, Option1);
  setTabOrder(Option1, Option2);
  useEnterChain({Text1, Text2, Command1});

  connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option_Click(); });

  // Opening: the invoice-number method.
  Mask1->setEnabled(false);
  Mask2->setEnabled(false);
  Text1->setFocus();
}

void Form18::Option_Click() {
  const bool byNumbers = Option1->isChecked();
  Text1->setEnabled(byNumbers);
  Text2->setEnabled(byNumbers);
  Mask1->setEnabled(!byNumbers);
  Mask2->setEnabled(!byNumbers);
  (byNumbers ? static_cast<QWidget*>(Text1) : Mask1)->setFocus();
}

bool Form18::printChecks() { return Option1->isChecked() ? numberChecks() : dateChecks(); }

bool Form18::numberChecks() {
  // A reversed range is narrowed to its first number, before the empty test.
  if (base::leadingNumber(Text1->text()) > base::leadingNumber(Text2->text())) Text2->setText(Text1->text());
  if (Text1->text().isEmpty()) {
    ui::msgBox(kEnterNumber, ui::mb::Ok, blanks(18) + kMessage);
    Text1->setFocus();
    return false;
  }
  // An empty end becomes the start, so one number alone reports that one invoice.
  if (Text2->text().isEmpty()) Text2->setText(Text1->text());
  return true;
}

bool Form18::dateChecks() {
  // Each failed test shows its message, puts a fresh value in the failing box (the default for a
  // wrong date, the first date for a reversed pair), focuses it and stops the print. The tests run
  // in order: Mask1, Mask2, then the order of the two dates.
  if (!dates_.IsValidDate(Mask1->text())) {
    ui::msgBox(kDateWrong, ui::mb::Ok, blanks(20) + kMessage);
    Mask1->setText(defaultFrom());
    Mask1->setFocus();
    return false;
  }
  if (!dates_.IsValidDate(Mask2->text())) {
    ui::msgBox(kDateWrong, ui::mb::Ok, blanks(21) + kMessage);
    Mask2->setText(defaultTo());
    Mask2->setFocus();
    return false;
  }
  if (dates_.CompareDates(Mask1->text(), Mask2->text()) > 0) {
    ui::msgBox(kDatesReversed, ui::mb::Ok, blanks(19) + kMessage);
    Mask2->setText(Mask1->text());
    Mask2->setFocus();
    return false;
  }
  return true;
}

QHash<QString, QString> Form18::headerValues() const {
  QHash<QString, QString> values = ReportWindow::headerValues();
  // Filled from the number boxes whichever method is ticked.
  values.insert(QStringLiteral("fnf"), Text1->text());
  values.insert(QStringLiteral("fne"), Text2->text());
  return values;
}

Form18::PrintJob Form18::printJob() {
  if (Option1->isChecked()) {
    // A bound that is not wholly a number ("12/3") takes no row.
    const QString first = Text1->text(), last = Text2->text();
    return {QStringLiteral("\\inf.rpt"), [first, last] {
              return reports::stock::fillProfitByNumbers(first, last, base::parseNumber(first), base::parseNumber(last));
            }};
  }
  const QString from = Mask1->text(), to = Mask2->text();
  return {QStringLiteral("\\ind.rpt"), [from, to] { return reports::stock::fillProfitByDates(from, to); }};
}
