/*
 * Gives report-fill tests two global data rows, "read in order" and "through the indexes"; only in
 * the second does farRowsWhenAsked add a row with id 1000000 and only a da to t5 and t18.
 */
#include "support/through_indexes.h"

#include <QtTest>

#include "store/query.h"

namespace testsupport {

void readInOrderAndThroughIndexes() {
  QTest::addColumn<bool>("throughIndexes");
  QTest::newRow("read in order") << false;
  QTest::newRow("through the indexes") << true;
}

void farRowsWhenAsked() {
  // QFETCH_GLOBAL needs the column that readInOrderAndThroughIndexes added from initTestCase_data.
  QFETCH_GLOBAL(bool, throughIndexes);
  if (!throughIndexes) return;
  for (const char* table : {"t5", "t18"})
    QVERIFY(store::exec(store::File::Data,
                        QStringLiteral("INSERT INTO %1 (id, da) VALUES (1000000, '1299/01/01')").arg(QLatin1String(table))));
}

}  // namespace testsupport
