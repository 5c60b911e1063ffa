#include "base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace base {

namespace {

int digitOf(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 0x06F0 && u <= 0x06F9) return u - 0x06F0;
  if (u >= 0x0660 && u <= 0x0669) return u - 0x0660;
  return -1;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The digits of the magnitude rounded to `decimals` places, without a point: from the shortest
// digits that read back as the value.
std::string roundedDigits(double magnitude, int decimals) {
  // The shortest digits that read back as the value, and where the decimal point falls.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, size_t(written.ptr - buffer));
  const size_t e = text.find('e');
  std::string significant;
  for (char c : text.substr(0, e))
    if (c != '.') significant += c;
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  // significant = d1 d2 d3 ..., the value is d1.d2d3... x 10^exponent.
  std::string whole, fraction;
  if (exponent >= 0) {
    const size_t intDigits = size_t(exponent) + 1;
    whole = significant.substr(0, std::min(intDigits, significant.size()));
    whole.resize(intDigits, '0');
    if (significant.size() > intDigits) fraction = significant.substr(intDigits);
  } else {
    whole = "0";
    fraction = std::string(size_t(-exponent - 1), '0') + significant;
  }
  const bool roundUp = fraction.size() > size_t(decimals) && fraction[size_t(decimals)] >= '5';
  fraction.resize(size_t(decimals), '0');
  std::string digits = whole + fraction;
  if (roundUp) {
    qsizetype i = qsizetype(digits.size()) - 1;
    while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
    if (i >= 0)
      ++digits[size_t(i)];
    else
      digits.insert(digits.begin(), '1');
  }
  return digits;
}

// Rounds |value| half away from zero to `decimals` places and writes it with the requested
// grouping; the sign is handled by the callers. The value is rounded once, as it is written: its
// shortest decimal text that reads back as the same number (2.675, stored as 2.67499999...,
// writes as "2.675") is rounded as decimal text, so no binary step adds a second rounding, at
// any size.
QString unsignedFixed(double magnitude, int decimals, bool grouping, bool leadingZero) {
  if (!std::isfinite(magnitude)) return QStringLiteral("0");
  std::string digits;
  if (decimals == 0 && magnitude < 1e15 && std::floor(magnitude) == magnitude) {
    // A whole number below 1e15 (every amount of the shop): its shortest digits are its own.
    digits = std::to_string(static_cast<long long>(magnitude));
  } else {
    digits = roundedDigits(magnitude, decimals);
  }
  const QString all = QString::fromLatin1(digits.data(), qsizetype(digits.size()));
  QString intPart = all.left(all.size() - decimals);
  const QString fracPart = all.right(decimals);
  if (grouping && intPart.size() > 3) {
    // A "," before every group of three digits from the right, written in one pass.
    QString grouped;
    grouped.reserve(intPart.size() + (intPart.size() - 1) / 3);
    const qsizetype lead = (intPart.size() - 1) % 3 + 1;
    grouped.append(QStringView(intPart).left(lead));
    for (qsizetype i = lead; i < intPart.size(); i += 3) {
      grouped.append(u',');
      grouped.append(QStringView(intPart).mid(i, 3));
    }
    intPart = grouped;
  }
  if (!leadingZero && intPart == QLatin1String("0") && decimals > 0) intPart.clear();
  return decimals > 0 ? intPart + u'.' + fracPart : intPart;
}

}  // namespace

bool isAnyDigit(QChar c) { return digitOf(c) >= 0; }

QString asciiDigits(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const int d = digitOf(c);
    if (d >= 0) c = QChar(u'0' + d);
  }
  return out;
}

namespace {

double leadingValue(const QString& raw, bool exponent) {
  // Blanks anywhere are skipped, as the classic leading-number conversion does.
  QString t;
  t.reserve(raw.size());
  for (QChar c : raw)
    if (!isBlank(c)) t.append(c);
  int i = 0;
  const int n = t.size();
  QString num;
  if (i < n && (t[i] == u'-' || t[i] == u'+')) num.append(t[i++]);
  bool anyDigit = false;
  while (i < n && digitOf(t[i]) >= 0) { num.append(QChar(u'0' + digitOf(t[i++]))); anyDigit = true; }
  if (i < n && t[i] == u'.') {
    num.append(u'.');
    ++i;
    while (i < n && digitOf(t[i]) >= 0) { num.append(QChar(u'0' + digitOf(t[i++]))); anyDigit = true; }
  }
  if (!anyDigit) return 0.0;
  if (exponent && i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
    int j = i + 1;
    QString exp = QStringLiteral("e");
    if (j < n && (t[j] == u'-' || t[j] == u'+')) exp.append(t[j++]);
    bool expDigit = false;
    while (j < n && digitOf(t[j]) >= 0) { exp.append(QChar(u'0' + digitOf(t[j++]))); expDigit = true; }
    if (expDigit) num.append(exp);
  }
  bool ok = false;
  const double v = num.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

}  // namespace

double leadingNumber(const QString& raw) { return leadingValue(raw, true); }
double leadingPlainNumber(const QString& raw) { return leadingValue(raw, false); }

std::optional<double> parseNumber(const QString& raw) {
  const QString t = asciiDigits(raw).trimmed();
  int i = 0;
  const int n = t.size();
  QString num;
  if (i < n && (t[i] == u'-' || t[i] == u'+')) num.append(t[i++]);
  // Integer part, with optional grouping: 1-3 digits, then ",ddd" groups.
  int groupLen = 0;       // digits since the last separator
  bool grouped = false;   // a "," was seen
  int intDigits = 0;
  while (i < n) {
    const QChar c = t[i];
    if (c.isDigit() && c.unicode() < 128) {
      num.append(c);
      ++groupLen;
      ++intDigits;
      if (grouped && groupLen > 3) return std::nullopt;
      ++i;
    } else if (c == u',') {
      if (groupLen == 0 || (!grouped && groupLen > 3) || (grouped && groupLen != 3)) return std::nullopt;
      grouped = true;
      groupLen = 0;
      ++i;
    } else {
      break;
    }
  }
  if (grouped && groupLen != 3) return std::nullopt;
  int fracDigits = 0;
  if (i < n && t[i] == u'.') {
    num.append(u'.');
    ++i;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) { num.append(t[i++]); ++fracDigits; }
  }
  if (i != n || intDigits + fracDigits == 0) return std::nullopt;
  bool ok = false;
  const double v = num.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> parseShownNumber(const QString& raw) {
  const QString t = raw.trimmed();
  if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
    const QString inner = t.mid(1, t.size() - 2);
    const QString innerT = inner.trimmed();
    if (innerT.startsWith(u'-') || innerT.startsWith(u'+')) return std::nullopt;
    if (auto v = parseNumber(inner)) return -*v;
    return std::nullopt;
  }
  return parseNumber(t);
}

namespace {

QString formatSigned(double value, int decimals, bool grouping, bool leadingZero, bool parens) {
  if (!std::isfinite(value)) value = 0.0;
  const QString body = unsignedFixed(std::abs(value), decimals, grouping, leadingZero);
  bool zero = true;
  for (QChar c : body)
    if (c.isDigit() && c != u'0') zero = false;
  if (value >= 0 || zero) return body;
  return parens ? u'(' + body + u')' : u'-' + body;
}

}  // namespace

QString formatAmount(double value) { return formatSigned(value, 0, true, true, true); }
QString formatQuantity(double value) { return formatSigned(value, 2, true, true, true); }
QString formatQuantityBox(double value) { return formatSigned(value, 2, false, false, false); }
QString formatGrouped(double value) { return formatSigned(value, 0, true, true, false); }

QString plainNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  const double magnitude = std::abs(value);
  const int intDigits = magnitude < 1 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  QString text = QString::number(value, 'f', std::max(0, 15 - intDigits));
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

bool tooManyDigits(const QString& text) {
  const QString t = asciiDigits(text);
  QString digits;
  bool point = false;
  for (QChar c : t) {
    if (c == u'.') point = true;
    if (c.isDigit()) digits += c;
  }
  const qsizetype dot = t.indexOf(u'.');
  if (point && dot >= 0) {
    // Zeros at the end of the decimals say nothing.
    qsizetype afterDot = 0;
    for (qsizetype i = dot + 1; i < t.size(); ++i)
      if (t[i].isDigit()) ++afterDot;
    while (afterDot > 0 && digits.endsWith(u'0')) {
      digits.chop(1);
      --afterDot;
    }
  }
  qsizetype lead = 0;
  while (lead < digits.size() && digits[lead] == u'0') ++lead;
  return digits.size() - lead > 15;
}

bool storable(double value) { return std::isfinite(value) && std::abs(value) < 1e15; }

}  // namespace base
