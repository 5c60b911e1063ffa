// Saving a page as PDF through the file dialog, as the report preview's button offers it: the
// question before a file is replaced reads right to left, the file's name as it is written.
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "platform/report_control.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "support/text_order.h"
#include "ui/look.h"
#include "support/test_main.h"

namespace {
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestPdfFallback : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::setupApplication(*qApp); }

  // "1405.09.22.pdf از قبل موجود است." with its full stop at the left end, where the sentence
  // ends for a Persian reader, and the name as it is written: "1405.09.22.pdf" and a name that
  // begins with Latin letters left to right, one that begins with Persian letters ("گزارش فروش
  // 1403.pdf") right to left. No keeps the old file.
  void replaceQuestionReadsRightToLeft_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::LayoutDirection>("written");
    QTest::newRow("digits") << QStringLiteral("1405.09.22.pdf") << Qt::LeftToRight;
    QTest::newRow("Persian") << QStringLiteral("گزارش فروش 1403.pdf") << Qt::RightToLeft;
    QTest::newRow("Latin, a Persian word after") << QStringLiteral("sales فروش 1403.pdf") << Qt::LeftToRight;
  }
  void replaceQuestionReadsRightToLeft() {
    QFETCH(QString, name);
    QFETCH(Qt::LayoutDirection, written);
    testsupport::ProgramFolder pf;
    QVERIFY(testsupport::copyReportFiles());
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    QString question;
    QFont font;
    testsupport::whenPreviewUp([&](QDialog* preview) {
      testsupport::whenModalOf<QFileDialog>([&](QFileDialog* dialog) {
        testsupport::whenModalOf<QMessageBox>([&](QMessageBox* box) {
          if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            question = label->text();
            font = label->font();
          }
          QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
          nameBox->setText(path);
          QTest::keyClick(nameBox, Qt::Key_Return);
        }
        dialog->reject();
      });
      for (QAction* a : preview->findChildren<QAction*>())
        if (a->objectName() == QStringLiteral("saveAsPdf")) a->trigger();
    });
    platform::ReportControl report;
    report.setReportFileName(platform::reportFilePath(QStringLiteral("\\psr.rpt")));
    report.setPdfName(QFileInfo(name).completeBaseName());
    QVERIFY(report.start());
    QCOMPARE(bytesOf(path), QByteArray("old"));

    // Qt's own question, with marks that are not drawn.
    QCOMPARE(testsupport::withoutMarks(question),
             QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(name));
    // Right to left, however its label is drawn: a label draws its text in the text's own direction.
    QVERIFY(question.isRightToLeft());
    const QString sentence = question.left(question.indexOf(QLatin1Char('\n')));
    QVERIFY(sentence.endsWith(QLatin1Char('.')));
    const testsupport::LaidOutLine line(sentence, Qt::RightToLeft, font);
    for (qsizetype i = 0; i + 1 < sentence.size(); ++i)
      QVERIFY2(!(line.x(i) < line.x(sentence.size() - 1)), "the full stop ends the sentence at its left");
    const qsizetype at = sentence.indexOf(name);
    QVERIFY(at >= 0);
    QVERIFY2(line.readsAs(at, at + name.size() - 1, written), qPrintable(sentence));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }
};

SHOP_TEST_MAIN(TestPdfFallback)
#include "tst_pdf_fallback.moc"
