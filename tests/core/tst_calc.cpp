/*
 * Tests the receipt arithmetic: HitungSubItem fills a row's shown total and hidden calculation
 * cells from the typed price, quantity and discount, HitungSubTotal adds up rows, hitungKembali
 * gives change from sub total and payment, formatBayar regroups a payment and recalculateDocument
 * applies them to a whole document. Amounts are text grouped with dots, such as 3.500, and zero
 * sums, change and payments print as empty text. Results outside the 32-bit range raise an
 * AppError whose message names the field, and several cases repeat for each convention in
 * Conventions with the same expected cells.
 */
#include "core/apperror.h"
#include "core/calc.h"
#include "core/rupiah.h"
#include "tests/core/testformats.h"

#include <QTest>

namespace {

// Sets only the three cells a user types; every other cell stays as a new ItemRow has it.
ItemRow typedRow(const QString& harga, const QString& jml, const QString& pot)
{
    ItemRow row;
    row[ItemRow::Harga] = harga;
    row[ItemRow::Jml] = jml;
    row[ItemRow::Pot] = pot;
    return row;
}

// One row per text, each with only TotalCalc set.
QVector<ItemRow> rowsWithTotalCalc(const QStringList& texts)
{
    QVector<ItemRow> rows;
    for (const QString& text : texts) {
        ItemRow row;
        row[ItemRow::TotalCalc] = text;
        rows << row;
    }
    return rows;
}

// Passes only if action throws an AppError whose message contains part; returning normally fails
// the test, and other exception types are not caught here.
void verifyError(const std::function<void()>& action, const QString& part)
{
    try {
        action();
        QFAIL("no error raised");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(part), qPrintable(e.message()));
    }
}

} // namespace

class TestCalc : public QObject
{
    Q_OBJECT

private slots:
    void hitungSubItem_data();
    void hitungSubItem();
    void subTotal_data();
    void subTotal();
    void fractionalTotalsCountAsShown_data();
    void fractionalTotalsCountAsShown();
    void subTotalOutsideInt32_data();
    void subTotalOutsideInt32();
    void kembaliWhileTyping();
    void kembali_data();
    void kembali();
    void kembaliErrors_data();
    void kembaliErrors();
    void formatBayar_data();
    void formatBayar();
    void moreThan255Rows();
};

void TestCalc::hitungSubItem_data()
{
    QTest::addColumn<QString>("convention");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("written");

    struct Case
    {
        const char* name;
        QStringList typed;   // Harga, Jml, Pot
        QStringList written; // Harga, Total, TotalCalc, TotalPotCalc, TotalBeforePotCalc
    };
    // Worked: 3.500 × 12 is 42.000 before the discount, 10% of that is 4.200, leaving Total 37.800
    // and the ungrouped TotalCalc 37800. A half discount rounds to even: 2.5 becomes 2 (total 23)
    // and 3.5 becomes 4 (total 31). Empty or unreadable input leaves the computed cells empty with
    // TotalCalc 0, and a discount above 100 gives a negative total.
    const Case cases[] = {
        {"discount", {"3500", "12", "10"}, {"3.500", "37.800", "37800", "4.200", "42.000"}},
        {"discount 2.5 to even", {"25", "1", "10"}, {"25", "23", "23", "2", "25"}},
        {"discount 3.5 to even", {"35", "1", "10"}, {"35", "31", "31", "4", "35"}},
        {"half quantity", {"12.500", "0,5", "0"}, {"12.500", "6.250", "6250", "", "6.250"}},
        {"negative quantity", {"2.000", "-1", "0"}, {"2.000", "-2.000", "-2000", "", "-2.000"}},
        {"empty discount", {"10.000", "1", ""}, {"10.000", "", "0", "", ""}},
        {"empty price", {"", "1", "0"}, {"", "", "0", "", ""}},
        {"unreadable price", {"12a", "1", "0"}, {"", "", "0", "", ""}},
        {"unreadable quantity", {"15000", "x", "0"}, {"15.000", "", "0", "", ""}},
        {"full discount", {"1.000", "3", "100"}, {"1.000", "", "0", "3.000", "3.000"}},
        {"discount above 100", {"1.000", "1", "150"}, {"1.000", "-500", "-500", "1.500", "1.000"}},
        {"percent sign", {"1.000", "1", "10%"}, {"1.000", "900", "900", "100", "1.000"}},
    };
    // Each case is added once per convention with the same expected cells, so whole amounts must
    // not depend on the decimal mark.
    for (const Case& c : cases) {
        for (const char* convention : Conventions) {
            QTest::addRow("%s, %s", c.name, convention) << QString(convention) << c.typed << c.written;
        }
    }
    // Only a fraction shows the convention: 1.999 × 0,5 is 999.5, which TotalCalc keeps with that
    // convention's decimal mark while Total rounds it to 1.000.
    QTest::newRow("fraction, comma") << "comma" << QStringList{"1.999", "0,5", "0"}
                                     << QStringList{"1.999", "1.000", "999,5", "", "1.000"};
    QTest::newRow("fraction, dot") << "dot" << QStringList{"1.999", "0,5", "0"}
                                   << QStringList{"1.999", "1.000", "999.5", "", "1.000"};
}

void TestCalc::hitungSubItem()
{
    QFETCH(QString, convention);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, written);
    ItemRow row = typedRow(typed.at(0), typed.at(1), typed.at(2));
    // Nomor and Deskripsi are set to check that HitungSubItem leaves them, and the typed Jml and
    // Pot, as they were.
    row[ItemRow::Nomor] = "7";
    row[ItemRow::Deskripsi] = "PENSIL";
    HitungSubItem(row, formatNamed(convention));
    const QStringList cells{row[ItemRow::Harga], row[ItemRow::Total], row[ItemRow::TotalCalc],
                            row[ItemRow::TotalPotCalc], row[ItemRow::TotalBeforePotCalc]};
    QCOMPARE(cells, written);
    QCOMPARE(row[ItemRow::Nomor], QString("7"));
    QCOMPARE(row[ItemRow::Deskripsi], QString("PENSIL"));
    QCOMPARE(row[ItemRow::Jml], typed.at(1));
    QCOMPARE(row[ItemRow::Pot], typed.at(2));
}

void TestCalc::subTotal_data()
{
    QTest::addColumn<QStringList>("totalCalc");
    QTest::addColumn<QString>("subTotal");
    // 37800 + 6250 + 0 + nothing gives 44.050: a never computed, empty TotalCalc counts as zero.
    QTest::newRow("computed, zero and never computed") << QStringList{"37800", "6250", "0", ""} << "44.050";
    // A zero sum prints as empty text, the same as having no rows.
    QTest::newRow("sums to zero") << QStringList{"1500", "-1500"} << "";
    QTest::newRow("no rows") << QStringList{} << "";
    // Unreadable text, including text with a space or letters, adds nothing instead of raising an
    // error.
    QTest::newRow("unreadable adds nothing") << QStringList{"1000", "abc", " 5x"} << "1.000";
    QTest::newRow("negative") << QStringList{"-2000", "500"} << "-1.500";
}

void TestCalc::subTotal()
{
    QFETCH(QStringList, totalCalc);
    QFETCH(QString, subTotal);
    for (const char* convention : Conventions) {
        QCOMPARE(HitungSubTotal(rowsWithTotalCalc(totalCalc), formatNamed(convention)), subTotal);
    }
}

void TestCalc::fractionalTotalsCountAsShown_data()
{
    QTest::addColumn<QString>("convention");
    for (const char* convention : Conventions) {
        QTest::newRow(convention) << QString(convention);
    }
}

// The sub total always equals the sum of the line totals as they are printed.
void TestCalc::fractionalTotalsCountAsShown()
{
    QFETCH(QString, convention);
    const NumberFormat fmt = formatNamed(convention);
    QVector<ItemRow> rows{typedRow("1.999", "0,5", "0"),  typedRow("1.999", "0,5", "0"),
                          typedRow("12.500", "0,5", "0"), typedRow("333", "0,3", "0"),
                          typedRow("3", "0,25", "0"),     typedRow("1.001", "-0,5", "0")};
    // Adds the whole amounts as the receipt prints them, read back from each Total cell.
    qint64 printed = 0;
    for (ItemRow& row : rows) {
        HitungSubItem(row, fmt);
        printed += ReadWholeAmount(row[ItemRow::Total]);
    }
    // 1.000 + 1.000 + 6.250 + 100 + 0 - 501
    QCOMPARE(printed, qint64(7849));
    // FormatAmount(7849) is the grouped text the sub total must equal.
    QCOMPARE(HitungSubTotal(rows, fmt), FormatAmount(printed));
}

void TestCalc::subTotalOutsideInt32_data()
{
    QTest::addColumn<QStringList>("totalCalc");
    // Each row either leaves the 32-bit range by one or holds a single line already beyond it; the
    // error must name Sub total.
    QTest::newRow("above") << QStringList{"2147483647", "1"};
    QTest::newRow("below") << QStringList{"-2147483648", "-1"};
    QTest::newRow("one line beyond") << QStringList{"3000000000"};
    QTest::newRow("huge line") << QStringList{"1e300", "1"};
}

void TestCalc::subTotalOutsideInt32()
{
    QFETCH(QStringList, totalCalc);
    verifyError([&] { HitungSubTotal(rowsWithTotalCalc(totalCalc), dotDecimal()); }, "Sub total");
    // Cancelling lines keep the sum exact.
    QCOMPARE(HitungSubTotal(rowsWithTotalCalc({"3000000000", "-2999999999"}), dotDecimal()), QString("1"));
}

void TestCalc::kembaliWhileTyping()
{
    // Payment grows digit by digit, 5, 50, 500 up to 500000, against a sub total of 450.000: 5 -
    // 450.000 is -449.995 and 500.000 - 450.000 is 50.000. The ungrouped payment is read as the
    // same number a grouped one would be.
    const QStringList expected{"-449.995", "-449.950", "-449.500", "-445.000", "-400.000", "50.000"};
    QString bayar;
    for (const QString& kembali : expected) {
        bayar += bayar.isEmpty() ? "5" : "0";
        QCOMPARE(hitungKembali("450.000", bayar), kembali);
    }
    QCOMPARE(::formatBayar(bayar), QString("500.000"));
}

void TestCalc::kembali_data()
{
    QTest::addColumn<QString>("subTotal");
    QTest::addColumn<QString>("bayar");
    QTest::addColumn<QString>("kembali");
    QTest::newRow("paid exactly") << "450.000"
                                  << "450.000"
                                  << "";
    QTest::newRow("nothing paid") << "450.000"
                                  << ""
                                  << "-450.000";
    // An empty sub total counts as zero, so the change is the whole payment, regrouped.
    QTest::newRow("no sub total") << ""
                                  << "75000"
                                  << "75.000";
    // 2147483646 - (-1) is 2147483647, the largest 32-bit value, still accepted.
    QTest::newRow("edge of the range") << "-1"
                                       << "2147483646"
                                       << "2.147.483.647";
}

void TestCalc::kembali()
{
    QFETCH(QString, subTotal);
    QFETCH(QString, bayar);
    QFETCH(QString, kembali);
    QCOMPARE(hitungKembali(subTotal, bayar), kembali);
}

void TestCalc::kembaliErrors_data()
{
    QTest::addColumn<QString>("subTotal");
    QTest::addColumn<QString>("bayar");
    QTest::addColumn<QString>("message");
    // An eleven-digit payment is rejected as an integer, and the message quotes it.
    QTest::newRow("eleven digits") << "450.000"
                                   << "50000000000"
                                   << "\"50000000000\" is an invalid integer";
    QTest::newRow("bad sub total") << "4x"
                                   << "1"
                                   << "\"4x\" is an invalid integer";
    // 2147483647 - (-1) is one past the largest 32-bit value and -2 - 2147483647 one below the
    // smallest, so both raise an error naming Kembali.
    QTest::newRow("change above range") << "-1"
                                        << "2147483647"
                                        << "Kembali";
    QTest::newRow("change below range") << "2.147.483.647"
                                        << "-2"
                                        << "Kembali";
}

void TestCalc::kembaliErrors()
{
    QFETCH(QString, subTotal);
    QFETCH(QString, bayar);
    QFETCH(QString, message);
    verifyError([&] { hitungKembali(subTotal, bayar); }, message);
}

void TestCalc::formatBayar_data()
{
    QTest::addColumn<QString>("bayar");
    QTest::addColumn<QString>("written");
    QTest::newRow("digits") << "500000"
                            << "500.000";
    QTest::newRow("empty") << ""
                           << "";
    // Zero and an empty payment both print as empty text; already grouped text keeps its grouping.
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("grouped already") << "1.500"
                                     << "1.500";
}

void TestCalc::formatBayar()
{
    QFETCH(QString, bayar);
    QFETCH(QString, written);
    QCOMPARE(::formatBayar(bayar), written);
    // Letters among the digits raise an error quoting the input.
    verifyError([] { ::formatBayar("12a"); }, "\"12a\" is an invalid integer");
}

void TestCalc::moreThan255Rows()
{
    ReceiptDocument doc;
    // 300 identical rows of 1.000 × 1; the last one must still get its Total, and the sub total
    // 300.000 leaves 400.000 - 300.000 = 100.000 change while Bayar stays as typed.
    doc.Items.fill(typedRow("1.000", "1", "0"), 300);
    doc.Bayar = "400.000";
    recalculateDocument(doc, commaDecimal());
    QCOMPARE(doc.Items.last()[ItemRow::Total], QString("1.000"));
    QCOMPARE(doc.SubTotal, QString("300.000"));
    QCOMPARE(doc.Kembali, QString("100.000"));
    QCOMPARE(doc.Bayar, QString("400.000"));
}

QTEST_APPLESS_MAIN(TestCalc)
#include "tst_calc.moc"
