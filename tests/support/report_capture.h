#pragma once
// Report runs in a test: the delivered report files in the program folder, and the reports
// started meanwhile recorded instead of previewed.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QDialog;

namespace testsupport {

// Copies the delivered report files (data/reports/*.rpt) into the current program folder.
bool copyReportFiles();

// While it lives, a report a window starts is recorded in place of the preview.
class ReportCapture {
 public:
  struct Shown {
    QString table;
    QString title;
    QString subtitle;
    int rows = 0;
    QStringList lines;  // with keepText: the report's text as written to a PDF file (pdfLines)
  };

  // keepText: each report is also written to a PDF file in the program folder and read back.
  explicit ReportCapture(bool keepText = false);
  ~ReportCapture();
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  const QList<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  QList<Shown> shown_;
};

// Runs act on the report preview once it is up, from its own event loop, then closes the
// preview if act left it open.
void whenPreviewUp(const std::function<void(QDialog* preview)>& act);
// The preview's "save as PDF" button pressed, the name it proposes answered with a cancel: that
// file name (without the folder).
QString proposedPdfName(QDialog* preview);

// Adds one row to a table of data.mdb: the named fields get the values (bound).
bool insertRow(const QString& table, const QStringList& fields, const QVariantList& values);

// Every row of a table of data.mdb in table order, the named fields of each.
QList<QVariantList> tableRows(const QString& table, const QStringList& fields);

// Two row sets alike: numbers compared as numbers (6 and 6.0), texts as texts, no value as none.
bool sameRows(const QList<QVariantList>& a, const QList<QVariantList>& b);
// Rows as lines of "|"-joined cells, for a failure message.
QString rowsText(const QList<QVariantList>& rows);

}  // namespace testsupport
