/*
 * Shows the program's message boxes. msgBox sends each message to the hook set by setMessageHook
 * when there is one; otherwise it builds a right-to-left box with makeMessageBox and runs it
 * modally over the active modal widget, or else the active window. The hook is one function-local
 * static shared by every call. storeFailed and readFailed show fixed warnings.
 */
#include "ui/message.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "store/action.h"
#include "ui/look.h"

namespace ui {

namespace {
// An empty hook means real boxes are shown.
MessageHook& hookStore() {
  static MessageHook hook;
  return hook;
}
constexpr int kCancelBit = 1;
constexpr int kStopBit = 16;
constexpr int kInfoBit = 64;
constexpr int kRightBit = 524288;
}  // namespace

MessageHook setMessageHook(MessageHook hook) {
  // Returns the replaced hook so a caller can put it back.
  MessageHook previous = std::move(hookStore());
  hookStore() = std::move(hook);
  return previous;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, int kind, const QString& title,
                                            QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setLayoutDirection(Qt::RightToLeft);
  box->setWindowTitle(title.isEmpty() ? applicationTitle() : title);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  // Stop (16) wins when both icon bits are set: kind 80 shows the Critical icon, and a kind with
  // neither shows no icon.
  if (kind & kStopBit) box->setIcon(QMessageBox::Critical);
  else if (kind & kInfoBit) box->setIcon(QMessageBox::Information);
  else box->setIcon(QMessageBox::NoIcon);
  // With bit 1, Escape answers Cancel; without it, Escape answers Ok.
  if (kind & kCancelBit) {
    box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
  }
  box->setDefaultButton(QMessageBox::Ok);
  if (kind & kRightBit) {
    // Right to left the text already starts at the right; say so explicitly for these kinds.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
      label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  }
  // As wide as the title needs at least, so its blanks do not push the words out of the title bar.
  addTitleStrut(box.get());
  return box;
}

Answer msgBox(const QString& text, int kind, const QString& title) {
  if (hookStore()) return hookStore()(text, kind, title);
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = QApplication::activeWindow();
  auto box = makeMessageBox(text, kind, title, parent);
  box->exec();
  // Any button but Ok counts as Cancel.
  return box->clickedButton() == box->button(QMessageBox::Ok) ? Answer::Ok : Answer::Cancel;
}

void storeFailed() { msgBox(kStoreFailedText, mb::Stop, QStringLiteral("اخطار")); }

void readFailed() {
  store::failedReadingSaid();
  msgBox(kReadFailedText, mb::Stop, QStringLiteral("اخطار"));
}

}  // namespace ui
