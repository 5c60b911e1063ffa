#pragma once
// Inside the store: a stored whole number written as text into a string the caller keeps, so a
// walk over many rows reuses one buffer.
#include <QString>
#include <algorithm>
#include <iterator>

namespace store {

// Writes v in decimal digits, '-' before a negative one (as QString::number writes it).
inline void writeWhole(qint64 v, QString& into) {
  char16_t digits[24];
  char16_t* p = std::end(digits);
  const bool minus = v < 0;
  quint64 u = minus ? 0 - quint64(v) : quint64(v);
  do {
    *--p = char16_t(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (minus) *--p = u'-';
  into.resize(std::end(digits) - p);
  std::copy(p, std::end(digits), into.data());
}

}  // namespace store
