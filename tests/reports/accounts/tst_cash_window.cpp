// The cash balance window: the five totals over the edge cases of the stored signs, shown as
// texts and coloured by sign; compute twice; the print on a page (no printer: the warning and a
// PDF instead), and a table that cannot be read.
#include <QApplication>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "platform/pdf_fallback.h"
#include "platform/report_message.h"
#include "reports/accounts/cash_balance_window.h"
#include "store/query.h"
#include "support/fixture.h"
#include "support/pdf_text.h"
#include "support/report_capture.h"
#include "support/widgets.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

using testsupport::gridColumn;
using testsupport::insertRow;

namespace {

const QVariant kNone = QVariant(QMetaType::fromType<QString>());
const QStringList kDescriptions{"وجوه واريزي مالکان", "وجوه دريافتي بابت فروش کالا", "وجوه پرداختي بابت خريد کالا",
                                "وجوه پرداختي بابت هزينه ها", "مـــانده وجه"};

bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

QColor cellColour(const ui::Grid* df, int row, int col) {
  return df->model()->index(row - 1, col).data(Qt::BackgroundRole).value<QBrush>().color();
}

// The printed lines of a PDF page, top to bottom: each line's top and the right ends of its runs
// of glyphs (a gap of 20 points parts two runs), right to left, in points (pdftotext -bbox).
struct PrintedLine {
  double top;
  QList<double> rightEnds;
};
QList<PrintedLine> printedLines(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  QMap<int, QList<std::pair<double, double>>> glyphs;  // by rounded top: (xMin, xMax)
  static const QRegularExpression box(QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)")re"));
  for (const auto& m : box.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
    glyphs[qRound(m.captured(2).toDouble())].append({m.captured(1).toDouble(), m.captured(3).toDouble()});
  QList<PrintedLine> out;
  for (auto it = glyphs.begin(); it != glyphs.end(); ++it) {
    std::sort(it->begin(), it->end());
    PrintedLine line{double(it.key()), {}};
    double end = -1000;
    for (const auto& [x0, x1] : *it) {
      if (x0 - end > 20) line.rightEnds.prepend(x1);
      else line.rightEnds.first() = std::max(line.rightEnds.first(), x1);
      end = std::max(end, x1);
    }
    out << line;
  }
  return out;
}

}  // namespace

class TestCashWindow : public QObject {
  Q_OBJECT

 private slots:
  void opening() {
    testsupport::ProgramFolder folder;
    Form23 w;
    QVERIFY(showActive(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form23"));
    QCOMPARE(w.windowTitle(), ui::blanks(32) + QStringLiteral("گزارش موجودي وجه نقد"));
    QCOMPARE(ui::rows(w.df), 1);
    QCOMPARE(ui::cols(w.df), 3);
    QCOMPARE(ui::textMatrix(w.df, 0, 0), QStringLiteral("رديف") + ui::blanks(1));
    QCOMPARE(ui::textMatrix(w.df, 0, 1), ui::blanks(3) + QStringLiteral("شرح") + ui::blanks(32));
    QCOMPARE(ui::textMatrix(w.df, 0, 2), ui::blanks(19) + QStringLiteral("مبلغ") + ui::blanks(1));
    QVERIFY(w.df->columnWidth(0) < w.df->columnWidth(2) && w.df->columnWidth(2) < w.df->columnWidth(1));
    QVERIFY(!w.Command3->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QCOMPARE(w.cancelButton(), w.Command2);
    QVERIFY(w.Command1->x() > w.Command3->x() && w.Command3->x() > w.Command2->x());
  }

  // The edge cases of the stored signs -> the five amounts as shown (O, S - R, -P, -E, balance).
  void totals_data() {
    QTest::addColumn<QList<QVariantList>>("ledger");  // t5: khph, off, ba, ra
    QTest::addColumn<QVariantList>("owners");         // t17 ra
    QTest::addColumn<QVariantList>("expenses");       // t18 m
    QTest::addColumn<QStringList>("shown");
    using L = QList<QVariantList>;
    const QVariantList none;
    QTest::newRow("nothing") << L{} << none << none << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("cash sale") << L{{2, 0, 1000, 0}} << none << none << QStringList{"0", "1,000", "0", "0", "1,000"};
    QTest::newRow("credit sale") << L{{2, 0, 0, 1000}} << none << none << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("received 500") << L{{3, 0, 0, -500}} << none << none << QStringList{"0", "500", "0", "0", "500"};
    QTest::newRow("receipt +500 ignored") << L{{3, 0, 0, 500}, {3, 0, 0, 0}} << none << none
                                          << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("cash purchase 700") << L{{1, 0, 700, 0}} << none << none
                                       << QStringList{"0", "0", "(700)", "0", "(700)"};
    QTest::newRow("payment 300") << L{{6, 0, 0, 300}} << none << none << QStringList{"0", "0", "(300)", "0", "(300)"};
    QTest::newRow("discount lowers, tax raises") << L{{2, 0, 1000, 0}, {2, 1, -50, -50}, {2, 0, 90, 0}} << none << none
                                                 << QStringList{"0", "1,040", "0", "0", "1,040"};
    QTest::newRow("purchase discount and tax") << L{{1, 0, 700, 0}, {1, 1, -35, 0}, {1, 0, 63, 0}} << none << none
                                               << QStringList{"0", "0", "(728)", "0", "(728)"};
    QTest::newRow("kind 1 without off") << L{{1, kNone, 700, 0}} << none << none << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("opening balances") << L{{4, 0, 100, -100}, {5, 0, 100, 100}} << none << none
                                      << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("owners") << L{} << QVariantList{2000, -500} << none << QStringList{"1,500", "0", "0", "0", "1,500"};
    QTest::newRow("owners out") << L{} << QVariantList{500, -800} << none << QStringList{"(300)", "0", "0", "0", "(300)"};
    QTest::newRow("expenses") << L{} << none << QVariantList{400} << QStringList{"0", "0", "0", "(400)", "(400)"};
    QTest::newRow("together") << L{{2, 0, 1000, 0}, {3, 0, 0, -500}, {1, 0, 700, 0}, {6, 0, 0, 300}}
                              << QVariantList{2000} << QVariantList{400, kNone}
                              << QStringList{"2,000", "1,500", "(1,000)", "(400)", "2,100"};
  }
  void totals() {
    QFETCH(QList<QVariantList>, ledger);
    QFETCH(QVariantList, owners);
    QFETCH(QVariantList, expenses);
    QFETCH(QStringList, shown);
    testsupport::ProgramFolder folder;
    for (const QVariantList& r : ledger) QVERIFY(insertRow(QStringLiteral("t5"), {"khph", "off", "ba", "ra"}, r));
    for (const QVariant& ra : owners) QVERIFY(insertRow(QStringLiteral("t17"), {"ra"}, {ra}));
    for (const QVariant& m : expenses) QVERIFY(insertRow(QStringLiteral("t18"), {"m"}, {m}));
    Form23 w;
    QVERIFY(showActive(w));
    w.Command1->click();
    QCOMPARE(gridColumn(w.df, 2), shown);
    for (int r = 1; r <= 5; ++r) {
      QCOMPARE(cellColour(w.df, r, 2), shown[r - 1].startsWith(u'(') ? ui::kRed : ui::kGreen);
      QCOMPARE(cellColour(w.df, r, 1), QColor(255, 255, 192));
    }
  }

  // A second compute replaces the rows; the current cell is row 5's amount.
  void computeTwice() {
    testsupport::ProgramFolder folder;
    Form23 w;
    QVERIFY(showActive(w));
    w.Command1->click();
    QVERIFY(insertRow(QStringLiteral("t18"), {"m"}, {250}));
    w.Command1->click();
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(gridColumn(w.df, 1), kDescriptions);
    QCOMPARE(ui::textMatrix(w.df, 4, 2), QStringLiteral("(250)"));
    QCOMPARE(w.df->currentIndex().row(), 4);
    QCOMPARE(w.df->currentIndex().column(), 2);
    QVERIFY(w.Command3->isEnabled());
  }

  // No printer: the warning and a PDF instead, which holds the shop's name, the title and the
  // rows as the grid shows them, in that order.
  void printWithoutPrinter() {
    testsupport::ProgramFolder folder;
    QVERIFY(insertRow(QStringLiteral("t5"), {"khph", "off", "ba", "ra"}, {2, 0, 1500, 0}));
    QVERIFY(insertRow(QStringLiteral("t18"), {"m"}, {400}));
    QDialog mainWindow;
    mainWindow.setObjectName(QStringLiteral("Form1"));
    mainWindow.setWindowTitle(QStringLiteral("فروشگاه نمونه"));
    const QString pdf = folder.file(QStringLiteral("cash.pdf"));
    QString proposed;
    platform::setPrintHooks({[] { return false; }, [&](const QString& p) {
                               proposed = p;
                               return pdf;
                             }});
    Form23 w;
    QVERIFY(showActive(w));
    w.Command3->click();  // disabled: nothing
    w.Command1->click();
    folder.messages().expect(platform::noPrinterText(), ui::mb::Stop, platform::reportWarningTitle());
    w.Command3->click();
    platform::setPrintHooks({});
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QVERIFY(proposed.endsWith(QStringLiteral("گزارش موجودي وجه نقد.pdf")));
    const QStringList lines = testsupport::pdfLines(pdf);
    QList<int> at{testsupport::lineWith(lines, QStringLiteral("فروشگاه نمونه")),
                  testsupport::lineWith(lines, QStringLiteral("گزارش موجودي وجه نقد"))};
    for (const QString& d : kDescriptions) at << testsupport::lineWith(lines, d);
    for (int i = 1; i < at.size(); ++i) QVERIFY2(at[i - 1] >= 0 && at[i] > at[i - 1], qPrintable(lines.join('\n')));
    QVERIFY(lines[at[3]].contains(QStringLiteral("1,500")) && lines[at[5]].contains(QStringLiteral("400")) &&
            lines[at[6]].contains(QStringLiteral("1,100")));
    // Right to left from the printable area's right edge, each text's right end at its x: the
    // descriptions end 2500 twips (125 points) right of the amounts, the shop's name 1000 twips
    // (50 points) left of the descriptions; rows 350, 300, 300 and 300 twips apart.
    const QList<PrintedLine> printed = printedLines(pdf);
    QCOMPARE(printed.size(), 7);
    const double description = printed[2].rightEnds[0];
    QVERIFY(qAbs(printed[0].rightEnds[0] - (description - 50)) < 2);
    const QList<double> gaps{17.5, 15, 15, 15};
    for (int row = 2; row < 7; ++row) {
      QCOMPARE(printed[row].rightEnds.size(), 2);
      QVERIFY(qAbs(printed[row].rightEnds[0] - description) < 1);
      QVERIFY(qAbs(printed[row].rightEnds[0] - printed[row].rightEnds[1] - 125) < 2);
      if (row > 2) QVERIFY(qAbs(printed[row].top - printed[row - 1].top - gaps[row - 3]) < 1.5);
    }
  }

  // A table that cannot be read: the warning, and only the header row, even after a good
  // compute, so nothing stale can be printed.
  void tableUnreadable() {
    testsupport::ProgramFolder folder;
    Form23 w;
    QVERIFY(showActive(w));
    w.Command1->click();
    QCOMPARE(ui::rows(w.df), 6);
    QVERIFY(store::exec(store::File::Data, QStringLiteral("ALTER TABLE t18 RENAME TO t18x")));
    folder.messages().expect(QStringLiteral("خطا در خواندن اطلاعات. عمليات انجام نشد"), ui::mb::Stop,
                             QStringLiteral("اخطار"));
    w.Command1->click();
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(ui::rows(w.df), 1);
    w.Command3->click();  // prints nothing, asks nothing
    QCOMPARE(folder.messages().shownCount(), 1);
  }
};

SHOP_TEST_MAIN(TestCashWindow)
#include "tst_cash_window.moc"
