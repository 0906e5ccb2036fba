#include "core/amount.h"
#include "core/apperror.h"
#include "core/rupiah.h"
#include "tests/core/testformats.h"

#include <QTest>
#include <limits>

class TestAmount : public QObject
{
    Q_OBJECT

private slots:
    void formatAmount_data();
    void formatAmount();
    void readers_data();
    void readers();
    void readWholeAmount_data();
    void readWholeAmount();
    void readWholeAmountFails_data();
    void readWholeAmountFails();
    void readWholeNumber_data();
    void readWholeNumber();
    void rupiahForms_data();
    void rupiahForms();
    void groupedRupiah();
    void plainNumberText_data();
    void plainNumberText();
    void separatorsFromLocale();
};

void TestAmount::formatAmount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("half") << 0.5 << "";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("999") << 999.0 << "999";
    QTest::newRow("999.5 rounds up") << 999.5 << "1.000";
    QTest::newRow("2.5 away from zero") << 2.5 << "3";
    QTest::newRow("1000") << 1000.0 << "1.000";
    QTest::newRow("37800") << 37800.0 << "37.800";
    QTest::newRow("1234567") << 1234567.0 << "1.234.567";
    QTest::newRow("int32 max") << 2147483647.0 << "2.147.483.647";
    QTest::newRow("-5") << -5.0 << "-5";
    QTest::newRow("-1500") << -1500.0 << "-1.500";
    QTest::newRow("-2.5 away from zero") << -2.5 << "-3";
    QTest::newRow("int32 min") << -2147483648.0 << "-2.147.483.648";
    QTest::newRow("beyond 32 bits") << 123456789012.0 << "123.456.789.012";
    QTest::newRow("just below 10^18") << 999999999999999872.0 << "999.999.999.999.999.872";
    QTest::newRow("10^18") << 1e18 << "1e+18";
    QTest::newRow("1.2 x 10^18 has no point") << 1.2e18 << "12e+17";
    QTest::newRow("-1.25 x 10^20") << -1.25e20 << "-125e+18";
    QTest::newRow("largest double") << 1.7976931348623157e308 << "17976931348623157e+292";
}

void TestAmount::formatAmount()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatAmount(value), text);
    // What is written reads back as the same amount, under either convention.
    for (const NumberFormat& fmt : {commaDecimal(), dotDecimal()}) {
        const NumberRead read = ReadPrice(text, fmt);
        QCOMPARE(read.ok, !text.isEmpty());
        QCOMPARE(read.value, roundedAmount(value));
    }
}

enum Reader
{
    Number,
    Price,
    Quantity,
    Percent
};
Q_DECLARE_METATYPE(Reader)

void TestAmount::readers_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    struct Case
    {
        const char* name;
        Reader reader;
        const char* text;
        bool ok;
        double value;
    };
    // Cases that read the same under both conventions.
    const Case both[] = {
        {"price grouped", Price, "10.000", true, 10000},
        {"price two groups", Price, "1.000.000", true, 1000000},
        {"price plain", Price, "15000", true, 15000},
        {"price empty", Price, "", false, 0},
        {"price trailing space", Price, "10.000 ", false, 0},
        {"quantity comma", Quantity, "1,5", true, 1.5},
        {"quantity negative", Quantity, "-2", true, -2},
        {"quantity two commas", Quantity, "1,5,2", false, 0},
        {"percent sign", Percent, "10%", true, 10},
        {"percent sign alone", Percent, "%", false, 0},
        {"leading spaces", Number, "  12", true, 12},
        {"plus sign", Number, "+3", true, 3},
        {"exponent", Number, "1e3", true, 1000},
        {"signed exponent", Number, "25E-1", true, 2.5},
        {"bare exponent", Number, "1e", false, 0},
        {"sign only", Number, "-", false, 0},
        {"letters", Number, "12a", false, 0},
        {"overflow", Number, "1e999", false, 0},
        {"underflow", Number, "1e-999", true, 0},
        {"non-ascii digit", Number, "\xd9\xa3", false, 0},
        {"infinity word", Number, "inf", false, 0},
    };
    for (const Case& c : both) {
        for (const char* convention : Conventions) {
            QTest::addRow("%s, %s", c.name, convention)
                << c.reader << QString(convention) << QString::fromUtf8(c.text) << c.ok << c.value;
        }
    }
    QTest::newRow("dot decimal read") << Number << "dot"
                                      << "1.5" << true << 1.5;
    QTest::newRow("dot decimal, dot refused") << Number << "comma"
                                              << "1.5" << false << 0.0;
    QTest::newRow("comma decimal read") << Number << "comma"
                                        << "1,5" << true << 1.5;
    QTest::newRow("comma decimal, thousands refused") << Number << "dot"
                                                      << "1,5" << false << 0.0;
    QTest::newRow("comma decimal, second comma kept") << Number << "comma"
                                                      << "1,5,2" << false << 0.0;
    QTest::newRow("leading point") << Number << "dot"
                                   << ".5" << true << 0.5;
    QTest::newRow("trailing point") << Number << "dot"
                                    << "5." << true << 5.0;
    QTest::newRow("point alone") << Number << "dot"
                                 << "." << false << 0.0;
    QTest::newRow("quantity dot, dot decimal") << Quantity << "dot"
                                               << "0.5" << true << 0.5;
    QTest::newRow("quantity dot, comma decimal") << Quantity << "comma"
                                                 << "0.5" << false << 0.0;
    QTest::newRow("price fraction, comma decimal") << Price << "comma"
                                                   << "1.999,5" << true << 1999.5;
}

void TestAmount::readers()
{
    QFETCH(Reader, reader);
    QFETCH(QString, convention);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);

    const NumberFormat fmt = formatNamed(convention);
    const NumberRead read = reader == Price      ? ReadPrice(text, fmt)
                            : reader == Quantity ? ReadQuantity(text, fmt)
                            : reader == Percent  ? ReadPercent(text, fmt)
                                                 : ReadNumber(text, fmt);
    QCOMPARE(read.ok, ok);
    QCOMPARE(read.value, value);
}

void TestAmount::readWholeAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("grouped") << "500.000" << 500000;
    QTest::newRow("negative grouped") << "-1.500" << -1500;
    QTest::newRow("leading spaces and plus") << "  +7" << 7;
    QTest::newRow("int32 max") << "2.147.483.647" << 2147483647;
    QTest::newRow("int32 min") << "-2.147.483.648" << int(-2147483647 - 1);
}

void TestAmount::readWholeAmount()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ReadWholeAmount(text), value);
}

void TestAmount::readWholeAmountFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("above int32") << "2.147.483.648"
                                 << "\"2147483648\" is an invalid integer";
    QTest::newRow("below int32") << "-2147483649"
                                 << "\"-2147483649\" is an invalid integer";
    QTest::newRow("letter") << "12a"
                            << "\"12a\" is an invalid integer";
    QTest::newRow("trailing space") << "1.000 "
                                    << "\"1000 \" is an invalid integer";
    QTest::newRow("only dots") << "..."
                               << "\"\" is an invalid integer";
    QTest::newRow("decimal comma") << "1,5"
                                   << "\"1,5\" is an invalid integer";
    QTest::newRow("eleven digits") << "50000000000"
                                   << "\"50000000000\" is an invalid integer";
}

void TestAmount::readWholeAmountFails()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        ReadWholeAmount(text);
        QFAIL("no error raised");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), message);
    }
}

void TestAmount::readWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("plain") << "50000" << true << 50000;
    QTest::newRow("negative") << "-2000" << true << -2000;
    QTest::newRow("dot fraction") << "999.5" << false << 0;
    QTest::newRow("comma fraction") << "999,5" << false << 0;
    QTest::newRow("grouped") << "1.000" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("above int32") << "2147483648" << false << 0;
}

void TestAmount::readWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    qint32 read = -1;
    QCOMPARE(ReadWholeNumber(text, &read), ok);
    QCOMPARE(read, value);
}

void TestAmount::rupiahForms_data()
{
    // none: the text is no amount in that form.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("typed");
    QTest::newRow("grouped") << "1.250.000"
                             << "1250000"
                             << "1250000";
    QTest::newRow("spaces around") << " 7500 "
                                   << "7500"
                                   << "none";
    QTest::newRow("plus") << "+7"
                          << "none"
                          << "7";
    QTest::newRow("dots anywhere") << "1.2.3"
                                   << "none"
                                   << "123";
    QTest::newRow("misgrouped") << "12.50"
                                << "none"
                                << "1250";
    QTest::newRow("beyond 32 bits") << "-9.000.000.000"
                                    << "-9000000000"
                                    << "none";
    QTest::newRow("beyond 64 bits") << "9223372036854775808"
                                    << "none"
                                    << "none";
    QTest::newRow("empty") << ""
                           << "none"
                           << "none";
}

void TestAmount::rupiahForms()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, typed);
    const auto shown = [](std::optional<qint64> value) {
        return value ? QString::number(*value) : QStringLiteral("none");
    };
    QCOMPARE(shown(readRupiah(text, RupiahForm::Written)), written);
    QCOMPARE(shown(readRupiah(text, RupiahForm::Typed)), typed);
}

void TestAmount::groupedRupiah()
{
    QCOMPARE(::groupedRupiah(0), QStringLiteral("0"));
    QCOMPARE(::groupedRupiah(127800), QStringLiteral("127.800"));
    QCOMPARE(::groupedRupiah(-1500), QStringLiteral("-1.500"));
    QCOMPARE(::groupedRupiah(std::numeric_limits<qint64>::min()),
             QStringLiteral("-9.223.372.036.854.775.808"));
}

void TestAmount::plainNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("comma");
    QTest::addColumn<QString>("dot");
    QTest::newRow("whole") << 50000.0 << "50000"
                           << "50000";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    QTest::newRow("negative zero") << -0.0 << "0"
                                   << "0";
    QTest::newRow("negative") << -1500.0 << "-1500"
                              << "-1500";
    QTest::newRow("half") << 999.5 << "999,5"
                          << "999.5";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345"
                                    << "123456789012345";
}

void TestAmount::plainNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, comma);
    QFETCH(QString, dot);
    QCOMPARE(PlainNumberText(value, commaDecimal()), comma);
    QCOMPARE(PlainNumberText(value, dotDecimal()), dot);
    QCOMPARE(TandaKoma(commaDecimal()), QString(","));
    QCOMPARE(TandaKoma(dotDecimal()), QString("."));
}

void TestAmount::separatorsFromLocale()
{
    const NumberFormat id = NumberFormat::fromLocaleName("id_ID");
    QCOMPARE(id.decimal, QChar(','));
    QCOMPARE(id.thousands, QChar('.'));
    const NumberFormat c = NumberFormat::fromLocaleName("C");
    QCOMPARE(c.decimal, QChar('.'));
    QCOMPARE(c.thousands, QChar(','));
}

QTEST_APPLESS_MAIN(TestAmount)
#include "tst_amount.moc"
