// The window base: the numeric key filter, Enter chains, default and cancel buttons, what counts
// as entering and leaving a box, activation, and the two number checks.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "support/drive.h"
#include "support/message_script.h"
#include "ui/buttons.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/window.h"
#include "support/test_main.h"

using testsupport::showActive;

namespace {

// A window with two numeric boxes in an Enter chain ending at its add button, and a close button.
class KitWindow : public ui::Window {
 public:
  KitWindow() {
    setObjectName(QStringLiteral("KitWindow"));
    auto* layout = new QVBoxLayout(this);
    for (auto** w : {&Text1, &Text2, &Text3}) {
      *w = new QLineEdit(this);
      layout->addWidget(*w);
    }
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3->setObjectName(QStringLiteral("Text3"));
    Command1 = new QPushButton(QStringLiteral("add"), this);
    Command2 = new QPushButton(QStringLiteral("close"), this);
    layout->addWidget(Command1);
    layout->addWidget(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { ++adds; });
    connect(Command2, &QPushButton::clicked, this, [this] { ++closes; });

    for (QLineEdit* box : {Text1, Text2, Text3}) useFocusSelect(box);
    useEnterChain({Text1, Text2, Text3, Command1});
    useDigitFilter(Text1);
    useDigitFilter(Text2, /*allowPoint=*/true);
    setCancelButton(Command2);
  }

  QLineEdit* Text1;   // digits only
  QLineEdit* Text2;   // digits and the keypad decimal point
  QLineEdit* Text3;   // any text
  QPushButton* Command1;
  QPushButton* Command2;
  int adds = 0;
  int closes = 0;
  int activations = 0;

 protected:
  void Form_Activate() override { ++activations; }
};

// One key as a test names it: "1", "a", "fa1" (Persian digit), "ar1" (Arabic-Indic digit),
// "S5" (Shift+5 on a US layout: "%"), "K5" / "K." (keypad), "BS", "DEL", "SPACE", "HOME",
// "SHOME" (Shift+Home), "CV" (Ctrl+V), "ENTER", "KENTER", or a single character.
void press(const QString& name) {
  QWidget* w = QApplication::focusWidget();
  QVERIFY(w);
  auto send = [w](int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(key), text, mods);
  };
  if (name.startsWith(QLatin1String("fa"))) send(0x06F0 + name.mid(2).toInt(), QChar(0x06F0 + name.mid(2).toInt()));
  else if (name.startsWith(QLatin1String("ar"))) send(0x0660 + name.mid(2).toInt(), QChar(0x0660 + name.mid(2).toInt()));
  else if (name == QLatin1String("S5")) send(Qt::Key_Percent, QStringLiteral("%"), Qt::ShiftModifier);
  else if (name == QLatin1String("K.")) send(Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
  else if (name.size() == 2 && name[0] == u'K') send(Qt::Key_0 + name[1].digitValue(), name.mid(1), Qt::KeypadModifier);
  else if (name == QLatin1String("BS")) send(Qt::Key_Backspace, QString());
  else if (name == QLatin1String("DEL")) send(Qt::Key_Delete, QString());
  else if (name == QLatin1String("SPACE")) send(Qt::Key_Space, QStringLiteral(" "));
  else if (name == QLatin1String("HOME")) send(Qt::Key_Home, QString());
  else if (name == QLatin1String("SHOME")) send(Qt::Key_Home, QString(), Qt::ShiftModifier);
  else if (name == QLatin1String("CV")) send(Qt::Key_V, QString(), Qt::ControlModifier);
  else if (name == QLatin1String("ENTER")) send(Qt::Key_Return, QStringLiteral("\r"));
  else if (name == QLatin1String("KENTER")) send(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
  else if (name == QLatin1String("ESC")) send(Qt::Key_Escape, QString());
  else if (name == QLatin1String("TAB")) send(Qt::Key_Tab, QString());
  else {
    const QChar c = name.at(0);
    int key = c.toUpper().unicode();
    send(key, name);
  }
}

void pressAll(const QString& keys) {
  for (const QString& k : keys.split(u' ', Qt::SkipEmptyParts)) press(k);
}

// What a window manager does when a message box or another window closes: activate the window
// again (the offscreen platform leaves that to the test).
bool reactivate(QWidget* w) {
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

// Answers every real message box that comes up with OK, and records its text; for tests that
// need the real box (and its focus changes) rather than the scripted hook.
class RealBoxes {
 public:
  explicit RealBoxes(QWidget* reactivateAfter = nullptr) : window_(reactivateAfter) {
    previous_ = ui::setMessageHook({});
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.append(box->text());
      box->button(QMessageBox::Ok)->click();
      // The window manager may hand activation back while the caller is still running.
      if (window_) reactivate(window_);
    });
    timer_.start();
  }
  ~RealBoxes() { ui::setMessageHook(std::move(previous_)); }
  QStringList texts;

 private:
  QWidget* window_;
  QTimer timer_;
  ui::MessageHook previous_;
};

QAction* pasteAction(QMenu* menu) {
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLatin1String("&Paste"))) return a;
  return nullptr;
}

}  // namespace

class WindowKitTest : public QObject {
  Q_OBJECT

 private slots:
  void keyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("code");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 0 << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << 13;
    QTest::newRow("digit 7") << int(Qt::Key_7) << "7" << 0 << 55;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << "7" << int(Qt::KeypadModifier) << 103;
    QTest::newRow("Shift+5 US") << int(Qt::Key_Percent) << "%" << int(Qt::ShiftModifier) << 53;
    QTest::newRow("Shift+5 Persian") << 0x066A << QStringLiteral("٪") << int(Qt::ShiftModifier) << 53;
    QTest::newRow("Persian 3") << 0x06F3 << QStringLiteral("۳") << 0 << 51;
    QTest::newRow("slash") << int(Qt::Key_Slash) << "/" << 0 << 191;
    QTest::newRow("Persian question mark") << 0x061F << QStringLiteral("؟") << int(Qt::ShiftModifier) << 191;
    QTest::newRow("keypad point") << int(Qt::Key_Period) << "." << int(Qt::KeypadModifier) << 110;
    QTest::newRow("full stop") << int(Qt::Key_Period) << "." << 0 << 190;
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << 0 << 189;
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << 0 << 65;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "" << 0 << 8;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << "" << 0 << 46;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "\t" << 0 << 9;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << 0 << 27;
  }
  void keyCodes() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, mods);
    QFETCH(int, code);
    QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
    QCOMPARE(ui::keyCode(&e), code);
  }

  void digitFilter_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("a letter is refused, the next digit taken") << "Text1" << "1 2 a 3" << "123";
    QTest::newRow("letter last") << "Text1" << "1 2 a" << "12";
    QTest::newRow("Backspace deletes") << "Text1" << "1 2 BS" << "1";
    QTest::newRow("Delete changes nothing") << "Text1" << "1 2 HOME DEL" << "12";
    QTest::newRow("space and minus refused") << "Text1" << "1 SPACE - 2" << "12";
    QTest::newRow("slash key passes") << "Text1" << "1 2 / 5" << "12/5";
    QTest::newRow("Shift+5 types its symbol") << "Text1" << "1 S5" << "1%";
    QTest::newRow("keypad digits") << "Text1" << "K1 K2" << "12";
    QTest::newRow("every keypad digit") << "Text1" << "K1 K2 K3 K4 K5 K6 K7 K8 K9 K0" << "1234567890";
    QTest::newRow("keypad point refused without leave") << "Text1" << "1 K. 5" << "15";
    QTest::newRow("keypad point taken") << "Text2" << "1 K. 5" << "1.5";
    QTest::newRow("full stop refused even there") << "Text2" << "1 . 5" << "15";
    QTest::newRow("Persian digits stored as ASCII") << "Text1" << "fa1 fa4 fa0 fa3" << "1403";
    QTest::newRow("Arabic-Indic digits stored as ASCII") << "Text1" << "ar7 ar9" << "79";
    QTest::newRow("Ctrl+V refused") << "Text1" << "1 2 CV" << "12";
    QTest::newRow("a locked box still selects") << "Text1" << "1 2 a SHOME 3" << "3";
    QTest::newRow("other boxes take anything") << "Text3" << "a 1 ." << "a1.";
  }
  void digitFilter() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    KitWindow w;
    QVERIFY(showActive(&w));
    auto* edit = w.findChild<QLineEdit*>(box);
    edit->setFocus();
    pressAll(keys);
    QCOMPARE(edit->text(), text);
  }

  // Text that reaches a filtered box without keys gets the filter: only what the keys type
  // enters (Persian digits as ASCII), a text with nothing of it changes nothing, and the box's
  // change handlers end on the text it holds. What the program writes stands as written.
  void arrivingTextIsFiltered_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");  // selected when the text arrives
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("after");
    QTest::newRow("a pasted minus") << "paste" << "Text1" << "" << "-5" << "5";
    QTest::newRow("paste: grouping and a point") << "paste" << "Text1" << "" << "1,500.5" << "15005";
    QTest::newRow("paste: a point the box takes") << "paste" << "Text2" << "" << "-1,500.5" << "1500.5";
    QTest::newRow("paste: an exponent") << "paste" << "Text2" << "" << "1E308" << "1308";
    QTest::newRow("paste: Persian digits and a slash") << "paste" << "Text1" << "" << QStringLiteral("۱۲/۳") << "12/3";
    QTest::newRow("paste: nothing the keys type") << "paste" << "Text1" << "7" << "abc" << "7";
    QTest::newRow("paste into a box without a filter") << "paste" << "Text3" << "" << "-5" << "-5";
    QTest::newRow("a dropped minus") << "drop" << "Text1" << "" << "-100" << "100";
    QTest::newRow("drop: nothing the keys type") << "drop" << "Text1" << "7" << "x" << "7";
    QTest::newRow("an input method's text") << "input method" << "Text1" << "" << QStringLiteral("-۵") << "5";
  }
  void arrivingTextIsFiltered() {
    QFETCH(QString, way);
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, arriving);
    QFETCH(QString, after);
    KitWindow w;
    QVERIFY(showActive(&w));
    auto* edit = w.findChild<QLineEdit*>(box);
    edit->setFocus();
    edit->setText(before);
    edit->selectAll();
    QString lastChange = before;
    connect(edit, &QLineEdit::textChanged, edit, [&](const QString& t) { lastChange = t; });
    if (way == QLatin1String("paste")) {
      QVERIFY(testsupport::pasteByMenu(edit, arriving));
    } else if (way == QLatin1String("drop")) {
      QMimeData data;
      data.setText(arriving);
      QDragEnterEvent enter(edit->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &enter);
      QDropEvent drop(QPointF(edit->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &drop);
    } else {
      QInputMethodEvent input;
      input.setCommitString(arriving);
      QApplication::sendEvent(edit, &input);
    }
    QCOMPARE(edit->text(), after);
    QCOMPARE(lastChange, after);
    edit->setText(arriving);
    QCOMPARE(edit->text(), arriving);
  }

  void enterLocksTheBoxUntilADigit() {
    // Enter moves on and leaves the box read-only: a paste through the context menu is refused
    // after coming back with the mouse, while a digit key unlocks the box again.
    QApplication::clipboard()->setText(QStringLiteral("77"));
    KitWindow w;
    QVERIFY(showActive(&w));
    w.Text1->setFocus();
    pressAll(QStringLiteral("5 ENTER"));
    QCOMPARE(QApplication::focusWidget(), w.Text2);
    QVERIFY(w.Text1->isReadOnly());

    QTest::mouseClick(w.Text1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    std::unique_ptr<QMenu> menu(w.Text1->createStandardContextMenu());
    QVERIFY(!pasteAction(menu.get()) || !pasteAction(menu.get())->isEnabled());

    press(QStringLiteral("End"));   // not a permitted key: still locked
    QVERIFY(w.Text1->isReadOnly());
    w.Text1->end(false);
    press(QStringLiteral("6"));
    QCOMPARE(w.Text1->text(), QStringLiteral("56"));
    menu.reset(w.Text1->createStandardContextMenu());
    QVERIFY(pasteAction(menu.get()) && pasteAction(menu.get())->isEnabled());
    pasteAction(menu.get())->trigger();
    QCOMPARE(w.Text1->text(), QStringLiteral("5677"));
  }

  void enterWalksTheChainWithoutDefaultButton() {
    KitWindow w;
    QVERIFY(showActive(&w));
    w.Text1->setFocus();
    press(QStringLiteral("ENTER"));
    QCOMPARE(QApplication::focusWidget(), w.Text2);
    press(QStringLiteral("KENTER"));
    QCOMPARE(QApplication::focusWidget(), w.Text3);
    press(QStringLiteral("ENTER"));
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QCOMPARE(w.adds, 0);
    press(QStringLiteral("ENTER"));   // on the main button: presses it
    QCOMPARE(w.adds, 1);
    QCOMPARE(w.closes, 0);
  }

  void enterPressesTheDefaultButton() {
    KitWindow w;
    w.setDefaultButton(w.Command1);
    QVERIFY(showActive(&w));
    w.Text1->setFocus();
    press(QStringLiteral("ENTER"));
    QCOMPARE(w.adds, 1);
    QCOMPARE(QApplication::focusWidget(), w.Text1);   // the chain is not used
    QVERIFY(!w.Text1->isReadOnly());                  // the box did not see Enter

    w.Command2->setFocus();   // Enter on another button presses that one
    press(QStringLiteral("ENTER"));
    QCOMPARE(w.closes, 1);
    QCOMPARE(w.adds, 1);

    auto* check = new QCheckBox(&w);   // Enter on a check box presses the default button
    w.layout()->addWidget(check);
    check->show();
    check->setFocus();
    press(QStringLiteral("ENTER"));
    QCOMPARE(w.adds, 2);
    QVERIFY(!check->isChecked());

    // A button with a key-down handler of its own still takes Enter itself.
    w.onKeyDown(w.Command2, [](int&) {});
    w.Command2->setFocus();
    press(QStringLiteral("ENTER"));
    QCOMPARE(w.closes, 2);
    QCOMPARE(w.adds, 2);

    w.setDefaultButton(nullptr);   // cleared at run time: the chain works again
    w.Text1->setFocus();
    press(QStringLiteral("ENTER"));
    QCOMPARE(QApplication::focusWidget(), w.Text2);
    QCOMPARE(w.adds, 2);
    QVERIFY(!w.Command1->isDefault());
  }

  // With no window manager no window is ever active, so the application has no focus widget:
  // Enter on the focused button must still press it (the sign-in on a bare X server).
  void enterPressesTheFocusedButtonWithoutAnActiveWindow() {
    KitWindow w;
    w.Command2->setAutoDefault(false);   // as the windows' buttons: Enter reaches the window
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Command2->setFocus();
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::focusWidget());
    QTest::keyClick(w.Command2, Qt::Key_Return);
    QCOMPARE(w.closes, 1);
    QCOMPARE(w.adds, 0);
  }

  // The windows' picture buttons leave Enter to the window: Enter on a focused one presses it,
  // not the default button (a register's delete button while add is the default).
  void enterPressesTheFocusedPictureButton() {
    KitWindow w;
    QPushButton* Command4 = ui::pictureButton(QStringLiteral("Command4"), QString(), &w);
    w.layout()->addWidget(Command4);
    int deletes = 0;
    QObject::connect(Command4, &QPushButton::clicked, [&deletes] { ++deletes; });
    w.setDefaultButton(w.Command1);
    QVERIFY(showActive(&w));
    Command4->setFocus();
    press(QStringLiteral("ENTER"));
    QCOMPARE(deletes, 1);
    QCOMPARE(w.adds, 0);
  }

  void escapePressesTheCancelButtonOnly() {
    KitWindow w;
    QVERIFY(showActive(&w));
    w.Text3->setFocus();
    pressAll(QStringLiteral("a ESC"));
    QCOMPARE(w.closes, 1);
    QCOMPARE(w.Text3->text(), QStringLiteral("a"));
    QVERIFY(w.isVisible());   // the cancel button decides; the window does not close by itself

    w.setCancelButton(nullptr);
    w.Command1->setFocus();
    press(QStringLiteral("ESC"));
    QCOMPARE(w.closes, 1);
    QVERIFY(w.isVisible());
  }

  void focusColoursAndSelection() {
    KitWindow w;
    QVERIFY(showActive(&w));
    w.Text3->setText(QStringLiteral("abc"));
    w.Text3->setFocus();
    QCOMPARE(w.Text3->selectedText(), QStringLiteral("abc"));
    QCOMPARE(w.Text3->palette().color(QPalette::Base), ui::kFocusColour);
    press(QStringLiteral("TAB"));
    QCOMPARE(w.Text3->palette().color(QPalette::Base), ui::kNormalColour);
  }

  void messageBoxesAndPopupsAreNotLeaving() {
    KitWindow w;
    int left = 0, entered = 0;
    w.onLostFocus(w.Text3, [&] { ++left; ui::leavewhite(w.Text3); });
    w.onGotFocus(w.Text3, [&] { ++entered; ui::focusselect(w.Text3); });
    QVERIFY(showActive(&w));
    w.Text3->setFocus();
    QCOMPARE(entered, 1);
    {
      RealBoxes boxes;
      QCOMPARE(ui::msgBox(QStringLiteral("x"), ui::mb::OkCancel, QString()), ui::Answer::Ok);
      QCOMPARE(boxes.texts.size(), 1);
    }
    QVERIFY(reactivate(&w));

    QMenu menu;
    menu.addAction(QStringLiteral("m"));
    QTimer::singleShot(50, &menu, &QMenu::close);
    menu.exec(w.Text3->mapToGlobal(QPoint(2, 2)));
    QVERIFY(reactivate(&w));

    QCOMPARE(QApplication::focusWidget(), w.Text3);
    QCOMPARE(left, 0);
    QCOMPARE(entered, 1);
    QCOMPARE(w.Text3->palette().color(QPalette::Base), ui::kFocusColour);
  }

  void failedCheckKeepsTheFocusWithoutCascade() {
    // Leaving a box whose check fails shows a (real) message and puts the focus back; the box the
    // focus was heading for is neither entered nor left, so its own check does not run.
    KitWindow w;
    int text2Checks = 0;
    w.onLostFocus(w.Text1, [&] { ui::numbercheckInvoice(w.Text1); });
    w.onLostFocus(w.Text2, [&] { ++text2Checks; ui::numbercheckCash(w.Text2); });
    QVERIFY(showActive(&w));
    w.Text1->setFocus();
    pressAll(QStringLiteral("1 S5"));
    RealBoxes boxes(&w);
    press(QStringLiteral("TAB"));
    QVERIFY(reactivate(&w));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("عدد را بصورت صحيح وارد کنيد")});
    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    QCOMPARE(w.Text1->palette().color(QPalette::Base), ui::kFocusColour);
    QCOMPARE(text2Checks, 0);
    QCOMPARE(w.Text2->palette().color(QPalette::Base), ui::kNormalColour);
  }

  void numberCheckInvoiceForm() {
    testsupport::MessageScript messages;
    QLineEdit box;
    int followUps = 0;
    box.setText(QString());
    QVERIFY(ui::numbercheckInvoice(&box, [&] { ++followUps; }));   // empty passes
    box.setText(QStringLiteral("1,500"));
    QVERIFY(ui::numbercheckInvoice(&box, [&] { ++followUps; }));
    QCOMPARE(followUps, 2);
    QCOMPARE(box.palette().color(QPalette::Base), ui::kNormalColour);

    messages.expect(QStringLiteral("عدد را بصورت صحيح وارد کنيد"), ui::mb::Ok, QStringLiteral("پيام"));
    box.setText(QStringLiteral("12/5"));
    box.setReadOnly(true);   // as the filter may have left it
    ui::setBoxColour(&box, ui::kFocusColour);
    QVERIFY(!ui::numbercheckInvoice(&box, [&] { ++followUps; }));
    QCOMPARE(box.text(), QString());
    QCOMPARE(followUps, 2);
    QCOMPARE(box.palette().color(QPalette::Base), ui::kFocusColour);   // no colour step
    // A number a double cannot keep as typed (it would show as 12345678901234568) is refused.
    messages.expect(QStringLiteral("عدد را بصورت صحيح وارد کنيد"), ui::mb::Ok, QStringLiteral("پيام"));
    box.setText(QStringLiteral("12345678901234567"));
    QVERIFY(!ui::numbercheckInvoice(&box, [&] { ++followUps; }));
    QCOMPARE(box.text(), QString());
    QCOMPARE(followUps, 2);
    QVERIFY2(messages.allShown(), qPrintable(messages.pending()));
  }

  void numberCheckCashForm() {
    testsupport::MessageScript messages;
    QLineEdit box;
    box.setText(QStringLiteral("2,000"));
    QVERIFY(ui::numbercheckCash(&box));
    messages.expect(QStringLiteral("عدد را بصورت صحيح وارد نماييد"), ui::mb::Ok, QStringLiteral("پيام"));
    box.setText(QString());   // an empty amount box fails
    ui::setBoxColour(&box, ui::kFocusColour);
    QVERIFY(!ui::numbercheckCash(&box));
    QCOMPARE(box.text(), QStringLiteral("0"));
    QCOMPARE(box.palette().color(QPalette::Base), ui::kNormalColour);
    QVERIFY2(messages.allShown(), qPrintable(messages.pending()));
  }

  void activation() {
    KitWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.activations, 1);   // first shown

    {
      RealBoxes boxes;
      ui::msgBox(QStringLiteral("x"));
    }
    QVERIFY(reactivate(&w));

    QWidget other;   // switching to another window and back
    QVERIFY(showActive(&other));
    QVERIFY(showActive(&w));

    KitWindow child;
    child.setParent(&w, Qt::Dialog);
    QTimer::singleShot(50, &child, [&child] { child.reject(); });
    child.exec();
    QCOMPARE(w.activations, 2);   // a modal window opened from it closed
    QCoreApplication::processEvents();
    QCOMPARE(w.activations, 2);
    QCOMPARE(child.activations, 1);
  }
};

SHOP_TEST_MAIN(WindowKitTest)
#include "tst_window_kit.moc"
