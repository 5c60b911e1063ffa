#include "ledger/leftover_look.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "store/data_version.h"
#include "store/query.h"

using store::File;

namespace ledger {

namespace {

const QString kLedgerTop = QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 't5'");

// The term that leaves out a number a header of its own covers (compared as a number, as the
// header's number is held).
QString noHeader(Headers headers) {
  return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE %1.fn = t5.fn)").arg(headerTableName(headers));
}

// The whole look's rows: the numbers of the rows of the kind up to an id, from the start of the
// (fn, khph) index or after a number (its stored value, a text or bytes, bound first).
QString wholeLookRows(const QVariant& after) {
  return QStringLiteral("FROM t5 WHERE %1khph = ? AND +id <= ? AND +id > 0 GROUP BY fn")
      .arg(after.isValid() ? QStringLiteral("fn > ? AND ") : QString());
}

QVariantList wholeLookValues(const QVariant& after, Headers headers, qint64 upTo) {
  QVariantList values;
  if (after.isValid()) values << after;
  values << invoiceKind(headers) << upTo;
  return values;
}

// The highest id the ledger has given, or 0; null when the store cannot be read.
std::optional<qint64> ledgerTop() {
  store::Query q(File::Data, kLedgerTop);
  if (!q.ok()) return std::nullopt;
  return q.next() ? q.value(0).toLongLong() : 0;
}

// Brings the scan up to date: what is left of a look at the whole ledger (all of it for a scan
// that has looked at nothing of this file), then the rows added since. False when the store
// cannot be read.
bool lookAtNewRows(Headers headers, LeftoverScan& scan, WholeOf wholeOf) {
  const store::DataVersion file = store::dataVersion();
  const QVariant schema = store::scalar(File::Data, QStringLiteral("PRAGMA schema_version"));
  const std::optional<qint64> top = ledgerTop();
  if (file.unreadable != 0 || schema.isNull() || !top) return false;
  if (file.path != scan.path || file.device != scan.device || file.inode != scan.inode ||
      schema.toLongLong() != scan.schema || *top < scan.seenTo || (scan.whole && *top < scan.whole->upTo))
    scan = LeftoverScan{file.path, file.device, file.inode, schema.toLongLong(), 0, {}, {}};
  if (!scan.whole && *top == scan.seenTo) return true;
  if (!scan.whole && scan.seenTo == 0) scan.whole = LeftoverScan::WholeLook{*top, QVariant()};
  auto add = [&](store::Query& q) {
    // Only a plain whole number is one a window shows and a copy can work on.
    while (q.next()) {
      const qint64 whole = wholeOf(q.value(0).toString());
      if (whole > 0) scan.numbers.insert(whole);
    }
  };
  if (scan.whole) {
    // The whole ledger, or what is left of it, read from the (fn, khph) index, each number's
    // header looked up once.
    const LeftoverScan::WholeLook& look = *scan.whole;
    store::Query q(File::Data,
                   QStringLiteral("SELECT fn %1 HAVING %2").arg(wholeLookRows(look.after), noHeader(headers)),
                   wholeLookValues(look.after, headers, look.upTo));
    if (!q.ok()) return false;
    add(q);
    scan.seenTo = look.upTo;
    scan.whole.reset();
    if (*top == scan.seenTo) return true;
  }
  // The rows added since, from their ids.
  store::Query q(
      File::Data,
      QStringLiteral("SELECT fn FROM t5 WHERE khph = ? AND id <= ? AND id > ? AND %1").arg(noHeader(headers)),
      {invoiceKind(headers), *top, scan.seenTo});
  if (!q.ok()) return false;
  add(q);
  scan.seenTo = *top;
  return true;
}

// The look at the whole ledger done ahead, over the worker's reader: each step looks at the next
// groupsPerStep numbers of the index (their rows up to the ledger's top when the look began, and
// whether a header covers each), in a short read of its own. A file restored into meanwhile, or
// whose ids went back, begins the look again, a few times at most.
class LeftoverLookAhead : public store::ReadAhead::Job {
 public:
  LeftoverLookAhead(Headers headers, int groupsPerStep)
      : headers_(headers), groupsPerStep_(std::max(2, groupsPerStep)) {}

  store::ReadAhead::Step step(store::OwnReader& reader) override {
    using Step = store::ReadAhead::Step;
    auto failed = [&] { return reader.busy() ? Step::Busy : Step::Failed; };
    if (done_) return Step::Done;
    const store::OwnReader::Read read(reader);
    if (!read.ok()) return failed();
    store::Cursor schema(reader, QStringLiteral("PRAGMA schema_version"));
    if (!schema.next()) return failed();
    store::Cursor top(reader, kLedgerTop);
    const bool hasTop = top.next();
    if (!hasTop && !top.done()) return failed();
    const qint64 ledgerTop = hasTop ? top.whole(0) : 0;
    if (!begun_ || schema.whole(0) != schema_ || ledgerTop < look_.upTo) {
      constexpr int kRestarts = 3;
      if (begun_ && ++restarts_ > kRestarts) return Step::Failed;
      begun_ = true;
      path_ = reader.path();
      device_ = reader.device();
      inode_ = reader.inode();
      schema_ = schema.whole(0);
      look_ = LeftoverScan::WholeLook{ledgerTop, QVariant()};
      found_ = {};
    }
    // One number's header looked up per group, as the window's look does; the first column is
    // the number as stored, the second whether no header covers it.
    QVariantList values = wholeLookValues(look_.after, headers_, look_.upTo);
    values << groupsPerStep_;
    store::Cursor q(
        reader,
        QStringLiteral("SELECT fn, %1 %2 ORDER BY fn LIMIT ?").arg(noHeader(headers_), wholeLookRows(look_.after)),
        values);
    if (!q.ok()) return failed();
    int groups = 0;
    QVariant last;
    Found found;
    while (q.next()) {
      ++groups;
      if (q.whole(1) != 0) found.add(q.text(0));
      last = q.value(0);
    }
    if (!q.done()) return failed();
    found_.add(found);
    if (groups < groupsPerStep_) {
      done_ = true;
      return Step::Done;
    }
    // The last group of a full step is never the one of rows without a number (it comes first).
    look_.after = last;
    return Step::More;
  }

  // Puts what the look found into scan, unless scan has looked at that file already itself.
  void handOver(LeftoverScan& scan, WholeOf wholeOf) const {
    if (!begun_) return;
    if (scan.path == path_ && scan.device == device_ && scan.inode == inode_ && scan.schema == schema_ &&
        (scan.seenTo > 0 || scan.whole))
      return;
    LeftoverScan taken{path_, device_, inode_, schema_, 0, {}, {}};
    if (done_) taken.seenTo = look_.upTo;
    else taken.whole = look_;
    auto take = [&](const QString& number) {
      const qint64 whole = wholeOf(number);
      if (whole > 0) taken.numbers.insert(whole);
    };
    for (qint64 number : found_.numbers) take(QString::number(number));
    for (const QString& text : found_.texts) take(text);
    scan = std::move(taken);
  }

 private:
  Headers headers_;
  int groupsPerStep_;
  bool begun_ = false, done_ = false;
  int restarts_ = 0;
  // The file looked at, and how far.
  QString path_;
  quint64 device_ = 0, inode_ = 0;
  qint64 schema_ = -1;
  LeftoverScan::WholeLook look_;
  // The numbers of the groups without a header, as stored: a text that is a number's own written
  // form kept as that number (a ledger of many can have as many), any other as it is.
  struct Found {
    std::vector<qint64> numbers;
    QStringList texts;
    void add(const QString& text) {
      bool ok = false;
      const qint64 n = text.toLongLong(&ok);
      if (ok && QString::number(n) == text) numbers.push_back(n);
      else texts << text;
    }
    void add(const Found& more) {
      numbers.insert(numbers.end(), more.numbers.begin(), more.numbers.end());
      texts += more.texts;
    }
  } found_;
};

std::shared_ptr<LeftoverLookAhead>& aheadOf(Headers headers) {
  static std::map<Headers, std::shared_ptr<LeftoverLookAhead>> ahead;
  return ahead[headers];
}

}  // namespace

LeftoverScan* lookAtLeftovers(Headers headers, WholeOf wholeOf) {
  static std::map<Headers, LeftoverScan> scans;
  LeftoverScan& scan = scans[headers];
  if (const std::shared_ptr<LeftoverLookAhead> ahead = std::exchange(aheadOf(headers), nullptr)) {
    store::ReadAhead::claim(*ahead);
    ahead->handOver(scan, wholeOf);
  }
  return lookAtNewRows(headers, scan, wholeOf) ? &scan : nullptr;
}

std::shared_ptr<store::ReadAhead::Job> lookAheadForLeftovers(Headers headers, int groupsPerStep) {
  auto job = std::make_shared<LeftoverLookAhead>(headers, groupsPerStep);
  aheadOf(headers) = job;
  return job;
}

}  // namespace ledger
