#include "store/stored_rows.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include "store/connection.h"
#include "store/query.h"
#include "store/whole_text.h"

namespace store {

static_assert(SQLITE_INTEGER == 1 && SQLITE_FLOAT == 2 && SQLITE_TEXT == 3 && SQLITE_BLOB == 4 && SQLITE_NULL == 5);

namespace {


// The digest's lanes: four 64-bit states fed 32 bytes at a time, 8 bytes multiplied into one lane
// and added to the lane before it. A lane's step is a bijection of its state for given bytes
// and of its bytes for a given state (add, multiply by an odd number, rotate, add), so bytes
// that differ in one place always leave two lanes, 128 bits, in other states, and no later
// bytes bring two states together. The lanes differ in their constants.
constexpr quint64 kLaneStart[4] = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL, 0xa4093822299f31d0ULL,
                                   0x082efa98ec4e6c89ULL};
constexpr quint64 kLaneFactor[4] = {0x9e3779b97f4a7c15ULL, 0xc2b2ae3d27d4eb4fULL, 0x165667b19e3779f9ULL,
                                    0xd6e8feb86659fd93ULL};
constexpr int kLaneTurn[4] = {31, 29, 27, 33};

inline quint64 rotl(quint64 v, int n) { return (v << n) | (v >> (64 - n)); }

// Spreads every bit of v over the whole word (the finish of MurmurHash3).
inline quint64 spread(quint64 v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return v;
}

// Where the value starting at `at` ends.
qsizetype skipValue(const char* bytes, qsizetype at) {
  const char kind = bytes[at++];
  if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) return at + 8;
  if (kind == SQLITE_TEXT || kind == SQLITE_BLOB) {
    qint32 n = 0;
    std::memcpy(&n, bytes + at, sizeof n);
    return at + qsizetype(sizeof n) + n;
  }
  return at;
}

}  // namespace

QByteArray rowsDigest(QByteArrayView bytes) {
  quint64 lane[4];
  for (int i = 0; i < 4; ++i) lane[i] = kLaneStart[i];
  auto block = [&lane](const quint64 (&w)[4]) {
    for (int i = 0; i < 4; ++i) lane[i] = rotl((lane[i] + w[i]) * kLaneFactor[i], kLaneTurn[i]) + w[(i + 1) % 4];
  };
  const char* p = bytes.data();
  const qsizetype n = bytes.size();
  quint64 w[4];
  qsizetype at = 0;
  for (; at + qsizetype(sizeof w) <= n; at += qsizetype(sizeof w)) {
    std::memcpy(w, p + at, sizeof w);
    block(w);
  }
  // The last bytes padded with zeros, then the length, which tells padding from zeros.
  std::memset(w, 0, sizeof w);
  if (n > at) std::memcpy(w, p + at, size_t(n - at));
  block(w);
  const quint64 length[4] = {quint64(n), quint64(n), quint64(n), quint64(n)};
  block(length);
  quint64 x[4];
  for (int i = 0; i < 4; ++i) x[i] = spread(lane[i]);
  const quint64 out[2] = {spread(x[0] ^ rotl(x[2], 32)) + spread(x[1] ^ rotl(x[3], 32)),
                          spread(x[1] + x[0] * kLaneFactor[0]) ^ spread(x[3] + x[2] * kLaneFactor[1])};
  return QByteArray(reinterpret_cast<const char*>(out), sizeof out);
}

RowsWriter::RowsWriter(QByteArray& out, int columns)
    : out_(out), data_(out.data()), size_(out.size()), columns_(columns) {
  const qint32 count = columns;
  std::memcpy(room(sizeof count), &count, sizeof count);
}

void RowsWriter::grow(qsizetype n) {
  out_.resize(std::max<qsizetype>(2 * out_.size(), used_ + n + 4096));
  data_ = out_.data();
  size_ = out_.size();
}

template <typename V>
void RowsWriter::put(char kind, const V& v) {
  char* p = room(1 + qsizetype(sizeof v));
  *p = kind;
  std::memcpy(p + 1, &v, sizeof v);
}

void RowsWriter::putBytes(char kind, QByteArrayView bytes) {
  const qint32 size = qint32(bytes.size());
  char* p = room(1 + qsizetype(sizeof size) + size);
  *p = kind;
  std::memcpy(p + 1, &size, sizeof size);
  if (size > 0) std::memcpy(p + 1 + sizeof size, bytes.data(), size_t(size));
}

void RowsWriter::add(const Cursor& q) {
  for (int c = 0; c < columns_; ++c) {
    const Cursor::Field f = q.field(c);
    switch (f.kind) {
      case Cursor::Kind::Null: *room(1) = char(SQLITE_NULL); break;
      case Cursor::Kind::Integer: put(char(SQLITE_INTEGER), qint64(f.whole)); break;
      case Cursor::Kind::Real: put(char(SQLITE_FLOAT), f.real); break;
      case Cursor::Kind::Text: putBytes(char(SQLITE_TEXT), f.utf8); break;
      case Cursor::Kind::Other: putBytes(char(SQLITE_BLOB), q.value(c).toByteArray()); break;
    }
  }
}

std::optional<QByteArray> storedRows(File file, const QString& sql, qsizetype expectedSize) {
  Cursor q(file, sql);
  if (!q.ok()) return std::nullopt;
  QByteArray out;
  if (expectedSize > 0) out.resize(expectedSize);
  RowsWriter w(out, q.columnCount());
  while (q.next()) w.add(q);
  if (!q.done()) return std::nullopt;
  w.finish();
  return out;
}

RowHashes rowHashes(const QByteArray& bytes) {
  RowHashes out;
  qint32 columns = 0;
  if (bytes.size() >= qsizetype(sizeof columns)) std::memcpy(&columns, bytes.constData(), sizeof columns);
  if (columns <= 0) return out;
  const char* p = bytes.constData();
  const qsizetype n = bytes.size();
  qsizetype at = sizeof columns;
  out.starts.push_back(at);
  while (at < n) {
    const qsizetype start = at;
    for (qint32 c = 0; c < columns; ++c) at = skipValue(p, at);
    // One lane of the digest's step over the row's 8-byte words, the last padded with zeros,
    // then its length.
    quint64 h = kLaneStart[0];
    qsizetype i = start;
    quint64 w;
    for (; i + qsizetype(sizeof w) <= at; i += qsizetype(sizeof w)) {
      std::memcpy(&w, p + i, sizeof w);
      h = rotl((h + w) * kLaneFactor[0], kLaneTurn[0]);
    }
    w = 0;
    if (at > i) std::memcpy(&w, p + i, size_t(at - i));
    h = rotl((h + w) * kLaneFactor[0], kLaneTurn[0]);
    out.hashes.push_back(spread(h ^ quint64(at - start)));
    out.starts.push_back(at);
  }
  return out;
}

StoredRows::StoredRows(const QByteArray& bytes) : bytes_(bytes.constData()), size_(bytes.size()), at_(0) {
  if (size_ >= qsizetype(sizeof(qint32))) {
    qint32 columns = 0;
    std::memcpy(&columns, bytes_, sizeof columns);
    columns_ = columns;
    at_ = sizeof columns;
  } else {
    at_ = size_;
  }
  values_.resize(size_t(columns_));
  first_ = at_;
}

qsizetype StoredRows::skip(qsizetype at) const { return skipValue(bytes_, at); }

int StoredRows::rowCount() const {
  if (columns_ <= 0) return 0;
  int n = 0;
  for (qsizetype at = first_; at < size_; ++n)
    for (int c = 0; c < columns_; ++c) at = skip(at);
  return n;
}

bool StoredRows::next() {
  if (columns_ <= 0 || at_ >= size_) return false;
  for (int c = 0; c < columns_; ++c) {
    values_[size_t(c)] = at_;
    at_ = skip(at_);
  }
  return true;
}

qint64 StoredRows::whole(int index) const {
  qint64 v = 0;
  std::memcpy(&v, bytes_ + values_[size_t(index)] + 1, sizeof v);
  return v;
}

double StoredRows::realValue(int index) const {
  double v = 0;
  std::memcpy(&v, bytes_ + values_[size_t(index)] + 1, sizeof v);
  return v;
}

QByteArrayView StoredRows::contents(int index) const {
  const qsizetype at = values_[size_t(index)] + 1;
  qint32 n = 0;
  std::memcpy(&n, bytes_ + at, sizeof n);
  return QByteArrayView(bytes_ + at + qsizetype(sizeof n), n);
}

void StoredRows::text(int index, QString& into) const {
  switch (kind(index)) {
    case kText: {
      const QByteArrayView utf8 = contents(index);
      into.resize(utf8.size());  // UTF-8 never takes more UTF-16 units than bytes
      // Latin letters and digits, and the two-byte letters of Persian and Arabic, are decoded
      // here at once; from the first other byte on the decoder takes over (which reads a whole
      // character the same wherever it starts).
      const auto* from = reinterpret_cast<const uchar*>(utf8.data());
      const qsizetype n = utf8.size();
      char16_t* to = reinterpret_cast<char16_t*>(into.data());
      qsizetype i = 0, o = 0;
      while (i < n) {
        const uchar b = from[i];
        if (b < 0x80) {
          to[o++] = b;
          ++i;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (from[i + 1] & 0xC0) == 0x80) {
          to[o++] = char16_t((b & 0x1F) << 6 | (from[i + 1] & 0x3F));
          i += 2;
        } else {
          break;
        }
      }
      if (i == n) {
        into.truncate(o);
        return;
      }
      // A byte order mark after the first character is a character of the text, as it is to a
      // decoder that began at the start (which drops only a leading one).
      QStringDecoder decoder(QStringDecoder::Utf8,
                             o == 0 ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom);
      const QChar* end = decoder.appendToBuffer(into.data() + o, utf8.sliced(i));
      into.truncate(end - into.constData());
      return;
    }
    case kInteger:
      writeWhole(whole(index), into);
      return;
    case kNull:
      into.clear();
      return;
    default:
      into = value(index).toString();
  }
}

QVariant StoredRows::value(int index) const {
  switch (kind(index)) {
    case kInteger:
      return QVariant(qlonglong(whole(index)));
    case kReal:
      return QVariant(realValue(index));
    case kText: {
      QString t;
      text(index, t);
      return QVariant(t);
    }
    case kBlob: {
      const QByteArrayView b = contents(index);
      return QVariant(QByteArray(b.data(), b.size()));
    }
    default:
      return QVariant(QMetaType::fromType<QString>());
  }
}

}  // namespace store
