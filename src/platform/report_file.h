#pragma once
// Report files (".rpt"): what a report reads and how it is laid out, as JSON.
//
//   {
//     "table": "t11",                       work table of data.mdb the report reads
//     "sort": ["da", "id"],                 the order its rows are read in (absent: table order)
//     "title": "...", "subtitle": "...",    Persian title lines
//     "orientation": "portrait",            or "landscape"
//     "header": [                           blocks of caption/value pairs, values from the first row
//                                           (no rows: the values the report is handed, if any)
//       { "heading": "...", "columns": 2,
//         "items": [ { "caption": "...", "field": "pnf", "span": 2 } ] } ],
//     "columns": [                          the table, first column rightmost
//       { "caption": "...", "field": "pn", "width": 30, "format": "text" },
//       { "caption": "...", "expr": "-qu", "width": 10, "format": "quantity", "decimals": 2,
//         "total": "sum" } ],               "sum", "group" (group totals only) or absent
//     "group": { "field": "bn", "caption": "...", "totalCaption": "..." },
//     "totalCaption": "...",                caption of the report totals row
//     "summary": [ { "caption": "...", "expr": "sum + nz(off)", "format": "amount",
//                    "emphasis": true } ],
//     "notes":   [ { "caption": "...", "field": "tozih" } ],
//     "footer":  [ "...", "..." ],          texts spread across the foot of the last page
//     "emptyText": "..."                    shown in place of the rows of an empty table
//   }
//
// A value is a "field" (shown as stored) or an "expr": arithmetic (+ - * / and parentheses)
// over fields and numbers, with nz(x) (empty counts as 0) and abs(x). In the summary a bare
// field is the value of the first row, sum(x) adds x over every row and count() counts them.
// A column marked "running": true shows the sum of its expression from the first row of its
// group (or of the report) up to the row; its totals are the sums of the expression.
// "sort" names fields of the work table (its row id "id" among them), each in ascending order;
// texts compare by their characters, so dates stored as "1403/03/02" sort by day. A grouped
// report keeps this order inside each group.
// Formats: "text", "date", "amount" (whole numbers), "quantity" (plain number, or "decimals"
// places), "balance" (an amount without sign, followed by debtor or creditor).
// Numbers are shown with ASCII digits, "," grouping, "." decimal point and negatives in
// parentheses. A text that reads as a number is formatted like one; any other text is shown
// as it stands.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

enum class ValueFormat { Text, Date, Amount, Quantity, Balance };

// An arithmetic expression of a report file.
class ReportExpr;

// Reads a number out of a stored value: numbers as they are; texts with ASCII, Persian or
// Arabic-Indic digits, "," grouping, "." decimal point, a leading "-" or parentheses.
// Empty or not a number: nothing; *isText (when given) tells a text that is not a number.
std::optional<double> reportNumber(const QVariant& value, bool* isText = nullptr);

// Number display: grouping, "." decimal point, negatives in parentheses.
// decimals < 0: as many places as the value needs (at most six).
QString formatReportNumber(double value, int decimals);

struct ReportValue {
  QString field;                      // lower-case field name, or empty
  std::shared_ptr<ReportExpr> expr;   // set when the value is an expression
  ValueFormat format = ValueFormat::Text;
  int decimals = -1;                  // quantity: fixed places; -1: as needed
};

struct ReportHeaderItem {
  QString caption;
  ReportValue value;
  int span = 1;
};

struct ReportHeaderBlock {
  QString heading;
  int columns = 2;
  std::vector<ReportHeaderItem> items;
};

enum class ReportAlign { Auto, Right, Center, Left };
enum class ReportTotal { None, Sum, GroupOnly };

struct ReportColumn {
  QString caption;
  ReportValue value;
  bool rowNumber = false;   // "field": "@row": the row's place in its group (or in the report)
  bool running = false;
  double width = 10;
  ReportAlign align = ReportAlign::Auto;
  ReportTotal total = ReportTotal::None;
};

struct ReportGroup {
  ReportValue key;
  QString caption;
  QString totalCaption;
};

struct ReportSummaryItem {
  QString caption;
  ReportValue value;
  bool emphasis = false;
};

struct ReportDefinition {
  QString table;  // lower case
  QStringList sort;  // lower-case fields the rows are read in the order of; empty: table order
  QString title;
  QString subtitle;
  bool landscape = false;
  std::vector<ReportHeaderBlock> header;
  std::vector<ReportColumn> columns;
  std::optional<ReportGroup> group;
  QString totalCaption;
  std::vector<ReportSummaryItem> summary;
  std::vector<ReportSummaryItem> notes;
  QStringList footer;
  QString emptyText;
};

// Reads and checks a report file: valid JSON of the layout above, a work table of data.mdb,
// fields of that table, expressions that parse. On failure *error says why.
std::optional<ReportDefinition> loadReportFile(const QString& path, QString* error = nullptr);
std::optional<ReportDefinition> parseReportDefinition(const QByteArray& json, QString* error = nullptr);

// The ORDER BY list the work table is read with: the file's sort fields, then the row id (so
// rows equal in every sort field keep their table order); "id" alone without a sort.
QString reportRowOrder(const ReportDefinition& def);

// Rows of a work table, field values by lower-case name. A report may hold hundreds of
// thousands of rows, so values are kept compactly: whole numbers in the cell itself, each
// distinct text or other value once per field.
class ReportRows {
 public:
  ReportRows() = default;
  explicit ReportRows(QStringList fields);
  ReportRows(QStringList fields, const std::vector<QVariantList>& rows);

  // Adds a row: the values of the fields, in field order.
  void append(const QVariantList& row);
  // Adds the next value of a row, the fields in order (faster than append() for many rows).
  void addNull();
  void addWhole(qint64 value);
  void addReal(double value);
  void addText(const char* utf8, int bytes);
  void addValue(const QVariant& value);
  // Makes room for rows more rows at once (for reading a table of known size without growing).
  void reserve(int rows);
  // Drops what append() keeps to find repeated values; call when every row is in.
  void finish();

  int count() const { return count_; }
  QVariant value(int row, const QString& field) const;
  QVariant value(int row, int field) const;
  int fieldIndex(const QString& field) const;  // -1 when the rows have no such field
  // How a value is held: null, a number of whole value, or the index-th distinct value of its field
  // (rows with the same index hold equal values).
  struct Cell {
    enum Kind { Null, Whole, Shared } kind = Null;
    qint64 whole = 0;
    int index = -1;
  };
  Cell cell(int row, int field) const;
  int distinctCount(int field) const;
  // The same rows in the given order (indexes into this set).
  ReportRows reordered(const std::vector<int>& order) const;
  void reorder(const std::vector<int>& order);  // the same, in place

 private:
  struct TextIndex;
  struct Column {
    // The cells (see addCell()): none while they are all the same (a value the fill gave every
    // row), then in 32 bits while every cell fits, else in 64.
    bool isConstant = true;
    quint64 constant = 0;
    std::vector<quint32> narrow;
    std::vector<quint64> wide;
    bool isWide = false;
    QVector<QVariant> values;  // the distinct values the cells point at
    // While rows are added: the distinct texts, to find a text's values index.
    std::shared_ptr<TextIndex> texts;
    quint64 at(int row) const;
  };
  void addCell(quint64 cell);
  void storeCell(Column& c, quint64 cell);
  QStringList fields_;
  std::vector<Column> columns_;
  int count_ = 0;
  int next_ = 0;  // the field addNull() and the others fill
  int reserved_ = 0;  // the rows reserve() made room for
};

// Evaluation of an expression. Row: fields are the row's values. Scope (rows first..last-1):
// fields are the values of the scope's first row; sum() and count() run over the scope.
// Empty operands and division by zero give nothing.
std::optional<double> evaluateOnRow(const ReportExpr& expr, const ReportRows& rows, int row);
std::optional<double> evaluateOnScope(const ReportExpr& expr, const ReportRows& rows, int first, int last);

// The text a value shows, given the raw value (field) or the computed number (expr).
QString displayValue(const ReportValue& shape, const QVariant& raw);
QString displayNumber(const ReportValue& shape, std::optional<double> number);

}  // namespace platform
