/*
 * Test helpers around reports and the data file. They copy the shipped .rpt files into the program
 * folder, record reports in place of their preview, act on a preview dialog once it appears, and
 * insert, read and compare table rows. ReportCapture installs a preview handler for its lifetime
 * and clears it when it ends. A second capture replaces the first's handler, and the end of either
 * removes whatever handler is set. whenPreviewUp polls from the event loop instead of blocking, so
 * it can act while the preview's modal loop runs.
 */
#include "support/report_capture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "platform/pdf_fallback.h"
#include "platform/report_control.h"
#include "platform/report_engine.h"
#include "support/pdf_text.h"
#include "store/folder.h"
#include "store/query.h"

namespace testsupport {

bool copyReportFiles() {
  const QDir source(QDir(qEnvironmentVariable("SHOP_SOURCE_DIR")).filePath(QStringLiteral("data/reports")));
  const QStringList files = source.entryList({QStringLiteral("*.rpt")}, QDir::Files);
  // The result is false when no report file is found. Copying goes on after a failed copy. Each
  // stale target is removed first because QFile::copy does not overwrite an existing file.
  bool ok = !files.isEmpty();
  for (const QString& f : files) {
    const QString target = QDir(store::programFolder()).filePath(f);
    QFile::remove(target);
    ok = QFile::copy(source.filePath(f), target) && ok;
  }
  return ok;
}

ReportCapture::ReportCapture(bool keepText) {
  platform::ReportControl::setPreviewHandler([this, keepText](const platform::Report& report) {
    const platform::ReportDefinition& d = report.definition();
    QStringList lines;
    if (keepText) {
      // The PDF is named by the count recorded so far: the first report writes shown0.pdf, the
      // next shown1.pdf. lines stays empty if writing fails.
      const QString pdf = QDir(store::programFolder()).filePath(QStringLiteral("shown%1.pdf").arg(shown_.size()));
      if (report.writePdf(pdf)) lines = pdfLines(pdf);
    }
    shown_.push_back({d.table, d.title, d.subtitle, report.rows().count(), lines});
  });
}

ReportCapture::~ReportCapture() { platform::ReportControl::setPreviewHandler({}); }

void whenPreviewUp(const std::function<void(QDialog*)>& act) {
  // The timer lives on the heap and deletes itself, since this call returns before the preview's
  // modal loop starts.
  auto* poll = new QTimer;
  poll->setInterval(5);
  QElapsedTimer waited;
  waited.start();
  QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
    auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    const bool up = preview && preview->objectName() == QStringLiteral("reportPreview") && preview->isVisible();
    // Polls every 5 ms for up to 10 seconds. The object name check keeps another modal dialog from
    // being taken for the preview.
    if (!up && waited.elapsed() < 10000) return;
    poll->stop();
    poll->deleteLater();
    if (!up) return;  // no preview came: a later one is not this caller's
    QApplication::processEvents();  // laid out and painted
    act(preview);
    // act may close the preview itself; otherwise it is rejected so the modal loop returns.
    if (preview->isVisible()) preview->reject();
  });
  poll->start();
}

QString proposedPdfName(QDialog* preview) {
  QString proposed;
  // The second hook records the proposed path and answers with an empty path, a cancel, so no file
  // is written. The hooks are cleared right after.
  platform::setPrintHooks({{}, [&proposed](const QString& path) {
                             proposed = path;
                             return QString();  // cancelled
                           }});
  for (QAction* a : preview->findChildren<QAction*>())
    if (a->objectName() == QStringLiteral("saveAsPdf")) a->trigger();
  platform::setPrintHooks({});
  return QFileInfo(proposed).fileName();
}

bool insertRow(const QString& table, const QStringList& fields, const QVariantList& values) {
  QStringList marks;
  for (int i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
  // Table and field names go into the SQL text as they are; only the values are bound. One "?" per
  // field means values must match fields in count and order.
  return store::exec(store::File::Data,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(u','), marks.join(u',')),
                     values);
}

QList<QVariantList> tableRows(const QString& table, const QStringList& fields) {
  QList<QVariantList> rows;
  // Rows are ordered by id, so the table needs an id column. Values come back by position in
  // fields.
  store::Query q(store::File::Data, QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(fields.join(u','), table));
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < fields.size(); ++i) row << q.value(i);
    rows << row;
  }
  return rows;
}

bool sameRows(const QList<QVariantList>& a, const QList<QVariantList>& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (int j = 0; j < a[i].size(); ++j) {
      const QVariant &x = a[i][j], &y = b[i][j];
      // A null value matches only a null.
      if (x.isNull() != y.isNull()) return false;
      // Any pair where neither side is a string compares as doubles, so 6 and 6.0 match. If either
      // side is a string, both compare as text.
      const bool numbers = x.typeId() != QMetaType::QString && y.typeId() != QMetaType::QString;
      if (numbers ? x.toDouble() != y.toDouble() : x.toString() != y.toString()) return false;
    }
  }
  return true;
}

QString rowsText(const QList<QVariantList>& rows) {
  QStringList out;
  for (const QVariantList& r : rows) {
    QStringList cells;
    for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    out << cells.join(u'|');
  }
  return out.join(u'\n');
}

}  // namespace testsupport
