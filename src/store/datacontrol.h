#pragma once
// A window's data control bound to one table: read the table (whole, in table order, or the
// rows meeting a condition), walk it, add, change and delete rows. Every update and delete is
// written through at once; inside a Transaction it becomes final with the commit.
// After detach() the control keeps its copy of the rows, readable, until the next read.
#include <QString>
#include <QVariant>
#include <QVector>

#include "store/schema.h"

namespace store {

class DataControl {
 public:
  DataControl(File file, const QString& table);

  const QString& table() const { return table_; }

  // Reads the whole table in table order (ascending id). False when the file or table could
  // not be read: the control then holds no rows and is at its end.
  bool refresh();
  // Reads only the rows meeting the condition ("bn = ? OR sn = ?"), still in table order.
  // The condition is fixed SQL text; every typed value goes in params.
  bool refreshWhere(const QString& condition, const QVariantList& params = {});

  int recordCount() const;
  void moveFirst();
  void moveNext();
  void moveLast();
  bool eof() const;
  int absolutePosition() const;  // 1-based; 0 at the end

  // Fields of the current row by case-insensitive name; null at the end or when absent.
  QVariant field(const QString& name) const;
  // Sets a field of the current row. A value the column cannot take (a text that is not a
  // number, in a number column) leaves the field as it was (its default on a new row).
  void setField(const QString& name, const QVariant& value);

  // Appends a row with every field empty or at the table's default, and makes it current.
  bool addNew();
  // Writes the current row, new or changed. False when the store refused it: a refused new
  // row is dropped from the copy.
  bool update();
  // Removes the current row from the file; the position stays on it until the next move.
  bool remove();

  // Ends the connection to the file; the rows read stay readable.
  void detach();
  bool attached() const { return attached_; }

 private:
  struct Row {
    QVariantList values;
    QVector<bool> dirty;
    bool isNew = false;
    bool deleted = false;
  };

  bool read(const QString& condition, const QVariantList& params);
  int columnIndex(const QString& name) const;
  void skipDeleted();
  QVariant keyOf(const Row& row) const;

  File file_;
  QString table_;
  const Table* def_ = nullptr;
  QStringList columns_;       // lower-case names, in the order read
  QVector<ColumnType> types_;
  int keyColumn_ = -1;        // "id"
  QVector<Row> rows_;
  int deletedCount_ = 0;      // rows removed from the file but kept in the copy
  int pos_ = 0;               // index into rows_; rows_.size() is the end
  bool attached_ = false;
};

// Converts a value for a column of the given type; ok is false when the column cannot take it.
QVariant coerce(ColumnType type, const QVariant& value, bool* ok);

}  // namespace store
