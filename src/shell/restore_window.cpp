/*
 * Runs the restore window, where the user picks a backup through a replaceable chooser and the
 * start button checks it in order: an empty path, a missing file, then the business file itself or
 * a file of another system, each stopping with its own message. After the user confirms, the
 * restore runs through the copy window's startCopy and stores its outcome in result_. The timer
 * then moves the bar on and reports that outcome before the window closes.
 */
#include "shell/restore_window.h"

#include <QFileDialog>

#include "store/folder.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {
const QString kWarning = QStringLiteral("اخطار");
}  // namespace

// Static and replaceable, so every Form9 asks through this one chooser, and a chooser a test puts
// here serves every window until it is set back.
Form9::FileChooser Form9::GetOpenFileName = &Form9::openWithDialog;

QString Form9::openWithDialog(QWidget* owner) {
  return QFileDialog::getOpenFileName(owner, QStringLiteral("Open File"), QString(), QStringLiteral("MDB Files (*.mdb)"));
}

Form9::Form9(QWidget* parent)
    : shell::CopyWindow({QStringLiteral("Form9"), ui::blanks(47) + QStringLiteral("بازيابي اطلاعات"),
                         QStringLiteral("فايل پشتيبان را انتخاب نماييد"), QStringLiteral("انتخاب مسير فايل"), QString()},
                        parent) {
  setTabOrder(Command3, Text1);
  setTabOrder(Text1, Command1);
  setTabOrder(Command1, Command2);
  setCancelButton(Command1);
  Command3->setFocus();
}

void Form9::Command3_Click() { Text1->setText(GetOpenFileName(this)); }

void Form9::Command1_Click() {
  const QString chosen = Text1->text();
  if (chosen.isEmpty()) {
    ui::msgBox(QStringLiteral("مسير فايل را انتخاب كنيد"), ui::mb::Ok, ui::blanks(15) + QStringLiteral("پيام"));
    return;
  }
  if (!store::FileExist(chosen)) {
    ui::msgBox(QStringLiteral("...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد"), ui::mb::StopRight,
               kWarning);
    return;
  }
  // Only a data file of this system may replace the business file, and never the file itself.
  if (shell::isTheDataFile(chosen) || !shell::isDataFileOfThisSystem(chosen)) {
    ui::msgBox(QStringLiteral("فايل انتخاب شده فايل اطلاعات برنامه نمي باشد"), ui::mb::StopRight, kWarning);
    return;
  }
  // Any answer but Ok closes the window with the business file untouched.
  if (ui::msgBox(QStringLiteral("با اين كار تمام اطلاعات فعلي شما حذف شده و اطلاعات فايل انتخاب شده جايگزين آن مي شود"),
                 ui::mb::StopOkCancelRight, kWarning) != ui::Answer::Ok) {
    close();
    return;
  }
  // result_ starts as Failed, so the timer reports failure unless this restore stored Restored.
  startCopy([this, &chosen] { result_ = shell::restoreDataFile(chosen); });
}

void Form9::Timer1_Timer() {
  // The bar climbs by 5 each tick. From 0 it takes 20 ticks to reach 100, and the 21st tick (value
  // 100, above 95) stops the timer and reports.
  if (pb->value() <= 95) {
    pb->setValue(pb->value() + 5);
    return;
  }
  Timer1->stop();
  if (result_ == shell::RestoreResult::Restored)
    ui::msgBox(QStringLiteral("بازيابي اطلاعات با موفقيت انجام شد"), ui::mb::Ok, QStringLiteral("تمام"));
  else
    ui::msgBox(QStringLiteral("بازيابي اطلاعات انجام نشد"), ui::mb::StopRight, kWarning);
  close();
}
