// The joined texts of a searched field: the rows found for a needle, by the one pass over all
// texts and among given rows, with the texts as written and with Latin letters as capitals (kept
// so from the start, or as a folded copy), and with texts put in place of others.
#include <QTest>

#include "base/joined_texts.h"

using base::JoinedTexts;

namespace {

struct Row {
  bool has;
  QString text;
};

// A row without a value, an empty text, a text holding the separator, repeated hits in one text,
// Latin letters of both cases and other letters that are not folded.
const QList<Row> kRows = {{true, QStringLiteral("Bolt 12")}, {false, QString()},
                          {true, QString()},                 {true, QStringLiteral("bolt nut")},
                          {true, QString::fromUtf16(u"a\0b", 3)}, {true, QStringLiteral("121212")},
                          {true, QStringLiteral("Élan é")}};

JoinedTexts joined(JoinedTexts::Letters letters) {
  JoinedTexts t;
  for (const Row& r : kRows) t.add(r.has, r.text, letters);
  return t;
}

// The same rows put by set() in place of others, out of order: texts longer, shorter, of the
// same length, missing and the other way round.
JoinedTexts setOverOthers() {
  JoinedTexts t;
  for (const QString& text : {QStringLiteral("a text longer than any"), QStringLiteral("x"), QStringLiteral("y"),
                              QStringLiteral("bolt-nut"), QString(), QStringLiteral("zz"), QStringLiteral("ÉLAN É")})
    t.add(!text.isNull(), text);
  for (int r : {6, 0, 3, 1, 5, 2, 4}) t.set(r, kRows[r].has, kRows[r].text);
  return t;
}

}  // namespace

class JoinedTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void find_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QList<int>>("asWritten");  // the rows found in the texts as written
    QTest::addColumn<QList<int>>("capitals");   // and in the texts with Latin capitals
    QTest::newRow("empty: every row with a value") << QString() << QList<int>{0, 2, 3, 4, 5, 6}
                                                    << QList<int>{0, 2, 3, 4, 5, 6};
    QTest::newRow("digits") << "12" << QList<int>{0, 5} << QList<int>{0, 5};
    QTest::newRow("repeated in one text") << "1212" << QList<int>{5} << QList<int>{5};
    QTest::newRow("small letters") << "bolt" << QList<int>{3} << QList<int>{};
    QTest::newRow("capitals") << "BOLT" << QList<int>{} << QList<int>{0, 3};
    QTest::newRow("blank inside") << "OLT 1" << QList<int>{} << QList<int>{0};
    QTest::newRow("the separator") << QString(QChar(u'\0')) << QList<int>{4} << QList<int>{4};
    QTest::newRow("around the separator") << QString::fromUtf16(u"A\0B", 3) << QList<int>{} << QList<int>{4};
    QTest::newRow("not a Latin letter a-z") << QStringLiteral("é") << QList<int>{6} << QList<int>{6};
    QTest::newRow("capital not from a-z") << QStringLiteral("ÉLAN") << QList<int>{} << QList<int>{6};
    QTest::newRow("across two texts") << QString::fromUtf16(u"nut\0a", 5) << QList<int>{} << QList<int>{};
    QTest::newRow("nothing") << "zzz" << QList<int>{} << QList<int>{};
  }
  void find() {
    QFETCH(QString, needle);
    QFETCH(QList<int>, asWritten);
    QFETCH(QList<int>, capitals);
    const QList<int> all{0, 1, 2, 3, 4, 5, 6};
    const QList<int> some{6, 5, 1, 0};  // found among these in their order
    auto among = [&](const QList<int>& found) {
      QList<int> rows;
      for (int r : some)
        if (found.contains(r)) rows.append(r);
      return rows;
    };
    const JoinedTexts written = joined(JoinedTexts::Letters::AsWritten), set = setOverOthers();
    for (const JoinedTexts& t : {written, set}) {
      QCOMPARE(t.size(), int(kRows.size()));
      QCOMPARE(t.find(needle), asWritten);
      QCOMPARE(t.findAmong(needle, all), asWritten);
      QCOMPARE(t.findAmong(needle, some), among(asWritten));
    }
    for (const JoinedTexts& folded : {joined(JoinedTexts::Letters::LatinCapitals), written.folded(), set.folded()}) {
      QCOMPARE(folded.find(needle), capitals);
      QCOMPARE(folded.findAmong(needle, all), capitals);
      QCOMPARE(folded.findAmong(needle, some), among(capitals));
    }
  }
};

QTEST_GUILESS_MAIN(JoinedTextsTest)
#include "tst_joined_texts.moc"
