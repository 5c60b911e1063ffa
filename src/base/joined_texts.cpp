#include "base/joined_texts.h"

#include <QStringMatcher>
#include <cstring>

namespace base {

namespace {

void foldLatin(QChar* c, QChar* end) {
  for (; c != end; ++c)
    if (c->unicode() >= u'a' && c->unicode() <= u'z') *c = QChar(c->unicode() - u'a' + u'A');
}

}  // namespace

void JoinedTexts::reserve(int rows, qsizetype chars) {
  hasValue_.reserve(rows);
  starts_.reserve(rows + 1);
  joined_.reserve(chars + rows);
}

void JoinedTexts::add(bool has, QStringView text, Letters letters) {
  hasValue_.append(has);
  // The text and its separator copied into room made once for both.
  const qsizetype from = joined_.size();
  const qsizetype length = has ? text.size() : 0;
  joined_.resize(from + length + 1);
  QChar* out = joined_.data() + from;
  if (length > 0) {
    std::memcpy(out, text.data(), size_t(length) * sizeof(QChar));
    if (letters == Letters::LatinCapitals) foldLatin(out, out + length);
  }
  out[length] = QChar(u'\0');
  starts_.append(joined_.size());
}

void JoinedTexts::set(int row, bool has, QStringView text) {
  hasValue_[row] = has;
  const qsizetype from = starts_[row], end = starts_[row + 1] - 1;  // before the separator
  const qsizetype length = has ? text.size() : 0;
  const qsizetype shift = length - (end - from);
  if (shift != 0) {
    // The texts after the row move by the difference; a full string grows by a little.
    const qsizetype size = joined_.size();
    if (shift > 0) {
      if (size + shift > joined_.capacity()) joined_.reserve(size + shift + size / 32);
      joined_.resize(size + shift);
    }
    QChar* data = joined_.data();
    std::memmove(data + end + shift, data + end, size_t(size - end) * sizeof(QChar));
    if (shift < 0) joined_.resize(size + shift);
    for (qsizetype r = row + 1; r < starts_.size(); ++r) starts_[r] += shift;
  }
  if (length > 0) std::memcpy(joined_.data() + from, text.data(), size_t(length) * sizeof(QChar));
}

JoinedTexts JoinedTexts::folded() const {
  JoinedTexts f = *this;
  foldLatin(f.joined_.data(), f.joined_.data() + f.joined_.size());
  return f;
}

QList<int> JoinedTexts::find(const QString& needle) const {
  QList<int> found;
  const int n = size();
  // An empty needle is in every text; a needle holding the separator is looked for row by row.
  if (needle.isEmpty() || needle.contains(QChar(u'\0'))) {
    for (int r = 0; r < n; ++r)
      if (hasValue_[r] && text(r).contains(needle)) found.append(r);
    return found;
  }
  // One pass over all texts at once: a hit belongs to the row its start lies in, and counts when
  // it ends before that row's separator; the search goes on at the next row.
  const QStringMatcher matcher(needle);
  const qsizetype length = needle.size();
  int r = 0;
  for (qsizetype at = matcher.indexIn(joined_, 0); at >= 0; at = matcher.indexIn(joined_, at)) {
    while (starts_[r + 1] <= at) ++r;
    if (at + length < starts_[r + 1]) {
      if (hasValue_[r]) found.append(r);
      at = starts_[r + 1];
      if (at >= joined_.size()) break;
    } else {
      ++at;
    }
  }
  return found;
}

QList<int> JoinedTexts::findAmong(const QString& needle, const QList<int>& rows) const {
  QList<int> found;
  for (int r : rows)
    if (hasValue_[r] && text(r).contains(needle)) found.append(r);
  return found;
}

}  // namespace base
