#pragma once
// SQL functions that the layers above the store use in their statements: registered once by
// name, added by the store to every data.mdb connection as it opens (and at once to those open
// now). They live in the program, never in the data file.
//
//   void leadnum(const store::SqlValue* args, store::SqlResult& result) { ... }
//   store::addSqlFunction("leadnum", 1, &leadnum);
//
// A function runs once per row that reaches it, so its arguments are views: a text is its UTF-8
// bytes, valid during the call only. The result is set once; unset, it is no value (NULL).
#include <QString>
#include <cstdint>
#include <string_view>

namespace store {

struct SqlValue {
  enum class Kind { Null, Integer, Real, Text };
  Kind kind = Kind::Null;
  std::int64_t integer = 0;  // Integer
  double real = 0;           // Real
  std::string_view text;     // Text (UTF-8)
};

class SqlResult {
 public:
  explicit SqlResult(void* context) : context_(context) {}
  void setNull();
  void setInteger(std::int64_t value);
  void setReal(double value);
  // The argument itself, as stored (a number stays the same number).
  void setArgument(const SqlValue& argument);

 private:
  void* context_;
};

using SqlFunction = void (*)(const SqlValue* args, SqlResult& result);

// Adds the function under name (a text that lives for the run, such as a literal), taking nArgs
// arguments (at most 8); it must give the same result for the same arguments. A name already
// added is left as it is.
void addSqlFunction(const char* name, int nArgs, SqlFunction function);

// Conditions that indexes over some rows of a table are made over (see the tables' index lists):
// a statement that repeats one word for word, as a term of its WHERE, can read that index.
// Built-in SQL only, so any program can keep the indexes. The plain forms: a date "NNNN/NN/NN"
// of ASCII digits, and an invoice number of 1 to 15 ASCII digits without a leading zero, each
// stored as text.
QString plainDate(const QString& column);
QString notPlainDate(const QString& column);
QString plainNumber(const QString& column);
QString notPlainNumber(const QString& column);

}  // namespace store
