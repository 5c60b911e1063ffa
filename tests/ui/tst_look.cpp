// The program's look as the windows draw it: the focused button's frame, a right-to-left button's
// picture and caption, the room on both sides of a button's caption, captions written ": X",
// frames drawn once and kept, windows as wide as their titles, and file dialogs and lists that
// show paths left to right.
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ui/look.h"
#include "ui/style.h"
#include "ui/window.h"
#include "support/test_main.h"

namespace {

// The columns of an image that hold ink (a pixel clearly darker than the row's background) in
// the rows from top to bottom, as runs [first, last] from left to right.
QList<QPair<int, int>> inkRuns(const QImage& image, int top, int bottom, int from = 0, int to = -1) {
  if (to < 0) to = image.width() - 1;
  QList<QPair<int, int>> runs;
  bool inRun = false;
  for (int x = from; x <= to; ++x) {
    bool ink = false;
    for (int y = top; y <= bottom && !ink; ++y) ink = qGray(image.pixel(x, y)) < 110;
    if (ink && !inRun) runs.append({x, x});
    if (ink) runs.last().second = x;
    inRun = ink;
  }
  return runs;
}

// The largest difference of one colour channel between the pixels of two images of one size.
int largestChannelDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)),
                          qAbs(qAlpha(p) - qAlpha(q))});
    }
  return largest;
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::setupApplication(*qApp); }

  // The focused push button carries a black frame just inside its edge, whatever style sheet it
  // has; an unfocused one does not.
  void focusedButtonIsFramed_data() {
    QTest::addColumn<QString>("sheet");
    QTest::newRow("plain") << QString();
    QTest::newRow("style sheet") << QStringLiteral("QPushButton { background-color: rgb(0,255,0); }");
  }
  void focusedButtonIsFramed() {
    QFETCH(QString, sheet);
    ui::Window w;
    auto* layout = new QVBoxLayout(&w);
    auto* a = new QPushButton(QStringLiteral("ذخيره"));
    auto* b = new QPushButton(QStringLiteral("خروج"));
    for (QPushButton* p : {a, b}) {
      p->setStyleSheet(sheet);
      p->setFixedSize(120, 40);
      layout->addWidget(p);
    }
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    b->setFocus();
    QVERIFY(b->hasFocus());
    const QImage focused = b->grab().toImage(), other = a->grab().toImage();
    const QPoint onFrame(4, 20);
    QCOMPARE(QColor(focused.pixel(onFrame)), QColor::fromRgb(ui::kFocusFrame));
    QVERIFY(QColor(other.pixel(onFrame)) != QColor::fromRgb(ui::kFocusFrame));
  }

  // A right-to-left button with a picture and a caption: the pair centred, the caption clear of
  // the edge, the picture at the caption's right; the button wide enough for both.
  void pictureAndCaptionCentred() {
    QWidget w;
    w.setLayoutDirection(Qt::RightToLeft);
    auto* b = new QPushButton(w.style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("انصراف"), &w);
    b->resize(b->sizeHint());
    const QFontMetrics metrics(b->font());
    QVERIFY(b->width() >= metrics.horizontalAdvance(b->text()) + b->iconSize().width() + 2 * 12);
    const QImage image = b->grab().toImage();
    const int mid = image.height() / 2;
    const auto runs = inkRuns(image, mid - 4, mid + 4, 3, image.width() - 4);
    QVERIFY(!runs.isEmpty());
    const int left = runs.first().first - 3, right = image.width() - 4 - runs.last().second;
    QVERIFY2(left >= 6 && right >= 6 && qAbs(left - right) <= 6,
             qPrintable(QStringLiteral("margins %1 and %2").arg(left).arg(right)));
  }

  // A button sized by its size hint keeps the caption room on both sides of a Persian caption: the
  // caption's ink stands that far from its left edge and from its right edge (give or take the
  // glyphs' own bearings).
  void captionRoomOnBothSides_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("backup") << QStringLiteral("تهيه نسخه پشتيبان");
    QTest::newRow("restore") << QStringLiteral("بازيابي اطلاعات");
    QTest::newRow("opening balances") << QStringLiteral("ثبت مانده اول دوره");
  }
  void captionRoomOnBothSides() {
    QFETCH(QString, caption);
    QWidget w;
    w.setLayoutDirection(Qt::RightToLeft);
    auto* b = new QPushButton(caption, &w);
    b->resize(b->sizeHint());
    const QImage captioned = b->grab().toImage();
    b->setText(QString());
    const QImage bare = b->grab().toImage();
    QCOMPARE(bare.size(), captioned.size());
    // The caption's ink: the columns where the button with its caption differs from the bare one.
    int first = -1, last = -1;
    for (int x = 0; x < captioned.width(); ++x)
      for (int y = 0; y < captioned.height(); ++y)
        if (captioned.pixel(x, y) != bare.pixel(x, y)) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    QVERIFY(first >= 0);
    const int left = first, right = captioned.width() - 1 - last;
    QVERIFY2(left >= ui::kCaptionRoom - 2 && right >= ui::kCaptionRoom - 2,
             qPrintable(QStringLiteral("%1 and %2 pixels beside the caption").arg(left).arg(right)));
  }

  // A caption written ": X" shows its colon at its left end, after the words as they are read,
  // wherever it is aligned; the text stays as written.
  void colonAfterTheWords_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("centred");  // else at the right
    const int right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    QTest::newRow("at the right") << QStringLiteral(": نقد") << right << false;
    QTest::newRow("at the reading start") << QStringLiteral(": شرح") << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("no blank, centred") << QStringLiteral(":جمع فاکتور") << int(Qt::AlignCenter) << true;
    QTest::newRow("blank before") << QStringLiteral(" : شرح هزينه") << right << false;
  }
  void colonAfterTheWords() {
    QFETCH(QString, caption);
    QFETCH(int, alignment);
    QFETCH(bool, centred);
    QWidget w;
    w.setLayoutDirection(Qt::RightToLeft);
    auto* label = new QLabel(caption, &w);
    label->setAlignment(Qt::Alignment(alignment));
    label->resize(160, 30);
    QCOMPARE(label->text(), caption);
    const QImage image = label->grab().toImage();
    const auto runs = inkRuns(image, 0, image.height() - 1);
    QVERIFY(runs.size() >= 2);
    // The colon is the narrow run of two dots, and it comes first from the left.
    QVERIFY2(runs.first().second - runs.first().first <= 3, "the colon stands at the left end");
    QVERIFY(runs.last().second - runs.last().first > 3);
    // The caption stands where its alignment puts it, as before.
    const int inkMiddle = (runs.first().first + runs.last().second) / 2;
    if (centred) QVERIFY(qAbs(inkMiddle - label->width() / 2) < 10);
    else QVERIFY(runs.last().second > label->width() - 10);
  }

  // A fixed-size window narrower than its title grows on both sides, its design whole in the
  // middle; a window laid out top to bottom gets as wide as the title needs; a window without a
  // title bar keeps its size.
  void windowFitsItsTitle() {
    const QString title = ui::blanks(60) + QStringLiteral("در باره برنامه");
    ui::Window fixed;
    fixed.setWindowTitle(title);
    fixed.setFixedSize(200, 100);
    auto* left = new QLineEdit(&fixed);
    left->setGeometry(10, 10, 70, 24);
    auto* right = new QLineEdit(&fixed);
    right->setGeometry(150, 10, 40, 24);  // 10 pixels from the right edge
    fixed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixed));
    QVERIFY(fixed.width() >= ui::titleBarWidth(title));
    QCOMPARE(fixed.maximumWidth(), fixed.width());
    QCOMPARE(right->x() - left->x(), 140);
    QVERIFY(qAbs(left->x() - (fixed.width() - right->geometry().right() - 1)) <= 1);

    ui::Window laidOut;
    laidOut.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&laidOut);
    layout->addWidget(new QLabel(QStringLiteral("x")));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    laidOut.show();
    QVERIFY(QTest::qWaitForWindowExposed(&laidOut));
    QVERIFY(laidOut.width() >= ui::titleBarWidth(title));

    // A window wide enough already keeps its size.
    ui::Window wide;
    wide.setWindowTitle(QStringLiteral("پيام"));
    wide.setFixedSize(600, 100);
    wide.show();
    QCOMPARE(wide.width(), 600);

    // So does a window without a title bar: its title is never shown.
    ui::Window frameless;
    frameless.setWindowTitle(title);
    frameless.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    frameless.setFixedSize(200, 100);
    frameless.show();
    QCOMPARE(frameless.width(), 200);
  }

  // A laid-out window widened for its title keeps its controls at their natural sizes and places
  // to each other, the group in the middle: its twin with a short title shows where they belong.
  void laidOutWindowKeepsItsPlaces_data() {
    QTest::addColumn<int>("shape");
    QTest::newRow("captions and boxes in a grid, buttons under it") << 0;
    QTest::newRow("captions and boxes in a grid") << 1;
    QTest::newRow("a caption and its box in a row") << 2;
  }
  void laidOutWindowKeepsItsPlaces() {
    QFETCH(int, shape);
    // A caption at the right and its box beside it; in a grid a second, longer box under the first.
    auto build = [shape](ui::Window& w, const QString& title) {
      w.setWindowTitle(title);
      auto* caption = new QLabel(QStringLiteral("تلفن"), &w);
      auto* box = new QLineEdit(&w);
      box->setMinimumWidth(160);
      QLayout* top;
      if (shape == 2) {
        auto* row = new QHBoxLayout(&w);
        row->addWidget(caption);
        row->addWidget(box);
        top = row;
      } else {
        auto* grid = new QGridLayout;
        grid->addWidget(caption, 0, 0);
        grid->addWidget(box, 0, 1, Qt::AlignRight | Qt::AlignAbsolute);
        auto* address = new QLineEdit(&w);
        address->setMinimumWidth(240);
        grid->addWidget(new QLabel(QStringLiteral("آدرس"), &w), 1, 0);
        grid->addWidget(address, 1, 1, Qt::AlignRight | Qt::AlignAbsolute);
        if (shape == 1) {
          w.setLayout(grid);
          top = grid;
        } else {
          auto* column = new QVBoxLayout(&w);
          column->addLayout(grid);
          column->addWidget(new QPushButton(QStringLiteral("ذخيره"), &w), 0, Qt::AlignHCenter);
          top = column;
        }
      }
      top->setSizeConstraint(QLayout::SetFixedSize);
    };
    ui::Window natural;
    build(natural, QStringLiteral("پيام"));
    natural.show();
    QVERIFY(QTest::qWaitForWindowExposed(&natural));
    const QString title = ui::blanks(80) + QStringLiteral("مشخصات شرکت");
    QVERIFY(natural.width() < ui::titleBarWidth(title));
    ui::Window widened;
    build(widened, title);
    widened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widened));
    QVERIFY(widened.width() >= ui::titleBarWidth(title));

    const int shift = (widened.width() - natural.width()) / 2;
    const auto controls = natural.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto moved = widened.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(moved.size(), controls.size());
    for (int i = 0; i < controls.size(); ++i) {
      const QRect there = moved[i]->geometry();
      const QRect here = controls[i]->geometry();
      QString where;
      QDebug(&where) << moved[i]->metaObject()->className() << there << "naturally" << here << "moved by" << shift;
      QVERIFY2(qAbs(there.x() - here.x() - shift) <= 1 && there.y() == here.y() && there.size() == here.size(),
               qPrintable(where));
    }
  }

  // The frames of group boxes and of boxes typed into are drawn once for a size and state and
  // then kept: a window drawn with them, for the first time and again, looks to the pixel as the
  // platform's style draws it, with a title or none, checkable, focused, disabled, read-only or
  // of its own colour.
  void keptFramesLookAsDrawn() {
    ui::Window w;
    auto* layout = new QVBoxLayout(&w);
    auto* titled = new QGroupBox(QStringLiteral("مشخصات فاكتور"));
    auto* checkable = new QGroupBox(QStringLiteral("تخفيف"));
    checkable->setCheckable(true);
    auto* bare = new QGroupBox;
    auto* inTitled = new QVBoxLayout(titled);
    auto* focused = new QLineEdit(QStringLiteral("۱۲۳۴"));
    auto* disabled = new QLineEdit(QStringLiteral("كالا"));
    disabled->setEnabled(false);
    auto* readOnly = new QLineEdit(QStringLiteral("شخص"));
    readOnly->setReadOnly(true);
    for (QLineEdit* box : {focused, disabled, readOnly}) inTitled->addWidget(box);
    auto* coloured = new QLineEdit;  // a box of its own colour
    QPalette yellow = coloured->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 160));
    coloured->setPalette(yellow);
    (new QVBoxLayout(checkable))->addWidget(coloured);
    (new QVBoxLayout(bare))->addWidget(new QLineEdit(QStringLiteral("x")));
    for (QGroupBox* box : {titled, checkable, bare}) layout->addWidget(box);
    w.resize(320, 360);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    const QImage first = w.grab().toImage();
    const QImage again = w.grab().toImage();
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(QStringLiteral("Fusion")));
    w.setStyle(platform.get());
    for (QWidget* c : w.findChildren<QWidget*>()) c->setStyle(platform.get());
    const QImage drawn = w.grab().toImage();
    QCOMPARE(again, first);
    // A kept frame's curves are blended once onto a clear picture and then onto the window, so a
    // corner pixel may differ from the platform's own blend in its last bit.
    QCOMPARE(first.size(), drawn.size());
    QVERIFY(largestChannelDifference(first, drawn) <= 2);
    for (QWidget* c : w.findChildren<QWidget*>()) c->setStyle(nullptr);
    w.setStyle(nullptr);
  }

  // A file dialog's folder list is left to right, in a right-to-left dialog.
  void fileDialogPathsLeftToRight() {
    QFileDialog dialog(nullptr, QStringLiteral("Open File"), QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
    auto* folders = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    QVERIFY(folders);
    QCOMPARE(folders->layoutDirection(), Qt::LeftToRight);
    dialog.reject();
  }

  // A left-to-right list shows its text left to right in the right-to-left program: "/WWW" with
  // the slash (a narrow run of ink) at the left end, not "WWW/".
  void leftToRightListReadsLeftToRight() {
    QWidget w;
    w.setLayoutDirection(Qt::RightToLeft);
    auto* list = new QComboBox(&w);
    list->setLayoutDirection(Qt::LeftToRight);
    list->addItem(QStringLiteral("/WWW"));
    list->resize(200, 30);
    const QImage image = list->grab().toImage();
    const auto runs = inkRuns(image, 8, image.height() - 9, 3, image.width() - 40);
    QVERIFY(runs.size() >= 2);
    QVERIFY2(runs.first().second - runs.first().first <= 4, "the slash stands at the left end");
    QVERIFY(runs.last().second - runs.last().first > 4);
  }
};

SHOP_TEST_MAIN(LookTest)
#include "tst_look.moc"
