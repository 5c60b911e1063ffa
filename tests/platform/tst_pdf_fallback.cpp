// Saving a page as PDF through the file dialog, as the preview and the direct prints offer it:
// the question before a file is replaced reads right to left, the file's name as it is written.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "platform/pdf_fallback.h"
#include "support/drive.h"
#include "support/text_order.h"
#include "ui/look.h"

class TestPdfFallback : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::setupApplication(*qApp); }

  // "1405.09.22.pdf از قبل موجود است." with its full stop at the left end, where the sentence
  // ends for a Persian reader, and the name reading "1405.09.22.pdf"; No keeps the old file.
  void replaceQuestionReadsRightToLeft() {
    QTemporaryDir folder;
    const QString name = QStringLiteral("1405.09.22.pdf");
    const QString path = folder.filePath(name);
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    QString question;
    QFont font;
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
    bool written = false;
    const platform::PdfWriter write = [&](const QString&) { return written = true; };
    platform::saveAsPdf(QStringLiteral("x"), write, nullptr);
    QVERIFY(!written);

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
    QVERIFY2(line.writtenLeftToRight(at, at + name.size() - 1), qPrintable(sentence));
  }
};

QTEST_MAIN(TestPdfFallback)
#include "tst_pdf_fallback.moc"
