/*
 * Lays out one line of text with Qt's text engine and reports where each character is drawn, so a
 * test can check the visual order of mixed right-to-left and left-to-right text. x() gives a
 * character's glyph centre. writtenLeftToRight checks that a range's drawn characters advance left
 * to right. readsAs compares a range's visual order with the same characters laid out alone in a
 * given direction. Bidi controls and the LRM and RLM marks count as not drawn and are skipped
 * throughout.
 */
#include "support/text_order.h"

#include <QGlyphRun>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace testsupport {

namespace {
// Returns false for the embedding, override and isolate controls and the two marks; every other
// character, spaces included, counts as drawn.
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
    : text_(text), font_(font), layout_(std::make_unique<QTextLayout>(text, font)) {
  QTextOption option;
  option.setTextDirection(direction);
  layout_->setTextOption(option);
  layout_->beginLayout();
  QTextLine line = layout_->createLine();
  // A very wide line keeps the whole text on one line.
  line.setLineWidth(100000);
  layout_->endLayout();
}

qreal LaidOutLine::x(qsizetype index) const {
  if (index < 0 || index >= text_.size() || !drawn(text_.at(index))) return std::numeric_limits<qreal>::quiet_NaN();
  // A character inside a ligature may share its glyph run with its neighbours, and so get the same
  // x.
  const QList<QGlyphRun> runs = layout_->glyphRuns(int(index), 1);
  if (runs.isEmpty()) return std::numeric_limits<qreal>::quiet_NaN();
  return runs.first().boundingRect().center().x();
}

bool LaidOutLine::writtenLeftToRight(qsizetype from, qsizetype to) const {
  // Characters without a position are skipped, and equal x values, as in a ligature, still count
  // as in order.
  qreal last = -std::numeric_limits<qreal>::infinity();
  for (qsizetype i = from; i <= to; ++i) {
    const qreal at = x(i);
    if (std::isnan(at)) continue;
    if (at < last) return false;
    last = at;
  }
  return true;
}

bool LaidOutLine::readsAs(qsizetype from, qsizetype to, Qt::LayoutDirection direction) const {
  // The drawn characters of the part, and the same characters alone in a line of that direction.
  QString part;
  std::vector<qreal> here;
  // from is clamped to 0 and to to the last character, so only the part of the span inside the
  // text is read.
  for (qsizetype i = std::max<qsizetype>(from, 0); i <= to && i < text_.size(); ++i) {
    if (!drawn(text_.at(i))) continue;
    part += text_.at(i);
    here.push_back(x(i));
  }
  // Laying out the part alone in the given direction gives the reference order. For a
  // right-to-left part of three letters drawn reversed, both lines sort their indices as 2, 1, 0.
  const LaidOutLine alone(part, direction, font_);
  std::vector<qreal> there;
  for (qsizetype i = 0; i < part.size(); ++i) there.push_back(alone.x(i));
  // The characters from left to right in each line: the same sequence. Characters drawn by one
  // glyph (a ligature) keep their written order among themselves in both.
  const auto leftToRight = [](const std::vector<qreal>& xs) {
    std::vector<size_t> order(xs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&xs](size_t a, size_t b) { return xs[a] < xs[b]; });
    return order;
  };
  // A character without a position on either side makes the comparison fail instead of being
  // ignored.
  if (std::any_of(here.begin(), here.end(), [](qreal v) { return std::isnan(v); }) ||
      std::any_of(there.begin(), there.end(), [](qreal v) { return std::isnan(v); }))
    return false;
  return leftToRight(here) == leftToRight(there);
}

}  // namespace testsupport
