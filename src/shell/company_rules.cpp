/*
 * Reads and writes the shop's details in the first row of t9. kFields and fieldOf list the five
 * columns and the five CompanyDetails members in the same order, so each loop pairs column i with
 * member i. Reading and saving each open their own data control, refresh it, go to the first row
 * and detach it once the row has been read or written.
 */
#include "shell/company_rules.h"

#include "store/datacontrol.h"

namespace shell {

namespace {
// Keep this order and fieldOf's in step. Changing one alone puts a text into another column.
const char* const kFields[] = {"pn", "cmeli", "tel", "telha", "addr"};

QString* fieldOf(CompanyDetails& d, int i) {
  QString* fields[] = {&d.name, &d.code, &d.tel, &d.mobile, &d.address};
  return fields[i];
}
}  // namespace

std::optional<CompanyDetails> readCompanyDetails() {
  store::DataControl data1(store::File::Data, QStringLiteral("t9"));
  if (!data1.refresh()) return std::nullopt;
  data1.moveFirst();
  if (data1.eof()) return std::nullopt;
  CompanyDetails d;
  for (int i = 0; i < 5; ++i) *fieldOf(d, i) = data1.field(QString::fromLatin1(kFields[i])).toString();
  data1.detach();
  return d;
}

CompanyDetails withDefaults(CompanyDetails details) {
  if (details.name.isEmpty()) details.name = QStringLiteral("شركت");
  for (int i = 1; i < 5; ++i)
    if (fieldOf(details, i)->isEmpty()) *fieldOf(details, i) = QStringLiteral("-");
  return details;
}

bool saveCompanyDetails(const CompanyDetails& details) {
  store::DataControl data1(store::File::Data, QStringLiteral("t9"));
  if (!data1.refresh()) return false;
  data1.moveFirst();
  if (data1.eof()) return false;
  CompanyDetails d = details;
  for (int i = 0; i < 5; ++i) data1.setField(QString::fromLatin1(kFields[i]), *fieldOf(d, i));
  const bool ok = data1.update();
  data1.detach();
  return ok;
}

}  // namespace shell
