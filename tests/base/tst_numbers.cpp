// Reading numbers from entry texts and showing them: the lenient leading number, the strict parse,
// the display formats, whatever the system locale.
#include <QLocale>
#include <QTest>
#include <limits>

#include "base/numbers.h"

class NumbersTest : public QObject {
  Q_OBJECT

 private slots:
  // QLocale::setDefault changes the default for the whole test run, and a German locale writes a
  // comma as the decimal mark and a point between groups. Every expected text and value below is
  // in the point-decimal, comma-group form, so each check also shows that the functions ignore the
  // default locale.
  void initTestCase() {
    // A locale with other separators must not change anything.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }

  // The lenient reader takes the longest number at the start and stops at the first character that
  // cannot continue it. For example, "1,500" gives 1 because the comma stops it, "1.2.3" gives
  // 1.2, and "1 2" gives 12 because inner blanks are skipped. A text that does not start with a
  // number, such as "(3.00)" or "abc", gives 0 rather than failing.
  void leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("slash stops") << "12/5" << 12.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("parentheses") << "(3.00)" << 0.0;
    QTest::newRow("grouping stops") << "1,500" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign and unit") << " -7.5kg" << -7.5;
    QTest::newRow("blanks inside") << "1 2" << 12.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("leading point") << ".5" << 0.5;
    // A complete exponent is read ("2e3x" gives 2000), while a bare "e" with no digits is dropped
    // and leaves 2.
    QTest::newRow("exponent") << "2e3x" << 2000.0;
    QTest::newRow("bare exponent") << "2e" << 2.0;
    // Persian and Arabic-Indic digits count as digits here, so "۱۲۳" reads as 123.
    QTest::newRow("Persian digits") << QStringLiteral("۱۲۳") << 123.0;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("٤٥") << 45.0;
  }
  void leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(base::leadingNumber(text), value);
  }

  // The typed boxes' reader: an exponent is no part of the number.
  void leadingPlainNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Here the exponent is not part of the number, so "1E308" stops at the E and gives 1. Text
    // typed in a box can therefore never produce a huge or tiny value through an exponent. Compare
    // leadingNumber's "2e3x", which gives 2000.
    QTest::newRow("huge exponent") << "1E308" << 1.0;
    QTest::newRow("tiny exponent") << "5e-324" << 5.0;
    QTest::newRow("decimals") << "38.25" << 38.25;
    QTest::newRow("sign and unit") << " -7.5kg" << -7.5;
    QTest::newRow("Persian digits") << QStringLiteral("۳۸") << 38.0;
  }
  void leadingPlainNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(base::leadingPlainNumber(text), value);
  }

  // The limit falls between fifteen nines, which are accepted, and 1e15, the first value with
  // sixteen whole digits, which is refused for either sign. Infinity and NaN are refused too.
  // 5e-324 passes because only the size of the whole part is limited.
  void storable_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("storable");
    QTest::newRow("fifteen nines") << 999999999999999.0 << true;
    QTest::newRow("sixteen digits") << 1e15 << false;
    QTest::newRow("negative sixteen digits") << -1e15 << false;
    QTest::newRow("decimals") << -12345.678 << true;
    QTest::newRow("tiny") << 5e-324 << true;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
  }
  void storable() {
    QFETCH(double, value);
    QFETCH(bool, storable);
    QCOMPARE(base::storable(value), storable);
  }

  // The strict parse takes a text only when all of it is one number, with blanks allowed only
  // around it. Commas must split the digits before the point into groups of three with a first
  // group of one to three digits. So "1,5", "1500,000" and "1," are refused, and "1.500,5" is
  // refused rather than read as 1500.5. An exponent, percent sign, parentheses, inner blank, or a
  // lone sign or point is refused as well.
  void parseNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "1500" << true << 1500.0;
    QTest::newRow("grouped") << "1,500" << true << 1500.0;
    QTest::newRow("grouped millions") << "-12,345,678.25" << true << -12345678.25;
    QTest::newRow("blanks around") << "  42 " << true << 42.0;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("Persian digits") << QStringLiteral("۱,۵۰۰") << true << 1500.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("slash") << "12/5" << false << 0.0;
    QTest::newRow("bad group") << "1,5" << false << 0.0;
    QTest::newRow("long first group") << "1500,000" << false << 0.0;
    QTest::newRow("trailing comma") << "1," << false << 0.0;
    QTest::newRow("group after point") << "1.500,5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("parentheses") << "(3.00)" << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("percent") << "5%" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
  }
  void parseNumber() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = base::parseNumber(text);
    QCOMPARE(v.has_value(), ok);
    // For refused rows the value column is only filler and is never compared.
    if (ok) QCOMPARE(*v, value);
  }

  // parseShownNumber also reads the accounting parentheses as a minus, so "(1,500)" gives -1500.
  // Parentheses around a number that already has a sign, or around something that is not a number,
  // are refused.
  void shownNumberReadsParentheses() {
    QCOMPARE(base::parseShownNumber("(1,500)").value_or(0), -1500.0);
    QCOMPARE(base::parseShownNumber("1,500").value_or(0), 1500.0);
    QVERIFY(!base::parseShownNumber("(-5)"));
    QVERIFY(!base::parseShownNumber("(abc)"));
  }

  // These rows pin down the four display formats. The amount is rounded to a whole number,
  // grouped, with negatives in parentheses. The quantity has two decimals, is grouped, and uses
  // parentheses. The box format has two decimals, no grouping, a minus sign, and no zero before
  // the point below one (".50"). The grouped format is a whole number with a minus sign. A value
  // that rounds to zero, such as -0.001, shows no sign at all.
  void formats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("quantityBox");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("zero") << 0.0 << "0" << "0.00" << ".00" << "0";
    QTest::newRow("thousands") << 1500.0 << "1,500" << "1,500.00" << "1500.00" << "1,500";
    QTest::newRow("negative") << -1500.0 << "(1,500)" << "(1,500.00)" << "-1500.00" << "-1,500";
    QTest::newRow("fraction") << 0.5 << "1" << "0.50" << ".50" << "1";
    // Halves round away from zero: -0.5 is "(1)" as an amount and "-.50" in the box.
    QTest::newRow("negative fraction") << -0.5 << "(1)" << "(0.50)" << "-.50" << "-1";
    QTest::newRow("millions") << 1234567.891 << "1,234,568" << "1,234,567.89" << "1234567.89" << "1,234,568";
    // The binary double nearest 2.675 is slightly below it, yet the quantity shows 2.68. Rounding
    // therefore starts from the shortest decimal text "2.675", not from the exact binary value.
    QTest::newRow("binary edge") << 2.675 << "3" << "2.68" << "2.68" << "3";
    QTest::newRow("tiny negative") << -0.001 << "0" << "0.00" << ".00" << "0";
    QTest::newRow("hundred") << 100.0 << "100" << "100.00" << "100.00" << "100";
    // Large values keep every digit: no rounding step may push them to the next whole number.
    QTest::newRow("large amount") << 499999999999.0 << "499,999,999,999" << "499,999,999,999.00"
                                  << "499999999999.00" << "499,999,999,999";
    QTest::newRow("large amount, half") << -600000000000.5 << "(600,000,000,001)" << "(600,000,000,000.50)"
                                        << "-600000000000.50" << "-600,000,000,001";
    // Rounded once, from the shortest text that reads back as the value.
    QTest::newRow("large, just under a half") << 1569715606614.498 << "1,569,715,606,614" << "1,569,715,606,614.50"
                                              << "1569715606614.50" << "1,569,715,606,614";
    // This shows rounding done once, from the value. The .4996 rounds to .50 for two decimals, but
    // the whole amount stays 123,456,789,012. Rounding the already rounded .50 would have given
    // 013.
    QTest::newRow("large, four nines") << 123456789012.4996 << "123,456,789,012" << "123,456,789,012.50"
                                       << "123456789012.50" << "123,456,789,012";
    // The third decimal here is 4, so two decimals keep .23 even though 12 digits come before the
    // point.
    QTest::newRow("large quantity") << 12345678901.23498 << "12,345,678,901" << "12,345,678,901.23"
                                    << "12345678901.23" << "12,345,678,901";
    // 999.995 carries through every nine, which adds a digit and a group comma: "1,000.00".
    QTest::newRow("carry through nines") << 999.995 << "1,000" << "1,000.00" << "1000.00" << "1,000";
    // Whole numbers on both sides of 1e15 and a negative zero.
    QTest::newRow("largest whole of 15 digits") << 999999999999999.0 << "999,999,999,999,999"
                                                << "999,999,999,999,999.00" << "999999999999999.00"
                                                << "999,999,999,999,999";
    // The formats write 1e15 in full even though storable refuses it, because the display applies
    // no storage limit.
    QTest::newRow("1e15") << 1e15 << "1,000,000,000,000,000" << "1,000,000,000,000,000.00"
                          << "1000000000000000.00" << "1,000,000,000,000,000";
    QTest::newRow("negative whole") << -123456.0 << "(123,456)" << "(123,456.00)" << "-123456.00" << "-123,456";
    // A negative zero shows no minus sign and no parentheses.
    QTest::newRow("negative zero") << -0.0 << "0" << "0.00" << ".00" << "0";
  }

  // Any finite value is written in full, the largest ones too.
  void hugeValuesInFull() {
    // 1.8e307 has 308 whole digits, so the amount without commas is "18" followed by 306 zeros.
    // The quantity is that same text plus ".00".
    QString amount = base::formatAmount(1.8e307);
    QCOMPARE(base::formatQuantity(1.8e307), amount + QStringLiteral(".00"));
    QCOMPARE(amount.remove(u','), QStringLiteral("18") + QString(306, u'0'));
    // The largest double is written from its shortest digits, 17976931348623157, and every digit
    // after those is a zero.
    QVERIFY(base::formatAmount(-std::numeric_limits<double>::max()).startsWith(QStringLiteral("(179,769,313,486,231,570,000,")));
  }
  void formats() {
    QFETCH(double, value);
    QFETCH(QString, amount);
    QFETCH(QString, quantity);
    QFETCH(QString, quantityBox);
    QFETCH(QString, grouped);
    QCOMPARE(base::formatAmount(value), amount);
    QCOMPARE(base::formatQuantity(value), quantity);
    QCOMPARE(base::formatQuantityBox(value), quantityBox);
    QCOMPARE(base::formatGrouped(value), grouped);
  }

  // These are round trips: the amount text reads back through parseShownNumber, which accepts the
  // parentheses, and the box text through parseNumber. Only whole values are used because
  // formatAmount drops fractions. The -1 fallback differs from every value in the list.
  void formattedAmountsReadBack() {
    for (double v : {0.0, 7.0, 1500.0, -1500.0, 987654321.0}) {
      QCOMPARE(base::parseShownNumber(base::formatAmount(v)).value_or(-1), v);
      QCOMPARE(base::parseNumber(base::formatQuantityBox(v)).value_or(-1), v);
    }
  }

  // plainNumber writes no grouping, no trailing zeros and no exponent, as 1e16 shows. 0.1 + 0.2
  // comes out as "0.3" rather than its longer exact form, while 123456789012.345 keeps all fifteen
  // of its digits.
  void plainNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 36000.0 << "36000";
    QTest::newRow("half") << 2.5 << "2.5";
    QTest::newRow("below one") << 0.5 << "0.5";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 123456789012.345 << "123456789012.345";
    QTest::newRow("large whole") << 1e16 << "10000000000000000";
  }
  void plainNumber() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(base::plainNumber(value), text);
  }

  void asciiDigits() {
    // Persian and Arabic-Indic digits become ASCII in place, even when mixed in one string, and
    // the slashes, blank and letter are kept unchanged.
    QCOMPARE(base::asciiDigits(QStringLiteral("۱۴۰۳/٠٥/10 x")), QStringLiteral("1403/05/10 x"));
  }
};

QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
