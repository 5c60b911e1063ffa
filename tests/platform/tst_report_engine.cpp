// The report engine: the delivered report files, rendering a work table to PDF right to left,
// and the warning for a report file that is missing or broken.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/report_control.h"
#include "platform/report_engine.h"
#include "platform/report_file.h"
#include "platform/report_message.h"
#include "store/folder.h"
#include "store/query.h"
#include "store/schema.h"
#include "support/fixture.h"
#include "support/pdf_text.h"
#include "ui/message.h"
#include "support/test_main.h"

using testsupport::fold;
using testsupport::lineWith;
using testsupport::pdfLines;

namespace {

QString sourceReports() { return QDir(qEnvironmentVariable("SHOP_SOURCE_DIR")).filePath(QStringLiteral("data/reports")); }

void insert(const QString& table, const QStringList& fields, const QVariantList& values) {
  QStringList marks;
  for (int i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
  QVERIFY(store::exec(store::File::Data,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(','), marks.join(',')),
                      values));
}

int rowCount(const QString& table) {
  return store::scalar(store::File::Data, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// pdftotext may drop the blank between a number and a word, and moves brackets around a number
// that stands in a right-to-left line: a line holding both is enough.
bool lineHolds(const QStringList& lines, const QString& a, const QString& b) {
  for (const QString& line : lines)
    if (line.contains(fold(a)) && line.contains(fold(b))) return true;
  return false;
}

// The statement of all persons over several pages: persons whose names begin with "پ", "چ",
// "ژ" and "گ", which character codes put after "ي", among others, each with debit and credit
// lines of amounts of its own, entered mixed with the other persons' lines. Gives the
// statement's lines as they must be printed, "date|balance|side": the persons in Persian order,
// each person's balance run from that person's own first line.
QStringList fillStatementOfAllPersons() {
  const QStringList persons = {"بهرام", "پرويز", "چنگيز", "زهرا", "ژاله", "علي", "گلناز", "يوسف"};  // Persian order
  const QList<int> entered = {6, 3, 0, 7, 4, 1, 5, 2};  // the order of the persons' lines in t12
  const QStringList f = {"cda", "bn", "fn", "bed", "bes", "da", "df", "de"};
  const QLocale grouping(QLocale::English);
  QList<QStringList> lines(persons.size());
  QList<qint64> balance(persons.size(), 0);
  for (int line = 0; line < 30; ++line) {
    for (const int k : entered) {
      if (line >= 8 + 3 * k) continue;  // the persons have different numbers of lines
      const qint64 debit = 1000 * (k + 1) + 7 * line;
      const bool credit = (line + k) % 3 == 1;
      const qint64 amount = credit ? 2 * debit + 500 : debit;
      const QString da =
          QStringLiteral("1403/%1/%2").arg(line / 28 + 1, 2, 10, QChar(u'0')).arg(line % 28 + 1, 2, 10, QChar(u'0'));
      insert(
          "t12", f,
          {"1403/05/10", persons[k], QStringLiteral("شرح %1").arg(line), credit ? QVariant() : QVariant(double(amount)),
           credit ? QVariant(double(amount)) : QVariant(), da, "1403/01/01", "1403/05/10"});
      balance[k] += credit ? -amount : amount;
      lines[k] << QStringLiteral("%1|%2|%3")
                      .arg(da, grouping.toString(std::abs(balance[k])),
                           balance[k] > 0 ? QStringLiteral("بدهكار") : QStringLiteral("بستانكار"));
    }
  }
  QStringList expected;
  for (const QStringList& l : lines) expected << l;
  return expected;
}

// The lines of a printed page with their blanks folded, empty ones left out, but for the page
// number, which goes to *number without blanks.
QStringList pageBody(const QStringList& page, QString* number) {
  QStringList body;
  for (const QString& line : page) {
    if (line.contains(QStringLiteral("صفحه")))
      *number = QString(line).remove(QRegularExpression(QStringLiteral("\\s")));
    else if (!line.simplified().isEmpty()) body << line.simplified();
  }
  return body;
}

}  // namespace

class TestReportEngine : public QObject {
  Q_OBJECT

 private:
  QStringList messages_;
  ui::MessageHook previousHook_;
  std::unique_ptr<testsupport::ProgramFolder> folder_;

  QString renderPdf(const QString& reportName, const QHash<QString, QString>& emptyHeader = {}) {
    platform::ReportControl control;
    control.setEmptyHeaderValues(emptyHeader);
    control.setReportFileName(platform::reportFilePath(QStringLiteral("\\") + reportName));
    const QString pdf = folder_->file(reportName + QStringLiteral(".pdf"));
    if (!control.renderToPdf(pdf)) return QString();
    return pdf;
  }

 private slots:
  void init() {
    folder_ = std::make_unique<testsupport::ProgramFolder>();
    const QDir src(sourceReports());
    for (const QString& f : src.entryList({QStringLiteral("*.rpt")}))
      QFile::copy(src.filePath(f), folder_->file(f));
    messages_.clear();
    // Messages are collected here and checked by each test.
    previousHook_ = ui::setMessageHook([this](const QString& text, int, const QString& title) {
      messages_ << title + QStringLiteral("|") + text;
      return ui::Answer::Ok;
    });
    platform::ReportControl::setPreviewHandler([](const platform::Report&) { QFAIL("no preview expected"); });
  }
  void cleanup() {
    ui::setMessageHook(previousHook_);
    platform::ReportControl::setPreviewHandler({});
    folder_.reset();
  }

  // Every report file the windows run parses, reads the right work table and names only its
  // fields; filled with a row of that table it renders with its title.
  void reportFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    const QList<QPair<const char*, const char*>> files = {
        {"sales", "t10"}, {"buy", "t10"},  {"psr", "t11"}, {"apsr", "t11"}, {"bazar", "t11"},
        {"abazar", "t11"}, {"inven", "t15"}, {"inf", "t13"}, {"ind", "t14"}, {"ra", "t12"},
        {"ara", "t12"},   {"sb", "t8"},    {"ss", "t8"}};
    for (const auto& [name, table] : files) QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(table);
  }
  void reportFile() {
    QFETCH(QString, name);
    QFETCH(QString, table);
    QString error;
    const auto def = platform::loadReportFile(QDir(sourceReports()).filePath(name + QStringLiteral(".rpt")), &error);
    QVERIFY2(def, qPrintable(error));
    QCOMPARE(def->table, table);
    QVERIFY(!def->title.isEmpty());

    const store::Table* t = store::findTable(store::File::Data, table);
    QStringList fields;
    QVariantList values;
    for (const store::Column& c : t->columns) {
      if (c.type == store::ColumnType::Counter) continue;
      fields << c.name;
      values << (c.type == store::ColumnType::Text ? QVariant(QStringLiteral("نمونه")) : QVariant(-1234.5));
    }
    insert(table, fields, values);
    const QString pdf = renderPdf(name + QStringLiteral(".rpt"));
    QVERIFY2(!pdf.isEmpty(), qPrintable(messages_.join(',')));
    QVERIFY(messages_.isEmpty());
    const QStringList lines = pdfLines(pdf);
    QVERIFY2(lineWith(lines, def->title) >= 0, qPrintable(lines.join('\n')));
  }

  // A filled sales report: title, Persian values, formatted amounts, and the first column of
  // the report file at the right of the page.
  void rendersRightToLeft() {
    const QStringList f = {"cda", "pn", "sn", "fn", "qu", "da", "mo", "df", "de"};
    insert("t11", f, {"1403/02/20", "مداد مشكي", "علي رضايي", "17", -6.0, "1403/01/10", 1234567.0, "1403/01/01", "1403/02/20"});
    insert("t11", f, {"1403/02/20", "مداد مشكي", "مريم احمدي", "18", -1.5, "1403/01/12", -1500.0, "1403/01/01", "1403/02/20"});
    const QString pdf = renderPdf(QStringLiteral("psr.rpt"));
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = pdfLines(pdf);
    QVERIFY2(lineWith(lines, QStringLiteral("گزارش فروش")) >= 0, qPrintable(lines.join('\n')));
    QVERIFY(lineWith(lines, QStringLiteral("مداد مشكي")) >= 0);
    QVERIFY(lineWith(lines, QStringLiteral("مريم احمدي")) >= 0);
    QVERIFY(lineWith(lines, QStringLiteral("1,234,567")) >= 0);
    QVERIFY(lineHolds(lines, QStringLiteral("1,500"), QStringLiteral("(")));
    QVERIFY(lineHolds(lines, QStringLiteral("1,500"), QStringLiteral(")")));
    QVERIFY(lineWith(lines, QStringLiteral("1,233,067")) >= 0);  // the total of the amounts
    QVERIFY(lineWith(lines, QStringLiteral("1403/01/10")) >= 0);

    // Row number first in the file: rightmost; the amount last: leftmost. On a row the buyer
    // stands to the right of the quantity, which stands to the right of the amount.
    const int header = lineWith(lines, QStringLiteral("رديف"));
    QVERIFY(header >= 0);
    QVERIFY(lines[header].indexOf(fold(QStringLiteral("رديف"))) > lines[header].indexOf(fold(QStringLiteral("خريدار"))));
    QVERIFY(lines[header].indexOf(fold(QStringLiteral("خريدار"))) > lines[header].indexOf(fold(QStringLiteral("مبلغ"))));
    const int row = lineWith(lines, QStringLiteral("1,234,567"));
    QVERIFY(row >= 0);
    QVERIFY(lines[row].indexOf(fold(QStringLiteral("علي رضايي"))) > lines[row].indexOf(fold(QStringLiteral("1,234,567"))));
    QVERIFY(lines[row].indexOf(fold(QStringLiteral("1403/01/10"))) > lines[row].indexOf(fold(QStringLiteral("علي رضايي"))));
  }

  // An invoice prints its per-run totals once, quantities as their own print wants them (a
  // number from the sales print, a formatted text from the purchase print), and the balance.
  void invoiceTotalsOnce() {
    const QStringList f = {"fn", "da", "pnf", "pnk", "pn", "qu", "unitn", "perunitn", "m", "mo",
                           "sum", "off", "tax", "ba", "ra", "mandehbedehi", "tozih"};
    insert("t10", f, {"7", "1403/02/15", "فروشگاه مهر", "علي رضايي", "دفتر", "(3.00)", "بسته", "12", 1000.0, 36000.0,
                      38400.0, -3840.0, 3110.0, 0.0, -37670.0, -52000.0, "تحويل فوري"});
    insert("t10", f, {"7", "1403/02/15", "فروشگاه مهر", "علي رضايي", "پاك كن", "(0.50)", "بسته", "24", 200.0, 2400.0,
                      38400.0, -3840.0, 3110.0, 0.0, -37670.0, -52000.0, "تحويل فوري"});
    const QString pdf = renderPdf(QStringLiteral("buy.rpt"));
    QVERIFY(!pdf.isEmpty());
    const QStringList buyLines = pdfLines(pdf);
    const QString all = buyLines.join('\n');
    QVERIFY2(all.contains(QStringLiteral("3.00")) && all.contains(QStringLiteral("0.50")), qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("(3.00")) && !all.contains(QStringLiteral("3.00)")));
    QCOMPARE(all.count(QStringLiteral("38,400")), 1);   // goods subtotal, once
    QVERIFY(all.contains(QStringLiteral("37,670")));     // 38,400 - 3,840 + 3,110 to pay
    QVERIFY(lineHolds(buyLines, QStringLiteral("52,000"), QStringLiteral("بستانكار")));
    QVERIFY(lineWith(buyLines, QStringLiteral("تحويل فوري")) >= 0);

    store::exec(store::File::Data, QStringLiteral("DELETE FROM t10"));
    insert("t10", f, {"8", "1403/02/16", "فروشگاه مهر", "علي رضايي", "دفتر", -3.0, "بسته", "12", 1000.0, 36000.0,
                      36000.0, 0.0, 0.0, 36000.0, 0.0, 1500.0, ""});
    const QString sales = renderPdf(QStringLiteral("sales.rpt"));
    QVERIFY(!sales.isEmpty());
    const QStringList lines = pdfLines(sales);
    const int row = lineWith(lines, QStringLiteral("دفتر"));
    QVERIFY(row >= 0);
    QVERIFY2(QRegularExpression(QStringLiteral("(^|\\s)3(\\s|$)")).match(lines[row]).hasMatch(), qPrintable(lines[row]));
    QVERIFY(lineHolds(lines, QStringLiteral("1,500"), QStringLiteral("بدهكار")));
  }

  // All persons: persons in alphabetical order, each with its own running balance and total.
  void statementGroups() {
    const QStringList f = {"cda", "bn", "fn", "bed", "bes", "da", "df", "de"};
    insert("t12", f, {"1403/02/20", "مريم احمدي", "فاكتور فروش شماره :  3", 5000.0, QVariant(), "1403/01/02", "1403/01/01", "1403/02/20"});
    insert("t12", f, {"1403/02/20", "بهرام نيكو", "دريافت وجه", QVariant(), 700.0, "1403/01/03", "1403/01/01", "1403/02/20"});
    insert("t12", f, {"1403/02/20", "مريم احمدي", "دريافت وجه", QVariant(), 2000.0, "1403/01/04", "1403/01/01", "1403/02/20"});
    const QString pdf = renderPdf(QStringLiteral("ara.rpt"));
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = pdfLines(pdf);
    const int first = lineWith(lines, QStringLiteral("بهرام نيكو"));
    const int second = lineWith(lines, QStringLiteral("مريم احمدي"));
    QVERIFY(first >= 0 && second > first);
    QVERIFY2(lineHolds(lines, QStringLiteral("700"), QStringLiteral("بستانكار")), qPrintable(lines.join('\n')));
    QVERIFY(lineHolds(lines, QStringLiteral("3,000"), QStringLiteral("بدهكار")));  // 5,000 - 2,000 for the second person
    QVERIFY(lineHolds(lines, QStringLiteral("2,300"), QStringLiteral("بدهكار")));  // every person together
    // Each person's total once, over that person's rows only.
    const QString all = lines.join('\n');
    QCOMPARE(all.count(fold(QStringLiteral("جمع گردش دوره"))), 2);
    const int total = lineWith(lines, QStringLiteral("جمع گردش دوره مريم احمدي"));
    QVERIFY2(total >= 0, qPrintable(all));
    QVERIFY2(lines[total].contains(QStringLiteral("2,000")) && !lines[total].contains(QStringLiteral("2,700")),
             qPrintable(lines[total]));
  }

  // The statement of all persons (ara.rpt), saved as a PDF file, printed at the printer's
  // resolution, and as the preview paints it: laid out on the preview's printer a page at a
  // time, each only as far as it needs when it is shown, the first before the rest. Every way
  // the persons stand in Persian order and each person's balance runs from that person's own
  // first line, and the pages are those of the PDF file, their count too; only a page the
  // preview paints before the count is known shows its number alone. Once the count is known
  // the preview's first page reads as in the PDF file, "صفحه 1 از N" with it.
  void statementOfAllPersons_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("saved as a PDF file") << "pdf";
    QTest::newRow("printed") << "printer";
    QTest::newRow("previewed") << "preview";
  }
  void statementOfAllPersons() {
    QFETCH(QString, way);
    const QStringList expected = fillStatementOfAllPersons();
    const std::optional<platform::Report> report =
        platform::Report::open(platform::reportFilePath(QStringLiteral("\\ara.rpt")));
    QVERIFY(report);
    int saved = 0;
    QVERIFY(report->writePdf(folder_->file(QStringLiteral("saved.pdf")), &saved));
    const QList<QStringList> savedPages = testsupport::pdfPages(folder_->file(QStringLiteral("saved.pdf")));
    QCOMPARE(savedPages.size(), saved);
    QVERIFY(saved > 3);
    const QString pdf = folder_->file(way + QStringLiteral(".pdf"));
    QPrinter printer(QPrinter::HighResolution);  // what the preview lays the report out on
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    report->preparePage(&printer);
    int count = saved, known = saved;  // pages as the way tells them
    bool firstBeforeTheRest = true;
    if (way == QStringLiteral("printer")) {
      QVERIFY(report->paint(&printer, &count));
    } else if (way == QStringLiteral("preview")) {
      platform::ReportPages lazy(*report, &printer);
      QPdfWriter writer(pdf);  // the preview's pages painted where they can be read back
      writer.setResolution(300);
      report->preparePage(&writer);
      QPainter painter(&writer);
      painter.scale(300.0 / platform::ReportPages::resolution(), 300.0 / platform::ReportPages::resolution());
      for (int page = 0; page < saved; ++page) {
        if (page > 0) writer.newPage();
        lazy.paint(painter, page);
        if (page == 0) firstBeforeTheRest = !lazy.complete();
      }
      known = lazy.knownCount();
      count = lazy.count();
      writer.newPage();
      lazy.paint(painter, 0);  // repainted once the count is known
    }
    QVERIFY(firstBeforeTheRest);
    QCOMPARE(known, saved);
    QCOMPARE(count, saved);
    QList<QStringList> pages = way == QStringLiteral("pdf") ? savedPages : testsupport::pdfPages(pdf);
    QString number, savedNumber;
    if (way == QStringLiteral("preview")) {
      QCOMPARE(pages.size(), saved + 1);
      QCOMPARE(pageBody(pages.takeLast(), &number), pageBody(savedPages.first(), &savedNumber));
      QCOMPARE(number, savedNumber);
      QCOMPARE(number, QStringLiteral("صفحه1از%1").arg(saved));
    }
    QCOMPARE(pages.size(), saved);
    // The first page fills the paper as in the PDF file (a point apart at most).
    const QRectF box =
        testsupport::pdfTextBox(way == QStringLiteral("pdf") ? folder_->file(QStringLiteral("saved.pdf")) : pdf, 1);
    const QRectF savedBox = testsupport::pdfTextBox(folder_->file(QStringLiteral("saved.pdf")), 1);
    QVERIFY2(!savedBox.isEmpty() && (box.topLeft() - savedBox.topLeft()).manhattanLength() < 2 &&
                 (box.bottomRight() - savedBox.bottomRight()).manhattanLength() < 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    for (int page = 0; page < saved; ++page) {
      QCOMPARE(pageBody(pages[page], &number), pageBody(savedPages[page], &savedNumber));
      const bool numberAlone = way == QStringLiteral("preview") && page + 1 < saved;
      QCOMPARE(number, numberAlone ? QStringLiteral("صفحه%1").arg(page + 1) : savedNumber);
    }
    QStringList all;
    for (const QStringList& page : pages) all << page;
    const QStringList lines = testsupport::statementLines(all);
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
      const QStringList e = expected[i].split(u'|');
      QVERIFY2(lines[i].contains(e[0]) && testsupport::holdsBalance(lines[i], e[1], e[2]),
               qPrintable(QStringLiteral("%1: %2").arg(expected[i], lines[i])));
    }
  }

  // Names that differ only in what sorting passes over (a zero-width non-joiner, a kashida) are
  // goods of their own, as the goods table holds them: in the sales report of all goods each is
  // one group of all its rows, not pieces taken in turns in table order.
  void namesSortedAlikeAreGroupsOfTheirOwn() {
    const QString joined = QStringLiteral("مداد\u200cرنگي"), plain = QStringLiteral("مدادرنگي");
    const QString kashida = QStringLiteral("مـداد"), bare = QStringLiteral("مداد");
    const QStringList f = {"cda", "pn", "sn", "fn", "qu", "da", "mo", "df", "de"};
    for (int round = 0; round < 2; ++round)
      for (const QString& goods : {joined, bare, plain, kashida})
        insert("t11", f, {"1403/02/20", goods, "علي", "17", -1.0, "1403/01/10", 100.0, "1403/01/01", "1403/02/20"});
    const std::optional<platform::Report> report =
        platform::Report::open(platform::reportFilePath(QStringLiteral("\\apsr.rpt")));
    QVERIFY(report);
    QStringList groups;
    for (int r = 0; r < report->rows().count(); r = report->groupEnd(r))
      groups << QStringLiteral("%1 x%2")
                    .arg(report->rows().value(r, QStringLiteral("pn")).toString())
                    .arg(report->groupEnd(r) - r);
    // Names sorted alike stand in the order they first come in.
    QCOMPARE(groups, (QStringList{bare + " x2", kashida + " x2", joined + " x2", plain + " x2"}));
  }

  // The header values a window hands over show on a report with no rows; a report with rows
  // shows its first row's values whatever was handed over.
  void emptyHeaderValues_data() {
    QTest::addColumn<bool>("withRow");
    QTest::newRow("no rows") << false;
    QTest::newRow("a row") << true;
  }
  void emptyHeaderValues() {
    QFETCH(bool, withRow);
    if (withRow)
      insert("t11", {"cda", "pn", "fn", "mo", "da", "df", "de"},
             {"1403/02/20", "مداد مشكي", "17", 500.0, "1403/01/10", "1403/01/01", "1403/02/20"});
    const QHash<QString, QString> given{
        {"pn", QStringLiteral("پاك كن")}, {"df", "1403/01/05"}, {"de", "1403/01/25"}, {"cda", "1403/02/21"}};
    const QString pdf = renderPdf(QStringLiteral("psr.rpt"), given);
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = pdfLines(pdf);
    const QString all = lines.join('\n');
    for (const QString& v : given) QVERIFY2(all.contains(fold(v)) == !withRow, qPrintable(v + '\n' + all));
    if (withRow) {
      QVERIFY(lineHolds(lines, QStringLiteral("نام كالا"), QStringLiteral("مداد مشكي")));
      QVERIFY(lineHolds(lines, QStringLiteral("از تاريخ"), QStringLiteral("1403/01/01")));
    } else {
      QVERIFY(lineHolds(lines, QStringLiteral("نام كالا"), QStringLiteral("پاك كن")));
    }
  }

  // A report file that is missing, unreadable or not valid: the warning, no preview, and the
  // work table as it was.
  void brokenReportFile_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not json") << QByteArray("this is no report");
    QTest::newRow("unknown table") << QByteArray(R"({"table":"t99","title":"x","columns":[{"caption":"a","field":"pn"}]})");
    QTest::newRow("unknown field") << QByteArray(R"({"table":"t11","title":"x","columns":[{"caption":"a","field":"zz"}]})");
    QTest::newRow("unknown sort field") << QByteArray(
        R"({"table":"t11","title":"x","sort":["zz"],"columns":[{"caption":"a","field":"pn"}]})");
    QTest::newRow("bad expression") << QByteArray(R"({"table":"t11","title":"x","columns":[{"caption":"a","expr":"qu *"}]})");
  }
  void brokenReportFile() {
    QFETCH(QByteArray, content);
    const QString name = QStringLiteral("broken.rpt");
    if (!content.isEmpty()) {
      QFile file(folder_->file(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    insert("t11", {"pn", "mo"}, {"مداد", 100.0});
    platform::ReportControl control;
    control.setReportFileName(store::programFolder() + QStringLiteral("\\") + name);
    QVERIFY(!control.start());
    QCOMPARE(messages_, QStringList{platform::reportWarningTitle() + QStringLiteral("|") + platform::reportFileMissingText()});
    QCOMPARE(messages_.first(), QStringLiteral("اخطار|فايل گزارش يافت نشد"));
    QCOMPARE(rowCount("t11"), 1);
  }

  // The report file's path: the program folder and the name with one separator between them;
  // start() hands the report to the preview.
  void startShowsTheNamedReport() {
    QCOMPARE(platform::reportFilePath(QStringLiteral("\\psr.rpt")), store::programFolder() + QStringLiteral("/psr.rpt"));
    platform::ReportControl control;
    control.setReportFileName(store::programFolder() + QStringLiteral("/") + QStringLiteral("\\inven.rpt"));
    QCOMPARE(control.reportFileName(), store::programFolder() + QStringLiteral("/inven.rpt"));
    insert("t15", {"cda", "co", "pn", "inven", "un"}, {"1403/02/20", 0, "چسب", 12.5, 0});
    QString shown;
    int rows = -1;
    platform::ReportControl::setPreviewHandler([&](const platform::Report& r) {
      shown = r.definition().title;
      rows = r.rows().count();
    });
    QVERIFY(control.start());
    QCOMPARE(shown, QStringLiteral("گزارش موجودي كالـا"));
    QCOMPARE(rows, 1);
    QVERIFY(messages_.isEmpty());
  }

  // Rows are kept compactly: every value comes back as it went in, of the same type.
  void rowsKeepValues() {
    const QVariantList values = {QVariant(),
                                 QVariant(qlonglong(7)),
                                 QVariant(qlonglong(-7)),
                                 QVariant(qlonglong(1) << 40),       // past 32 bits: the field widens
                                 QVariant(-(qlonglong(1) << 62)),    // past the cell: kept aside
                                 QVariant(1250.0),
                                 QVariant(-0.25),
                                 QVariant(QStringLiteral("شخص ۱")),
                                 QVariant(QString()),
                                 QVariant(QStringLiteral("شخص ۱"))};
    std::vector<QVariantList> rows;
    for (const QVariant& v : values) rows.push_back({v, QStringLiteral("x"), v});
    const platform::ReportRows kept({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}, rows);
    QCOMPARE(kept.count(), int(values.size()));
    for (int r = 0; r < kept.count(); ++r) {
      for (const QString& f : {QStringLiteral("a"), QStringLiteral("c")}) {
        const QVariant v = kept.value(r, f);
        QCOMPARE(v.isNull(), values[r].isNull());
        if (!values[r].isNull()) QCOMPARE(v.typeId(), values[r].typeId());
        QCOMPARE(v, values[r]);
      }
      QCOMPARE(kept.value(r, QStringLiteral("b")).toString(), QStringLiteral("x"));
    }
    const platform::ReportRows back = kept.reordered({9, 3, 0});
    QCOMPARE(back.value(0, QStringLiteral("a")), values[9]);
    QCOMPARE(back.value(1, QStringLiteral("c")), values[3]);
    QVERIFY(back.value(2, QStringLiteral("a")).isNull());
  }

  // A field that holds one value over many rows and then another (the rows read with room
  // made for them first) gives back every value as it went in, also in another order.
  void rowsKeepValuesAfterARun_data() {
    QTest::addColumn<QVariant>("run");
    QTest::addColumn<QVariant>("then");
    QTest::newRow("text, then another") << QVariant(QStringLiteral("1403/01/01")) << QVariant(QStringLiteral("x"));
    QTest::newRow("whole, then past 32 bits") << QVariant(qlonglong(5)) << QVariant(qlonglong(1) << 40);
    QTest::newRow("whole, then null") << QVariant(qlonglong(-3)) << QVariant();
    QTest::newRow("null, then a real") << QVariant() << QVariant(0.5);
  }
  void rowsKeepValuesAfterARun() {
    QFETCH(QVariant, run);
    QFETCH(QVariant, then);
    constexpr int kRun = 1000;
    platform::ReportRows rows({QStringLiteral("a"), QStringLiteral("n")});
    rows.reserve(kRun + 1);
    for (int r = 0; r <= kRun; ++r) {
      rows.addValue(r < kRun ? run : then);
      rows.addWhole(r);
    }
    rows.finish();
    QCOMPARE(rows.count(), kRun + 1);
    for (const int r : {0, kRun - 1}) QCOMPARE(rows.value(r, 0), run);
    QCOMPARE(rows.value(kRun, 0), then);
    QCOMPARE(rows.value(kRun, 1), QVariant(qlonglong(kRun)));
    const platform::ReportRows back = rows.reordered({kRun, 0});
    QCOMPARE(back.value(0, 0), then);
    QCOMPARE(back.value(1, 0), run);
    QCOMPARE(back.value(0, 1), QVariant(qlonglong(kRun)));
  }

  // A long work table is read back value for value, as the store holds it, in table order:
  // texts that repeat and change, nulls, whole and fractional numbers, a text and a blob in a
  // number field, a field that holds one value until its last row; also when rows were deleted
  // between, so that its ids have gaps.
  void readsALongWorkTable_data() {
    QTest::addColumn<QString>("deleted");  // the rows deleted after the fill
    QTest::newRow("one fill") << QString();
    QTest::newRow("ids with gaps") << QStringLiteral("id % 5 = 0 OR id BETWEEN 3000 AND 9000");
  }
  void readsALongWorkTable() {
    QFETCH(QString, deleted);
    constexpr int kRows = 20011;  // several times the rows the reader passes at once
    QVERIFY(store::exec(
        store::File::Data,
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO t11 (cda, pn, sn, fn, qu, da, mo, df, de) SELECT "
            "CASE WHEN i = ? THEN '1403/12/29' ELSE '1403/01/01' END, 'كالا ' || (i % 37), "
            "CASE WHEN i % 7 = 0 THEN NULL ELSE 'شخص ' || (i % 1000) END, i, "
            "CASE WHEN i % 11 = 0 THEN i + 0.25 ELSE -i END, "
            "CASE WHEN i % 13 = 0 THEN x'00ff' ELSE '1403/02/' || (i % 30) END, "
            "CASE WHEN i % 17 = 0 THEN 'متن' WHEN i = 5 THEN 9007199254740993 ELSE i * 1000 END, "
            "'1380/01/01', NULL FROM n"),
        {kRows, kRows}));
    if (!deleted.isEmpty()) QVERIFY(store::exec(store::File::Data, QStringLiteral("DELETE FROM t11 WHERE ") + deleted));
    const QString file = folder_->file(QStringLiteral("long.rpt"));
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(R"({"table":"t11","title":"x","columns":[{"caption":"a","field":"pn"}]})");
    }
    QString error;
    const std::optional<platform::Report> report = platform::Report::open(file, &error);
    QVERIFY2(report, qPrintable(error));
    const platform::ReportRows& rows = report->rows();
    const QStringList fields = {"cda", "pn", "sn", "fn", "qu", "da", "mo", "df", "de"};
    store::Cursor q(store::File::Data, QStringLiteral("SELECT %1 FROM t11 ORDER BY id").arg(fields.join(',')));
    QVERIFY(q.ok());
    int r = 0;
    for (; q.next(); ++r) {
      QVERIFY(r < rows.count());
      for (int i = 0; i < fields.size(); ++i) {
        const QVariant v = rows.value(r, fields[i]), stored = q.value(i);
        QVERIFY2(stored.isNull() ? v.isNull() : v == stored && v.typeId() == stored.typeId(),
                 qPrintable(QStringLiteral("row %1 %2").arg(r).arg(fields[i])));
      }
    }
    QCOMPARE(rows.count(), r);
    QCOMPARE(r, rowCount("t11"));
  }

  // A report's pages are laid out measuring only the texts a page break could depend on; the
  // page breaks are those of a layout that measures every text of every row: groups, group
  // and report totals, running sums, numbers that overflow a narrow column, names that wrap.
  void pageBreaksAsWhenEveryTextIsMeasured() {
    const QByteArray json = R"({
      "table": "t11", "title": "گزارش", "orientation": "portrait",
      "columns": [
        {"caption": "رديف", "field": "@row", "width": 2},
        {"caption": "تاريخ", "field": "da", "width": 10, "format": "date"},
        {"caption": "فاكتور", "field": "fn", "width": 5},
        {"caption": "كالا", "field": "pn", "width": 12},
        {"caption": "تعداد", "expr": "-qu", "width": 8, "format": "quantity", "decimals": 2, "total": "sum"},
        {"caption": "مانده", "expr": "mo", "width": 6, "format": "amount", "running": true, "total": "group"},
        {"caption": "مبلغ", "field": "mo", "width": 14, "format": "amount", "total": "sum"}
      ],
      "group": {"field": "sn", "caption": "خريدار", "totalCaption": "جمع"},
      "totalCaption": "جمع كل"
    })";
    QString error;
    std::optional<platform::ReportDefinition> def = platform::parseReportDefinition(json, &error);
    QVERIFY2(def, qPrintable(error));
    const QStringList fields = {QStringLiteral("sn"), QStringLiteral("da"), QStringLiteral("fn"), QStringLiteral("pn"),
                                QStringLiteral("qu"), QStringLiteral("mo")};
    std::vector<QVariantList> rows;
    for (int r = 0; r < 3000; ++r) {
      const QString goods = r % 7 == 0 ? QStringLiteral("كالاي با نامي بسيار بلند كه در ستون جا نمي شود %1").arg(r % 13)
                                       : QStringLiteral("كالا %1").arg(r % 50);
      rows.push_back({QStringLiteral("شخص %1").arg(r % 37 == 0 ? 1 : r / 400), QStringLiteral("1403/%1/%2").arg(r % 12 + 1).arg(r % 28 + 1),
                      r % 5 == 0 ? QVariant(QString::number(100000 + r)) : QVariant(qlonglong(r)), goods,
                      r % 3 == 0 ? QVariant(-r * 1.5) : QVariant(double(r % 9)),
                      QVariant(double((r % 11 - 5) * 1234567.0 * r))});
    }
    const platform::Report report(*def, platform::ReportRows(fields, rows));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    report.preparePage(&writer);
    const platform::ReportPages lazy(report, &writer);
    const platform::ReportPages full(report, &writer, /*measureEachText=*/true);
    QVERIFY(full.count() > 20);
    QCOMPARE(lazy.count(), full.count());
    QCOMPARE(lazy.pageStarts(), full.pageStarts());
  }

  // Numbers: ASCII digits, "," grouping, "." decimals, negatives in parentheses; texts that
  // read as numbers are formatted alike, other texts are shown as they stand.
  void formats_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    const int amount = int(platform::ValueFormat::Amount), quantity = int(platform::ValueFormat::Quantity);
    QTest::newRow("amount") << QVariant(1234567.0) << amount << -1 << "1,234,567";
    QTest::newRow("negative amount") << QVariant(-1500.0) << amount << -1 << "(1,500)";
    QTest::newRow("three digits") << QVariant(700.0) << amount << -1 << "700";
    QTest::newRow("four digits") << QVariant(1000.0) << amount << -1 << "1,000";
    QTest::newRow("six digits, negative") << QVariant(-123456.0) << amount << -1 << "(123,456)";
    QTest::newRow("amount rounds half to even") << QVariant(2.5) << amount << -1 << "2";
    QTest::newRow("small negative is zero") << QVariant(-0.2) << amount << -1 << "0";
    QTest::newRow("plain quantity") << QVariant(-0.25) << quantity << -1 << "(0.25)";
    QTest::newRow("quantity two places") << QVariant(12000.0) << quantity << 2 << "12,000.00";
    QTest::newRow("quantity text") << QVariant(QStringLiteral("(12,000.00)")) << quantity << 2 << "(12,000.00)";
    QTest::newRow("persian digits") << QVariant(QStringLiteral("۱۲۵۰")) << amount << -1 << "1,250";
    QTest::newRow("other text") << QVariant(QStringLiteral("ندارد")) << amount << -1 << "ندارد";
    QTest::newRow("empty") << QVariant() << amount << -1 << "";
  }
  void formats() {
    QFETCH(QVariant, value);
    QFETCH(int, format);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    platform::ReportValue shape;
    shape.field = QStringLiteral("mo");
    shape.format = platform::ValueFormat(format);
    shape.decimals = decimals;
    QCOMPARE(platform::displayValue(shape, value), shown);
  }
};

SHOP_TEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
