#include "platform/report_engine.h"

#include <QBuffer>
#include <QCollator>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QGlyphRun>
#include <QPdfWriter>
#include <QScopedValueRollback>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>
#include <unordered_map>

#include "store/query.h"
#include "store/schema.h"
#include "store/stored_rows.h"

namespace platform {

namespace {

// Faces: a Persian sans face for the body, "Titr" for the title.
const char* const kBodyFace = "Noto Sans Arabic";
const char* const kTitleFace = "Titr";
constexpr double kResolution = 300;  // dots per inch of the PDF files

QFont face(const char* family, double points, bool bold) {
  QFont f(QString::fromLatin1(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QString defaultTotalCaption() { return QStringLiteral("جمع كل"); }
QString groupTotalCaption() { return QStringLiteral("جمع"); }
QString pageNumberText(int page, int pages) { return QStringLiteral("صفحه %1 از %2").arg(page).arg(pages); }
QString pageNumberText(int page) { return QStringLiteral("صفحه %1").arg(page); }

// One piece of a page: a title, a header block, a table row, a box. Bands are placed one
// under the other; a band that does not fit goes to the next page.
using Painter = std::function<void(QPainter&, double y)>;

// A band as it is made, with what paints it.
struct Band {
  enum class Kind : quint8 { Painted, Row, GroupCaption, GroupTotals };
  double height = 0;
  Kind kind = Kind::Painted;
  bool table = false;         // part of the table: the column captions stand above it on each page
  bool keepWithNext = false;  // a group caption stays with its first row
  bool gap = false;           // blank space: dropped at the top of a page
  int groupHeader = -1;       // the caption band of the group the band belongs to
  int row = -1;               // Row: the row; GroupCaption, GroupTotals: the group's first row
  std::shared_ptr<const Painter> paint;  // Painted
};

std::shared_ptr<const Painter> painter(Painter f) { return std::make_shared<const Painter>(std::move(f)); }

// A band as the layout keeps it. A report holds a band per row, so it is kept small: the bands
// of rows and of group captions and totals are made again, into text, only when their page is
// painted, and the others keep their painter apart. Its height is kept once among the layout's
// heights (a report has few), and a row's group start is the row of its group's caption band
// (the first row, for a report without groups).
struct StoredBand {
  int groupHeader = -1;
  int row = -1;  // Row: the row; GroupCaption, GroupTotals: the group's first row; Painted: its painter
  quint32 height : 24;  // in the layout's heights
  quint32 kind : 2;     // Band::Kind
  quint32 table : 1, keepWithNext : 1, gap : 1;
};
static_assert(sizeof(StoredBand) <= 12);

}  // namespace

// What a report is laid out on, whatever device it goes to: a PDF writer at the engine's
// resolution that writes nowhere, with that device's page. Texts measured on it break the pages
// alike on the screen, on paper and in a PDF file; font sizes round differently at each
// resolution, so a long report measured at the preview printer's would run to some 4% fewer
// pages than its PDF file.
class LayoutDevice {
 public:
  explicit LayoutDevice(const QPageLayout& page) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.emplace(&buffer_);
    writer_->setResolution(int(kResolution));
    writer_->setPageLayout(page);
  }
  QPagedPaintDevice* device() { return &*writer_; }

 private:
  QBuffer buffer_;
  std::optional<QPdfWriter> writer_;
};

class ReportLayout {
 public:
  ReportLayout(const Report& report, QPagedPaintDevice* device, bool measureEachText)
      : report_(report),
        def_(report.definition()),
        rows_(report.rows()),
        emptyHeader_(report.emptyHeaderValues()),
        device_(device),
        measureEachText_(measureEachText) {
    dpi_ = device->logicalDpiY() > 0 ? device->logicalDpiY() : kResolution;
    const QRectF paintRect = device->pageLayout().paintRectPixels(int(dpi_));
    width_ = paintRect.width();
    height_ = paintRect.height();
    body_ = face(kBodyFace, 9, false);
    bold_ = face(kBodyFace, 9, true);
    small_ = face(kBodyFace, 7.5, false);
    heading_ = face(kBodyFace, 10, true);
    subtitle_ = face(kBodyFace, 11, true);
    title_ = face(kTitleFace, 17, true);
    padX_ = mm(1.5);
    padY_ = mm(1.0);
    line_ = std::max(1.0, mm(0.2));

    double weights = 0;
    for (const ReportColumn& c : def_.columns) weights += c.width;
    double right = width_;
    for (const ReportColumn& c : def_.columns) {
      const double w = width_ * c.width / weights;
      colRight_.push_back(right);
      colWidth_.push_back(w);
      right -= w;
    }
    buildStart();
  }

  int pageCount() {
    layOutAll();
    return int(pageFirst_.size());
  }
  QList<int> pageStarts() {
    layOutAll();
    QList<int> starts;
    for (int page = 0; page < int(pageFirst_.size()); ++page) {
      int first = -1;
      placePage(page, [&first](int index, double) {
        if (index >= 0 && first < 0) first = index;
      });
      starts << first;
    }
    return starts;
  }

  // Paints a page, laying the report out as far as that page first. Until the whole report
  // is laid out, the page number stands without the number of pages.
  void paintPage(QPainter& p, int page) {
    layOutTo(page);
    if (page < 0 || page >= int(pageFirst_.size())) return;
    double y = 0;
    (*titleBand_.paint)(p, y);
    placePage(page, [&](int index, double top) {
      if (index < 0) {
        (*columnHeader_.paint)(p, top);
        return;
      }
      const StoredBand& b = bands_[index];
      switch (Band::Kind(b.kind)) {
        case Band::Kind::Row: paintRow(p, b, top); break;
        case Band::Kind::GroupCaption: (*groupCaptionBand(b.row).paint)(p, top); break;
        case Band::Kind::GroupTotals: (*groupTotalsBand(b.row).paint)(p, top); break;
        case Band::Kind::Painted: (*painters_[b.row])(p, top); break;
      }
    });
    const QRectF foot(0, height_ - footHeight_, width_, footHeight_);
    const QString number = complete_ ? pageNumberText(page + 1, int(pageFirst_.size())) : pageNumberText(page + 1);
    drawText(p, foot, number, small_, Qt::AlignHCenter | Qt::AlignBottom, Qt::RightToLeft);
  }

 private:
  double mm(double v) const { return v * dpi_ / 25.4; }

  // Breaks the text into lines of the given width; the height of the lines.
  static double breakLines(QTextLayout& layout, double width) {
    double height = 0;
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(std::max(width, 1.0));
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout.endLayout();
    return height;
  }
  static QTextOption textOption(Qt::Alignment align, Qt::LayoutDirection dir) {
    QTextOption o((align & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute);  // right means right
    o.setWrapMode(QTextOption::WordWrap);
    o.setTextDirection(dir);
    return o;
  }

  double measureHeight(const QFont& f, double width, const QString& text) const {
    const double empty = QFontMetricsF(f, device_).height();
    if (text.isEmpty()) return empty;
    QTextLayout layout(text, f, device_);
    layout.setTextOption(textOption(Qt::AlignRight, Qt::RightToLeft));
    return std::max(breakLines(layout, width), empty);
  }

  // The height of a text as measureHeight() gives it, without laying most texts out: a column
  // repeats its texts (names, dates), and a text of printable ASCII characters (numbers, dates)
  // that is well narrower than its cell, or of digits only (no line may break between digits),
  // stands on one line, whose height depends only on the characters it uses (they decide the
  // faces).
  double textHeight(const QFont& f, double width, const QString& text) const {
    if (measureEachText_ || text.isEmpty()) return measureHeight(f, width, text);
    Measured& m = measured_[{&f, qint64(width * 64)}];
    quint64 mask[2] = {0, 0};
    double advance = 0;
    bool plain = text.size() <= 64;
    bool digits = true;
    for (int i = 0; plain && i < text.size(); ++i) {
      const ushort u = text[i].unicode();
      if (u <= 0x20 || u >= 0x7F) {
        plain = false;
        break;
      }
      digits = digits && u >= '0' && u <= '9';
      mask[u >> 6] |= quint64(1) << (u & 63);
      advance += asciiAdvance(f, u);
    }
    if (plain && (digits || advance < width * 0.9 - 4)) {
      const auto key = std::make_pair(mask[0], mask[1]);
      auto it = m.oneLine.find(key);
      if (it == m.oneLine.end()) it = m.oneLine.emplace(key, measureHeight(f, width, text)).first;
      return it->second;
    }
    if (const auto it = m.texts.constFind(text); it != m.texts.constEnd()) return *it;
    const double h = measureHeight(f, width, text);
    if (m.texts.size() < kMeasuredTexts && !measuringOnce_) m.texts.insert(text, h);
    return h;
  }
  double asciiAdvance(const QFont& f, ushort u) const {
    std::vector<double>& a = advances_[&f];
    if (a.empty()) {
      const QFontMetricsF fm(f, device_);
      a.resize(128);
      for (int c = 0x21; c < 0x7F; ++c) a[c] = fm.horizontalAdvance(QChar(c));
    }
    return a[u];
  }
  double textWidth(const QFont& f, const QString& text) const {
    return QFontMetricsF(f, device_).horizontalAdvance(text);
  }

  // Lays the text out here (wrapped, aligned, in its direction) and paints the positioned
  // glyphs. Painting glyphs rather than text keeps the layout on devices that record text and
  // lay it out again when they play it back, as the print preview does.
  void drawText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, Qt::Alignment align,
                Qt::LayoutDirection dir) const {
    if (text.isEmpty()) return;
    QTextLayout layout(text, f, device_);
    layout.setTextOption(textOption(align, dir));
    const double height = breakLines(layout, r.width());
    double top = r.top();
    if (align & Qt::AlignVCenter) top += (r.height() - height) / 2;
    else if (align & Qt::AlignBottom) top += r.height() - height;
    p.save();
    p.setPen(Qt::black);
    for (const QGlyphRun& run : layout.glyphRuns()) p.drawGlyphRun(QPointF(r.left(), top), run);
    p.restore();
  }

  void box(QPainter& p, const QRectF& r, const QColor& fill = QColor()) const {
    p.save();
    p.setPen(QPen(Qt::black, line_));
    p.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    p.drawRect(r);
    p.restore();
  }

  QRectF colRect(int i, double y, double h) const { return QRectF(colRight_[i] - colWidth_[i], y, colWidth_[i], h); }
  QRectF colsRect(int first, int last, double y, double h) const {  // columns first..last-1
    return QRectF(colRight_[last - 1] - colWidth_[last - 1], y, colRight_[first] - colRight_[last - 1] + colWidth_[last - 1], h);
  }

  Qt::Alignment alignOf(const ReportColumn& c) const {
    switch (c.align) {
      case ReportAlign::Right: return Qt::AlignRight;
      case ReportAlign::Center: return Qt::AlignHCenter;
      case ReportAlign::Left: return Qt::AlignLeft;
      case ReportAlign::Auto: break;
    }
    if (c.rowNumber || c.value.format == ValueFormat::Date) return Qt::AlignHCenter;
    return Qt::AlignRight;
  }
  static Qt::LayoutDirection directionOf(const ReportValue& v, bool rowNumber) {
    if (rowNumber) return Qt::LeftToRight;
    if (v.format == ValueFormat::Amount || v.format == ValueFormat::Quantity || v.format == ValueFormat::Date)
      return Qt::LeftToRight;
    return Qt::RightToLeft;
  }

  // Text of a value taken from the first row of a scope (header, summary, notes).
  QString scopeText(const ReportValue& v, int first, int last) const {
    if (v.expr) return displayNumber(v, evaluateOnScope(*v.expr, rows_, first, last));
    return displayValue(v, first < last ? rows_.value(first, v.field) : QVariant());
  }

  // A table row: cells of its columns, in column order.
  double rowHeight(const QStringList& cells, const QFont& font, int captionSpan, const QString& caption) const {
    double h = 0;
    if (captionSpan > 0) {
      const double w = colRight_[0] - (colRight_[captionSpan - 1] - colWidth_[captionSpan - 1]);
      h = std::max(h, textHeight(font, w - 2 * padX_, caption));
    }
    for (int i = captionSpan; i < int(def_.columns.size()); ++i)
      h = std::max(h, textHeight(font, colWidth_[i] - 2 * padX_, cells[i]));
    return h + 2 * padY_;
  }

  // The text of column i in report row r, whose group starts at row first.
  QString cellText(int i, int r, int first) const {
    const ReportColumn& c = def_.columns[i];
    if (c.rowNumber) return QString::number(r - first + 1);
    if (c.running) return displayNumber(c.value, running_[i][r]);
    if (c.value.expr) return displayNumber(c.value, evaluateOnRow(*c.value.expr, rows_, r));
    return displayValue(c.value, rows_.value(r, fields_[i]));
  }
  QStringList rowCells(int r, int first) const {
    QStringList cells;
    for (int i = 0; i < int(def_.columns.size()); ++i) cells << cellText(i, r, first);
    return cells;
  }

  // The height of a report row, as rowHeight() gives it for the row's cells, mostly without
  // making the texts: a number that surely stands on one line has the height of one line, and
  // a value the rows hold more than once is measured once.
  double reportRowHeight(int r, int first) const {
    if (measureEachText_) return rowHeight(rowCells(r, first), body_, 0, QString());
    double h = 0;
    for (int i = 0; i < int(def_.columns.size()); ++i) h = std::max(h, cellHeight(i, r, first));
    return h + 2 * padY_;
  }
  double cellHeight(int i, int r, int first) const {
    const ReportColumn& c = def_.columns[i];
    const double w = colWidth_[i] - 2 * padX_;
    const bool numeric = c.value.format != ValueFormat::Balance;
    const int decimals = c.value.format == ValueFormat::Quantity ? c.value.decimals : std::max(0, c.value.decimals);
    std::optional<double> number;
    if (c.rowNumber) return textHeight(body_, w, QString::number(r - first + 1));
    if (c.running) number = running_[i][r];
    else if (c.value.expr) number = evaluateOnRow(*c.value.expr, rows_, r);
    if (c.running || c.value.expr) {
      if (number && numeric)
        if (const auto h = numberHeight(w, *number, decimals)) return *h;
      return textHeight(body_, w, cellText(i, r, first));
    }
    const ReportRows::Cell cell = rows_.cell(r, fields_[i]);
    if (cell.kind == ReportRows::Cell::Whole && numeric) {
      if (const auto h = numberHeight(w, double(cell.whole), decimals)) return *h;
    } else if (cell.kind == ReportRows::Cell::Shared) {
      std::vector<double>& known = sharedHeights_[i];
      if (known.empty()) known.assign(rows_.distinctCount(fields_[i]), -1);
      double& h = known[cell.index];
      if (h < 0) h = textHeight(body_, w, cellText(i, r, first));
      return h;
    }
    return textHeight(body_, w, cellText(i, r, first));
  }
  // The height of a number's text in the body face when it surely stands on one line of the
  // width: nothing when it may not, or when the face lacks a character of numbers.
  std::optional<double> numberHeight(double width, double value, int decimals) const {
    if (!numberLine_) {
      const QString chars = QStringLiteral("0123456789,.()-");
      const QFontMetricsF fm(body_, device_);
      double widest = 0;
      bool inFace = true;
      for (const QChar ch : chars) {
        inFace = inFace && fm.inFont(ch);
        widest = std::max(widest, fm.horizontalAdvance(ch));
      }
      numberLine_ = std::make_pair(inFace ? measureHeight(body_, 1e9, chars) : -1.0, widest);
    }
    if (numberLine_->first < 0 || !std::isfinite(value)) return std::nullopt;
    const double magnitude = std::fabs(value) + 1;
    if (magnitude > 1e15) return std::nullopt;
    const int digits = int(std::log10(magnitude)) + 2;  // room for rounding up
    const int length = digits + digits / 3 + (decimals < 0 ? 7 : decimals > 0 ? decimals + 1 : 0) + 2;
    if (length * numberLine_->second >= width * 0.9 - 4) return std::nullopt;
    return numberLine_->first;
  }

  void paintRow(QPainter& p, const StoredBand& b, double y) const {
    const int first = groupFirstOf(b);
    const Band row = rowBand(rowCells(b.row, first), body_, (b.row - first) % 2 ? QColor(246, 246, 246) : QColor());
    (*row.paint)(p, y);
  }

  Band rowBand(QStringList cells, const QFont& font, const QColor& fill, int captionSpan = 0,
               const QString& caption = QString(), Qt::Alignment captionAlign = Qt::AlignRight) const {
    Band b;
    b.height = rowHeight(cells, font, captionSpan, caption);
    b.table = true;
    b.paint = painter([this, cells, font, fill, captionSpan, caption, captionAlign, h = b.height](QPainter& p, double y) {
      if (captionSpan > 0) {
        const QRectF r = colsRect(0, captionSpan, y, h);
        box(p, r, fill);
        drawText(p, r.adjusted(padX_, padY_, -padX_, -padY_), caption, font, captionAlign | Qt::AlignVCenter,
                 Qt::RightToLeft);
      }
      for (int i = captionSpan; i < int(def_.columns.size()); ++i) {
        const ReportColumn& c = def_.columns[i];
        const QRectF r = colRect(i, y, h);
        box(p, r, fill);
        drawText(p, r.adjusted(padX_, padY_, -padX_, -padY_), cells[i], font, alignOf(c) | Qt::AlignVCenter,
                 directionOf(c.value, c.rowNumber));
      }
    });
    return b;
  }

  // Totals of the columns over rows first..last-1; only columns whose total applies.
  Band totalsBand(int first, int last, bool group) const {
    const int n = int(def_.columns.size());
    QStringList cells;
    int firstTotal = -1;
    for (int i = 0; i < n; ++i) {
      const ReportColumn& c = def_.columns[i];
      const bool applies = c.total == ReportTotal::Sum || (group && c.total == ReportTotal::GroupOnly);
      if (!applies) {
        cells << QString();
        continue;
      }
      if (firstTotal < 0) firstTotal = i;
      double total = 0;
      for (int r = first; r < last; ++r) {
        std::optional<double> v = c.value.expr ? evaluateOnRow(*c.value.expr, rows_, r)
                                               : reportNumber(rows_.value(r, c.value.field));
        if (v) total += *v;
      }
      cells << displayNumber(c.value, total);
    }
    if (firstTotal < 0) return Band();
    QString caption = group ? (def_.group->totalCaption.isEmpty() ? groupTotalCaption() : def_.group->totalCaption)
                            : (def_.totalCaption.isEmpty() ? defaultTotalCaption() : def_.totalCaption);
    if (group) caption += QLatin1Char(' ') + groupKeyText(first);
    if (firstTotal == 0) {  // no room at the right: the caption goes in a band of its own
      return rowBand(cells, bold_, QColor(225, 225, 225));
    }
    return rowBand(cells, bold_, group ? QColor(240, 240, 240) : QColor(220, 220, 220), firstTotal, caption);
  }

  QString groupKeyText(int row) const { return displayValue(def_.group->key, rows_.value(row, def_.group->key.field)); }

  void add(const Band& b) {
    StoredBand stored;
    stored.groupHeader = b.groupHeader;
    stored.row = b.row;
    stored.kind = quint32(b.kind);
    stored.table = b.table;
    stored.keepWithNext = b.keepWithNext;
    stored.gap = b.gap;
    quint64 bits = 0;
    std::memcpy(&bits, &b.height, sizeof bits);
    const auto known = heightIndex_.try_emplace(bits, quint32(heights_.size()));
    if (known.second) heights_.push_back(b.height);
    stored.height = known.first->second;
    if (b.kind == Band::Kind::Painted) {
      stored.row = int(painters_.size());
      painters_.push_back(b.paint);
    }
    bands_.push_back(stored);
  }
  double heightOf(const StoredBand& b) const { return heights_[b.height]; }
  // The first row of a Row band's group.
  int groupFirstOf(const StoredBand& b) const { return b.groupHeader >= 0 ? bands_[b.groupHeader].row : 0; }

  // The caption and the totals of the group that starts at row first. Their texts are each
  // group's own, so they are measured without being kept.
  Band groupCaptionBand(int first) const {
    const QScopedValueRollback once(measuringOnce_, true);
    const QString key = groupKeyText(first);
    const QString text = def_.group->caption.isEmpty() ? key : def_.group->caption + QStringLiteral(": ") + key;
    QStringList cells;
    for (size_t i = 0; i < def_.columns.size(); ++i) cells << QString();
    return rowBand(cells, heading_, QColor(235, 235, 235), int(def_.columns.size()), text);
  }
  Band groupTotalsBand(int first) const {
    const QScopedValueRollback once(measuringOnce_, true);
    return totalsBand(first, report_.groupEnd(first), true);
  }

  // The bands above the rows: title, header blocks, column captions, the empty-table text.
  void buildStart() {
    // Title, on every page.
    {
      const double th = textHeight(title_, width_, def_.title);
      const double sh = def_.subtitle.isEmpty() ? 0 : textHeight(subtitle_, width_, def_.subtitle);
      titleBand_.height = th + sh + mm(3);
      titleBand_.paint = painter([this, th, sh](QPainter& p, double y) {
        drawText(p, QRectF(0, y, width_, th), def_.title, title_, Qt::AlignHCenter | Qt::AlignVCenter, Qt::RightToLeft);
        if (sh > 0)
          drawText(p, QRectF(0, y + th, width_, sh), def_.subtitle, subtitle_, Qt::AlignHCenter | Qt::AlignVCenter,
                   Qt::RightToLeft);
      });
    }
    footHeight_ = textHeight(small_, width_, pageNumberText(1, 1)) + mm(2);

    const int count = rows_.count();
    // A band per row and a caption and totals per group: room for all of them at once, rather
    // than a vector that doubles as a big report is laid out.
    size_t groups = 0;
    if (def_.group)
      for (int r = 0; r < count; r = report_.groupEnd(r)) ++groups;
    bands_.reserve(size_t(count) + 2 * groups + 64);
    for (const ReportColumn& c : def_.columns) fields_.push_back(rows_.fieldIndex(c.value.field));
    running_.resize(def_.columns.size());
    runningSum_.assign(def_.columns.size(), 0.0);
    sharedHeights_.resize(def_.columns.size());
    for (size_t i = 0; i < def_.columns.size(); ++i)
      if (def_.columns[i].running) running_[i].resize(count);

    // Header blocks: captions and values from the first row (of an empty table: the values the
    // report was given).
    for (const ReportHeaderBlock& block : def_.header) addHeaderBlock(block, count);

    // Column captions, repeated at the top of the table on every page.
    {
      QStringList captions;
      double h = 0;
      for (int i = 0; i < int(def_.columns.size()); ++i) {
        captions << def_.columns[i].caption;
        h = std::max(h, textHeight(bold_, colWidth_[i] - 2 * padX_, captions.last()));
      }
      columnHeader_.height = h + 2 * padY_;
      columnHeader_.paint = painter([this, captions, h = columnHeader_.height](QPainter& p, double y) {
        for (int i = 0; i < int(def_.columns.size()); ++i) {
          const QRectF r = colRect(i, y, h);
          box(p, r, QColor(210, 210, 210));
          drawText(p, r.adjusted(padX_, padY_, -padX_, -padY_), captions[i], bold_, Qt::AlignHCenter | Qt::AlignVCenter,
                   Qt::RightToLeft);
        }
      });
    }

    if (count == 0 && !def_.emptyText.isEmpty()) {
      QStringList cells;
      for (size_t i = 0; i < def_.columns.size(); ++i) cells << QString();
      add(rowBand(cells, body_, QColor(), int(def_.columns.size()), def_.emptyText, Qt::AlignHCenter));
    }
  }

  // Adds the next bands: a group's caption, up to kRowsPerStep of its rows, its totals; after
  // the last group the report's totals, summary, notes and footer. False when every band is in.
  bool buildStep() {
    const int count = rows_.count();
    if (next_ >= count) {
      if (count > 0) {
        Band t = totalsBand(0, count, false);
        if (t.paint) add(t);
        addSummary(count);  // per-run values and sums mean nothing without rows
        for (const ReportSummaryItem& note : def_.notes) addNote(note, count);
      }
      addFooter();
      return false;
    }
    if (next_ == groupEnd_) {  // a group starts
      groupFirst_ = next_;
      groupEnd_ = report_.groupEnd(next_);
      groupHeader_ = -1;
      std::fill(runningSum_.begin(), runningSum_.end(), 0.0);
      if (def_.group) {
        Band b = groupCaptionBand(groupFirst_);
        b.paint.reset();
        b.kind = Band::Kind::GroupCaption;
        b.row = groupFirst_;
        b.keepWithNext = true;
        groupHeader_ = int(bands_.size());
        b.groupHeader = groupHeader_;
        add(b);
      }
    }
    const int last = std::min(groupEnd_, next_ + kRowsPerStep);
    for (size_t i = 0; i < def_.columns.size(); ++i) {  // running sums, kept for painting
      const ReportColumn& c = def_.columns[i];
      if (!c.running) continue;
      double& sum = runningSum_[i];
      for (int r = next_; r < last; ++r) {
        const auto v = c.value.expr ? evaluateOnRow(*c.value.expr, rows_, r) : reportNumber(rows_.value(r, fields_[i]));
        sum += v.value_or(0.0);
        running_[i][r] = sum;
      }
    }
    for (int r = next_; r < last; ++r) {
      Band b;
      b.kind = Band::Kind::Row;
      b.height = reportRowHeight(r, groupFirst_);
      b.table = true;
      b.groupHeader = groupHeader_;
      b.row = r;
      add(std::move(b));
    }
    next_ = last;
    if (next_ == groupEnd_ && def_.group) {
      Band t = groupTotalsBand(groupFirst_);
      t.groupHeader = groupHeader_;
      if (t.paint) {
        t.paint.reset();
        t.kind = Band::Kind::GroupTotals;
        t.row = groupFirst_;
        add(t);
      }
    }
    return true;
  }

 public:
  // Lays out more of the report; false once it is wholly laid out.
  bool step() {
    if (complete_) return false;
    building_ = building_ && buildStep();
    paginate();
    complete_ = !building_;
    return !complete_;
  }
  bool complete() const { return complete_; }
  // Pages wholly laid out so far.
  int knownPages() const { return complete_ ? int(pageFirst_.size()) : int(pageFirst_.size()) - 1; }
  void layOutTo(int page) {
    while (!complete_ && knownPages() <= page) step();
  }
  void layOutAll() {
    while (step()) {
    }
  }

 private:
  void addGap(double h) {
    Band b;
    b.height = h;
    b.gap = true;
    b.paint = painter([](QPainter&, double) {});
    add(b);
  }

  void addHeaderBlock(const ReportHeaderBlock& block, int count) {
    if (block.items.empty()) return;
    const double cellW = width_ / block.columns;
    struct Cell {
      QString caption, value;
      double right, width, captionW;
      Qt::LayoutDirection dir;
    };
    std::vector<std::vector<Cell>> lines(1);
    int col = 0;
    for (const ReportHeaderItem& item : block.items) {
      if (col + item.span > block.columns) {
        lines.emplace_back();
        col = 0;
      }
      Cell c;
      c.caption = item.caption.isEmpty() ? QString() : item.caption + QLatin1Char(':');
      c.value = count == 0 && emptyHeader_.contains(item.value.field)
                    ? displayValue(item.value, emptyHeader_.value(item.value.field))
                    : scopeText(item.value, 0, count);
      c.right = width_ - col * cellW;
      c.width = item.span * cellW;
      c.captionW = c.caption.isEmpty() ? 0 : textWidth(bold_, c.caption) + mm(1.5);
      c.dir = directionOf(item.value, false);
      lines.back().push_back(c);
      col += item.span;
    }
    const double headingH = block.heading.isEmpty() ? 0 : textHeight(heading_, width_, block.heading) + 2 * padY_;
    std::vector<double> lineH;
    double total = headingH;
    for (const auto& line : lines) {
      double h = 0;
      for (const Cell& c : line) {
        h = std::max(h, textHeight(bold_, c.width, c.caption));
        h = std::max(h, textHeight(body_, c.width - c.captionW - 2 * padX_, c.value));
      }
      lineH.push_back(h + 2 * padY_);
      total += lineH.back();
    }
    Band b;
    b.height = total;
    b.paint = painter([this, lines, lineH, headingH, heading = block.heading, total](QPainter& p, double y) {
      if (headingH > 0) {
        const QRectF hr(0, y, width_, headingH);
        box(p, hr, QColor(225, 225, 225));
        drawText(p, hr.adjusted(padX_, padY_, -padX_, -padY_), heading, heading_, Qt::AlignRight | Qt::AlignVCenter,
                 Qt::RightToLeft);
      }
      box(p, QRectF(0, y, width_, total));
      double top = y + headingH;
      for (size_t l = 0; l < lines.size(); ++l) {
        for (const Cell& c : lines[l]) {
          const QRectF r(c.right - c.width + padX_, top + padY_, c.width - 2 * padX_, lineH[l] - 2 * padY_);
          drawText(p, QRectF(r.right() - c.captionW, r.top(), c.captionW, r.height()), c.caption, bold_,
                   Qt::AlignRight | Qt::AlignTop, Qt::RightToLeft);
          const QRectF vr(r.left(), r.top(), r.width() - c.captionW, r.height());
          drawText(p, vr, c.value, body_, Qt::AlignRight | Qt::AlignTop, c.dir);
        }
        top += lineH[l];
      }
    });
    add(b);
    addGap(mm(2));
  }

  // The per-run values (read from the first row) and the report's sums, in a box at the left.
  void addSummary(int count) {
    if (def_.summary.empty()) return;
    // Captions on one line where the page allows it; the box stands at the left, under the
    // amount columns.
    double captionW = 0, valueW = 0;
    for (const ReportSummaryItem& s : def_.summary) {
      captionW = std::max(captionW, textWidth(s.emphasis ? heading_ : bold_, s.caption));
      valueW = std::max(valueW, textWidth(s.emphasis ? heading_ : body_, scopeText(s.value, 0, count)));
    }
    captionW = std::clamp(captionW + 2 * padX_ + mm(1), width_ * 0.22, width_ * 0.5);
    valueW = std::clamp(valueW + 2 * padX_ + mm(1), width_ * 0.18, width_ * 0.4);
    struct Item {
      QString caption, value;
      bool emphasis;
      Qt::LayoutDirection dir;
      double h;
    };
    std::vector<Item> items;
    double total = 0;
    for (const ReportSummaryItem& s : def_.summary) {
      Item it{s.caption, scopeText(s.value, 0, count), s.emphasis, directionOf(s.value, false), 0};
      const QFont& f = s.emphasis ? heading_ : body_;
      it.h = std::max(textHeight(bold_, captionW - 2 * padX_, it.caption), textHeight(f, valueW - 2 * padX_, it.value)) +
             2 * padY_;
      total += it.h;
      items.push_back(it);
    }
    addGap(mm(3));
    Band b;
    b.height = total;
    b.paint = painter([this, items, valueW, captionW](QPainter& p, double y) {
      double top = y;
      for (const Item& it : items) {
        const QColor fill = it.emphasis ? QColor(225, 225, 225) : QColor();
        const QRectF cr(valueW, top, captionW, it.h);
        const QRectF vr(0, top, valueW, it.h);
        box(p, cr, fill);
        box(p, vr, fill);
        drawText(p, cr.adjusted(padX_, padY_, -padX_, -padY_), it.caption, it.emphasis ? heading_ : bold_,
                 Qt::AlignRight | Qt::AlignVCenter, Qt::RightToLeft);
        drawText(p, vr.adjusted(padX_, padY_, -padX_, -padY_), it.value, it.emphasis ? heading_ : body_,
                 Qt::AlignRight | Qt::AlignVCenter, it.dir);
        top += it.h;
      }
    });
    add(b);
  }

  void addNote(const ReportSummaryItem& note, int count) {
    const QString value = scopeText(note.value, 0, count);
    if (value.trimmed().isEmpty()) return;
    const QString caption = note.caption.isEmpty() ? QString() : note.caption + QLatin1Char(':');
    const double captionW = caption.isEmpty() ? 0 : textWidth(bold_, caption) + mm(1.5);
    const double valueW = width_ - captionW - 2 * padX_;
    const double h = textHeight(body_, valueW, value) + 2 * padY_;
    addGap(mm(3));
    Band b;
    b.height = h;
    b.paint = painter([this, caption, value, captionW, h](QPainter& p, double y) {
      const QRectF r(0, y, width_, h);
      box(p, r);
      const QRectF in = r.adjusted(padX_, padY_, -padX_, -padY_);
      drawText(p, QRectF(in.right() - captionW, in.top(), captionW, in.height()), caption, bold_,
               Qt::AlignRight | Qt::AlignTop, Qt::RightToLeft);
      drawText(p, QRectF(in.left(), in.top(), in.width() - captionW, in.height()), value, body_,
               Qt::AlignRight | Qt::AlignTop, Qt::RightToLeft);
    });
    add(b);
  }

  void addFooter() {
    if (def_.footer.isEmpty()) return;
    double h = 0;
    const double w = width_ / def_.footer.size();
    for (const QString& t : def_.footer) h = std::max(h, textHeight(bold_, w, t));
    Band b;
    b.height = h + mm(14);
    b.paint = painter([this, texts = def_.footer, w, h](QPainter& p, double y) {
      for (int i = 0; i < texts.size(); ++i) {
        const QRectF r(width_ - (i + 1) * w, y + mm(10), w, h);
        drawText(p, r, texts[i], bold_, Qt::AlignHCenter | Qt::AlignTop, Qt::RightToLeft);
      }
    });
    add(b);
  }

  // The page being filled: where the next band goes, whether the column captions and any band
  // stand on it.
  struct PageState {
    double y = 0;
    bool headerPlaced = false, hasBands = false;
  };

  // Places band i on the page being filled, telling place(band, y) what stands where (-1: the
  // column captions). False, placing nothing, when the band does not fit there and the page
  // holds a band: a new page starts with it.
  template <typename Place>
  bool placeBand(int i, PageState& s, Place&& place) const {
    const StoredBand& b = bands_[i];
    // A group that goes on over a page break gets its caption again under the column captions.
    const bool repeatsGroup = b.groupHeader >= 0 && b.groupHeader != i;
    double need = heightOf(b);
    if (b.table && !s.headerPlaced) need += columnHeader_.height;
    if (b.keepWithNext && i + 1 < int(bands_.size())) need += heightOf(bands_[i + 1]);
    if (s.y + need > height_ - footHeight_ && s.hasBands) return false;
    if (b.table && !s.headerPlaced) {
      place(-1, s.y);
      s.y += columnHeader_.height;
      s.headerPlaced = true;
      if (repeatsGroup) {
        place(b.groupHeader, s.y);
        s.y += heightOf(bands_[b.groupHeader]);
      }
    }
    place(i, s.y);
    s.y += heightOf(b);
    s.hasBands = true;
    return true;
  }

  // Places the bands built since the last call on the pages, keeping only the first band of
  // each page; a page's places are found again when it is painted. A band kept with the next
  // waits until that one is built.
  void paginate() {
    const auto nowhere = [](int, double) {};
    if (pageFirst_.empty()) {
      pageFirst_.push_back(0);
      page_ = PageState{titleBand_.height};
    }
    for (; placed_ < int(bands_.size()); ++placed_) {
      const int i = placed_;
      const StoredBand& b = bands_[i];
      if (b.keepWithNext && building_ && i + 1 >= int(bands_.size())) return;
      if (placeBand(i, page_, nowhere)) continue;
      page_ = PageState{titleBand_.height};
      if (b.gap) {  // blank space is dropped at the top of a page
        pageFirst_.push_back(i + 1);
        continue;
      }
      pageFirst_.push_back(i);
      placeBand(i, page_, nowhere);
    }
  }

  // The places of the bands of a laid-out page.
  template <typename Place>
  void placePage(int page, Place&& place) const {
    PageState s{titleBand_.height};
    for (int i = pageFirst_[page]; i < int(bands_.size()); ++i)
      if (!placeBand(i, s, place)) break;
  }

  static constexpr int kRowsPerStep = 2000;
  static constexpr int kMeasuredTexts = 100'000;  // texts kept per font and width
  struct Measured {
    std::map<std::pair<quint64, quint64>, double> oneLine;  // by the characters of a plain text
    QHash<QString, double> texts;
  };

  const Report& report_;
  const ReportDefinition& def_;
  const ReportRows& rows_;
  const QHash<QString, QString>& emptyHeader_;
  QPagedPaintDevice* device_;
  bool measureEachText_ = false;
  std::vector<int> fields_;                   // of the columns, in the rows
  std::vector<std::vector<double>> running_;  // of the running columns, by row
  mutable std::map<std::pair<const QFont*, qint64>, Measured> measured_;
  mutable std::map<const QFont*, std::vector<double>> advances_;
  mutable std::vector<std::vector<double>> sharedHeights_;     // of the columns, by distinct value
  mutable std::optional<std::pair<double, double>> numberLine_;  // one line's height, widest character
  mutable bool measuringOnce_ = false;                           // texts measured are not kept
  double dpi_ = kResolution;
  double width_ = 0, height_ = 0;
  QFont body_, bold_, small_, heading_, subtitle_, title_;
  double padX_ = 0, padY_ = 0, line_ = 1;
  std::vector<double> colRight_, colWidth_;
  Band titleBand_, columnHeader_;
  double footHeight_ = 0;
  std::vector<StoredBand> bands_;
  std::vector<double> heights_;                     // of the bands
  std::unordered_map<quint64, quint32> heightIndex_;  // a height's bits: its place in heights_
  std::vector<std::shared_ptr<const Painter>> painters_;  // of the Painted bands
  std::vector<int> pageFirst_;                            // the first band of each page
  // Building: the next row, the group it is in, the group's caption band.
  int next_ = 0, groupFirst_ = 0, groupEnd_ = 0, groupHeader_ = -1;
  std::vector<double> runningSum_;
  bool building_ = true, complete_ = false;
  // Placing: the next band, the last page.
  int placed_ = 0;
  PageState page_;
};

namespace {

// Rows of a grouped report in group order: groups sorted by their key as a Persian reader
// expects, the rows of each group in table order. *ends receives, for each group, the row after
// its last (a group is a run of rows of one key).
ReportRows groupOrder(const ReportDefinition& def, ReportRows rows, std::vector<int>* ends) {
  ends->clear();
  if (!def.group) {
    if (rows.count() > 0) ends->push_back(rows.count());
    return rows;
  }
  // Each distinct key is compared once: the keys are sorted, then the rows are put in the
  // order of their key's place, each group in table order.
  const int field = rows.fieldIndex(def.group->key.field);
  QHash<QString, int> keyOf;
  QStringList keys;
  std::vector<int> rowKey(rows.count());
  // A value the rows share is shown once: its key is kept by its distinct index.
  std::vector<int> keyOfShared(rows.distinctCount(field), -1);
  for (int r = 0; r < rows.count(); ++r) {
    const ReportRows::Cell cell = rows.cell(r, field);
    if (cell.kind == ReportRows::Cell::Shared && keyOfShared[cell.index] >= 0) {
      rowKey[r] = keyOfShared[cell.index];
      continue;
    }
    const QString key = displayValue(def.group->key, rows.value(r, field));
    auto it = keyOf.constFind(key);
    if (it == keyOf.constEnd()) {
      it = keyOf.insert(key, int(keys.size()));
      keys << key;
    }
    rowKey[r] = *it;
    if (cell.kind == ReportRows::Cell::Shared) keyOfShared[cell.index] = *it;
  }
  std::vector<int> keyOrder(keys.size());
  std::iota(keyOrder.begin(), keyOrder.end(), 0);
  QCollator collator(QLocale(QLocale::Persian, QLocale::Iran));
  std::stable_sort(keyOrder.begin(), keyOrder.end(),
                   [&](int a, int b) { return collator.compare(keys[a], keys[b]) < 0; });
  // Every key has a place of its own: keys the collator holds equal but that differ (a
  // zero-width non-joiner, a kashida) are groups of their own, in the order they first come in,
  // not one group's rows taken in turns with the other's.
  std::vector<int> rank(keys.size());
  for (int i = 0; i < int(keyOrder.size()); ++i) rank[keyOrder[i]] = i;
  // The rows by the place of their key, each place in table order (a counting sort).
  std::vector<int> start(keys.size() + 1, 0);
  for (const int k : rowKey) ++start[rank[k] + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> order(rows.count());
  for (int r = 0; r < rows.count(); ++r) order[start[rank[rowKey[r]]]++] = r;
  for (int i = 1; i <= int(order.size()); ++i)
    if (i == int(order.size()) || rowKey[order[i]] != rowKey[order[i - 1]]) ends->push_back(i);
  rows.reorder(order);
  return rows;
}

}  // namespace

Report::Report(ReportDefinition definition, ReportRows rows)
    : def_(std::move(definition)), rows_(groupOrder(def_, std::move(rows), &groupEnds_)) {}

int Report::groupEnd(int row) const {
  const auto it = std::upper_bound(groupEnds_.begin(), groupEnds_.end(), row);
  return it == groupEnds_.end() ? rows_.count() : *it;
}

namespace {

// Steps a cursor on a thread of its own, some rows at a time, while the caller keeps the rows
// read before: reading the next rows and keeping the last ones go on together. The caller does
// not use the cursor's connection meanwhile. The first step is the caller's: it takes the file's
// read lock, for which it may wait on another copy and show that it waits; the later steps hold
// that lock. Keeping the rows takes its memory on the caller's thread, where the rest of a
// report takes its own, so what one lets go the other can take.
class ReadAhead {
 public:
  ReadAhead(store::Cursor& q, int fields) : chunks_(kChunks) {
    for (QByteArray& c : chunks_) free_.push_back(&c);
    const bool first = q.next();
    thread_ = std::thread([this, &q, fields, first] { read(q, fields, first); });
  }
  ~ReadAhead() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next rows read, in order, as store::storedRows gives rows; null once every row is read.
  // The chunk returned before goes back to be filled again.
  const QByteArray* next() {
    std::unique_lock lock(mutex_);
    if (current_) {
      free_.push_back(current_);
      current_ = nullptr;
      changed_.notify_all();
    }
    changed_.wait(lock, [this] { return read_ || !filled_.empty(); });
    if (filled_.empty()) return nullptr;
    current_ = filled_.front();
    filled_.pop_front();
    return current_;
  }

 private:
  static constexpr int kRowsPerChunk = 4096;
  static constexpr int kChunks = 4;

  void read(store::Cursor& q, int fields, bool more) {
    while (more) {
      QByteArray* c = nullptr;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || !free_.empty(); });
        if (stop_) break;
        c = free_.front();
        free_.pop_front();
      }
      store::RowsWriter rows(*c, fields);
      for (int r = 0; r < kRowsPerChunk && more; ++r, more = q.next()) rows.add(q);
      rows.finish();
      {
        const std::lock_guard lock(mutex_);
        filled_.push_back(c);
      }
      changed_.notify_all();
    }
    {
      const std::lock_guard lock(mutex_);
      read_ = true;
    }
    changed_.notify_all();
  }

  std::vector<QByteArray> chunks_;
  std::deque<QByteArray*> free_, filled_;
  QByteArray* current_ = nullptr;
  bool read_ = false, stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};

// The rows of the report's work table, in the order the report file names, read straight into the compact rows.
// Nothing when the table could not be read.
std::optional<ReportRows> readWorkTable(const ReportDefinition& def) {
  const store::Table* table = store::findTable(store::File::Data, def.table);
  QStringList fields;
  if (table)
    for (const store::Column& c : table->columns)
      if (c.type != store::ColumnType::Counter) fields << c.name;
  if (!table || fields.isEmpty()) return std::nullopt;
  store::Cursor q(store::File::Data, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                         .arg(fields.join(u','), def.table, reportRowOrder(def)));
  if (!q.ok()) return std::nullopt;
  ReportRows rows(fields);
  // Room for every row at once: a table of hundreds of thousands of rows is not read into
  // columns that double as they grow. A work table is emptied and filled in one statement, so
  // its ids run without gaps and their span is its row count, found in two seeks where a count
  // reads the whole table; a span that is wrong only costs room, up to a bound.
  constexpr qint64 kMostRowsReserved = qint64(1) << 21;
  rows.reserve(int(std::clamp<qint64>(
      store::scalar(store::File::Data, QStringLiteral("SELECT (SELECT max(id) FROM %1) - (SELECT min(id) FROM %1) + 1")
                                           .arg(def.table))
          .toLongLong(),
      0, kMostRowsReserved)));
  const int n = int(fields.size());
  ReadAhead reader(q, n);
  while (const QByteArray* chunk = reader.next()) {
    store::StoredRows read(*chunk);
    while (read.next()) {
      for (int i = 0; i < n; ++i) {
        if (read.isNull(i)) rows.addNull();
        else if (read.isInteger(i)) rows.addWhole(read.whole(i));
        else if (read.isReal(i)) rows.addReal(read.realValue(i));
        else if (read.isText(i)) {
          const QByteArrayView text = read.utf8(i);
          rows.addText(text.data(), int(text.size()));
        }
        else rows.addValue(read.value(i));
      }
    }
  }
  rows.finish();
  return rows;
}

}  // namespace

std::optional<Report> Report::open(const QString& reportFile, QString* error) {
  std::optional<ReportDefinition> def = loadReportFile(reportFile, error);
  if (!def) return std::nullopt;
  // A work table can hold every sale of years: the rows are read once, compactly.
  std::optional<ReportRows> rows = readWorkTable(*def);
  if (!rows) {
    if (error) *error = QStringLiteral("the work table %1 could not be read").arg(def->table);
    return std::nullopt;
  }
  return Report(std::move(*def), std::move(*rows));
}

void Report::preparePage(QPagedPaintDevice* device) const {
  device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    def_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

bool Report::paint(QPagedPaintDevice* device, int* pages) const {
  if (pages) *pages = 0;
  QPainter p;
  if (!p.begin(device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(device->logicalDpiX() / double(ReportPages::resolution()),
          device->logicalDpiY() / double(ReportPages::resolution()));
  const ReportPages layout(*this, device);
  for (int i = 0; i < layout.count(); ++i) {
    if (i > 0 && !device->newPage()) return false;
    layout.paint(p, i);
  }
  const bool ok = p.end();
  if (pages) *pages = layout.count();
  return ok && layout.count() > 0;
}

bool Report::writePdf(const QString& path, int* pages) const {
  QPdfWriter writer(path);
  writer.setResolution(int(kResolution));
  writer.setTitle(def_.title);
  writer.setCreator(QStringLiteral("shop"));
  preparePage(&writer);
  return paint(&writer, pages);
}

int Report::layOut() const {
  LayoutDevice page{QPageLayout()};
  preparePage(page.device());
  return ReportPages(*this, page.device()).count();
}

ReportPages::ReportPages(const Report& report, QPagedPaintDevice* device, bool measureEachText)
    : device_(std::make_unique<LayoutDevice>(device->pageLayout())),
      layout_(std::make_unique<ReportLayout>(report, device_->device(), measureEachText)) {}

ReportPages::~ReportPages() = default;

int ReportPages::resolution() { return int(kResolution); }

int ReportPages::count() const { return layout_->pageCount(); }

void ReportPages::paint(QPainter& painter, int page) const {
  if (page >= 0) layout_->paintPage(painter, page);
}

bool ReportPages::layOutFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (layout_->step())
    if (clock.elapsed() >= milliseconds) return true;
  return false;
}

bool ReportPages::complete() const { return layout_->complete(); }

int ReportPages::knownCount() const { return layout_->knownPages(); }

void ReportPages::layOutTo(int page) { layout_->layOutTo(page); }

QList<int> ReportPages::pageStarts() const { return layout_->pageStarts(); }

}  // namespace platform
