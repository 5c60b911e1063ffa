// The company details window: the boxes opened from t9, defaults on saving, the main window's
// title after a save, a refused write that keeps the window and the title, and each box beside
// its caption, at its designed width, in the window widened for its title.
#include <QLabel>
#include <QtTest>

#include "app/windows.h"
#include "shell/company_rules.h"
#include "shell/company_window.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/not_readable_now.h"
#include "support/widgets.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

using namespace shell;

namespace {
const QString kQuestion = QStringLiteral(" آيا تغييرات ذخيره شود ؟");
QString questionTitle() { return QString(16, QLatin1Char(' ')) + QStringLiteral("پيام"); }

// Stands in for the main window, found by its name.
struct MainWindow {
  QWidget w;
  MainWindow() {
    w.setObjectName(QStringLiteral("Form1"));
    w.setWindowTitle(QStringLiteral("old title"));
  }
};

void open(Form12& w) {
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
}

void clearAll(Form12& w) {
  for (QLineEdit* box : {w.Txt2, w.Txt3, w.Txt4, w.Txt5, w.Txt6}) box->clear();
}
}  // namespace

class TestCompanyWindow : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    ui::setupApplication(*qApp);
    app::registerWindows();
  }

  void opensWithTheStoredRow() {
    testsupport::ProgramFolder pf;
    QVERIFY(saveCompanyDetails({"فروشگاه", "12", "021", "0912", "تهران"}));
    Form12 w;
    QCOMPARE(QStringList({w.Txt2->text(), w.Txt3->text(), w.Txt4->text(), w.Txt5->text(), w.Txt6->text()}),
             QStringList({"فروشگاه", "12", "021", "0912", "تهران"}));
  }

  // Enter walks the boxes to the save button; a further Enter presses it.
  void savingEmptyBoxesStoresDefaultsAndRetitles() {
    testsupport::ProgramFolder pf;
    MainWindow main;
    Form12 w;
    open(w);
    clearAll(w);
    w.Txt5->setText(QStringLiteral(" "));
    pf.messages().expect(kQuestion, ui::mb::OkCancel, questionTitle());
    w.Txt2->setFocus();
    for (int i = 0; i < 6; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    const QString shop = withDefaults({}).name;
    QCOMPARE(readCompanyDetails(), std::optional<CompanyDetails>(CompanyDetails{shop, "-", "-", " ", "-"}));
    QCOMPARE(main.w.windowTitle(), shop);
    QVERIFY(!w.isVisible());
  }

  void cancelOrEscapeKeepsEverything() {
    testsupport::ProgramFolder pf;
    MainWindow main;
    const auto before = readCompanyDetails();
    Form12 w;
    open(w);
    w.Txt2->setText(QStringLiteral("new name"));
    pf.messages().expect(kQuestion, ui::mb::OkCancel, questionTitle(), ui::Answer::Cancel);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(w.Txt2->text(), QStringLiteral("new name"));
    QTest::keyClick(w.Txt2, Qt::Key_Escape);  // no question
    QVERIFY(!w.isVisible());
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(readCompanyDetails(), before);
    QCOMPARE(main.w.windowTitle(), QStringLiteral("old title"));
  }

  // Shown, the window is as wide as its title needs, the title as it is, and each box stands
  // beside its caption: its right edge no farther from the caption's right end than the widest
  // caption and the 8 pixels the register windows leave between a caption and its box. Each box
  // is as wide as designed: the name, code and telephone boxes shorter than the address box.
  void boxesBesideTheirCaptions() {
    testsupport::ProgramFolder pf;
    Form12 w;
    QVERIFY(testsupport::showActive(&w));
    const QString title = QString(35, QLatin1Char(' ')) + QStringLiteral("مشخصات شرکت/موسسه/فروشگاه");
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(w.width() >= testsupport::titleBarNeeds(title));

    // Each caption, its box and the box's width in twips: the shorter boxes keep theirs.
    struct Row {
      QString caption, box;
      int width;
    };
    const QList<Row> rows = {{QStringLiteral(" نام شخص "), QStringLiteral("Txt2"), 3600},
                             {QStringLiteral("کد ملي / کد اقتصادي"), QStringLiteral("Txt3"), 3600},
                             {QStringLiteral("تلفن"), QStringLiteral("Txt4"), 3600},
                             {QStringLiteral("تلفن همراه"), QStringLiteral("Txt5"), 3600},
                             {QStringLiteral("آدرس"), QStringLiteral("Txt6"), 5400}};
    auto captionOf = [&w](const QString& text) -> QLabel* {
      for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == text) return label;
      return nullptr;
    };
    int widest = 0;
    for (const auto& row : rows) {
      QVERIFY2(captionOf(row.caption), qPrintable(row.caption));
      widest = std::max(widest, captionOf(row.caption)->sizeHint().width());
    }
    for (const auto& [text, name, width] : rows) {
      const QRect caption = captionOf(text)->geometry();
      const QRect box = testsupport::child(&w, name)->geometry();
      const int captionLeft = caption.right() - captionOf(text)->sizeHint().width();
      QVERIFY2(box.right() < captionLeft && caption.right() - box.right() <= widest + 8,
               qPrintable(QStringLiteral("%1 ends at %2; its caption stands from %3 to %4, the widest caption is %5")
                              .arg(name)
                              .arg(box.right())
                              .arg(captionLeft)
                              .arg(caption.right())
                              .arg(widest)));
      QCOMPARE(box.width(), ui::twips(width));
    }
  }

  // Details the opening could not read (a crash's journal in a folder that cannot be written now,
  // another copy's commit held past the wait) are never shown as the stored ones, nor written over:
  // the opening says the read-failure message once and leaves the boxes empty; a telephone typed
  // and saved once the file can be read again gets the same message, and the stored row stays as it
  // was. Opened again, the window shows it.
  void unreadableDetailsAreNeitherShownNorWrittenOver_data() {
    using Now = testsupport::NotReadableNow;
    QTest::addColumn<Now::Kind>("kind");
    QTest::newRow("a crash's journal, the folder read-only") << Now::FolderReadOnly;
    QTest::newRow("a commit held past the wait") << Now::CommitHeld;
  }
  void unreadableDetailsAreNeitherShownNorWrittenOver() {
    using Now = testsupport::NotReadableNow;
    QFETCH(Now::Kind, kind);
    testsupport::ProgramFolder pf;
    const CompanyDetails stored{"فروشگاه", "12", "021", "0912", "تهران"};
    QVERIFY(saveCompanyDetails(stored));
    const QString data = pf.file(QStringLiteral("data.mdb"));
    std::optional<Now> notReadable;
    QVERIFY(testsupport::makeUnreadable(data, kind, notReadable));
    pf.messages().expectReadFailed().expectReadFailed();
    testsupport::openAsClerk(
        QStringLiteral("Form12"),
        [&](QWidget* w) {
          auto* form = static_cast<Form12*>(w);
          QCOMPARE(pf.messages().shownCount(), 1);
          for (QLineEdit* box : {form->Txt2, form->Txt3, form->Txt4, form->Txt5, form->Txt6})
            QCOMPARE(box->text(), QString());
          notReadable.reset();
          testsupport::typeInto(form, QStringLiteral("Txt4"), QStringLiteral("555"));
          testsupport::click(form->Command1);
          QCOMPARE(pf.messages().shownCount(), 2);
          QVERIFY(form->isVisible());
        },
        15000);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(readCompanyDetails(), std::optional<CompanyDetails>(stored));
    testsupport::openAsClerk(QStringLiteral("Form12"), [&](QWidget* w) {
      auto* form = static_cast<Form12*>(w);
      QCOMPARE(QStringList({form->Txt2->text(), form->Txt3->text(), form->Txt4->text(), form->Txt5->text(),
                            form->Txt6->text()}),
               QStringList({stored.name, stored.code, stored.tel, stored.mobile, stored.address}));
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  void refusedWriteKeepsWindowAndTitle() {
    testsupport::ProgramFolder pf;
    MainWindow main;
    QVERIFY(store::exec(store::File::Data,
                        QStringLiteral("CREATE TRIGGER t9_locked BEFORE UPDATE ON t9 BEGIN SELECT RAISE(ABORT, 'x'); END")));
    const auto before = readCompanyDetails();
    Form12 w;
    open(w);
    clearAll(w);
    w.Txt2->setText(QStringLiteral("new name"));
    pf.messages().expect(kQuestion, ui::mb::OkCancel, questionTitle());
    pf.messages().expect(QStringLiteral("خطا در ثبت اطلاعات. عمليات انجام نشد"), ui::mb::Stop, QStringLiteral("اخطار"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(w.isVisible());
    QCOMPARE(w.Txt2->text(), QStringLiteral("new name"));
    QCOMPARE(w.Txt3->text(), QString());
    QCOMPARE(main.w.windowTitle(), QStringLiteral("old title"));
    QCOMPARE(readCompanyDetails(), before);
  }
};

SHOP_TEST_MAIN(TestCompanyWindow)
#include "tst_company_window.moc"
