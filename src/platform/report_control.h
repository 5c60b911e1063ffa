#pragma once
// The report control a window carries: it is given the path of a report file and started.
// Starting reads the report file and its work table from data.mdb and shows the report in a
// print preview, from which it can be printed or saved as a PDF file.
//
//   platform::ReportControl CrystalReport1;
//   CrystalReport1.setReportFileName(platform::reportFilePath(QStringLiteral("\\sales.rpt")));
//   CrystalReport1.start();
//
// The preview shows the first page as soon as it is laid out and lays out the rest while it is
// open, painting each page as it is shown, so a report of hundreds of thousands of rows opens
// about as fast as a short one. Once the preview is closed, the report's rows are let go.
//
// start() is load() followed by show(). A print that fills its work table in a transaction
// calls load() inside it, so the report shows exactly the rows of that fill, and show() after
// the commit.
//
// A report file that is missing, unreadable or cannot be laid out gives the warning
// "فايل گزارش يافت نشد" (title "اخطار") through platform::reportMessage; the work table is
// left as it is.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

class Report;

// The program folder followed by the name ("\sales.rpt"), with one separator between them.
QString reportFilePath(const QString& name);

class ReportControl {
 public:
  // The report file's full path; "\" and "/" both separate, a doubled separator is folded.
  void setReportFileName(const QString& path);
  QString reportFileName() const { return fileName_; }

  // The header values of a report whose work table turns out empty, by field (the range and
  // names the window chose); see Report::setEmptyHeaderValues.
  void setEmptyHeaderValues(QHash<QString, QString> values) { emptyHeader_ = std::move(values); }
  // The name the preview proposes for a PDF file of the report (".pdf" is added): the invoice
  // and its number, or the report and its range. Empty: the report's title.
  void setPdfName(const QString& name);
  QString pdfName() const { return pdfName_; }

  // Reads and lays out the report and shows it in the preview (modal, over parent).
  // False, after the warning, when the report could not be read or laid out.
  bool start(QWidget* parent = nullptr);

  // Reads the report file and its work table (on the connection of the caller's open
  // transaction, when there is one). False when it could not be read: the warning is shown
  // at once, or, with warnNow false, by the next show().
  bool load(bool warnNow = true);
  // Shows the report last loaded in the preview (modal, over parent), and lets it go when the
  // preview is closed. False, after the warning when load() deferred it, when nothing was loaded.
  bool show(QWidget* parent = nullptr);

  // Reads, lays out and writes the report to a PDF file, showing no window.
  // False, after the warning, when the report could not be read or laid out.
  bool renderToPdf(const QString& pdfPath);

  // Tests: while a handler is set, start() hands it the report ready to be shown in place of
  // opening the preview (the handler may write it to a PDF file). An empty handler restores
  // the preview.
  using PreviewHandler = std::function<void(const Report& report)>;
  static void setPreviewHandler(PreviewHandler handler);

 private:
  QString fileName_;
  QHash<QString, QString> emptyHeader_;
  QString pdfName_;
  std::shared_ptr<const Report> loaded_;
  bool warnPending_ = false;
};

}  // namespace platform
