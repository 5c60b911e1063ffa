// Memory the program has freed goes back to the system: blocks freed in the middle of the heap,
// which the C library keeps for the process by itself, no longer count as the program's.
#include <QTest>

#include "base/free_memory.h"
#include "support/memory.h"
#include "support/test_main.h"

class FreeMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void freedBlocksGoBack() {
    testsupport::HeapBlocks blocks;
    blocks.freeAllButLast();
    const double freed = testsupport::residentMegabytes();
    base::releaseFreedMemory();
    const double released = testsupport::residentMegabytes();
    QVERIFY2(freed - released > 48, qPrintable(QStringLiteral("%1 MB, then %2 MB").arg(freed).arg(released)));
  }
};

SHOP_TEST_MAIN(FreeMemoryTest)
#include "tst_free_memory.moc"
