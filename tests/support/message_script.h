#pragma once
// Answers the program's message boxes in a test, from a script.
//
//   testsupport::MessageScript messages;          // from here on, any message fails the test
//   messages.expect(u"عدد را ..."_s, ui::mb::Ok, u"پيام"_s);               // answered OK
//   messages.expect(u"..."_s, ui::mb::OkCancel, u"   پيام"_s, ui::Answer::Cancel);
//   ... drive the window ...
//   QVERIFY2(messages.allShown(), qPrintable(messages.pending()));
//
// Messages must come in the order expected, each with exactly the text, kind and title given
// (the title as the caller passes it: "" for a message without one). A message that is not the
// next expected one fails the test and is answered Cancel. Expected messages still missing when
// the script ends fail the test too. Scripts nest: a script put in place while another is active
// takes over and hands back when it ends.
#include <QList>
#include <QString>
#include <functional>

#include "ui/message.h"

namespace testsupport {

class MessageScript {
 public:
  MessageScript();
  ~MessageScript();
  MessageScript(const MessageScript&) = delete;
  MessageScript& operator=(const MessageScript&) = delete;

  // whileShown, when given, runs as the message is shown, before it is answered (the focus taken
  // by the box, say).
  MessageScript& expect(const QString& text, int kind, const QString& title, ui::Answer answer = ui::Answer::Ok,
                        std::function<void()> whileShown = {});
  // The read-failure message (ui::readFailed).
  MessageScript& expectReadFailed() { return expect(ui::kReadFailedText, ui::mb::Stop, QStringLiteral("اخطار")); }

  // True when every expected message has been shown and no other came.
  bool allShown() const { return next_ == expected_.size() && unexpected_.isEmpty(); }
  // What is still expected and what came unexpectedly, for a failure message.
  QString pending() const;
  // How many messages were shown (expected or not).
  int shownCount() const { return shown_; }

 private:
  struct Message {
    QString text;
    int kind;
    QString title;
    ui::Answer answer;
    std::function<void()> whileShown;
  };
  ui::Answer answer(const QString& text, int kind, const QString& title);

  QList<Message> expected_;
  int next_ = 0;
  int shown_ = 0;
  QStringList unexpected_;
  ui::MessageHook previous_;
};

}  // namespace testsupport
