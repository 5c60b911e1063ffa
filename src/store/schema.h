#pragma once
// The tables of the two data files: their columns, types, defaults and indexes.
// Each table is described in a file of its own under store/tables/.
#include <QString>
#include <QStringList>
#include <vector>

namespace store {

enum class File { Data, Users };

// How a column holds its values. Text written into a number column is converted when it
// reads as a number; otherwise the field keeps its default (see DataControl::setField).
enum class ColumnType {
  Counter,   // the row key, filled in by the store
  Integer,   // whole numbers (kinds, flags, rights, codes, invoice numbers)
  Real,      // amounts and quantities
  Currency,  // fixed point with four decimals
  Text,
  Variant    // holds a number or a text as written
};

struct Column {
  QString name;
  ColumnType type;
  QString defaultSql;  // SQL literal of the default, empty when none
};

struct Table {
  QString name;
  File file;
  std::vector<Column> columns;
  // Column lists, e.g. "fn,khph"; an entry may end in " WHERE <condition>" for an index over
  // the rows meeting the condition only (built-in SQL only: every program that writes the
  // table must be able to keep the index).
  QStringList indexes;

  QString ddl() const;
  // The index of one entry of indexes is named ix_<table>_<columns joined by _>; an index over
  // some rows has the condition's hash added (ix_t5_da_w1a2b3c4d), so it never takes the name
  // of the index over all rows, and a changed condition is a new index.
  QString indexName(const QString& entry) const;
  // The columns of one entry of indexes, without its condition.
  static QStringList indexColumns(const QString& entry);
  // CREATE INDEX IF NOT EXISTS for each entry of indexes, in that order.
  QStringList indexDdl() const;
  const Column* column(const QString& name) const;  // case-insensitive
};

// Every table of the given file, in a fixed order.
const std::vector<Table>& tables(File file);
const Table* findTable(File file, const QString& name);  // case-insensitive

// Stamped into every data file this system makes, so a foreign file is recognised.
constexpr int kDataApplicationId = 0x53484F50;   // "SHOP"
constexpr int kUsersApplicationId = 0x53485553;  // "SHUS"

}  // namespace store
