/*
 * Routes every message box the program raises to answer() for as long as the script lives, by
 * installing a message hook and keeping the previous one. expect() queues messages in order.
 * answer() compares each shown message with the one at next_, runs its whileShown callback and
 * returns its scripted answer; any other message is recorded as unexpected, fails the current test
 * and is answered Cancel. The destructor puts the previous hook back, so an outer script takes
 * over again, and then fails the test if anything is still pending.
 */
#include "support/message_script.h"

#include <QTest>

namespace testsupport {

namespace {
QString describe(const QString& text, int kind, const QString& title) {
  return QStringLiteral("\"%1\" (kind %2, title \"%3\")").arg(text).arg(kind).arg(title);
}
}  // namespace

MessageScript::MessageScript() {
  previous_ = ui::setMessageHook(
      [this](const QString& text, int kind, const QString& title) { return answer(text, kind, title); });
}

MessageScript::~MessageScript() {
  ui::setMessageHook(std::move(previous_));
  // Fails only inside a test function that has not failed yet, so an earlier failure, such as one
  // from answer(), is not reported a second time.
  if (!allShown() && !QTest::currentTestFailed() && QTest::currentTestFunction())
    QTest::qFail(qPrintable(QStringLiteral("message script: ") + pending()), __FILE__, __LINE__);
}

MessageScript& MessageScript::expect(const QString& text, int kind, const QString& title, ui::Answer answer,
                                     std::function<void()> whileShown) {
  expected_.append({text, kind, title, answer, std::move(whileShown)});
  return *this;
}

ui::Answer MessageScript::answer(const QString& text, int kind, const QString& title) {
  ++shown_;
  // Only the message at next_ can match. A right message arriving early counts as unexpected and
  // does not advance next_, so the one it skipped still shows in pending().
  if (next_ < expected_.size()) {
    const Message& m = expected_.at(next_);
    if (m.text == text && m.kind == kind && m.title == title) {
      ++next_;
      if (m.whileShown) m.whileShown();
      return m.answer;
    }
  }
  const QString what = QStringLiteral("unexpected message ") + describe(text, kind, title);
  unexpected_.append(what);
  qWarning("%s", qPrintable(what));
  if (!QTest::currentTestFailed() && QTest::currentTestFunction())
    QTest::qFail(qPrintable(what + QStringLiteral("; expected next: ") +
                            (next_ < expected_.size() ? describe(expected_[next_].text, expected_[next_].kind,
                                                                 expected_[next_].title)
                                                      : QStringLiteral("none"))),
                 __FILE__, __LINE__);
  return ui::Answer::Cancel;
}

QString MessageScript::pending() const {
  QStringList parts = unexpected_;
  for (int i = next_; i < expected_.size(); ++i)
    parts.append(QStringLiteral("not shown: ") + describe(expected_[i].text, expected_[i].kind, expected_[i].title));
  return parts.join(QStringLiteral("; "));
}

}  // namespace testsupport
