// The about box: the scrolling bounds, pausing by the mouse, Escape; and the help picture.
#include <QtTest>

#include "shell/about_box.h"
#include "shell/help_picture.h"
#include "support/fixture.h"
#include "ui/look.h"
#include "support/test_main.h"

class TestAboutBox : public QObject {
  Q_OBJECT
 private slots:
  void nextTop_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("next");
    QTest::newRow("start") << 0 << -5;
    QTest::newRow("the limit itself still moves") << -3600 << -3605;
    QTest::newRow("just past the limit") << -3601 << 3970;
    QTest::newRow("highest reached") << -3605 << 3970;
    QTest::newRow("restart point") << 3970 << 3965;
  }
  void nextTop() {
    QFETCH(int, top);
    QFETCH(int, next);
    QCOMPARE(Form13::nextTop(top), next);
  }

  void loopLengths() {
    int ticks = 0;
    for (int top = 0; top != -3605; top = Form13::nextTop(top)) ++ticks;
    QCOMPARE(ticks, 721);
    ticks = 0;
    int top = 3970;
    do {
      top = Form13::nextTop(top);
      ++ticks;
    } while (top != 3970);
    QCOMPARE(ticks, 1516);
  }

  void scrollsFromZeroAtEachOpening() {
    {
      Form13 w;
      QCOMPARE(w.creditsTop(), 0);
      QVERIFY(w.Timer1->isActive());
      QCOMPARE(w.Timer1->interval(), 10);
      w.show();
      QTRY_VERIFY(w.creditsTop() <= -50);
      w.setCreditsTop(-3601);
      w.Timer1_Timer();
      QCOMPARE(w.creditsTop(), 3970);
      QCOMPARE(w.Frame1->y(), 265);  // 3970 twips at 15 twips a pixel
    }
    Form13 again;
    QCOMPARE(again.creditsTop(), 0);
  }

  // At the opening the credits stand at their top, and the picture is whole inside the window:
  // its label lies within the client area and is large enough for the picture.
  void pictureWholeAtTheOpening() {
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Timer1->stop();
    w.setCreditsTop(0);
    const QRect label(w.Image1->mapTo(&w, QPoint(0, 0)), w.Image1->size());
    QVERIFY(w.rect().contains(label));
    const QSize picture = w.Image1->pixmap().deviceIndependentSize().toSize();
    QVERIFY(!picture.isEmpty());
    QVERIFY(w.Image1->contentsRect().size().expandedTo(picture) == w.Image1->contentsRect().size());
  }

  void mousePausesAndResumes() {
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (QWidget* target : {static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.Frame1), static_cast<QWidget*>(&w)}) {
      const QPoint at = target == &w ? QPoint(2, w.height() - 2) : QPoint(5, 5);
      QTest::mousePress(target, Qt::LeftButton, {}, at);
      QVERIFY2(!w.Timer1->isActive(), qPrintable(target->objectName()));
      const int held = w.creditsTop();
      QTest::qWait(50);
      QCOMPARE(w.creditsTop(), held);
      QTest::mouseRelease(target, Qt::LeftButton, {}, at);
      QVERIFY2(w.Timer1->isActive(), qPrintable(target->objectName()));
    }
    // A release on the picture does not resume; a later press and release on a line does.
    QTest::mouseClick(w.Image1, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!w.Timer1->isActive());
    QTest::mouseClick(w.Label8, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w.Timer1->isActive());
  }

  void escapeCloses() {
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.Command1->isVisible() || w.Command1->y() >= w.height());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }

  // The help picture closes only through its close box.
  void helpPictureIgnoresKeys() {
    Form34 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.Image1->pixmap().isNull());
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), ui::applicationTitle());  // the program's title, not its file's name
  }

  // The about box is as wide as its title needs, blanks included, with the credits centred.
  void aboutBoxFitsItsTitle() {
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.width() >= ui::titleBarWidth(w.windowTitle()));
    QVERIFY(qAbs(w.Frame1->x() - (w.width() - w.Frame1->geometry().right() - 1)) <= 1);
  }
};

SHOP_TEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
