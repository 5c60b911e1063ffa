#pragma once
// The leftover look of the new invoice number (ledger::takeNewNumber): the numbers with rows of an
// invoice kind and no header, where a cut-off run's unsaved lines can stand, followed from one
// look to the next over the rows added since. Its first look in a run reads the whole ledger;
// that look is done ahead, after the sign-in, on the read-ahead worker (store/read_ahead.h), and
// the first invoice window of the run takes it over as it stands and brings it up to date.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <set>

#include "ledger/ledger_rules.h"
#include "store/read_ahead.h"

namespace ledger {

// The numbers of one series that had rows of its kind and no header when the ledger was last
// looked at, and how far it was looked at. The ledger's ids only grow (a deleted row's id is never
// given again), and no write takes a header away from the rows of its number (an invoice is
// deleted with its rows), so only the rows added since need a look. A number is dropped once it
// has a header or no rows. The whole ledger is looked at again for another data file, one put in
// place of this one, one restored into it (a restore moves its schema cookie on) or one whose ids
// went back.
struct LeftoverScan {
  QString path;
  quint64 device = 0, inode = 0;
  qint64 schema = -1;
  qint64 seenTo = 0;  // the rows up to this id were looked at
  // A look at the whole ledger under way: the rows up to id upTo are looked at by their numbers in
  // the order of the (fn, khph) index, those up to the stored number `after` so far (null: none).
  // A number looked at when it had a header keeps it; the rows added since upTo come after.
  struct WholeLook {
    qint64 upTo = 0;
    QVariant after;
  };
  std::optional<WholeLook> whole;
  std::set<qint64> numbers;
};

// The plain whole number a stored number's text names (1 and up), or 0: the numbers a window
// shows and a copy can work on.
using WholeOf = qint64 (*)(const QString& numberText);

// This copy's scan of the series brought up to date over the store's connection: the look done
// ahead taken over first, when there is one (waiting for its step under way), then whatever it
// left of the whole ledger and the rows added since. Null when the store cannot be read.
LeftoverScan* lookAtLeftovers(Headers headers, WholeOf wholeOf);

// The look of the series done ahead, in steps of groupsPerStep numbers of the ledger each (at
// least 2), for the read-ahead worker. The next lookAtLeftovers of the series takes it over.
constexpr int kLeftoverGroupsPerStep = 2000;
std::shared_ptr<store::ReadAhead::Job> lookAheadForLeftovers(Headers headers,
                                                             int groupsPerStep = kLeftoverGroupsPerStep);

}  // namespace ledger
