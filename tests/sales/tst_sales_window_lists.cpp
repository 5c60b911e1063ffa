// The sales window's name lists across activations: each list is set again only when its names
// changed (by this copy or another running copy); otherwise the activation empties and restores
// the boxes as a refill does, keeping the entries.
#include <QSignalSpy>
#include <QtTest>

#include "sales/sales_test_support.h"
#include "store/folder.h"
#include "support/fixture.h"
#include "support/test_main.h"

using namespace salestest;

namespace {

// Counts the changes of a list's entries.
struct EntriesWatch {
  explicit EntriesWatch(QComboBox* box)
      : inserted(box->model(), &QAbstractItemModel::rowsInserted),
        removed(box->model(), &QAbstractItemModel::rowsRemoved),
        reset(box->model(), &QAbstractItemModel::modelReset) {}
  int changes() const { return int(inserted.size() + removed.size() + reset.size()); }
  void clear() {
    inserted.clear();
    removed.clear();
    reset.clear();
  }
  QSignalSpy inserted, removed, reset;
};

}  // namespace

class SalesWindowListsTest : public QObject {
  Q_OBJECT

 private slots:
  void activationSetsOnlyChangedLists() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("person address"));
    addGoods(1, QStringLiteral("Nut"), 1, 10);
    addMarketer(QStringLiteral("Mina"));
    Form16 w;
    QVERIFY(show(w));
    QCOMPARE(testsupport::entries(w.Combo1), QStringList{"Ali"});
    EntriesWatch party(w.Combo1), goods(w.Combo2), strip(w.Combo3), marketer(w.Combo4);
    auto changes = [&] {
      const QList<int> c{party.changes(), goods.changes(), strip.changes(), marketer.changes()};
      for (EntriesWatch* e : {&party, &goods, &strip, &marketer}) e->clear();
      return c;
    };
    w.Combo1->setEditText(QStringLiteral("Ali"));
    w.Combo2->setEditText(QStringLiteral("Nut"));
    QCOMPARE(w.Text13->text(), QStringLiteral("1"));
    w.Text2->clear();

    // Nothing changed: no list set again, the boxes emptied and restored (their look-ups ran).
    w.activateNow();
    QCOMPARE(changes(), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));
    QCOMPARE(w.Text2->text(), QStringLiteral("person address"));
    QCOMPARE(w.Combo2->currentText(), QStringLiteral("Nut"));
    QCOMPARE(w.Combo3->currentIndex(), -1);
    QCOMPARE(w.Combo4->currentIndex(), -1);

    // Writes that change no name, by this copy and by another.
    exec(QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES ('a', 'b', '1403/01/01', 1)"));
    w.activateNow();
    testsupport::runOn(store::dataFilePath(), {QStringLiteral("UPDATE t1 SET ad = 'moved'")});
    w.activateNow();
    QCOMPARE(changes(), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(w.Text2->text(), QStringLiteral("moved"));

    // This copy's new person: the party list alone is set again.
    addPerson(2, QStringLiteral("Zari"));
    w.activateNow();
    QList<int> c = changes();
    QVERIFY(c[0] > 0);
    QCOMPARE(c.mid(1), (QList<int>{0, 0, 0}));
    QCOMPARE(testsupport::entries(w.Combo1), (QStringList{"Ali", "Zari"}));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));

    // Another copy's new goods item and renamed marketer.
    testsupport::runOn(store::dataFilePath(),
                       {QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (2, 'Bolt', 'box', 1, 0, 5)"),
                        QStringLiteral("UPDATE t19 SET pn = 'Sara'")});
    w.activateNow();
    c = changes();
    QCOMPARE(c[0], 0);
    QVERIFY(c[1] > 0 && c[2] > 0 && c[3] > 0);
    QCOMPARE(testsupport::entries(w.Combo2), (QStringList{"Bolt", "Nut"}));
    QCOMPARE(testsupport::entries(w.Combo3), (QStringList{"Bolt", "Nut"}));
    QCOMPARE(testsupport::entries(w.Combo4), QStringList{"Sara"});
    QCOMPARE(w.Combo2->currentText(), QStringLiteral("Nut"));

    // Another window opening on the same file fills its lists from what is stored.
    Form16 second;
    QVERIFY(show(second));
    QCOMPARE(testsupport::entries(second.Combo1), (QStringList{"Ali", "Zari"}));
    QCOMPARE(testsupport::entries(second.Combo3), (QStringList{"Bolt", "Nut"}));
  }
};

SHOP_TEST_MAIN(SalesWindowListsTest)
#include "tst_sales_window_lists.moc"
