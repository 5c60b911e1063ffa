#pragma once
// The report engine: a report file together with the rows of its work table, laid out right
// to left on pages (the first column at the right, Persian text shaped in a Persian face) and
// painted on any paged device: the printer of the preview, or a PDF file.
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/report_file.h"

class QPagedPaintDevice;
class QPainter;

namespace platform {

class Report {
 public:
  // Reads the report file and then its work table from data.mdb, in the order the file's
  // "sort" names (table order without one).
  // Nothing: the file is missing or not a valid report file, or the table could not be read;
  // *error says which.
  static std::optional<Report> open(const QString& reportFile, QString* error = nullptr);
  // A report over rows already in hand.
  Report(ReportDefinition definition, ReportRows rows);

  const ReportDefinition& definition() const { return def_; }
  const ReportRows& rows() const { return rows_; }  // grouped reports: in group order
  // The row after the last of row's group (the report's rows are one group when it has none).
  int groupEnd(int row) const;

  // What the header shows, by field, when the work table has no row to read it from: the range
  // and names the report was asked for. A report with rows shows the values of its first row.
  void setEmptyHeaderValues(QHash<QString, QString> values) { emptyHeader_ = std::move(values); }
  const QHash<QString, QString>& emptyHeaderValues() const { return emptyHeader_; }

  // Sets the device's page: A4, the file's orientation, the margins.
  void preparePage(QPagedPaintDevice* device) const;
  // Lays the report out on the device's pages and paints it. False when it could not be
  // painted. pages (when given) receives the number of pages.
  bool paint(QPagedPaintDevice* device, int* pages = nullptr) const;
  // Lays out and paints into a new PDF file at path (replaced when it exists).
  bool writePdf(const QString& path, int* pages = nullptr) const;
  // Lays the report out without painting; the number of pages, 0 when it cannot be laid out.
  int layOut() const;

 private:
  ReportDefinition def_;
  std::vector<int> groupEnds_;  // of each group, ascending (set while rows_ is made)
  ReportRows rows_;
  QHash<QString, QString> emptyHeader_;
};

class LayoutDevice;
class ReportLayout;

// A report laid out on the pages of a device: its paper and margins, and its texts measured at
// resolution() whatever the device's own, so that the pages break alike on the screen, on paper
// and in a PDF file. The page breaks are found measuring only the texts a page break could
// depend on, a step at a time as far as they are needed: painting a page lays the report out to
// that page, count() and pageStarts() lay out all of it. The rows of a page are made into text
// and painted when that page is painted, so a report of any length shows its first page at once
// and prints page by page.
class ReportPages {
 public:
  // measureEachText: lay every text out on its own (slow; for comparing page breaks).
  ReportPages(const Report& report, QPagedPaintDevice* device, bool measureEachText = false);
  ~ReportPages();
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  // The dots per inch of the painter paint() draws with.
  static int resolution();

  // The number of pages (the whole report laid out).
  int count() const;
  // Paints page (0-based) with the painter, whose unit is a dot of resolution() and whose
  // origin is the top left corner of the page's printable area. Until the whole report is laid
  // out, the page number stands without the number of pages.
  void paint(QPainter& painter, int page) const;

  // Lays out more of the report for about the given time; false once all of it is laid out.
  bool layOutFor(int milliseconds);
  // Lays the report out as far as page (0-based), when it has that page.
  void layOutTo(int page);
  bool complete() const;
  // The pages wholly laid out so far (all of them once complete()).
  int knownCount() const;
  // The first band of each page: equal lists, equal page breaks.
  QList<int> pageStarts() const;

 private:
  std::unique_ptr<LayoutDevice> device_;
  std::unique_ptr<ReportLayout> layout_;
};

}  // namespace platform
