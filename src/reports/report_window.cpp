/*
 * Builds each report window from its Design: the frames are stacked top to bottom from a running
 * `top`, and every control is placed in twips from its frame's right edge. The constructor then
 * wires the tab and Enter order and the handlers, and runs `Form_Load` to fill the list and the
 * default dates. A print runs `Command1_Click`, then `printChecks`, then `printJob`, then
 * `runReport` with `headerValues`. The "..." button stores the window's objectName in
 * `Module1::callerform` and opens the chosen picker modally.
 */
#include "reports/report_window.h"

#include <QCollator>
#include <QGuiApplication>
#include <QStringListModel>
#include <algorithm>

#include "base/resources.h"
#include "masterdata/goods_picker.h"
#include "masterdata/person_picker.h"
#include "session/module1.h"
#include "store/action.h"
#include "store/query.h"
#include "ui/buttons.h"
#include "ui/entry.h"
#include "ui/grid.h"
#include "ui/keys.h"
#include "ui/look.h"
#include "ui/message.h"

namespace reports {

namespace {

using ui::twips;

constexpr int kMargin = 120;       // between the window's edge and its frames, in twips
constexpr int kRowHeight = 360;    // a box or label
// Read by `QColor::fromRgb` as 0xRRGGBB with alpha forced opaque, so this is the picker button's
// red fill.
constexpr int kPickerRed = 0xFF0000;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  return l;
}

QGroupBox* makeFrame(QWidget* parent, const QString& name) {
  auto* f = new QGroupBox(parent);
  f->setObjectName(name);
  return f;
}

}  // namespace

void ReportWindow::placeFromRight(QWidget* w, int right, int top, int width, int height) {
  // x is the parent's width minus `right` minus `width`, so the parent must already have its final
  // geometry. Check1 (right 150, width 1700) in a 6360-twip frame gets its left edge at 4510.
  const int parentWidth = w->parentWidget() ? w->parentWidget()->width() : 0;
  w->setGeometry(parentWidth - twips(right) - twips(width), twips(top), twips(width), twips(height));
}

QLabel* ReportWindow::addShadow(QWidget* box) {
  auto* shadow = new QLabel(box->parentWidget());
  shadow->setObjectName(QStringLiteral("Label4"));
  shadow->setAutoFillBackground(true);
  ui::setBackground(shadow, QColor(128, 128, 128));
  // Placed from the box's current geometry, so the box must already be placed. `stackUnder` keeps
  // the box drawn over its shadow.
  shadow->setGeometry(box->geometry().translated(twips(120), twips(240)));
  shadow->stackUnder(box);
  return shadow;
}

ReportWindow::ReportWindow(const Design& design, QWidget* parent) : ui::Window(parent), design_(design) {
  base::loadResources();
  setObjectName(design.formName);
  setWindowTitle(design.title);
  const int width = design.widthTwips;
  // A side column takes its own width plus one margin. At width 6600 with a 1500 column, the
  // frames get 6600 − 240 − 1620 = 4740 twips.
  const int side = design.sideColumnTwips > 0 ? design.sideColumnTwips + kMargin : 0;
  const int frameWidth = width - 2 * kMargin - side;  // the choice and date frames
  int top = kMargin;
  // Only the width matters here; the real height is known only after the last frame and is set by
  // `setFixedSize` below.
  resize(twips(width), twips(4000));  // the frames are placed against this width
  if (design.ownBandTwips > 0) {
    ownBand_ = QRect(twips(kMargin), twips(top), twips(frameWidth), twips(design.ownBandTwips));
    top += design.ownBandTwips + kMargin;
  }

  // The choice frame: in right-to-left reading the all box, the list's label, the list, "...".
  const bool hasChoice = !design.allCaption.isEmpty() || !design.listTable.isEmpty();
  if (hasChoice) {
    choiceFrame = makeFrame(this, QStringLiteral("Frame1"));
    choiceFrame->setGeometry(twips(kMargin), twips(top), twips(frameWidth), twips(design.choiceHeight));
    // `right` moves leftward along the row: all box 1700 plus a 100 gap, label plus 50, list 2700
    // plus 50, then the picker. With a 1100 label, the picker stands at 5850 and its left edge
    // falls at 90 in a 6360 frame.
    int right = 150;
    if (!design.allCaption.isEmpty()) {
      Check1 = new QCheckBox(design.allCaption, choiceFrame);
      Check1->setObjectName(QStringLiteral("Check1"));
      Check1->setChecked(true);
      placeFromRight(Check1, right, 300, 1700, kRowHeight);
      right += 1800;
    }
    if (!design.listTable.isEmpty()) {
      Label3 = makeLabel(choiceFrame, design.listLabelName, design.listLabel);
      placeFromRight(Label3, right, 300, design.listLabelTwips, kRowHeight);
      right += design.listLabelTwips + 50;
      Combo1 = new QComboBox(choiceFrame);
      Combo1->setObjectName(QStringLiteral("Combo1"));
      Combo1->setEditable(false);
      ui::setBoxColour(Combo1, ui::kNormalColour);
      placeFromRight(Combo1, right, 290, 2700, 380);
      right += 2750;
      if (design.picker != Picker::None) {
        Command3 = new QPushButton(QStringLiteral("..."), choiceFrame);
        Command3->setObjectName(QStringLiteral("Command3"));
        Command3->setToolTip(design.pickerTooltip);
        Command3->setAutoDefault(false);
        QPalette p = Command3->palette();
        p.setColor(QPalette::Button, QColor::fromRgb(kPickerRed));
        Command3->setPalette(p);
        Command3->setAutoFillBackground(true);
        placeFromRight(Command3, right, 290, 420, 380);
      }
    }
    top += design.choiceHeight + kMargin;
  }

  // The date frame: ": از تاريخ", Mask1, ": تا تاريخ", Mask2.
  if (!design.fromLabel.isEmpty()) {
    dateFrame = makeFrame(this, QStringLiteral("Frame2"));
    dateFrame->setGeometry(twips(kMargin), twips(top), twips(frameWidth), twips(900));
    // `labelMade` stores the labels in Label1 and Label2 whatever objectNames the Design gives
    // them.
    Mask1 = addDateBox(dateFrame, QStringLiteral("Mask1"), design.fromLabelName, design.fromLabel, 150, 240, &Label1);
    Mask2 = addDateBox(dateFrame, QStringLiteral("Mask2"), design.toLabelName, design.toLabel, 3150, 240, &Label2);
    // The defaults are lambdas, so each refused leave computes the date anew rather than reusing
    // the opening's value.
    useReportDateBox(Mask1, [this] { return defaultFrom(); });
    useReportDateBox(Mask2, [this] { return defaultTo(); });
    top += 900 + kMargin;
  }

  // `top` already includes the margin after the last frame and began at one margin. With choice
  // 840 and dates 900, top is 2100 and the column is 1860 high, which is 840 + 120 + 900.
  if (side > 0) sideColumn_ = QRect(twips(width - kMargin - design.sideColumnTwips), twips(kMargin),
                                    twips(design.sideColumnTwips), twips(top - 2 * kMargin));

  // The buttons, across the window: print at the right, back at the left.
  const int buttonsWidth = width - 2 * kMargin;
  buttonFrame = makeFrame(this, QStringLiteral("Frame3"));
  buttonFrame->setGeometry(twips(kMargin), twips(top), twips(buttonsWidth), twips(1100));
  Command1 = ui::pictureButton(QStringLiteral("Command1"), QStringLiteral(":/pictures/report_print.png"), buttonFrame);
  Command2 = ui::pictureButton(QStringLiteral("Command2"), QStringLiteral(":/pictures/close.png"), buttonFrame);
  // In the 6360-twip button frame, Command1's left edge falls 60 twips right of centre and
  // Command2's right edge 60 twips left of it, leaving a centred 120-twip gap.
  placeFromRight(Command1, buttonsWidth / 2 - 960, 200, 900, 700);
  placeFromRight(Command2, buttonsWidth / 2 + 60, 200, 900, 700);
  top += 1100 + kMargin;
  setFixedSize(twips(width), twips(top));
  setCancelButton(Command2);

  // Enter and tab order: the choice, the dates, print, back, "...".
  QList<QWidget*> order;
  if (Check1) order << Check1;
  if (Combo1) order << Combo1;
  if (Mask1) order << Mask1 << Mask2;
  order << Command1 << Command2;
  if (Command3) order << Command3;
  // Chains each control to the next, so only the controls this window has join the order.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  if (Check1 && Combo1) useEnterNext(Check1, Combo1);
  if (Combo1) {
    if (Mask1) useEnterNext(Combo1, Mask1);
    else onKeyDown(Combo1, [](int& keyCode) {
      if (keyCode == ui::key::Enter) keyCode = 0;  // Enter in the list does nothing
    });
  }
  if (Mask1) useEnterChain({Mask1, Mask2, Command1});

  // `toggled` also fires when `Combo1_Click` unticks the box; `Check1_Click` then does nothing
  // because the box is no longer ticked.
  if (Check1) connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
  // `activated` follows only the user's choice, not `setCurrentIndex(-1)`, so clearing the choice
  // from the all box does not come back here.
  if (Combo1) connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  if (Command3) connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

  // Runs after all wiring. A derived window's constructor body comes later, so the list and dates
  // are already filled when it adds its own controls.
  Form_Load();
  if (!order.isEmpty()) order.first()->setFocus();
}

ui::DateBox* ReportWindow::addDateBox(QWidget* frame, const QString& name, const QString& labelName,
                                      const QString& label, int right, int top, QLabel** labelMade) {
  QLabel* l = makeLabel(frame, labelName, label);
  if (labelMade) *labelMade = l;
  placeFromRight(l, right, top, 1000, kRowHeight);
  auto* box = new ui::DateBox(frame);
  box->setObjectName(name);
  box->setFont(ui::titr(9, true));
  placeFromRight(box, right + 1050, top, 1500, kRowHeight);
  addShadow(box);
  return box;
}

void ReportWindow::useReportDateBox(ui::DateBox* box, std::function<QString()> defaultText) {
  useFocusSelect(box);
  onLostFocus(box, [this, box, defaultText] {
    // Read before the message box runs, then handed to `dropPendingClick` so a click that took the
    // focus away is not delivered.
    const bool pressed = QGuiApplication::mouseButtons() != Qt::NoButton;
    ui::leavewhite(box);
    // The leave check asks `Module1::datesrv()`, while the print's check uses the window's own
    // `dates_`.
    if (Module1::datesrv().IsValidDate(box->text())) return;
    ui::msgBox(design_.dateMessage, ui::mb::Ok, design_.dateMessageTitle);
    ui::dropPendingClick(pressed);
    box->setText(defaultText());
    box->setFocus(Qt::OtherFocusReason);
  });
}

QString ReportWindow::defaultFrom() const {
  // For a current year of 1400 this gives "1400/01/01".
  return QString::number(dates_.CurrentYear()) + QStringLiteral("/01") + QStringLiteral("/01");
}

QString ReportWindow::defaultTo() const { return dates_.Shamsi(); }

void ReportWindow::Form_Load() {
  fillList();
  if (Mask1) {
    Mask1->setText(defaultFrom());
    Mask2->setText(defaultTo());
  }
}

void ReportWindow::fillList() {
  if (!Combo1) return;
  QStringList names;
  const store::ReadWatch watch;
  store::Query q(store::File::Data,
                 QStringLiteral("SELECT pn FROM %1 WHERE pn IS NOT NULL ORDER BY id").arg(design_.listTable));
  while (q.next()) names << q.value(0).toString();
  // Names that could not be read are not shown, not even those read before the reading failed.
  listRead_ = !watch.failed();
  // A failure at any row empties the whole list, so a partial list is never shown as complete.
  if (!listRead_) names.clear();
  if (design_.listSorted)
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return ui::textCollator().compare(a, b) < 0; });
  // The names as a plain list of texts: a list item of its own for each name took three times
  // the room (26 MB for 100,000 goods), for as long as the window is open.
  Combo1->setModel(new QStringListModel(names, Combo1));
  // Nothing is chosen after a fill; this does not emit `activated`, so Check1 stays ticked.
  Combo1->setCurrentIndex(-1);
}

void ReportWindow::Check1_Click() {
  // This also runs on an untick, which leaves the choice as it is.
  if (Check1->isChecked() && Combo1) Combo1->setCurrentIndex(-1);
}

void ReportWindow::Combo1_Click() {
  // An entry with empty text leaves the all box ticked.
  if (Check1 && !Combo1->currentText().isEmpty()) Check1->setChecked(false);
}

void ReportWindow::Command1_Click() {
  // A report of one name when the names could not be read: the name is not the clerk's choice
  // from the stored names, so nothing is filled (the window is opened again to print it).
  if (!listRead_ && Combo1 && !(Check1 && Check1->isChecked())) return ui::readFailed();
  if (!printChecks()) return;
  const PrintJob job = printJob();
  // A window without dates passes empty range texts to the PDF name.
  runReport(this, job.reportFile, job.fill, headerValues(),
            reportPdfName(windowTitle(), Mask1 ? Mask1->text() : QString(), Mask2 ? Mask2->text() : QString()));
}

QHash<QString, QString> ReportWindow::headerValues() const {
  // For example, a ticked all box with both dates gives cda, df and de and no name field.
  QHash<QString, QString> values{{QStringLiteral("cda"), dates_.Shamsi()}};
  if (Mask1) {
    values.insert(QStringLiteral("df"), Mask1->text());
    values.insert(QStringLiteral("de"), Mask2->text());
  }
  // The name is added only for a window with a list and a nameField, and only while the all box is
  // not ticked.
  if (Combo1 && !design_.nameField.isEmpty() && !(Check1 && Check1->isChecked()))
    values.insert(design_.nameField, Combo1->currentText());
  return values;
}

bool ReportWindow::datesValid(const QString& message, const QString& title) {
  // Requires both date boxes; Mask1 is tested first, so it gets the focus when both are wrong.
  for (ui::DateBox* box : {Mask1, Mask2}) {
    if (dates_.IsValidDate(box->text())) continue;
    ui::msgBox(message, ui::mb::Ok, title);
    box->setFocus();
    return false;
  }
  return true;
}

void ReportWindow::Command2_Click() { close(); }

void ReportWindow::Command3_Click() {
  // Stored before the picker opens. With `Picker::None` nothing opens; the modal picker is
  // destroyed when this returns.
  Module1::callerform = objectName();
  if (design_.picker == Picker::Goods) {
    Form14 picker(this);
    picker.exec();
  } else if (design_.picker == Picker::Persons) {
    Form15 picker(this);
    picker.exec();
  }
}

}  // namespace reports
