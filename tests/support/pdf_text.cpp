/*
 * Runs the pdftotext and pdftoppm command-line tools on a PDF and turns their output into
 * searchable lines, per-page lists, a text bounding box or a page image. pdfLines normalizes the
 * text, strips direction controls and folds kaf and yeh. pdfPages splits those lines on form
 * feeds. lineWith, statementLines and holdsBalance search the result, folding the search text the
 * same way. Each tool call waits up to 30 seconds and gives an empty result on timeout or a
 * non-zero exit.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

QString fold(QString s) {
  // Maps only toward the Persian letters, Arabic kaf U+0643 to U+06A9 and Arabic yeh U+064A to
  // U+06CC, so the searched text and the search text must both be folded.
  s.replace(QChar(0x0643), QChar(0x06A9));
  s.replace(QChar(0x064A), QChar(0x06CC));
  return s;
}

QStringList pdfLines(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  // NFKC turns Arabic presentation-form glyphs back into base letters: an isolated-form kaf
  // becomes U+0643, which fold() then turns into U+06A9.
  QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  QString clean;
  for (const QChar c : text) {
    const ushort u = c.unicode();
    // Drops the embedding and override controls U+202A to U+202E, the isolates U+2066 to U+2069,
    // and the LRM and RLM marks.
    if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F) continue;
    clean += c;
  }
  return fold(clean).split(QLatin1Char('\n'));
}

QList<QStringList> pdfPages(const QString& pdf) {
  QList<QStringList> pages{{}};
  for (QString line : pdfLines(pdf)) {
    // Each leading form feed closes a page, so "\f\fabc" opens two pages, leaving an empty one
    // between them, and adds "abc" to the second.
    for (; line.startsWith(u'\f'); line.remove(0, 1)) pages.append(QStringList());  // a page ends
    pages.last() << line;
  }
  // The final form feed leaves a trailing page of blank lines, which is dropped. A failed read, or
  // a PDF without text, gives no pages at all.
  if (pages.last().join(QString()).trimmed().isEmpty()) pages.removeLast();  // after the last page's end
  return pages;
}

QRectF pdfTextBox(const QString& pdf, int page) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
  QRectF box;
  // Each word element widens the rectangle by union. A default QRectF is null, so the first word
  // sets it, and a page without words returns a null rectangle.
  for (auto m = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
    const QRegularExpressionMatch w = m.next();
    box |= QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                  QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
  }
  return box;
}

QImage pdfPageImage(const QString& pdf, int page, int dpi) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                       QString::number(page), QStringLiteral("-r"), QString::number(dpi), pdf});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  // Reads the tool's standard output as PPM; output that cannot be decoded gives a null image.
  return QImage::fromData(p.readAllStandardOutput(), "PPM");
}

int lineWith(const QStringList& lines, const QString& text) {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].contains(fold(text))) return i;
  return -1;
}

QStringList statementLines(const QStringList& lines) {
  static const QRegularExpression date(QStringLiteral("\\d{4}/\\d{2}/\\d{2}"));
  QStringList out;
  for (const QString& line : lines)
    if (date.match(line).hasMatch() &&
        (line.contains(fold(QStringLiteral("بدهكار"))) || line.contains(fold(QStringLiteral("بستانكار")))))
      out << line;
  return out;
}

bool holdsBalance(const QString& line, const QString& amount, const QString& side) {
  // The lookbehind keeps the amount from matching the tail of a longer number: with amount "500",
  // a line holding "1,500" fails because a comma precedes "500". Whitespace between amount and
  // side is optional. Both are escaped, so dots and commas match literally.
  return QRegularExpression(QStringLiteral("(?<![\\d,])%1\\s*%2")
                                .arg(QRegularExpression::escape(amount), QRegularExpression::escape(fold(side))))
      .match(line)
      .hasMatch();
}

}  // namespace testsupport
