// Message boxes: the eight kinds, right-to-left with Persian captions, the title fallback, the
// answers, and the scripted hook tests use.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/message_script.h"
#include "support/widgets.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

namespace {
// Returns true at the first character in the Arabic script, which Persian letters belong to, so a
// caption counts as Persian if any of its letters is; an empty string gives false.
bool hasArabicScript(const QString& s) {
  for (QChar c : s)
    if (c.script() == QChar::Script_Arabic) return true;
  return false;
}
}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(ui::setupApplication(*qApp)); }

  // Each row, named by its kind number, gives what the box built from that kind must have: whether
  // Cancel sits beside Ok, which icon it shows, and whether its message label is right-aligned.
  void kinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("right");
    QTest::newRow("0") << 0 << false << int(QMessageBox::NoIcon) << false;
    QTest::newRow("1") << 1 << true << int(QMessageBox::NoIcon) << false;
    QTest::newRow("16") << 16 << false << int(QMessageBox::Critical) << false;
    QTest::newRow("17") << 17 << true << int(QMessageBox::Critical) << false;
    QTest::newRow("65") << 65 << true << int(QMessageBox::Information) << false;
    QTest::newRow("524304") << 524304 << false << int(QMessageBox::Critical) << true;
    QTest::newRow("524305") << 524305 << true << int(QMessageBox::Critical) << true;
    QTest::newRow("524352") << 524352 << false << int(QMessageBox::Information) << true;
  }
  // Builds the box without showing it and checks it against the row; the title goes in with two
  // leading blanks and must come back unchanged, and the box must hold exactly one or two buttons.
  void kinds() {
    QFETCH(int, kind);
    QFETCH(bool, cancel);
    QFETCH(int, icon);
    QFETCH(bool, right);
    auto box = ui::makeMessageBox(QStringLiteral("متن"), kind, QStringLiteral("  پيام"));
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(box->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(box->windowTitle(), QStringLiteral("  پيام"));
    QVERIFY(box->button(QMessageBox::Ok));
    QCOMPARE(box->button(QMessageBox::Cancel) != nullptr, cancel);
    QCOMPARE(box->buttons().size(), cancel ? 2 : 1);
    // Persian captions from Qt's own translation.
    QVERIFY2(hasArabicScript(box->button(QMessageBox::Ok)->text()), qPrintable(box->button(QMessageBox::Ok)->text()));
    if (cancel) QVERIFY(hasArabicScript(box->button(QMessageBox::Cancel)->text()));
    // Only rows marked right look up the label, by its object name; the other rows leave its
    // alignment unchecked.
    if (right) {
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label);
      QVERIFY(label->alignment() & Qt::AlignRight);
    }
  }

  // An empty title falls back to the application's title, which is then checked to be non-empty,
  // so the comparison cannot pass on two empty strings.
  void noTitleShowsTheApplicationTitle() {
    auto box = ui::makeMessageBox(QStringLiteral("x"), 0, QString());
    QCOMPARE(box->windowTitle(), ui::applicationTitle());
    QVERIFY(!ui::applicationTitle().isEmpty());
  }

  // A box is at least as wide as its title needs in a window manager's title bar, blanks included,
  // however short its text.
  void asWideAsItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("55 blanks") << ui::blanks(55) + QStringLiteral("پيام") << QStringLiteral("؟");
    QTest::newRow("19 blanks") << ui::blanks(19) + QStringLiteral("پيام") << QStringLiteral("از برنامه خارج مي شويد ؟");
    QTest::newRow("blanks after too") << ui::blanks(21) + QStringLiteral("پيام") + ui::blanks(1) << QStringLiteral("x");
    QTest::newRow("15 blanks, a short question")
        << ui::blanks(15) + QStringLiteral("پيام") << QStringLiteral("ثبت انجام شود ؟");
  }
  // The box is shown first so its width is final; in the "55 blanks" row the text is a single
  // character, so the width can only come from the title.
  void asWideAsItsTitle() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    auto box = ui::makeMessageBox(text, ui::mb::OkCancel, title);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY2(box->width() >= testsupport::titleBarNeeds(title),
             qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(testsupport::titleBarNeeds(title))));
    QCOMPARE(box->windowTitle(), title);
  }

  void escapeAndCloseAbandon_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::newRow("question") << int(ui::mb::OkCancel) << int(ui::Answer::Cancel);
    QTest::newRow("notice") << int(ui::mb::Stop) << int(ui::Answer::Ok);
  }
  // Escape and closing the window must each give the row's answer: Cancel for a box that has a
  // Cancel button, and Ok for a notice that has only Ok.
  void escapeAndCloseAbandon() {
    QFETCH(int, kind);
    QFETCH(int, answer);
    // Clears the hook so msgBox opens a real modal box, keeping the previous hook to put back at
    // the end.
    ui::MessageHook none = ui::setMessageHook({});
    for (bool viaClose : {false, true}) {
      // Fires 50 ms after being set, while msgBox waits in its modal box, and acts on whatever
      // modal widget is active, doing nothing if there is none; the first pass presses Escape, the
      // second closes the window.
      QTimer::singleShot(50, [viaClose] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        if (viaClose) box->close();
        else QTest::keyClick(box, Qt::Key_Escape);
      });
      QCOMPARE(int(ui::msgBox(QStringLiteral("?"), kind, QStringLiteral("پيام"))), answer);
    }
    ui::setMessageHook(none);
  }

  // The script answers msgBox calls in the order they were expected; the second expectation gives
  // no answer and msgBox returns Ok for it, and allShown turns true only once both have been met.
  void scriptAnswers() {
    testsupport::MessageScript messages;
    messages.expect(QStringLiteral("ذخيره شود ؟"), ui::mb::OkCancel, QStringLiteral("   پيام"), ui::Answer::Cancel)
        .expect(QStringLiteral("تمام"), ui::mb::InfoRight, QString());
    QVERIFY(!messages.allShown());
    QCOMPARE(ui::msgBox(QStringLiteral("ذخيره شود ؟"), 1, QStringLiteral("   پيام")), ui::Answer::Cancel);
    QCOMPARE(ui::msgBox(QStringLiteral("تمام"), 524352), ui::Answer::Ok);
    QVERIFY2(messages.allShown(), qPrintable(messages.pending()));
    QCOMPARE(messages.shownCount(), 2);
  }

  // While inner exists it answers "a" with Cancel; once inner goes out of scope, outer answers "b"
  // with Ok, so the most recent script answers.
  void scriptsNest() {
    testsupport::MessageScript outer;
    outer.expect(QStringLiteral("b"), 0, QString());
    {
      testsupport::MessageScript inner;
      inner.expect(QStringLiteral("a"), 0, QString(), ui::Answer::Cancel);
      QCOMPARE(ui::msgBox(QStringLiteral("a")), ui::Answer::Cancel);
      QVERIFY(inner.allShown());
    }
    QCOMPARE(ui::msgBox(QStringLiteral("b")), ui::Answer::Ok);
    QVERIFY(outer.allShown());
  }

  // Saves a picture of the shown box to message_box.png in the working directory; the test fails
  // only if the save fails.
  void screenshot() {
    auto box = ui::makeMessageBox(QStringLiteral("عدد را بصورت صحيح وارد نماييد"), ui::mb::StopOkCancelRight,
                                  QStringLiteral("          اخطار"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY(box->grab().save(QStringLiteral("message_box.png")));
  }
};

SHOP_TEST_MAIN(MessageBoxTest)
#include "tst_message_box.moc"
