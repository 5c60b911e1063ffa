// Grid routines: set-up, refill (row by row and in one go), the header as row 0, the generic
// sort, statement colouring.
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <memory>

#include "ui/grid.h"
#include "ui/look.h"
#include "support/test_main.h"

namespace {
QStringList column(const ui::Grid& g, int col) {
  QStringList out;
  for (int r = 1; r < ui::rows(&g); ++r) out.append(ui::textMatrix(&g, r, col));
  return out;
}

// What the grid's model gives for a cell of record row `row` in a role (text, alignment, colour).
QVariant cellData(const ui::Grid& g, int row, int col, int role) {
  return g.model()->data(g.model()->index(row - 1, col), role);
}
QColor background(const ui::Grid& g, int row, int col) {
  return cellData(g, row, col, Qt::BackgroundRole).value<QBrush>().color();
}

// Rows kept as numbers: a key, a number from 1, and an amount coloured by its sign.
struct NumberRows : ui::GridSource {
  QList<double> amounts;
  int rowCount() const override { return int(amounts.size()); }
  QString text(int row, int col) const override {
    if (col == 0) return QString::number(row * 10);
    return col == 1 ? QString::number(row + 1) : QString::number(amounts.at(row));
  }
  QColor background(int row, int col) const override {
    return col == 2 ? ui::signColour(amounts.at(row)) : QColor();
  }
};

// Every cell of both grids the same: texts, alignments and colours.
void compareGrids(const ui::Grid& a, const ui::Grid& b) {
  QCOMPARE(ui::rows(&a), ui::rows(&b));
  for (int r = 1; r < ui::rows(&a); ++r)
    for (int c = 0; c < ui::cols(&a); ++c) {
      QCOMPARE(ui::textMatrix(&a, r, c), ui::textMatrix(&b, r, c));
      for (int role : {Qt::DisplayRole, Qt::TextAlignmentRole, Qt::BackgroundRole, Qt::ForegroundRole})
        QCOMPARE(cellData(a, r, c, role), cellData(b, r, c, role));
    }
}
}  // namespace

class GridTest : public QObject {
  Q_OBJECT

 private slots:
  // A column aligned "left" starts at the reading start: the right edge of a right-to-left grid,
  // the left edge of a left-to-right one; a centred column is centred in either.
  void leftColumnsStartAtTheReadingStart_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("start");
    QTest::newRow("right to left") << int(Qt::RightToLeft) << int(Qt::AlignRight);
    QTest::newRow("left to right") << int(Qt::LeftToRight) << int(Qt::AlignLeft);
  }
  void leftColumnsStartAtTheReadingStart() {
    QFETCH(int, direction);
    QFETCH(int, start);
    ui::Grid g;
    g.setLayoutDirection(Qt::LayoutDirection(direction));
    ui::setupGrid(&g, {{QStringLiteral("رديف"), 600, ui::align::Left}, {QStringLiteral("كد"), 600, ui::align::Centre}});
    ui::addItem(&g, QStringLiteral("1\t12"));
    // The alignment the grid's items are drawn with: the role, resolved by the grid's direction.
    const auto drawn = [&](int col) {
      const auto role = Qt::Alignment(cellData(g, 1, col, Qt::TextAlignmentRole).toInt());
      return QStyle::visualAlignment(g.layoutDirection(), role) & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    };
    QCOMPARE(int(drawn(0)), start);
    QCOMPARE(int(drawn(1)), int(Qt::AlignHCenter));
  }

  void setupAndRefill() {
    ui::Grid g;
    ui::setupGrid(&g, {{QString(), 0, ui::align::Left},
                       {QStringLiteral("نام"), 1500, ui::align::Centre},
                       {QStringLiteral("مبلغ"), 1200, ui::align::Left}});
    QCOMPARE(ui::cols(&g), 3);
    QCOMPARE(ui::rows(&g), 1);
    QVERIFY(g.isColumnHidden(0));                 // the key column is there but does not show
    QCOMPARE(g.columnWidth(1), ui::twips(1500));  // 100 pixels
    QCOMPARE(ui::textMatrix(&g, 0, 1), QStringLiteral("نام"));

    for (int pass = 0; pass < 2; ++pass) {   // a second refill never duplicates rows
      ui::setRows(&g, 1);
      ui::addItem(&g, QStringLiteral("7\tعلي\t1,500"));
      ui::addItem(&g, QStringLiteral("9\tرضا"));   // short rows leave the rest empty
      ui::addItem(&g, QStringLiteral("11\tx\t2\textra"));
    }
    QCOMPARE(ui::rows(&g), 4);
    QCOMPARE(ui::textMatrix(&g, 1, 0), QStringLiteral("7"));
    QCOMPARE(ui::textMatrix(&g, 2, 2), QString());
    QCOMPARE(ui::textMatrix(&g, 3, 2), QStringLiteral("2"));
    QVERIFY(cellData(g, 1, 1, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter);
    QVERIFY(cellData(g, 1, 2, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);

    ui::setTextMatrix(&g, 2, 2, QStringLiteral("30"));
    QCOMPARE(cellData(g, 2, 2, Qt::DisplayRole).toString(), QStringLiteral("30"));
    QCOMPARE(ui::textMatrix(&g, 2, 1), QStringLiteral("رضا"));  // its neighbours keep their texts
    QCOMPARE(ui::textMatrix(&g, 2, 0), QStringLiteral("9"));
    ui::setTextMatrix(&g, 0, 2, QStringLiteral("مانده"));
    QCOMPARE(g.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("مانده"));

    ui::setRows(&g, 1);   // an empty refill leaves the header alone
    QCOMPARE(g.rowCount(), 0);
    QCOMPARE(ui::textMatrix(&g, 0, 2), QStringLiteral("مانده"));
    QCOMPARE(ui::currentRow(&g), 0);
  }

  void sort_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("numbers as numbers") << QStringList{"10", "9", "100", "-1"} << QStringList{"-1", "9", "10", "100"};
    QTest::newRow("grouped and parenthesised amounts")
        << QStringList{"1,500", "(2,000)", "200", "0"} << QStringList{"(2,000)", "0", "200", "1,500"};
    QTest::newRow("dates as text") << QStringList{"1403/05/10", "1380/01/01", "1403/12/30"}
                                   << QStringList{"1380/01/01", "1403/05/10", "1403/12/30"};
    QTest::newRow("Persian alphabetical")
        << QStringList{QStringLiteral("ژاله"), QStringLiteral("پرويز"), QStringLiteral("بهرام"), QStringLiteral("احمد")}
        << QStringList{QStringLiteral("احمد"), QStringLiteral("بهرام"), QStringLiteral("پرويز"), QStringLiteral("ژاله")};
    QTest::newRow("case-insensitive") << QStringList{"b", "A", "a", "B"} << QStringList{"A", "a", "b", "B"};
    QTest::newRow("empty rows") << QStringList{} << QStringList{};
  }
  void sort() {
    QFETCH(QStringList, cells);
    QFETCH(QStringList, sorted);
    ui::Grid g;
    ui::setupGrid(&g, {{QString(), 0, 2}, {QStringLiteral("c"), 900, 2}});
    int key = 0;
    for (const QString& c : cells) ui::addRow(&g, {QString::number(++key), c});
    ui::setCellBackground(&g, 1, 0, Qt::yellow);
    ui::setCellForeground(&g, 1, 1, Qt::blue);
    const QString firstKey = ui::textMatrix(&g, 1, 0), firstCell = ui::textMatrix(&g, 1, 1);
    ui::sortGrid(&g, 1);
    QCOMPARE(column(g, 1), sorted);
    // whole rows move: the key and the colour stay with their cell
    for (int r = 1; r < ui::rows(&g); ++r) {
      if (ui::textMatrix(&g, r, 1) != firstCell) continue;
      QCOMPARE(ui::textMatrix(&g, r, 0), firstKey);
      QCOMPARE(background(g, r, 0), QColor(Qt::yellow));
      QCOMPARE(cellData(g, r, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
      QVERIFY(!cellData(g, r, 1, Qt::BackgroundRole).isValid());
    }
  }

  // The generic order on cells that mix whole numbers, other numbers, texts and empty cells
  // (the comparison is then no strict ordering, so the merge itself decides): the grid's sort,
  // the sort of rows not yet shown and the order of compact rows taken out in it give this
  // same order. Expected: the row numbers (from 1)
  // in their sorted order.
  void sortOrderOfMixedCells_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("codes, texts, empties")
        << QStringList{"10", "2", "", "x", "2", "1.5", "B", "-1", "a", "100"} << QList<int>{3, 8, 6, 2, 5, 1, 10, 9, 7, 4};
    QTest::newRow("forms of seven")
        << QStringList{"007", "7", "-0", "0", "-7", "+7", " 7", "7 ", QStringLiteral("۷"), "(7)", "1,000", "999"}
        << QList<int>{5, 10, 3, 4, 1, 2, 6, 7, 8, 9, 12, 11};
    QTest::newRow("long numbers")
        << QStringList{"1234567890123457", "1234567890123456", "123456789012345", "999999999999999",
                       "-1234567890123456", "12345678901234567890"}
        << QList<int>{5, 3, 4, 2, 1, 6};
    QTest::newRow("no numbers among texts")
        << QStringList{"b", "10", "a", "9", "B", "", "-", "1/2", "(1,500)", "1e3"} << QList<int>{6, 7, 9, 8, 10, 4, 2, 3, 1, 5};
  }
  void sortOrderOfMixedCells() {
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, order);
    ui::Grid g;
    ui::setupGrid(&g, {{QString(), 0, 2}, {QStringLiteral("c"), 900, 2}});
    QList<QStringList> rows;
    base::TextRows compact(2);
    for (int i = 0; i < cells.size(); ++i) {
      ui::addRow(&g, {QString::number(i + 1), cells[i]});
      rows.append({QString::number(i + 1), cells[i]});
      compact.append({QString::number(i + 1), cells[i]});
    }
    const QList<int> compactOrder = ui::sortOrder(compact, 1, 1);  // the rows left in place
    const base::TextRows taken = compact.rowsAt(compactOrder);
    ui::sortGrid(&g, 1);
    ui::sortRows(rows, 1);
    ui::sortRows(compact, 1, 1);
    QStringList expected, sorted, sortedCompact, ordered;
    for (int i : order) expected << QString::number(i);
    for (const QStringList& row : rows) sorted << row[0];
    for (int r = 0; r < compact.size(); ++r) sortedCompact << compact.cell(r, 0).toString();
    for (int i : compactOrder) ordered << QString::number(i + 1);
    QCOMPARE(column(g, 0), expected);
    QCOMPARE(sorted, expected);
    QCOMPARE(sortedCompact, expected);
    QCOMPARE(ordered, expected);
    QVERIFY(taken == compact);
  }

  // A refill shows what emptying the grid and adding the rows one by one shows: the same texts
  // and alignments, nothing left of a longer list or of a colour, no current cell (and no
  // signal of its change), and the top of the list in view. A refill with the rows already
  // shown, none coloured, leaves the model alone.
  void fillGrid() {
    const QList<ui::GridColumn> columns{
        {QString(), 0, ui::align::Centre}, {QStringLiteral("کد"), 900, ui::align::Centre}, {QStringLiteral("نام"), 900, ui::align::Left}};
    ui::Grid g, byRows;
    ui::setupGrid(&g, columns);
    ui::setupGrid(&byRows, columns);
    QList<QStringList> many;
    for (int i = 0; i < 300; ++i) many.append({QString::number(i), QString::number(1000 - i), QStringLiteral("x")});
    ui::fillGrid(&g, many);
    g.resize(200, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy current(&g, &ui::Grid::currentCellChanged);
    QSignalSpy reset(g.model(), &QAbstractItemModel::modelReset);
    g.setCurrentCell(250, 1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.takeFirst().mid(0, 2), (QVariantList{250, 1}));
    QCOMPARE(ui::currentRow(&g), 251);
    QVERIFY(g.verticalScrollBar()->value() > 0);
    ui::fillGrid(&g, many);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(g.verticalScrollBar()->value(), 0);
    QCOMPARE(ui::currentRow(&g), 0);
    QVERIFY(!g.selectionModel()->hasSelection());
    g.setCurrentCell(250, 1);
    ui::setCellBackground(&g, 2, 2, Qt::yellow);
    current.clear();

    const QList<QStringList> rows{{"7", "12", QStringLiteral("علي")}, {"9", "3"}, {"11", "5", "y", "extra"}};
    ui::fillGrid(&g, rows);
    for (const QStringList& row : rows) ui::addRow(&byRows, row);
    QCOMPARE(ui::rows(&g), 4);
    QCOMPARE(ui::currentRow(&g), 0);
    QCOMPARE(current.count(), 0);
    QVERIFY(!g.selectionModel()->hasSelection());
    QCOMPARE(ui::textMatrix(&g, 0, 2), QStringLiteral("نام"));
    for (int r = 1; r <= 3; ++r)
      for (int c = 0; c < 3; ++c)
        for (int role : {Qt::DisplayRole, Qt::TextAlignmentRole, Qt::BackgroundRole})
          QCOMPARE(cellData(g, r, c, role), cellData(byRows, r, c, role));
    QCOMPARE(ui::textMatrix(&g, 3, 2), QStringLiteral("y"));

    ui::setTextMatrix(&g, 2, 1, QStringLiteral("4"));  // a change of text is picked up again
    ui::fillGrid(&g, rows);
    QCOMPARE(ui::textMatrix(&g, 2, 1), QStringLiteral("3"));
    QList<QStringList> sameShape = rows;  // texts of the same lengths in the same places
    sameShape[1][1] = QStringLiteral("8");
    ui::fillGrid(&g, sameShape);
    QCOMPARE(ui::textMatrix(&g, 2, 1), QStringLiteral("8"));

    base::TextRows wide(4), narrow(2);  // rows made as the grid holds them, of another width
    for (const QStringList& row : rows) {
      wide.append(row);
      narrow.append(row);
    }
    ui::fillGrid(&g, std::move(wide));
    QCOMPARE(column(g, 2), (QStringList{QStringLiteral("علي"), QString(), "y"}));
    ui::fillGrid(&g, std::move(narrow));
    QCOMPARE(column(g, 1), (QStringList{"12", "3", "5"}));
    QCOMPARE(column(g, 2), (QStringList{QString(), QString(), QString()}));
    ui::fillGrid(&g, {});
    QCOMPARE(ui::rows(&g), 1);
  }

  // Rows picked from a long list kept elsewhere (sharing its texts) show and read as the same
  // rows copied one by one: count, cells far down, the sort, the current row, a click far down;
  // writing the grid's cells, sorting or cutting its rows leaves the list as it was.
  void rowsPickedFromAKeptList() {
    const QList<ui::GridColumn> columns{{QStringLiteral("کد"), 900, ui::align::Centre}, {QStringLiteral("نام"), 1500, ui::align::Left}};
    base::TextRows kept(2), before(2);  // the list, and a copy of it made apart
    for (int i = 0; i < 100'000; ++i) {
      const QStringList row{QString::number((i * 7919) % 100'000), QStringLiteral("نام %1").arg(i)};
      kept.append(row);
      before.append(row);
    }
    QList<int> picked;  // every third row, from the end
    for (int i = 99'999; i >= 0; i -= 3) picked.append(i);
    QList<QStringList> copies;
    for (int i : picked) copies.append({kept.cell(i, 0).toString(), kept.cell(i, 1).toString()});

    ui::Grid g, byCopies;
    ui::setupGrid(&g, columns);
    ui::setupGrid(&byCopies, columns);
    ui::fillGrid(&g, kept.rowsAt(picked));
    ui::fillGrid(&byCopies, copies);
    QCOMPARE(g.rowCount(), int(picked.size()));
    for (int r : {1, 2, 20'000, 33'334})
      for (int c = 0; c < 2; ++c) QCOMPARE(ui::textMatrix(&g, r, c), ui::textMatrix(&byCopies, r, c));
    ui::sortGrid(&g, 0);
    ui::sortGrid(&byCopies, 0);
    QCOMPARE(column(g, 1), column(byCopies, 1));

    g.resize(300, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy clicked(&g, &ui::Grid::cellClicked);
    g.scrollTo(g.model()->index(30'000, 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(30'000, 1)).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toInt(), 30'000);
    QCOMPARE(ui::currentRow(&g), 30'001);
    QCOMPARE(ui::textMatrix(&g, ui::currentRow(&g), 1), ui::textMatrix(&byCopies, 30'001, 1));

    ui::setTextMatrix(&g, 1, 1, QStringLiteral("تازه"));
    QCOMPARE(ui::textMatrix(&g, 1, 1), QStringLiteral("تازه"));
    ui::setRows(&g, 10);
    ui::addRow(&g, {QStringLiteral("1"), QStringLiteral("افزوده")});
    QCOMPARE(ui::rows(&g), 11);
    QCOMPARE(ui::textMatrix(&g, 10, 1), QStringLiteral("افزوده"));
    QVERIFY(kept == before);
  }

  // Cells written again and again, rows dropped and added, then sorted: every cell keeps its
  // own text (the rows' storage is packed again along the way).
  void cellsRewrittenKeepTheirTexts() {
    ui::Grid g;
    ui::setupGrid(&g, {{QString(), 0, 2}, {"a", 900, 2}, {"b", 900, 2}});
    for (int i = 0; i < 50; ++i) ui::addRow(&g, {QString::number(i), QStringLiteral("x"), QStringLiteral("یک")});
    for (int pass = 0; pass < 5; ++pass)
      for (int r = 1; r <= 50; ++r) ui::setTextMatrix(&g, r, 1, QString::number((r * 7 + pass) % 50));
    ui::setRows(&g, 21);
    ui::setRows(&g, 31);
    QCOMPARE(ui::rows(&g), 31);
    QCOMPARE(ui::textMatrix(&g, 25, 1), QString());
    ui::sortGrid(&g, 0);
    for (int r = 1; r <= 20; ++r) {
      const int key = ui::textMatrix(&g, r + 10, 0).toInt();
      QCOMPARE(ui::textMatrix(&g, r + 10, 1), QString::number(((key + 1) * 7 + 4) % 50));
      QCOMPARE(ui::textMatrix(&g, r + 10, 2), QStringLiteral("یک"));
    }
  }

  void sortOnTwoColumnsIsStable() {
    ui::Grid g;
    ui::setupGrid(&g, {{QString(), 0, 2}, {"a", 900, 2}, {"b", 900, 2}});
    ui::addItem(&g, "1\tx\t2");
    ui::addItem(&g, "2\tx\t1");
    ui::addItem(&g, "3\tw\t5");
    ui::addItem(&g, "4\tx\t1");
    ui::sortGrid(&g, 1, 2);
    QCOMPARE(column(g, 0), (QStringList{"3", "2", "4", "1"}));
  }

  // Rows shown from a source read as the same rows copied in and coloured one by one; rows the
  // source gains are shown when the grid is told; and each routine that changes the rows acts as
  // on the copied rows, after which the grid no longer reads the source.
  void rowsFromASource_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"none", "add a row", "write a cell", "sort", "cut rows", "colour a cell", "empty"})
      QTest::newRow(change) << QString::fromLatin1(change);
  }
  void rowsFromASource() {
    QFETCH(QString, change);
    const QList<ui::GridColumn> columns{
        {QString(), 0, ui::align::Centre}, {QStringLiteral("رديف"), 900, ui::align::Left}, {QStringLiteral("مبلغ"), 900, ui::align::Centre}};
    ui::Grid g, copied;
    ui::setupGrid(&g, columns);
    ui::setupGrid(&copied, columns);
    ui::addRow(&g, {"x", "y", "z"});
    ui::setCellBackground(&g, 1, 1, Qt::yellow);  // dropped by the refill
    auto source = std::make_shared<NumberRows>();
    source->amounts = {500, -20, 0, 7.5, -0.5};
    ui::showSource(&g, source);
    const auto copy = [&] {
      QList<QStringList> rows;
      for (int r = 0; r < source->rowCount(); ++r) rows.append({source->text(r, 0), source->text(r, 1), source->text(r, 2)});
      ui::fillGrid(&copied, rows);
      for (int r = 0; r < source->rowCount(); ++r) ui::colourBySign(&copied, r + 1, 2, source->amounts.at(r));
    };
    copy();
    QVERIFY(ui::showsSource(&g));
    QCOMPARE(ui::currentRow(&g), 0);
    compareGrids(g, copied);

    source->amounts.append(-3);  // the owner adds a row and tells the grid
    ui::sourceRowsAdded(&g);
    copy();
    compareGrids(g, copied);
    QCOMPARE(background(g, 6, 2), ui::kRed);

    for (ui::Grid* grid : {&g, &copied}) {
      if (change == QLatin1String("add a row")) ui::addRow(grid, {"9", "9", "9"});
      if (change == QLatin1String("write a cell")) ui::setTextMatrix(grid, 2, 2, QStringLiteral("تازه"));
      if (change == QLatin1String("sort")) ui::sortGrid(grid, 2);
      if (change == QLatin1String("cut rows")) ui::setRows(grid, 3);
      if (change == QLatin1String("colour a cell")) ui::setCellBackground(grid, 3, 1, Qt::blue);
      if (change == QLatin1String("empty")) ui::setRows(grid, 1);
    }
    QCOMPARE(ui::showsSource(&g), change == QLatin1String("none"));
    compareGrids(g, copied);
    if (change == QLatin1String("none")) return;
    source->amounts.append(1);  // a source let go is read no more
    ui::sourceRowsAdded(&g);
    QCOMPARE(ui::rows(&g), ui::rows(&copied));
  }

  void statementColours() {
    ui::Grid g;
    ui::setupGrid(&g, {{QString(), 0, 2}, {"m", 900, 2}});
    for (const char* v : {"0", "(1,500)", "1,500", "-3"}) ui::addRow(&g, {QString(), QString::fromLatin1(v)});
    for (int r = 1; r <= 4; ++r) ui::colourBySign(&g, r, 1);
    const QList<QColor> want{ui::kGreen, ui::kRed, ui::kGreen, ui::kRed};
    for (int r = 1; r <= 4; ++r) QCOMPARE(background(g, r, 1), want[r - 1]);
    ui::colourBySign(&g, 1, 1, -0.01);
    QCOMPARE(background(g, 1, 1), ui::kRed);
    ui::setRows(&g, 1);  // emptied and filled row by row: no colour of the rows before
    ui::addRow(&g, {QString(), "1"});
    QVERIFY(!cellData(g, 1, 1, Qt::BackgroundRole).isValid());
    QCOMPARE(ui::kGreen, QColor(0, 255, 0));
    QCOMPARE(ui::kRed, QColor(255, 0, 0));
  }
};

SHOP_TEST_MAIN(GridTest)
#include "tst_grid.moc"
