/*
 * Reads report files (JSON) against the tables of data.mdb, works out their expressions and
 * formats their numbers, and holds a work table's rows compactly. parseReportDefinition drives a
 * Reader that keeps the first error and keeps reading. Each value it reads is either a field or an
 * expression that ExprParser turns into a ReportExpr tree, which checkExpr then checks. evaluate
 * walks such a tree over one row or a scope of rows, reading cells through reportNumber, and
 * displayNumber and displayValue turn the results into text with formatReportNumber. ReportRows
 * stores cells column by column as tagged words, sharing repeated texts through a TextIndex until
 * finish() drops it.
 */
#include "platform/report_file.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/numbers.h"
#include "store/schema.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// Numbers

std::optional<double> reportNumber(const QVariant& value, bool* isText) {
  // Native numeric types (Bool too: true is 1) convert directly. Any other value is read as text:
  // digits go through base::asciiDigits, the Arabic decimal separator becomes '.', and grouping
  // marks and spaces are dropped. isText is set only when such text is not blank and still fails
  // to parse. Example: "(1,234.5)" becomes "(1234.5)", is taken as negative, and returns -1234.5.
  if (isText) *isText = false;
  if (!value.isValid() || value.isNull()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: {
      const double d = value.toDouble();
      // An infinite or NaN number gives nothing, but is not flagged as text.
      if (!std::isfinite(d)) return std::nullopt;
      return d;
    }
    default:
      break;
  }
  // A blank text is treated like null, not as unreadable text.
  QString t = value.toString().trimmed();
  if (t.isEmpty()) return std::nullopt;
  QString s;
  s.reserve(t.size());
  for (const QChar c : base::asciiDigits(t)) {
    const ushort u = c.unicode();
    if (u == 0x066B) s += QLatin1Char('.');  // Arabic decimal separator
    else if (u == 0x066C || c == QLatin1Char(',')) continue;  // grouping
    else if (c.isSpace()) continue;
    else s += c;
  }
  bool negative = false;
  // Parentheses mark a negative amount. "()" leaves s empty, which the check below then reports as
  // text.
  if (s.size() >= 2 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
    negative = true;
    s = s.mid(1, s.size() - 2);
  }
  bool ok = false;
  double d = s.isEmpty() ? 0 : QLocale::c().toDouble(s, &ok);
  // A negative inside parentheses, such as "(-3)", is rejected as text rather than read as a
  // double negation.
  if (!ok || !std::isfinite(d) || (negative && d < 0)) {
    if (isText) *isText = true;
    return std::nullopt;
  }
  return negative ? -d : d;
}

// decimals 0 rounds to a whole number, a positive count fixes the decimals, and a negative count
// shows up to six with trailing zeros trimmed. The digits are grouped by commas, and negatives go
// in parentheses unless every digit is 0. Example: -1234567.5 with 0 decimals rounds to 1234568,
// which becomes "1,234,568" and then "(1,234,568)". With -0.0004 and 2 decimals the result is
// "0.00", without parentheses.
QString formatReportNumber(double value, int decimals) {
  QString digits;
  if (decimals == 0) {
    digits = QString::number(std::fabs(std::nearbyint(value)), 'f', 0);
  } else if (decimals > 0) {
    digits = QString::number(std::fabs(value), 'f', decimals);
  } else {
    digits = QString::number(std::fabs(value), 'f', 6);
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    if (digits.endsWith(QLatin1Char('.'))) digits.chop(1);
  }
  const int point = digits.indexOf(QLatin1Char('.'));
  QString whole = point < 0 ? digits : digits.left(point);
  const QString fraction = point < 0 ? QString() : digits.mid(point);
  // Commas are inserted from the right, and i > 0 stops a leading comma. "1234" gets one at 1,
  // giving "1,234".
  for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
  QString out = whole + fraction;
  bool zero = true;
  for (const QChar c : out)
    if (c.isDigit() && c != QLatin1Char('0')) zero = false;
  if (value < 0 && !zero) out = QLatin1Char('(') + out + QLatin1Char(')');
  return out;
}

// ---------------------------------------------------------------------------------------------
// Expressions

class ReportExpr {
 public:
  // One node of an expression tree. Number nodes use number and Field nodes use field. Binary
  // operators have two args, while Negate, Nz, Abs and Sum have one and Count has none.
  enum Kind { Number, Field, Negate, Add, Subtract, Multiply, Divide, Nz, Abs, Sum, Count };
  Kind kind = Number;
  double number = 0;
  QString field;
  std::vector<std::shared_ptr<ReportExpr>> args;
};

namespace {

// A recursive descent parser. sum handles + and -, product handles * and /, unary handles signs
// and primary the rest, so * binds tighter than +, and both levels associate to the left. Names
// are lowercased, so fields and functions match in any case.
class ExprParser {
 public:
  explicit ExprParser(const QString& text) : s_(text) {}

  std::shared_ptr<ReportExpr> parse(QString* error) {
    auto e = sum();
    skip();
    // Text left over after a whole expression is an error too. "a b" stops after a and reports
    // "unexpected 'b'".
    if (!error_.isEmpty() || pos_ < s_.size()) {
      if (error) *error = error_.isEmpty() ? QStringLiteral("unexpected '%1'").arg(s_.mid(pos_)) : error_;
      return nullptr;
    }
    return e;
  }

 private:
  using Ptr = std::shared_ptr<ReportExpr>;

  void skip() {
    while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
  }
  bool take(QChar c) {
    skip();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  static Ptr node(ReportExpr::Kind k, std::vector<Ptr> args = {}) {
    auto e = std::make_shared<ReportExpr>();
    e->kind = k;
    e->args = std::move(args);
    return e;
  }
  // Only the first message is kept. A zero Number node is returned so the callers can finish
  // building the tree, which parse() then discards.
  Ptr fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
    return node(ReportExpr::Number);
  }

  Ptr sum() {
    Ptr left = product();
    for (;;) {
      // Building on left makes "a-b-c" into Subtract(Subtract(a,b),c).
      if (take(QLatin1Char('+'))) left = node(ReportExpr::Add, {left, product()});
      else if (take(QLatin1Char('-'))) left = node(ReportExpr::Subtract, {left, product()});
      else return left;
    }
  }
  Ptr product() {
    Ptr left = unary();
    for (;;) {
      if (take(QLatin1Char('*'))) left = node(ReportExpr::Multiply, {left, unary()});
      else if (take(QLatin1Char('/'))) left = node(ReportExpr::Divide, {left, unary()});
      else return left;
    }
  }
  Ptr unary() {
    // A sign applies before * and /, so "-a*b" parses as Multiply(Negate(a), b).
    if (take(QLatin1Char('-'))) return node(ReportExpr::Negate, {unary()});
    if (take(QLatin1Char('+'))) return unary();
    return primary();
  }
  Ptr primary() {
    skip();
    if (pos_ >= s_.size()) return fail(QStringLiteral("expression ends too early"));
    if (take(QLatin1Char('('))) {
      Ptr e = sum();
      if (!take(QLatin1Char(')'))) return fail(QStringLiteral("missing ')'"));
      return e;
    }
    const QChar c = s_[pos_];
    if (c.isDigit() || c == QLatin1Char('.')) {
      const int start = pos_;
      while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.'))) ++pos_;
      bool ok = false;
      const double d = s_.mid(start, pos_ - start).toDouble(&ok);
      if (!ok) return fail(QStringLiteral("bad number"));
      auto e = node(ReportExpr::Number);
      e->number = d;
      return e;
    }
    if (c.isLetter() || c == QLatin1Char('_')) {
      const int start = pos_;
      while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_'))) ++pos_;
      const QString name = s_.mid(start, pos_ - start).toLower();
      if (take(QLatin1Char('('))) {
        std::vector<Ptr> args;
        // At most one argument is parsed, because commas are not understood: "f(a, b)" fails at
        // the comma with missing ')'. "count()" yields no arguments, and the arity is checked
        // after the name is found.
        if (!take(QLatin1Char(')'))) {
          args.push_back(sum());
          if (!take(QLatin1Char(')'))) return fail(QStringLiteral("missing ')' after %1(").arg(name));
        }
        static const QHash<QString, QPair<ReportExpr::Kind, int>> functions = {
            {QStringLiteral("nz"), {ReportExpr::Nz, 1}},
            {QStringLiteral("abs"), {ReportExpr::Abs, 1}},
            {QStringLiteral("sum"), {ReportExpr::Sum, 1}},
            {QStringLiteral("count"), {ReportExpr::Count, 0}}};
        const auto f = functions.find(name);
        if (f == functions.end()) return fail(QStringLiteral("unknown function %1").arg(name));
        if (int(args.size()) != f->second) return fail(QStringLiteral("wrong arguments for %1").arg(name));
        return node(f->first, std::move(args));
      }
      // A name without '(' is a field reference. Whether the table has it is checked by checkExpr,
      // not here.
      auto e = node(ReportExpr::Field);
      e->field = name;
      return e;
    }
    return fail(QStringLiteral("unexpected '%1'").arg(c));
  }

  QString s_;
  int pos_ = 0;
  QString error_;
};

// Checks the fields of an expression against the table and where aggregates may stand.
bool checkExpr(const ReportExpr& e, const store::Table& table, bool aggregatesAllowed, QString* error) {
  switch (e.kind) {
    case ReportExpr::Field:
      if (!table.column(e.field)) {
        *error = QStringLiteral("table %1 has no field %2").arg(table.name, e.field);
        return false;
      }
      return true;
    case ReportExpr::Sum:
    case ReportExpr::Count:
      if (!aggregatesAllowed) {
        *error = QStringLiteral("sum() and count() belong in the summary");
        return false;
      }
      aggregatesAllowed = false;
      break;
    default:
      break;
  }
  for (const auto& a : e.args)
    if (!checkExpr(*a, table, aggregatesAllowed, error)) return false;
  return true;
}

// row is the row plain fields are read from, and [first, last) is the scope that aggregates run
// over. A missing value propagates as nothing through every operator except Nz, which turns it
// into 0. Sum evaluates its argument on each row of the scope and skips the rows that give
// nothing. Example: a = 4, 1, 8 and b = 2, 0, 4 make sum(a/b) 2 + 2 = 4.
std::optional<double> evaluate(const ReportExpr& e, const ReportRows& rows, int row, int first, int last) {
  auto arg = [&](int i) { return evaluate(*e.args[i], rows, row, first, last); };
  switch (e.kind) {
    case ReportExpr::Number:
      return e.number;
    case ReportExpr::Field:
      // A row outside the table (such as -1 for an empty scope) makes each field give nothing.
      if (row < 0 || row >= rows.count()) return std::nullopt;
      return reportNumber(rows.value(row, e.field));
    case ReportExpr::Negate: {
      const auto a = arg(0);
      if (!a) return std::nullopt;
      return -*a;
    }
    case ReportExpr::Add:
    case ReportExpr::Subtract:
    case ReportExpr::Multiply:
    case ReportExpr::Divide: {
      const auto a = arg(0);
      const auto b = arg(1);
      if (!a || !b) return std::nullopt;
      if (e.kind == ReportExpr::Add) return *a + *b;
      if (e.kind == ReportExpr::Subtract) return *a - *b;
      if (e.kind == ReportExpr::Multiply) return *a * *b;
      // Division by zero gives nothing rather than an infinity.
      if (*b == 0) return std::nullopt;
      return *a / *b;
    }
    case ReportExpr::Nz:
      return arg(0).value_or(0.0);
    case ReportExpr::Abs: {
      const auto a = arg(0);
      if (!a) return std::nullopt;
      return std::fabs(*a);
    }
    case ReportExpr::Sum: {
      double total = 0;
      for (int r = first; r < last; ++r)
        if (const auto v = evaluate(*e.args[0], rows, r, first, last)) total += *v;
      return total;
    }
    case ReportExpr::Count:
      return double(last - first);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Reading the JSON

class Reader {
 public:
  // Errors go into the caller's string, and failed() tests whether it is empty, so the string must
  // start empty. Calls made after a failure still run but never replace the first message.
  Reader(const store::Table& table, QString* error) : table_(table), error_(error) {}

  bool failed() const { return !error_->isEmpty(); }
  void fail(const QString& why) {
    if (error_->isEmpty()) *error_ = why;
  }

  // A missing or null key gives an empty text, and is an error only when required. A value of the
  // wrong type is reported, but reading carries on.
  QString text(const QJsonObject& o, const char* key, bool required = false) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
      if (required) fail(QStringLiteral("'%1' is missing").arg(QLatin1String(key)));
      return QString();
    }
    if (!v.isString()) fail(QStringLiteral("'%1' must be a text").arg(QLatin1String(key)));
    return v.toString();
  }

  // Builds one value from either 'field' or 'expr', with an optional 'format' and 'decimals'. The
  // "@row" pseudo-field passes here, and callers reject it wherever it does not belong.
  // aggregatesAllowed is passed through to checkExpr.
  ReportValue value(const QJsonObject& o, ValueFormat defaultFormat, bool aggregatesAllowed) {
    ReportValue out;
    const QString field = text(o, "field").toLower();
    const QString expr = text(o, "expr");
    // Both keys, or neither, is an error.
    if (field.isEmpty() == expr.isEmpty()) {
      fail(QStringLiteral("a value needs either 'field' or 'expr'"));
      return out;
    }
    if (!field.isEmpty()) {
      if (field != QLatin1String("@row") && !table_.column(field))
        fail(QStringLiteral("table %1 has no field %2").arg(table_.name, field));
      out.field = field;
    } else {
      QString why;
      out.expr = ExprParser(expr).parse(&why);
      if (!out.expr) fail(QStringLiteral("expression '%1': %2").arg(expr, why));
      else if (!checkExpr(*out.expr, table_, aggregatesAllowed, &why)) fail(QStringLiteral("expression '%1': %2").arg(expr, why));
    }
    out.format = defaultFormat;
    const QString format = text(o, "format");
    if (!format.isEmpty()) {
      static const QHash<QString, ValueFormat> formats = {
          {QStringLiteral("text"), ValueFormat::Text},       {QStringLiteral("date"), ValueFormat::Date},
          {QStringLiteral("amount"), ValueFormat::Amount},   {QStringLiteral("quantity"), ValueFormat::Quantity},
          {QStringLiteral("balance"), ValueFormat::Balance}};
      const auto f = formats.find(format);
      if (f == formats.end()) fail(QStringLiteral("unknown format '%1'").arg(format));
      else out.format = *f;
    }
    if (o.contains(QLatin1String("decimals"))) {
      // A decimals value that is not a number reads as -1, which fails the range check.
      out.decimals = o.value(QLatin1String("decimals")).toInt(-1);
      if (out.decimals < 0 || out.decimals > 6) fail(QStringLiteral("'decimals' must be 0 to 6"));
    }
    // An expression always yields a number, so a Text or Date format becomes Amount.
    // {"expr":"a*b","format":"date"} ends up as Amount.
    if (out.expr && (out.format == ValueFormat::Text || out.format == ValueFormat::Date))
      out.format = ValueFormat::Amount;
    return out;
  }

  const store::Table& table_;
  QString* error_;
};

// An absent or null key gives an empty list, and any other non-list value is reported as an error.
QJsonArray arrayOf(const QJsonObject& o, const char* key, Reader& r) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) return {};
  if (!v.isArray()) r.fail(QStringLiteral("'%1' must be a list").arg(QLatin1String(key)));
  return v.toArray();
}

// Entries that are not objects read as empty objects, and so fail in value() for lacking both
// 'field' and 'expr'. Aggregates are allowed in these items.
std::vector<ReportSummaryItem> summaryItems(const QJsonArray& list, Reader& r, ValueFormat defaultFormat) {
  std::vector<ReportSummaryItem> out;
  for (const QJsonValue& v : list) {
    const QJsonObject o = v.toObject();
    ReportSummaryItem item;
    item.caption = r.text(o, "caption");
    item.value = r.value(o, defaultFormat, true);
    if (item.value.field == QLatin1String("@row")) r.fail(QStringLiteral("'@row' belongs in the columns"));
    item.emphasis = o.value(QLatin1String("emphasis")).toBool(false);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

// The scope is that row alone, so count() is 1 and sum(x) equals x, or 0 when x gives nothing.
std::optional<double> evaluateOnRow(const ReportExpr& expr, const ReportRows& rows, int row) {
  return evaluate(expr, rows, row, row, row + 1);
}

// Plain fields read the scope's first row. An empty scope passes row -1, so those fields give
// nothing, while count() is 0 and sum() is 0.
std::optional<double> evaluateOnScope(const ReportExpr& expr, const ReportRows& rows, int first, int last) {
  return evaluate(expr, rows, first < last ? first : -1, first, last);
}

// ---------------------------------------------------------------------------------------------
// Displaying values

QString displayNumber(const ReportValue& shape, std::optional<double> number) {
  if (!number) return QString();
  switch (shape.format) {
    case ValueFormat::Quantity:
      return formatReportNumber(*number, shape.decimals);
    case ValueFormat::Balance: {
      const QString amount = formatReportNumber(std::fabs(*number), shape.decimals < 0 ? 0 : shape.decimals);
      if (std::nearbyint(*number) == 0 && shape.decimals <= 0) return amount;
      return amount + (*number > 0 ? QStringLiteral(" بدهكار") : QStringLiteral(" بستانكار"));
    }
    case ValueFormat::Amount:
    case ValueFormat::Text:
    case ValueFormat::Date:
      return formatReportNumber(*number, shape.decimals < 0 ? 0 : shape.decimals);
  }
  return QString();
}

// Text and Date show the raw text, except that a double shows with up to six decimals and no
// grouping (1234.5 gives "1234.5"). Other formats show a number through displayNumber and text
// that is not a number as it stands. A non-finite number shows as empty.
QString displayValue(const ReportValue& shape, const QVariant& raw) {
  if (!raw.isValid() || raw.isNull()) return QString();
  if (shape.format == ValueFormat::Text || shape.format == ValueFormat::Date) {
    if (raw.typeId() == QMetaType::Double) return formatReportNumber(raw.toDouble(), -1).remove(QLatin1Char(','));
    return raw.toString();
  }
  bool isText = false;
  const auto n = reportNumber(raw, &isText);
  if (!n) return isText ? raw.toString() : QString();
  return displayNumber(shape, n);
}

// ---------------------------------------------------------------------------------------------
// Rows

// A cell is a whole number in the cell itself (kWhole, the number shifted up by two bits; kReal
// for a real number of whole value), an index into the field's distinct values (kShared), or
// null.
namespace {
// The low two bits of a cell are the tag and the rest is the payload. kWholeLimit keeps value << 2
// within a signed 64-bit word. kNarrowLimit keeps payload << 2 within a signed 32-bit word.
constexpr quint64 kNull = 0, kWhole = 1, kShared = 2, kReal = 3;
constexpr qint64 kWholeLimit = qint64(1) << 60;
constexpr qint64 kNarrowLimit = qint64(1) << 29;  // a cell whose value or index is smaller fits in 32 bits
}  // namespace

// A narrow cell is widened again with an arithmetic shift, so negatives keep their sign. Example:
// payload -3 tagged kWhole is stored as 0xFFFFFFF5; qint32 >> 2 gives -3, which is retagged to (-3
// << 2) | 1.
quint64 ReportRows::Column::at(int row) const {
  if (isConstant) return constant;
  if (isWide) return wide[row];
  const quint32 n = narrow[row];
  return (quint64(qint64(qint32(n) >> 2)) << 2) | (n & 3);
}

// Field names are lowercased, and each column gets its own text index.
ReportRows::ReportRows(QStringList fields) : fields_(std::move(fields)), columns_(fields_.size()) {
  for (QString& f : fields_) f = f.toLower();
  for (Column& c : columns_) c.texts = std::make_shared<TextIndex>();
}

ReportRows::ReportRows(QStringList fields, const std::vector<QVariantList>& rows) : ReportRows(std::move(fields)) {
  for (const QVariantList& row : rows) append(row);
  finish();
}

// A short row is padded with nulls, and values beyond the fields are ignored.
void ReportRows::append(const QVariantList& row) {
  for (int i = 0; i < int(columns_.size()); ++i) addValue(i < row.size() ? row[i] : QVariant());
}

// The cells of a row arrive one column at a time, with next_ cycling through the columns and
// count_ rising once the last column is filled. A column stays constant while each cell equals its
// first. Example: a column getting 5, 5, 7 holds just the constant 5 until the 7, then stores 5, 5
// and the 7.
void ReportRows::addCell(quint64 cell) {
  if (columns_.empty()) return;
  Column& c = columns_[next_];
  if (c.isConstant && (count_ == 0 || cell == c.constant)) {
    c.constant = cell;
  } else {
    if (c.isConstant) {  // the first cell that differs: the ones before are stored now
      c.isConstant = false;
      // The vector is sized for the rows reserve() announced, or at least the rows so far plus
      // this one.
      c.narrow.reserve(size_t(std::max(reserved_, count_ + 1)));
      for (int r = 0; r < count_; ++r) storeCell(c, c.constant);
    }
    storeCell(c, cell);
  }
  if (++next_ == int(columns_.size())) {
    next_ = 0;
    ++count_;
  }
}

// A payload outside the narrow range switches the column to 64-bit cells for good. The narrow
// cells are copied through at() before isWide is set, because at() reads narrow only while isWide
// is false.
void ReportRows::storeCell(Column& c, quint64 cell) {
  const qint64 payload = qint64(cell) >> 2;
  if (!c.isWide && (payload < -kNarrowLimit || payload >= kNarrowLimit)) {
    c.wide.reserve(c.narrow.capacity());
    for (int r = 0; r < int(c.narrow.size()); ++r) c.wide.push_back(c.at(r));
    c.narrow = {};
    c.isWide = true;
  }
  if (c.isWide) c.wide.push_back(cell);
  else c.narrow.push_back((quint32(qint32(payload)) << 2) | quint32(cell & 3));
}

void ReportRows::addNull() { addCell(kNull); }

// An out-of-range number fails addValue's range check too, and so is stored as a shared value of
// its own.
void ReportRows::addWhole(qint64 value) {
  if (value > -kWholeLimit && value < kWholeLimit) addCell((quint64(value) << 2) | kWhole);
  else addValue(QVariant(qlonglong(value)));
}

// The distinct texts of a column while rows are added: their bytes one after another, found
// through an open-addressed table by a hash of the bytes. A work table repeats few texts many
// times, so a text is mostly found, and often is the column's last one.
struct ReportRows::TextIndex {
  // start and size locate the text's bytes in bytes, index is its position in the column's values,
  // and hash is kept so lookups and growth need not rehash the bytes.
  struct Entry {
    quint32 start, size, index;  // the bytes, the values index
    quint64 hash;
  };
  std::string bytes;
  std::vector<Entry> entries;
  // The size must stay a power of two, since slots are found by masking. It starts at 1024 and
  // doubles as it grows.
  std::vector<quint32> table = std::vector<quint32>(1024, 0);  // entry + 1; 0: free
  quint32 last = 0;                                            // entry + 1 of the last text added

  // Mixes the text eight bytes at a time, then the last 0 to 7 bytes padded with zeros. The length
  // is folded in from the start, so texts that differ only by trailing zero bytes still hash
  // differently.
  static quint64 hashOf(const char* p, size_t n) {
    quint64 h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
      quint64 w;
      std::memcpy(&w, p, 8);
      h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    quint64 w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
  }
  bool equal(const Entry& e, const char* p, size_t n) const {
    return e.size == n && (n == 0 || std::memcmp(bytes.data() + e.start, p, n) == 0);
  }
  // The entry + 1 of the text; 0 when it is new, *slot then the free slot for it.
  quint32 find(const char* p, size_t n, quint64 hash, size_t* slot) const {
    // Linear probing always ends, because the table is kept at most half full and so always has a
    // free slot.
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const quint32 s = table[i];
      if (s == 0) {
        *slot = i;
        return 0;
      }
      const Entry& e = entries[s - 1];
      if (e.hash == hash && equal(e, p, n)) return s;
    }
  }
  // The values index of the text, or nothing when it is new: then it is taken as index.
  std::optional<quint32> indexOf(const char* p, size_t n, quint32 index) {
    // A run of equal texts is found here without hashing.
    if (last != 0 && equal(entries[last - 1], p, n)) return entries[last - 1].index;
    const quint64 hash = hashOf(p, n);
    size_t slot = 0;
    if (const quint32 found = find(p, n, hash, &slot)) {
      last = found;
      return entries[found - 1].index;
    }
    entries.push_back({quint32(bytes.size()), quint32(n), index, hash});
    bytes.append(p, n);
    table[slot] = last = quint32(entries.size());
    // Example: the 513th text in a 1024-slot table makes 1026 > 1024, so the table grows to 2048
    // and every entry is placed again by its stored hash.
    if (entries.size() * 2 > table.size()) {  // kept at most half full
      std::vector<quint32> grown(table.size() * 2, 0);
      const size_t mask = grown.size() - 1;
      for (size_t e = 0; e < entries.size(); ++e) {
        size_t i = entries[e].hash & mask;
        while (grown[i] != 0) i = (i + 1) & mask;
        grown[i] = quint32(e + 1);
      }
      table.swap(grown);
    }
    return std::nullopt;
  }
};

// The proposed index is the next free slot of values, and only a text not seen before is converted
// and appended. Once finish() has dropped the index, every text is stored anew.
void ReportRows::addText(const char* utf8, int bytes) {
  if (columns_.empty()) return;
  Column& c = columns_[next_];
  quint32 index = quint32(c.values.size());
  const std::optional<quint32> known = c.texts ? c.texts->indexOf(utf8, size_t(bytes), index) : std::nullopt;
  if (known) index = *known;
  else c.values.push_back(QString::fromUtf8(utf8, bytes));
  addCell((quint64(index) << 2) | kShared);
}

// A whole-valued double in range is stored inline and tagged kReal, so value() returns it as a
// double again: 3.0 goes inline, 2.5 goes to values. Shared reals are appended per occurrence, not
// deduplicated.
void ReportRows::addReal(double value) {
  if (columns_.empty()) return;
  if (std::nearbyint(value) == value && std::fabs(value) < double(kWholeLimit))
    return addCell((quint64(qint64(value)) << 2) | kReal);
  Column& c = columns_[next_];
  c.values.push_back(value);
  addCell((quint64(c.values.size() - 1) << 2) | kShared);
}

// Int and LongLong values in range are stored inline, strings are shared through the text index,
// and doubles go through addReal. Anything else, such as a date or an out-of-range number, gets a
// values slot of its own.
void ReportRows::addValue(const QVariant& v) {
  if (columns_.empty()) return;
  if (!v.isValid() || v.isNull()) return addNull();
  if ((v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) && v.toLongLong() > -kWholeLimit &&
      v.toLongLong() < kWholeLimit)
    return addWhole(v.toLongLong());
  if (v.typeId() == QMetaType::QString) {
    const QByteArray utf8 = v.toString().toUtf8();
    return addText(utf8.constData(), int(utf8.size()));
  }
  if (v.typeId() == QMetaType::Double) return addReal(v.toDouble());
  Column& c = columns_[next_];
  c.values.push_back(v);
  addCell((quint64(c.values.size() - 1) << 2) | kShared);
}

// reserved_ is the total number of rows expected, counting those already added.
void ReportRows::reserve(int rows) {
  reserved_ = count_ + std::max(rows, 0);
  for (Column& c : columns_) {
    if (c.isConstant) continue;  // room is made when its cells start to differ
    if (c.isWide) c.wide.reserve(size_t(reserved_));
    else c.narrow.reserve(size_t(reserved_));
  }
}

// Drops the text indexes and spare capacity once appending is done. addText keeps working
// afterwards, but no longer shares texts.
void ReportRows::finish() {
  for (Column& c : columns_) {
    c.texts.reset();
    c.narrow.shrink_to_fit();
    c.wide.shrink_to_fit();
    c.values.squeeze();
  }
}

// An exact match is tried first, then the lowercased name, since the stored field names are
// lowercase.
int ReportRows::fieldIndex(const QString& field) const {
  const int i = fields_.indexOf(field);
  return i >= 0 ? i : fields_.indexOf(field.toLower());
}

// A row or field out of range, or a null cell, gives an invalid QVariant.
QVariant ReportRows::value(int row, int field) const {
  if (row < 0 || row >= count_ || field < 0 || field >= int(columns_.size())) return QVariant();
  const quint64 cell = columns_[field].at(row);
  switch (cell & 3) {
    case kWhole: return QVariant(qlonglong(qint64(cell) >> 2));
    case kReal: return QVariant(double(qint64(cell) >> 2));
    case kShared: return columns_[field].values[int(cell >> 2)];
    default: return QVariant();
  }
}

// Gives the cell without building a QVariant. Inline numbers of either tag come back as Whole, and
// shared cells give their index into the field's values, so equal shared indexes mean equal
// values.
ReportRows::Cell ReportRows::cell(int row, int field) const {
  if (row < 0 || row >= count_ || field < 0 || field >= int(columns_.size())) return {};
  const quint64 cell = columns_[field].at(row);
  switch (cell & 3) {
    case kWhole:
    case kReal: return {Cell::Whole, qint64(cell) >> 2, -1};
    case kShared: return {Cell::Shared, 0, int(cell >> 2)};
    default: return {};
  }
}

// The number of stored values of the field: each distinct text once, but each non-whole real or
// other value once per occurrence.
int ReportRows::distinctCount(int field) const {
  return field < 0 || field >= int(columns_.size()) ? 0 : int(columns_[field].values.size());
}

QVariant ReportRows::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

ReportRows ReportRows::reordered(const std::vector<int>& order) const {
  ReportRows r = *this;
  r.reorder(order);
  return r;
}

// order lists, for each new row, the old row it takes. It may drop or repeat rows, and each entry
// must be below count_. Constant columns need no change, since every row holds the same cell.
void ReportRows::reorder(const std::vector<int>& order) {
  for (Column& c : columns_) {  // a column at a time: the rows are not held twice
    if (c.isConstant) continue;
    if (c.isWide) {
      std::vector<quint64> to;
      to.reserve(order.size());
      for (const int o : order) to.push_back(c.wide[o]);
      c.wide.swap(to);
    } else {
      std::vector<quint32> to;
      to.reserve(order.size());
      for (const int o : order) to.push_back(c.narrow[o]);
      c.narrow.swap(to);
    }
  }
  count_ = int(order.size());
}

// ---------------------------------------------------------------------------------------------
// Report files

std::optional<ReportDefinition> parseReportDefinition(const QByteArray& json, QString* error) {
  // A local string stands in when error is null. It is cleared first, because Reader::failed()
  // treats any text in it as a failure.
  QString why;
  QString* err = error ? error : &why;
  err->clear();
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    *err = QStringLiteral("not a report file: %1").arg(pe.errorString());
    return std::nullopt;
  }
  const QJsonObject root = doc.object();
  const QString tableName = root.value(QLatin1String("table")).toString();
  // The table must be one of data.mdb's, looked up through store::findTable.
  const store::Table* table = store::findTable(store::File::Data, tableName);
  if (!table) {
    *err = QStringLiteral("'table' must name a table of data.mdb, not '%1'").arg(tableName);
    return std::nullopt;
  }
  Reader r(*table, err);
  ReportDefinition def;
  def.table = table->name.toLower();
  // Sort fields must be texts naming columns of the table. They are lowercased, and duplicates are
  // dropped.
  for (const QJsonValue& v : arrayOf(root, "sort", r)) {
    const QString field = v.toString().toLower();
    if (!v.isString() || !table->column(field))
      r.fail(QStringLiteral("'sort' names fields of %1, not '%2'").arg(table->name, v.toString()));
    else if (!def.sort.contains(field)) def.sort << field;
  }
  def.title = r.text(root, "title", true);
  def.subtitle = r.text(root, "subtitle");
  const QString orientation = r.text(root, "orientation");
  if (orientation == QLatin1String("landscape")) def.landscape = true;
  else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
    r.fail(QStringLiteral("'orientation' is portrait or landscape"));

  for (const QJsonValue& bv : arrayOf(root, "header", r)) {
    const QJsonObject b = bv.toObject();
    ReportHeaderBlock block;
    block.heading = r.text(b, "heading");
    // A block has 2 columns unless given 1 to 6. Each item's span is clamped to the block, so span
    // 5 in a 2-column block becomes 2.
    block.columns = b.value(QLatin1String("columns")).toInt(2);
    if (block.columns < 1 || block.columns > 6) r.fail(QStringLiteral("header 'columns' must be 1 to 6"));
    for (const QJsonValue& iv : arrayOf(b, "items", r)) {
      const QJsonObject i = iv.toObject();
      ReportHeaderItem item;
      item.caption = r.text(i, "caption");
      item.value = r.value(i, ValueFormat::Text, true);
      if (item.value.field == QLatin1String("@row")) r.fail(QStringLiteral("'@row' belongs in the columns"));
      item.span = qBound(1, i.value(QLatin1String("span")).toInt(1), block.columns);
      block.items.push_back(std::move(item));
    }
    def.header.push_back(std::move(block));
  }

  for (const QJsonValue& cv : arrayOf(root, "columns", r)) {
    const QJsonObject c = cv.toObject();
    ReportColumn col;
    col.caption = r.text(c, "caption");
    // Aggregates are not allowed in columns. "@row" makes a row-number column shown as a Quantity.
    col.value = r.value(c, ValueFormat::Text, false);
    col.rowNumber = col.value.field == QLatin1String("@row");
    if (col.rowNumber) col.value.format = ValueFormat::Quantity;
    col.running = c.value(QLatin1String("running")).toBool(false);
    if (col.running && !col.value.expr && col.value.field.isEmpty()) r.fail(QStringLiteral("running column without a value"));
    // Widths default to 10. The !(width > 0) form also rejects NaN.
    col.width = c.value(QLatin1String("width")).toDouble(10);
    if (!(col.width > 0)) r.fail(QStringLiteral("column widths must be above 0"));
    const QString align = r.text(c, "align");
    if (align == QLatin1String("right")) col.align = ReportAlign::Right;
    else if (align == QLatin1String("center")) col.align = ReportAlign::Center;
    else if (align == QLatin1String("left")) col.align = ReportAlign::Left;
    else if (!align.isEmpty()) r.fail(QStringLiteral("unknown alignment '%1'").arg(align));
    const QString total = r.text(c, "total");
    if (total == QLatin1String("sum")) col.total = ReportTotal::Sum;
    else if (total == QLatin1String("group")) col.total = ReportTotal::GroupOnly;
    else if (!total.isEmpty()) r.fail(QStringLiteral("'total' is sum or group, not '%1'").arg(total));
    def.columns.push_back(std::move(col));
  }
  if (def.columns.empty()) r.fail(QStringLiteral("a report needs at least one column"));

  // The group key goes through value() but must be a plain table field: an expression or "@row" is
  // rejected.
  if (root.contains(QLatin1String("group"))) {
    const QJsonObject g = root.value(QLatin1String("group")).toObject();
    ReportGroup group;
    group.key = r.value(g, ValueFormat::Text, false);
    if (group.key.expr || group.key.field == QLatin1String("@row")) r.fail(QStringLiteral("a group is keyed by a field"));
    group.caption = r.text(g, "caption");
    group.totalCaption = r.text(g, "totalCaption");
    def.group = std::move(group);
  }
  def.totalCaption = r.text(root, "totalCaption");
  // Summary values default to Amount and notes to Text, and both may use aggregates.
  def.summary = summaryItems(arrayOf(root, "summary", r), r, ValueFormat::Amount);
  def.notes = summaryItems(arrayOf(root, "notes", r), r, ValueFormat::Text);
  // Footer entries that are not texts become empty lines.
  for (const QJsonValue& f : arrayOf(root, "footer", r)) def.footer << f.toString();
  def.emptyText = r.text(root, "emptyText");

  // Every part has been read so that the first error is the one reported, and any error means no
  // definition.
  if (r.failed()) return std::nullopt;
  return def;
}

// Appends id as a final tiebreak unless sort already names it: sort ["date"] gives "date, id", and
// an empty sort gives "id".
QString reportRowOrder(const ReportDefinition& def) {
  QStringList order = def.sort;
  if (!order.contains(QLatin1String("id"))) order << QStringLiteral("id");
  return order.join(QLatin1String(", "));
}

std::optional<ReportDefinition> loadReportFile(const QString& path, QString* error) {
  QFile f(path);
  // A file that cannot be opened is reported with its path and the system's reason. Content errors
  // come from parseReportDefinition.
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
    return std::nullopt;
  }
  return parseReportDefinition(f.readAll(), error);
}

}  // namespace platform
