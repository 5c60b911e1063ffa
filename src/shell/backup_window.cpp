#include "shell/backup_window.h"

#include <QDir>
#include <QFileDialog>

#include "shell/backup_rules.h"
#include "session/date_service.h"
#include "session/module1.h"
#include "ui/look.h"
#include "ui/message.h"

Form8::FolderChooser Form8::BrowseForFolder = &Form8::browseWithDialog;

QString Form8::browseWithDialog(const QString& startFolder, QWidget* owner, const QString& title) {
  // The title's leading "&" is a mnemonic mark, not text.
  QString caption = title;
  if (caption.startsWith(QLatin1Char('&'))) caption.remove(0, 1);
  return QFileDialog::getExistingDirectory(owner, caption.trimmed(), startFolder, QFileDialog::ShowDirsOnly);
}

Form8::Form8(QWidget* parent)
    : shell::CopyWindow({QStringLiteral("Form8"), ui::blanks(41) + QStringLiteral("تهيه نسخه پشتيباني"),
                         QStringLiteral("مسيري كه مي خواهيد در آن نسخه پشتيبان ذخيره شود را انتخاب نماييد"),
                         QStringLiteral("انتخاب مسير ذخيره فايل"), QDir::toNativeSeparators(QDir::homePath())},
                        parent) {
  setCancelButton(Command2);
}

void Form8::Command3_Click() {
  // Cancelling the dialog empties the box.
  Text1->setText(BrowseForFolder(Text1->text(), this, QStringLiteral("&") + ui::blanks(35) + QStringLiteral("انتخاب مسير فايل")));
}

void Form8::Command1_Click() {
  if (Text1->text().isEmpty()) {
    ui::msgBox(QStringLiteral("لطفأ مسير را درست وارد كنيد"), ui::mb::Ok, ui::blanks(15) + QStringLiteral("پيام"));
    return;
  }
  startCopy([this] {
    // The name is fixed now: a backup that runs past midnight is still judged by its own file.
    target_ = shell::backupFileName(Text1->text(), Module1::datesrv().Shamsi());
    copied_ = shell::backupDataFile(target_);
  });
}

void Form8::Timer1_Timer() {
  pb->setValue(pb->value() + 3);
  if (pb->value() < 98) return;
  Timer1->stop();
  // Judged by the copy's own result: an earlier backup of the same name proves nothing.
  if (copied_)
    ui::msgBox(QStringLiteral("نسخه پشتيبان با موفقيت تهيه شد"), ui::mb::Ok, QStringLiteral("پيام"));
  else
    ui::msgBox(QStringLiteral("براي تهيه نسخه پشتيبان تمام کاربران بايد از سيستم خارج شوند"), ui::mb::StopRight,
               QStringLiteral("اخطار"));
  close();
}
