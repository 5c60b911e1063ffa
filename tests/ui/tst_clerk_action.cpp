// The clerk's actions: the read-failure message said once an action, after a window's opening and
// first activation, never for the program's own readings; one wait for another copy's lock an
// action; the wait indicator over when the action ends, however its wait ended.
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

#include <sqlite3.h>

#include "store/datacontrol.h"
#include "store/folder.h"
#include "store/query.h"
#include "store/waiting.h"
#include "support/commit_under_way.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "ui/message.h"
#include "ui/window.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

namespace {

// One reading of the data file; whether it read.
bool readOnce() { return store::scalar(store::File::Data, QStringLiteral("SELECT COUNT(*) FROM t9")).isValid(); }

// A window that reads the data file in its constructor and in each activation; its button reads
// twice, its other button opens another such window.
class ReadingWindow : public ui::Window {
 public:
  explicit ReadingWindow(QWidget* parent = nullptr) : ui::Window(parent) {
    setObjectName(QStringLiteral("ReadingWindow"));
    auto* layout = new QVBoxLayout(this);
    twice = new QPushButton(QStringLiteral("read twice"), this);
    another = new QPushButton(QStringLiteral("another"), this);
    layout->addWidget(twice);
    layout->addWidget(another);
    connect(twice, &QPushButton::clicked, this, [] {
      readOnce();
      readOnce();
    });
    connect(another, &QPushButton::clicked, this, [this] { ui::openWindow(QStringLiteral("ReadingWindow"), this); });
    readOnce();
  }
  QPushButton* twice;
  QPushButton* another;
  int activations = 0;

 protected:
  void Form_Activate() override {
    ++activations;
    readOnce();
  }
};

// The store's wait indicator, recorded: each change, in order; atBegin runs as a wait begins.
struct RecordedWaits {
  explicit RecordedWaits(std::function<void()> atBegin = {}) {
    store::setWaitIndicator([this, atBegin](bool waiting) {
      changes << waiting;
      if (waiting && atBegin) atBegin();
    });
  }
  ~RecordedWaits() { store::setWaitIndicator({}); }
  int begun() const { return int(changes.count(true)); }
  // Every wait that began is over.
  bool over() const { return changes.count(true) == changes.count(false) && (changes.isEmpty() || !changes.last()); }
  QList<bool> changes;
};

// A button whose click is the clerk's action running `handler`.
void clickRunning(std::function<void()> handler) {
  QPushButton button(QStringLiteral("act"));
  QObject::connect(&button, &QPushButton::clicked, std::move(handler));
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));
  QTest::mouseClick(&button, Qt::LeftButton);
}

// The data file moved away and back: every reading fails meanwhile, at once.
struct DataFileAway {
  DataFileAway() { QVERIFY(QFile::rename(store::dataFilePath(), store::dataFilePath() + QStringLiteral(".away"))); }
  ~DataFileAway() { back(); }
  void back() {
    if (QFile::exists(store::dataFilePath() + QStringLiteral(".away")))
      QFile::rename(store::dataFilePath() + QStringLiteral(".away"), store::dataFilePath());
  }
};

}  // namespace

class TestClerkAction : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    ui::registerWindow(QStringLiteral("ReadingWindow"), [](QWidget* parent) { return new ReadingWindow(parent); });
  }

  // A window's opening and its first activation are one action: one message, said once the window
  // is up and activated. In the window each click is an action of its own; a window opened from it
  // says its own opening's message, and the refill as it closes is the program's own. Readings
  // outside any action say nothing.
  void failedReadingsToldOnceAnAction() {
    testsupport::ProgramFolder pf;
    DataFileAway away;
    ReadingWindow* opened = nullptr;
    pf.messages().expectReadFailed().expectReadFailed().expectReadFailed();
    testsupport::openAsClerk(QStringLiteral("ReadingWindow"), [&](QWidget* w) {
      opened = static_cast<ReadingWindow*>(w);
      QCOMPARE(opened->activations, 1);
      QCOMPARE(pf.messages().shownCount(), 1);
      testsupport::click(opened->twice);
      QCOMPARE(pf.messages().shownCount(), 2);
      testsupport::whenModal(QStringLiteral("ReadingWindow"), [&](QWidget* child) {
        QCOMPARE(pf.messages().shownCount(), 3);
        child->close();
      });
      testsupport::click(opened->another);
      QCOMPARE(opened->activations, 2);  // the refill as the other window closed: nothing said
      QCOMPARE(pf.messages().shownCount(), 3);
      QVERIFY(!readOnce());  // outside any action
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // A wait for another copy's commit that ends with the lock is over as the store's reading that
  // met the lock ends: the connection's opening, a statement, a list read row by row, a record set.
  // Any wait is over when the action ends, also one of a connection outside the store's readings.
  void waitOverWithTheAction_data() {
    QTest::addColumn<QString>("reading");
    QTest::newRow("the connection's opening") << "open";
    QTest::newRow("a statement") << "query";
    QTest::newRow("a list read row by row") << "cursor";
    QTest::newRow("a record set") << "datacontrol";
    QTest::newRow("a connection of its own") << "raw";
  }
  void waitOverWithTheAction() {
    QFETCH(QString, reading);
    testsupport::ProgramFolder pf;
    std::optional<testsupport::CommitUnderWay> commit;
    const RecordedWaits waits([&] { commit.reset(); });  // a commit of a moment
    bool read = false, overAfterReading = false;
    clickRunning([&] {
      // Held on a connection already open, unless the opening itself is to meet it.
      store::Connection open;
      if (reading != QLatin1String("open")) open = store::Connection::open(store::File::Data);
      commit.emplace(store::dataFilePath());
      QVERIFY(commit->held());
      if (reading == QLatin1String("open") || reading == QLatin1String("query")) {
        read = readOnce();
      } else if (reading == QLatin1String("cursor")) {
        store::Cursor q(store::File::Data, QStringLiteral("SELECT pn FROM t9"));
        read = q.next();
      } else if (reading == QLatin1String("datacontrol")) {
        store::DataControl t9(store::File::Data, QStringLiteral("t9"));
        read = t9.refresh() && t9.recordCount() == 1;
      } else {
        sqlite3* h = nullptr;
        sqlite3_stmt* q = nullptr;
        sqlite3_open_v2(QFile::encodeName(store::dataFilePath()).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        store::waitWhenBusy(h);
        read = sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM t9", -1, &q, nullptr) == SQLITE_OK &&
               sqlite3_step(q) == SQLITE_ROW;
        sqlite3_finalize(q);
        sqlite3_close(h);
      }
      overAfterReading = waits.over();
    });
    QVERIFY(read);
    QCOMPARE(waits.begun(), 1);
    QCOMPARE(overAfterReading, reading != QLatin1String("raw"));
    QVERIFY(waits.over());
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // Another copy's commit held past the wait: an action waits for it once in all, its later
  // readings fail at once, and it says the message once, the wait over. The next action waits
  // again (a commit of a moment is waited for), and so does a reading of the program's own after it.
  void oneWaitAnAction() {
    testsupport::ProgramFolder pf;
    std::optional<testsupport::CommitUnderWay> commit(std::in_place, store::dataFilePath());
    QVERIFY(commit->held());
    bool endAtWait = false;
    const RecordedWaits waits([&] {
      if (endAtWait) commit.reset();
    });
    QList<bool> read;
    pf.messages().expectReadFailed();
    clickRunning([&] { read << readOnce() << readOnce() << readOnce(); });
    QCOMPARE(read, QList<bool>({false, false, false}));
    QCOMPARE(waits.begun(), 1);
    QVERIFY(waits.over());
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));

    commit.reset();
    commit.emplace(store::dataFilePath());
    endAtWait = true;
    clickRunning([&] { read = {readOnce()}; });
    QCOMPARE(read, QList<bool>({true}));
    commit.emplace(store::dataFilePath());
    QVERIFY(readOnce());
    QCOMPARE(waits.begun(), 3);
    QVERIFY(waits.over());
  }
};

SHOP_TEST_MAIN(TestClerkAction)
#include "tst_clerk_action.moc"
