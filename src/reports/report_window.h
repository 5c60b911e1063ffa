#pragma once
// The report window shared by the report windows: an all box with a choose-only name list and
// a "..." picker button, a range of two date boxes, and the print and back buttons. Each window
// states in its Design which of these it has and what they read; a window with controls of its
// own adds them to the frames below (or a frame of its own) in its constructor.
//
// Opening: the list is filled once from pn of its table (sorted by Persian collation, or in table
// order where the Design says so; an empty name is an empty entry, a name with no value adds
// nothing, duplicates stay); the all box is ticked and nothing is chosen; Mask1 holds this year's
// first day, Mask2 today.
//
// All box and list: ticking Check1 clears the choice; choosing an entry (mouse, keyboard or the
// picker) whose text is not empty unticks Check1; unticking touches nothing.
//
// Date boxes: leaving one with a text the date service rejects shows the window's message, puts
// back the box's default computed anew (this year's first day, or today) and the focus back into
// the box; a click that moved the focus away does not reach its target.
//
// Enter: Check1 -> Combo1 -> Mask1 -> Mask2 -> Command1, as far as the window has them; Enter in
// the list of a window without dates does nothing. The window has no default button; Command2 is
// the cancel button (Esc).
//
// Names that could not be read: the opening shows none (the read-failure message is the action's),
// and a print that would take its name from the list says the read-failure message and fills
// nothing; a print of all names goes on.
//
// Print (Command1): printChecks() (a failed check has shown its message and moved the focus;
// nothing changes), then printJob(): its fill runs and the report runs over the filled table
// (reports::runReport); an empty report still shows the window's range and name (headerValues()).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "reports/work_table.h"
#include "session/date_service.h"
#include "ui/date_box.h"
#include "ui/window.h"

namespace reports {

class ReportWindow : public ui::Window {
  Q_OBJECT

 public:
  // The picker the "..." button opens.
  enum class Picker { None, Goods, Persons };

  struct Design {
    QString formName;   // the window's objectName ("Form10")
    QString title;      // blanks included
    int widthTwips = 6600;

    // The choice frame: the all box Check1 and the list Combo1 with its label Label3, filled from
    // pn of listTable. No all box when allCaption is empty; no list when listTable is empty.
    QString allCaption;
    QString listTable;
    QString listLabel;
    bool listSorted = true;        // false: the list keeps the table's order
    int listLabelTwips = 1000;     // the list label's width
    int choiceHeight = 840;        // the choice frame's height, in twips, for windows that add to it
    Picker picker = Picker::None;  // the "..." button Command3 beside the list
    QString pickerTooltip;
    // The work-table field that holds the chosen name (a report's "نام شخص" or "نام كالا" in its
    // header); empty when the window's reports show no name.
    QString nameField;

    // The date frame: Mask1 and Mask2 with their labels Label1 and Label2; none when fromLabel is
    // empty. The message a date box shows when left with a date the service rejects.
    QString fromLabel;
    QString toLabel;
    // The objectNames of the list's label and of the two date labels, where a window names
    // them otherwise.
    QString listLabelName = QStringLiteral("Label3");
    QString fromLabelName = QStringLiteral("Label1");
    QString toLabelName = QStringLiteral("Label2");
    QString dateMessage = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
    QString dateMessageTitle = QStringLiteral("پيام");

    // Room for frames of the window's own (ownBand(), sideColumn()): a band this high above the
    // choice and date frames, and a column this wide at the right of the band and those frames.
    int ownBandTwips = 0;
    int sideColumnTwips = 0;
  };

  ReportWindow(const Design& design, QWidget* parent);

  // This year's first day and today, from the window's own date service.
  QString defaultFrom() const;
  QString defaultTo() const;

  // Handlers.
  void Form_Load();       // list fill and default dates; run by the constructor
  void Check1_Click();    // on every change of the tick
  void Combo1_Click();    // an entry chosen
  void Command1_Click();  // print
  void Command2_Click();  // back
  void Command3_Click();  // "..."

  const Design& design() const { return design_; }

  // Null where the Design has no such control. Label3 is the list's label, Label1 and Label2 the
  // date labels, whatever the Design names them.
  QCheckBox* Check1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* Command3 = nullptr;
  ui::DateBox* Mask1 = nullptr;
  ui::DateBox* Mask2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Command1;  // print
  QPushButton* Command2;  // back; the cancel button

  // The frames, top to bottom (null when absent); a window may move them or add to them.
  QGroupBox* choiceFrame = nullptr;
  QGroupBox* dateFrame = nullptr;
  QGroupBox* buttonFrame;

 protected:
  // What a print fills and which report file then runs over it.
  struct PrintJob {
    QString reportFile;          // "\psr.rpt"
    std::function<bool()> fill;  // one of the report rules; false when the store refused
  };

  // The window's own checks before the fill; false ends the print (the check has shown its
  // message and put the focus in its box).
  virtual bool printChecks() { return true; }
  virtual PrintJob printJob() = 0;
  // What the report's header shows, by work-table field, when the fill left no row to read it
  // from: the report date cda (today), the range df and de (Mask1, Mask2) and the chosen name
  // (the Design's nameField; none while the all box is ticked). A window with other header
  // values (a range of invoice numbers) adds them.
  virtual QHash<QString, QString> headerValues() const;

  // A print's date check: Mask1, then Mask2, tested with the window's own date service; the
  // first refused one shows the message (OK alone) and gets the focus, keeping its text.
  bool datesValid(const QString& message, const QString& title);

  // Wires a date box of the window as a report date box: focus colours and the leave check,
  // with defaultText() put back after a refused leave.
  void useReportDateBox(ui::DateBox* box, std::function<QString()> defaultText);
  // A date box with its label (named labelName) at `top` of frame, the pair standing `right`
  // twips from the frame's right edge; with its grey shadow label Label4.
  ui::DateBox* addDateBox(QWidget* frame, const QString& name, const QString& labelName, const QString& label,
                          int right, int top, QLabel** labelMade = nullptr);
  // The room the Design keeps for the window's own frames, in pixels of the window.
  QRect ownBand() const { return ownBand_; }
  QRect sideColumn() const { return sideColumn_; }

  // Places w at x measured from the right edge of its parent (right-to-left reading), in twips.
  static void placeFromRight(QWidget* w, int right, int top, int width, int height);
  // A grey label behind box, 120 twips to the right and 240 twips lower: the box's shadow.
  static QLabel* addShadow(QWidget* box);

  // The window's own date service (every instance answers alike).
  session::DateService dates_;

 private:
  void fillList();

  Design design_;
  bool listRead_ = true;  // the list's names were read (false: the opening could not read them)
  QRect ownBand_;
  QRect sideColumn_;
};

}  // namespace reports
