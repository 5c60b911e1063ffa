// Windows opened by form name: a window opened modally is deleted when it closes, and the memory
// it took goes back to the system with it.
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "support/memory.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

namespace {

// A window that holds heap blocks while it is open and frees them when it is deleted.
class HoldingWindow : public QDialog {
 public:
  HoldingWindow(testsupport::HeapBlocks& blocks, QWidget* parent) : QDialog(parent), blocks_(blocks) {}
  ~HoldingWindow() override { blocks_.freeAllButLast(); }

 private:
  testsupport::HeapBlocks& blocks_;
};

}  // namespace

class WindowRegistryTest : public QObject {
  Q_OBJECT

 private slots:
  void closedWindowGivesItsMemoryBack() {
    testsupport::HeapBlocks blocks;
    QPointer<QDialog> opened;
    ui::registerWindow(QStringLiteral("FormHolding"), [&](QWidget* parent) {
      opened = new HoldingWindow(blocks, parent);
      QTimer::singleShot(0, opened, &QDialog::reject);
      return opened.data();
    });
    const double open = testsupport::residentMegabytes();
    QVERIFY(ui::openWindow(QStringLiteral("FormHolding"), nullptr));
    QVERIFY(opened.isNull());
    const double closed = testsupport::residentMegabytes();
    ui::unregisterWindow(QStringLiteral("FormHolding"));
    QVERIFY2(open - closed > 48, qPrintable(QStringLiteral("%1 MB, then %2 MB").arg(open).arg(closed)));
    QVERIFY(!ui::openWindow(QStringLiteral("FormHolding"), nullptr));
  }
};

SHOP_TEST_MAIN(WindowRegistryTest)
#include "tst_window_registry.moc"
