#pragma once
// Where a line of text shows its characters, as a label or a list draws it: laid out in a line of
// a given direction, each character at the middle of the glyph that shows it. The marks of the
// bidirectional algorithm, which are not drawn, have no place.
//
//   testsupport::LaidOutLine line(text, Qt::RightToLeft, view->font());
//   QVERIFY(line.writtenLeftToRight(0, text.size() - 1));   // "1405.09.22.mdb", not "mdb.1405.09.22"
//   QVERIFY(line.readsAs(0, text.size() - 1, Qt::RightToLeft));  // "گزارش فروش 1403.pdf" as a Persian reader writes it
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

namespace testsupport {

// The text without the marks of the bidirectional algorithm, which are not drawn.
QString withoutMarks(const QString& text);

class LaidOutLine {
 public:
  LaidOutLine(const QString& text, Qt::LayoutDirection direction, const QFont& font);

  // The x of the middle of the glyph showing the character at index, from the line's left; NaN for
  // a character that is not drawn.
  qreal x(qsizetype index) const;
  // Whether the drawn characters from `from` to `to` (inclusive) stand from left to right in the
  // order they are written.
  bool writtenLeftToRight(qsizetype from, qsizetype to) const;
  // Whether the drawn characters from `from` to `to` (inclusive) stand in the order they take in a
  // line of the given direction holding only them: a name that begins with Persian letters reads
  // as in a right-to-left line, its letters from the right and its digits and extension after them
  // at the left; a Latin one as in a left-to-right line.
  bool readsAs(qsizetype from, qsizetype to, Qt::LayoutDirection direction) const;

 private:
  QString text_;
  QFont font_;
  std::unique_ptr<QTextLayout> layout_;
};

}  // namespace testsupport
