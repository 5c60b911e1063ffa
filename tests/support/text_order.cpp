#include "support/text_order.h"

#include <QGlyphRun>
#include <QTextLine>
#include <QTextOption>
#include <cmath>
#include <limits>

namespace testsupport {

namespace {
bool drawn(QChar c) {
  switch (c.direction()) {
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return false;
    default: return c != QChar(0x200E) && c != QChar(0x200F);  // the left-to-right and right-to-left marks
  }
}
}  // namespace

QString withoutMarks(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (drawn(c)) out += c;
  return out;
}

LaidOutLine::LaidOutLine(const QString& text, Qt::LayoutDirection direction, const QFont& font)
    : text_(text), layout_(std::make_unique<QTextLayout>(text, font)) {
  QTextOption option;
  option.setTextDirection(direction);
  layout_->setTextOption(option);
  layout_->beginLayout();
  QTextLine line = layout_->createLine();
  line.setLineWidth(100000);
  layout_->endLayout();
}

qreal LaidOutLine::x(qsizetype index) const {
  if (index < 0 || index >= text_.size() || !drawn(text_.at(index))) return std::numeric_limits<qreal>::quiet_NaN();
  const QList<QGlyphRun> runs = layout_->glyphRuns(int(index), 1);
  if (runs.isEmpty()) return std::numeric_limits<qreal>::quiet_NaN();
  return runs.first().boundingRect().center().x();
}

bool LaidOutLine::writtenLeftToRight(qsizetype from, qsizetype to) const {
  qreal last = -std::numeric_limits<qreal>::infinity();
  for (qsizetype i = from; i <= to; ++i) {
    const qreal at = x(i);
    if (std::isnan(at)) continue;
    if (at < last) return false;
    last = at;
  }
  return true;
}

}  // namespace testsupport
