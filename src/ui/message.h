#pragma once
// Message boxes: one function from (text, kind, title) to OK or Cancel.
//
//   if (ui::msgBox(u"..."_s, ui::mb::OkCancel, u"                پيام"_s) != ui::Answer::Ok) return;
//
// The box is a real QMessageBox laid out right to left, with Qt's Persian captions for OK and
// Cancel (see ui::installPersianTranslation). Cancel, Escape and the close button all answer
// Cancel; a box with OK alone answers OK however it is closed.
#include <functional>
#include <memory>

#include <QString>

class QMessageBox;
class QWidget;

namespace ui {

enum class Answer { Ok, Cancel };

// The kinds in use: the classic message-box style values. 1 adds Cancel to OK, 16 is the stop
// icon, 64 the information icon, 524288 aligns the text to the right.
namespace mb {
constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int Stop = 16;
constexpr int StopOkCancel = 17;
constexpr int InfoOkCancel = 65;
constexpr int StopRight = 524304;
constexpr int StopOkCancelRight = 524305;
constexpr int InfoRight = 524352;
}  // namespace mb

// Shows the message and waits for the answer. An empty title shows applicationTitle().
// While a message hook is installed (tests), the hook answers instead and nothing is shown.
Answer msgBox(const QString& text, int kind = mb::Ok, const QString& title = QString());

// The store-failure message: a write was refused and nothing was changed
// ("خطا در ثبت اطلاعات. عمليات انجام نشد", title "اخطار", stop icon).
inline const QString kStoreFailedText = QStringLiteral("خطا در ثبت اطلاعات. عمليات انجام نشد");
void storeFailed();

// The read-failure message: what an action of the clerk read could not be read, so it shows and
// writes nothing of it ("خطا در خواندن اطلاعات. عمليات انجام نشد", title "اخطار", stop icon).
// Said once in an action: the failed readings of the rest of the action say nothing more.
inline const QString kReadFailedText = QStringLiteral("خطا در خواندن اطلاعات. عمليات انجام نشد");
void readFailed();

// The box msgBox would show, not yet shown (for checking how a kind looks).
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, int kind, const QString& title,
                                            QWidget* parent = nullptr);

// The test hook: gets each message exactly as the caller passed it (the title unresolved) and
// returns the answer. setMessageHook returns the hook it replaces, so a scripted hook can put it
// back; an empty hook shows real boxes again.
using MessageHook = std::function<Answer(const QString& text, int kind, const QString& title)>;
MessageHook setMessageHook(MessageHook hook);

}  // namespace ui
