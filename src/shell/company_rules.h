#pragma once
// The shop's own details: the one row of t9 in the business file.
#include <QString>
#include <optional>

namespace shell {

struct CompanyDetails {
  QString name;     // pn: also the main window's title
  QString code;     // cmeli: national or economic code
  QString tel;      // tel
  QString mobile;   // telha
  QString address;  // addr
  bool operator==(const CompanyDetails&) const = default;
};

// The first row of t9; nullopt when the file or the row cannot be read. A field left empty
// in the file reads as an empty text.
std::optional<CompanyDetails> readCompanyDetails();

// Empty texts replaced by their defaults: the name by "شركت", the others by "-".
// Only an empty text counts: blanks are kept.
CompanyDetails withDefaults(CompanyDetails details);

// Writes the five texts into the first row of t9. False when nothing was written
// (no row, the file unavailable, the store refused the write).
bool saveCompanyDetails(const CompanyDetails& details);

}  // namespace shell
