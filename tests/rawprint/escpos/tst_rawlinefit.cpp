/*
 * Checks that rawReceiptLines keeps overflowing item and payment values whole, apart and inside
 * the paper width, and leaves alone any line the plain column layout already prints well. Data
 * rows pin the exact output for crowded rows and payments, and a seeded random run checks the same
 * rules over 400 receipts. ExpectedLines rebuilds each row's logical lines and their plain form.
 * RowFault shares the printed lines out among those logical lines and judges each one with
 * LineFault. PaymentFault judges one payment field against its three allowed shapes.
 */
#include "rawprint/escpos/rawlayout.h"
#include "tests/rawprint/escpos/workedexamples.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace WorkedExamples;

// These declarations let QTest data columns and QFETCH carry ItemRow and RawTextWidth values.
Q_DECLARE_METATYPE(ItemRow)
Q_DECLARE_METATYPE(RawTextWidth)

// Item and payment lines whose values do not fit their columns: within the paper, every value whole
// and apart, and every line that fits as the plain layout prints it.
class TestRawLineFit : public QObject
{
    Q_OBJECT

private slots:
    void crowdedRows_data();
    void crowdedRows();
    void crowdedPayments_data();
    void crowdedPayments();
    void randomReceipts();
};

namespace {

// Payment labels in the order of the payment fields. The tests index this list with the same field
// number they use for the shown flags, and index 2 is the label whose value is left-justified.
const QStringList Labels{"SUB TOTAL: ", "BAYAR: ", "CASH/BANK: ", "KEMBALI: "};

// Comparisons and splits ignore the CRLF that ends each printed line; a line without it is
// returned as it is.
QByteArray Bare(const QByteArray& line)
{
    return line.endsWith("\r\n") ? line.chopped(2) : line;
}

// The words of a line. On 32 columns the " x" before the quantity is a word of its own even where
// the quantity fills its column.
QList<QByteArray> Words(QByteArray line, int width)
{
    // Example: "4.000 x100" becomes "4.000 x 100", so its words are 4.000, x and 100, which match
    // the expected value list, where x is a value of its own.
    if (width == 32) {
        line.replace(" x", " x ");
    }
    // simplified collapses runs of spaces, and removeAll drops the single empty word that
    // splitting an all-space line yields.
    QList<QByteArray> words = line.simplified().split(' ');
    words.removeAll(QByteArray());
    return words;
}

// What is wrong with the lines of one item line (or discount line) as printed: a line wider than
// the paper that is not one value too wide for any line, from the line start; words that are not
// the start of the description followed by the values in order; or no description at all. Empty
// when nothing is.
QString LineFault(const QList<QByteArray>& lines, int width, const QString& description,
                  const QList<QByteArray>& values)
{
    QList<QByteArray> words;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> own = Words(Bare(line), width);
        // An over-wide line passes only if it starts at column 0, holds at most two words and ends
        // in a word of at least width − 1 bytes, a value that could not fit any line. At width 42
        // a 50-digit value alone on its line passes, but the same value indented does not.
        if (Bare(line).size() > width &&
            (line.startsWith(' ') || own.size() > 2 || own.last().size() < width - 1)) {
            return "line wider than the paper: " + Bare(line);
        }
        words += own;
    }
    // All the words of the lines, in order, must end with exactly the expected values, so a value
    // split over two words, or two values run together, fails here.
    if (words.size() < values.size() || words.mid(words.size() - values.size()) != values) {
        return "values not whole and apart: " + lines.join("|");
    }
    // The words before the values must be a prefix of the description with its spaces collapsed,
    // so a cut inside a word such as "SMARTPHONE LIPAT ULTR" passes. They must also be empty
    // exactly when the description is blank.
    const QByteArray start = words.mid(0, words.size() - values.size()).join(' ');
    if (!description.simplified().toUtf8().startsWith(start) ||
        (start.isEmpty() != description.trimmed().isEmpty())) {
        return "description not kept: " + lines.join("|");
    }
    return QString();
}

QString discount(const ItemRow& row, bool potShown)
{
    return potShown ? "-" + row[ItemRow::Pot] + "%" : QString();
}

// A pot of "" or "0" gives no discount line on 42 and 48 columns, while the 32-column line still
// prints "-0%" when potShown.
bool hasDiscountLine(const ItemRow& row)
{
    return !row[ItemRow::Pot].isEmpty() && row[ItemRow::Pot] != "0";
}

// Empty values print nothing, so they are left out of the words a line must end with.
QList<QByteArray> Present(const QStringList& values)
{
    QList<QByteArray> present;
    for (const QString& value : values) {
        if (!value.isEmpty()) {
            present.append(value.toUtf8());
        }
    }
    return present;
}

// One line of the plain layout: the description cut or padded to its column, then each value
// right-justified to its own.
QByteArray Plain(const QString& description, int descriptionColumn, const QStringList& values,
                 const QList<int>& columns)
{
    // left cuts the description and leftJustified pads it, but rightJustified never truncates. A
    // value longer than its column therefore pushes the line past the paper, and this is how
    // RowFault tells which rows the plain layout cannot print.
    QString line = description.left(descriptionColumn).leftJustified(descriptionColumn);
    for (int i = 0; i < values.size(); ++i) {
        line += values[i].rightJustified(columns[i]);
    }
    return line.toUtf8() + "\r\n";
}

// One logical line: the values the row prints on it and the plain layout's line.
struct Expected
{
    QString description;
    QList<QByteArray> values;
    QByteArray plain;
};

// On 32 columns a row gives the description alone, then price, x with quantity, discount and total
// in columns 10, 5, 6 and 11. On 48 columns it gives description, price, quantity and pre-discount
// total in 19/11/5/13, and any other width uses 21/7/3/11. Only when hasDiscountLine holds does a
// discount line follow, in 35/13 or 31/11.
QList<Expected> ExpectedLines(const ItemRow& row, int width, bool potShown)
{
    const QString& desc = row[ItemRow::Deskripsi];
    const QString& price = row[ItemRow::Harga];
    const QString& qty = row[ItemRow::Jml];
    const QString& before = row[ItemRow::TotalBeforePotCalc];
    const QString& pot = row[ItemRow::TotalPotCalc];
    if (width == 32) {
        const QString x = " x" + qty.rightJustified(3);
        return {
            {desc, {}, Plain(desc, 32, {}, {})},
            {QString(), Present({price, "x", qty, discount(row, potShown), row[ItemRow::Total]}),
             Plain(QString(), 0, {price, x, discount(row, potShown), row[ItemRow::Total]}, {10, 5, 6, 11})}};
    }
    const bool wide = width == 48;
    QList<Expected> lines{{desc, Present({price, qty, before}),
                           Plain(desc, wide ? 19 : 21, {price, qty, before},
                                 wide ? QList<int>{11, 5, 13} : QList<int>{7, 3, 11})}};
    if (hasDiscountLine(row)) {
        lines.append({QString(), Present({discount(row, potShown), pot}),
                      Plain(QString(), 0, {discount(row, potShown), pot}, {wide ? 35 : 31, wide ? 13 : 11})});
    }
    return lines;
}

// What is wrong with one row's lines: every logical line fits the paper with its values apart, and
// one that the plain layout already prints so is printed so.
QString RowFault(const QList<QByteArray>& lines, const ItemRow& row, int width, bool potShown)
{
    // at is the index of the first printed line not yet given to a logical line.
    int at = 0;
    const QList<Expected> expected = ExpectedLines(row, width, potShown);
    for (int e = 0; e < expected.size(); ++e) {
        // A logical line ends with the line that completes its values; the last takes the rest.
        int end = at + 1;
        // A logical line with values ends at the first printed line after which the collected
        // words end with those values. One without values, the 32-column description, takes
        // exactly one line.
        if (e + 1 < expected.size() && !expected[e].values.isEmpty()) {
            QList<QByteArray> words;
            for (end = at; end < lines.size(); ++end) {
                words += Words(Bare(lines[end]), width);
                if (words.size() >= expected[e].values.size() &&
                    words.mid(words.size() - expected[e].values.size()) == expected[e].values) {
                    break;
                }
            }
            // This turns the index of the completing line into an exclusive end.
            ++end;
        } else if (e + 1 == expected.size()) {
            end = lines.size();
        }
        const QList<QByteArray> own = lines.mid(at, end - at);
        const QString fault = LineFault(own, width, expected[e].description, expected[e].values);
        if (!fault.isEmpty()) {
            return fault;
        }
        // If the plain line alone would pass LineFault, the layout must print exactly that line.
        // Example at width 42 for buku: the plain form runs "4.000" and "100" together as
        // "4.000100", which fails. So the row may be refitted, here to "BUKU TULIS PAPERLINE
        // 4.000 100    400.000".
        if (LineFault({expected[e].plain}, width, expected[e].description, expected[e].values).isEmpty() &&
            own != QList<QByteArray>{expected[e].plain}) {
            return "a line that fits changed: " + own.join("|") + " for " + expected[e].plain;
        }
        at = end;
    }
    return QString();
}

// The shapes are tried in order. First comes the plain line: the label right-justified to the
// width minus a value column of 12 on 48 paper (11 otherwise), then the value in that column,
// left-justified for CASH/BANK. If that is too wide, label and value go together right-justified;
// failing that, the plain label line comes first and the value follows alone, right-justified and
// uncut.
QString PaymentFault(const QList<QByteArray>& lines, int width, const QString& label, const QString& value)
{
    const QByteArray whole = (label + value).toUtf8();
    const int valueWidth = width == 48 ? 12 : 11;
    const QByteArray plain =
        label.rightJustified(width - valueWidth).toUtf8() +
        (label == Labels[2] ? value.leftJustified(valueWidth) : value.rightJustified(valueWidth)).toUtf8();
    if (plain.size() <= width) {
        return lines == QList<QByteArray>{plain + "\r\n"} ? QString()
                                                          : "a line that fits changed: " + lines.join("|");
    }
    // Example at 32 columns with "TRANSFER BCA": the plain form is 21 + 12 = 33 bytes, too wide.
    // "CASH/BANK: TRANSFER BCA" is 23 bytes, so it prints after 9 spaces.
    if (whole.size() <= width) {
        return lines == QList<QByteArray>{whole.rightJustified(width) + "\r\n"}
                   ? QString()
                   : "label not moved left: " + lines.join("|");
    }
    const QByteArray own = value.toUtf8().rightJustified(width);
    return lines ==
                   QList<QByteArray>{label.rightJustified(width - valueWidth).toUtf8() + "\r\n", own + "\r\n"}
               ? QString()
               : "value not on a line of its own: " + lines.join("|");
}

// The lines between the two separators of a receipt with items only.
QList<QByteArray> Table(const QVector<ItemRow>& rows, int width, bool potShown,
                        RawTextWidth unit = RawTextWidth::Bytes)
{
    ReceiptDocument doc;
    doc.Items = rows;
    // With all four payment flags false, the first and last lines are the separators that mid
    // drops.
    const QList<QByteArray> lines = rawReceiptLines(
        doc, BodyMode::Tabulasi, tabulasiLayout(potShown, {{false, false, false, false}}), width, unit);
    return lines.mid(1, lines.size() - 2);
}

// Rupiah text: digits grouped by dots.
QString Amount(QRandomGenerator& random, int maxDigits)
{
    // The first digit is 1 to 9, so there is never a leading zero, and 0 to maxDigits − 1 more
    // follow. Dots go every three places from the right: "1234567" gets one at 4, then at 1,
    // giving "1.234.567".
    QString digits = QString::number(random.bounded(1, 10));
    for (int n = random.bounded(maxDigits); n > 0; --n) {
        digits += QChar('0' + random.bounded(10));
    }
    for (int at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, '.');
    }
    return digits;
}

// Blank one time in six, so the rows also meet missing prices, quantities and amounts.
QString Sometimes(QRandomGenerator& random, const QString& text)
{
    return random.bounded(6) == 0 ? QString() : text;
}

// Descriptions are 0 to 33 capital letters and spaces, so some are empty, some blank and some
// longer than any description column. Quantities run to 2 or 5 digits, a quarter of them with
// ",5", and the pots include none, zero and decimal percentages.
ItemRow RandomRow(QRandomGenerator& random)
{
    static const QStringList pots{"", "0", "5", "10", "12,5", "100", "2,25"};
    QString description;
    for (int n = random.bounded(34); n > 0; --n) {
        description += random.bounded(6) == 0 ? QChar(' ') : QChar('A' + random.bounded(26));
    }
    QString qty = QString::number(random.bounded(1, random.bounded(2) ? 100 : 100000));
    if (random.bounded(4) == 0) {
        qty += ",5";
    }
    return Row({"1", description, Sometimes(random, Amount(random, 9)), Sometimes(random, qty),
                pots[random.bounded(pots.size())], Sometimes(random, Amount(random, 12)), "",
                Sometimes(random, Amount(random, 10)), Sometimes(random, Amount(random, 12))});
}

} // namespace

void TestRawLineFit::crowdedRows_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<ItemRow>("row");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<RawTextWidth>("unit");

    const ItemRow buku =
        Row({"", "BUKU TULIS PAPERLINE 36LBR", "4.000", "100", "0", "400.000", "", "", "400.000"});
    QTest::newRow("42 quantity 100 after price 4.000")
        << 42 << buku << QStringList{"BUKU·TULIS·PAPERLINE··4.000·100····400.000"} << RawTextWidth::Bytes;
    QTest::newRow("32 the x keeps quantity 100 apart")
        << 32 << buku << QStringList{"BUKU·TULIS·PAPERLINE·36LBR······", "·····4.000·x100···-0%····400.000"}
        << RawTextWidth::Bytes;
    const ItemRow minyak =
        Row({"", "MINYAK GORENG SANIA 2L", "125.000", "1", "0", "125.000", "", "", "125.000"});
    QTest::newRow("42 21-character description meets 7-character price")
        << 42 << minyak << QStringList{"MINYAK·GORENG·SANIA··125.000··1····125.000"} << RawTextWidth::Bytes;
    const ItemRow beras = Row({"", "BERAS", "28.000", "1,5", "0", "42.000", "", "", "42.000"});
    QTest::newRow("42 quantity 1,5 after price 28.000")
        << 42 << beras << QStringList{"BERAS················28.000·1,5·····42.000"} << RawTextWidth::Bytes;
    // At 42 columns the description is cut to 11 characters so the values fit with single spaces:
    // 11 + 1 + 10 + 1 + 4 + 1 + 14 = 42.
    const ItemRow kulkas =
        Row({"", "KULKAS 2 PINTU", "12.500.000", "1000", "0", "", "", "", "12.500.000.000"});
    QTest::newRow("32 price of 10 and quantity of 4")
        << 32 << kulkas << QStringList{"KULKAS·2·PINTU··················", "·12.500.000·x·1000·-0%"}
        << RawTextWidth::Bytes;
    QTest::newRow("42 price of 10 and quantity of 4")
        << 42 << kulkas << QStringList{"KULKAS·2·PI·12.500.000·1000·12.500.000.000"} << RawTextWidth::Bytes;
    const ItemRow pulpen = Row({"", "PULPEN", "3.500", "1", "12,5", "3.062", "", "438", "3.500"});
    QTest::newRow("32 discount 12,5 after quantity 1")
        << 32 << pulpen << QStringList{"PULPEN··························", "·····3.500·x·1·-12,5%······3.062"}
        << RawTextWidth::Bytes;
    QTest::newRow("42 discount 12,5") << 42 << pulpen
                                      << QStringList{"PULPEN·················3.500··1······3.500",
                                                     "·························-12,5%········438"}
                                      << RawTextWidth::Bytes;
    const ItemRow mesin =
        Row({"", "MESIN", "450.000.000", "3", "10", "1.215.000.000", "", "135.000.000", "1.350.000.000"});
    QTest::newRow("42 amount of 11 after a discount")
        << 42 << mesin
        << QStringList{"MESIN··········450.000.000·3·1.350.000.000",
                       "··························-10%·135.000.000"}
        << RawTextWidth::Bytes;
    const ItemRow tv = Row({"", "TV LED 55 INCI", "1.234.567", "999", "0", "", "", "", "1.233.332.433"});
    QTest::newRow("48 price 1.234.567 x 999")
        << 48 << tv << QStringList{"TV·LED·55·INCI·······1.234.567·999·1.233.332.433"} << RawTextWidth::Bytes;
    const ItemRow huge = Row({"", "GUDANG", "1.000.000.000.000", "10.000", "0", "", "", "",
                              "10.000.000.000.000.000.000.000.000.000"});
    QTest::newRow("42 values wider than the paper go on lines of their own")
        << 42 << huge
        << QStringList{"GUDANG·1.000.000.000.000·10.000", "····10.000.000.000.000.000.000.000.000.000"}
        << RawTextWidth::Bytes;
    // The values need 14 + 1 + 5 + 1 + 18 = 39 columns, leaving only 3 of the description's 21. So
    // the description is printed cut to 21 and the values follow on the next line.
    const ItemRow lipat = Row(
        {"", "SMARTPHONE LIPAT ULTRA 5G", "12.500.000.000", "1.000", "0", "", "", "", "12.500.000.000.000"});
    QTest::newRow("42 the description gets a line of its own rather than less than half its column")
        << 42 << lipat << QStringList{"SMARTPHONE·LIPAT·ULTR", "···12.500.000.000·1.000·12.500.000.000.000"}
        << RawTextWidth::Bytes;
    // The curly quotes are three bytes each in UTF-8, so a byte cut keeps only "KOPI SUSU
    // GULAAREN" (18 bytes). Counted in characters, "…“X" fills 20 of the 21 columns.
    const ItemRow latte = Row({"", "KOPI SUSU GULAAREN“X”", "125.000", "1", "0", "", "", "", "125.000"});
    QTest::newRow("42 bytes: the cut steps back before a whole character")
        << 42 << latte << QStringList{"KOPI·SUSU·GULAAREN···125.000··1····125.000"} << RawTextWidth::Bytes;
    QTest::newRow("42 characters: the cut counts characters")
        << 42 << latte << QStringList{"KOPI·SUSU·GULAAREN“X·125.000··1····125.000"}
        << RawTextWidth::Characters;
    QTest::newRow("42 no description, a value wider than the paper")
        << 42 << Row({"", "", "", "", "0", "", "", "", QString(50, '9')}) << QStringList{QString(50, '9')}
        << RawTextWidth::Bytes;
    QTest::newRow("32 a value wider than the paper is whole on its line")
        << 32 << Row({"", "X", "", "", "0", QString(40, '9'), "", "", ""})
        << QStringList{"X" + QString(31, ' '), "···········x······-0%", QString(40, '9')}
        << RawTextWidth::Bytes;
}

// RowFault measures in bytes, so only the Bytes rows are judged by it; the Characters row is
// checked against its expected lines alone.
void TestRawLineFit::crowdedRows()
{
    QFETCH(int, width);
    QFETCH(ItemRow, row);
    QFETCH(QStringList, expected);
    QFETCH(RawTextWidth, unit);
    const QList<QByteArray> lines = Table({row}, width, true, unit);
    QCOMPARE(lines, Lines(expected));
    if (unit == RawTextWidth::Bytes) {
        const QString fault = RowFault(lines, row, width, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void TestRawLineFit::crowdedPayments_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("32 cash/bank TRANSFER BCA")
        << 32 << int(PayCashBank) << "TRANSFER BCA" << QStringList{"·········CASH/BANK:·TRANSFER·BCA"};
    QTest::newRow("42 cash/bank TRANSFER BCA") << 42 << int(PayCashBank) << "TRANSFER BCA"
                                               << QStringList{"···················CASH/BANK:·TRANSFER·BCA"};
    QTest::newRow("48 bayar of 13") << 48 << int(PayBayar) << "1.234.567.890"
                                    << QStringList{"····························BAYAR:·1.234.567.890"};
    // The value has 25 characters. Neither 21 + 25 nor 11 + 25 fits in 32, so the label keeps its
    // plain place and the value takes a line of its own.
    QTest::newRow("32 value too long for its label")
        << 32 << int(PaySubTotal) << "1.000.000.000.000.000.000"
        << QStringList{"··········SUB·TOTAL:·", "·······1.000.000.000.000.000.000"};
    QTest::newRow("32 value wider than the paper") << 32 << int(PayKembali) << QString(33, '9')
                                                   << QStringList{"············KEMBALI:·", QString(33, '9')};
}

void TestRawLineFit::crowdedPayments()
{
    QFETCH(int, width);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    ReceiptDocument doc;
    std::array<bool, 4> shown{{false, false, false, false}};
    shown[field] = true;
    // field indexes this table, the shown flags and Labels alike, so all three must follow the
    // same order.
    QString* const texts[] = {&doc.SubTotal, &doc.Bayar, &doc.CashBank, &doc.Kembali};
    *texts[field] = value;
    const QList<QByteArray> lines =
        rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(false, shown), width, RawTextWidth::Bytes)
            .mid(2);
    QCOMPARE(lines, Lines(expected));
    QVERIFY(PaymentFault(lines, width, Labels[field], value).isEmpty());
}

// Receipts a shop may meet, made here from a fixed seed: each row laid out alone prints as it does
// among others, and every row and payment obeys the rule.
void TestRawLineFit::randomReceipts()
{
    // The fixed seed makes every run draw the same receipts, so the receipt number in a failure
    // message can be reproduced.
    QRandomGenerator random(20261216);
    int fitted = 0;
    int plain = 0;
    for (int receipt = 0; receipt < 400; ++receipt) {
        // The widths cycle through 32, 42 and 48, each taking a third of the receipts.
        const int width = QList<int>{32, 42, 48}[receipt % 3];
        const bool potShown = random.bounded(2);
        ReceiptDocument doc;
        for (int n = random.bounded(1, 5); n > 0; --n) {
            doc.Items.append(RandomRow(random));
        }
        doc.SubTotal = Amount(random, 14);
        doc.Bayar = Amount(random, 24);
        doc.CashBank = QStringList{"CASH", "QRIS", "TRANSFER BCA", "DEBIT MANDIRI 1234"}[random.bounded(4)];
        doc.Kembali = Amount(random, 8);
        const QList<QByteArray> lines =
            rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(potShown), width, RawTextWidth::Bytes);

        QList<QByteArray> rows;
        for (const ItemRow& row : doc.Items) {
            // Each row is laid out alone and checked. The full receipt's rows must equal these
            // lone layouts joined, so a row's layout never depends on its neighbours.
            const QList<QByteArray> own = Table({row}, width, potShown);
            const QString fault = RowFault(own, row, width, potShown);
            QVERIFY2(fault.isEmpty(), qPrintable(QString::number(receipt) + ": " + fault));
            rows += own;
            QList<QByteArray> plainLines;
            for (const Expected& expected : ExpectedLines(row, width, potShown)) {
                plainLines.append(expected.plain);
            }
            // A row counts as plain when its lone layout equals the plain lines, and as fitted
            // otherwise.
            ++(own == plainLines ? plain : fitted);
        }
        QCOMPARE(lines.mid(1, rows.size()), rows);

        // Skips the line before the rows and the one after them.
        int at = rows.size() + 2;
        const QStringList values{doc.SubTotal, doc.Bayar, doc.CashBank, doc.Kembali};
        for (int p = 0; p < 4; ++p) {
            // A line holding only its label means the value went to the next line, so that payment
            // takes two lines. value() gives an empty line past the end, which matches no label.
            const int count = Bare(lines.value(at)).trimmed() == Labels[p].trimmed().toUtf8() ? 2 : 1;
            const QString fault = PaymentFault(lines.mid(at, count), width, Labels[p], values[p]);
            QVERIFY2(fault.isEmpty(), qPrintable(QString::number(receipt) + ": " + fault));
            at += count;
        }
        // No line may follow the four payments.
        QCOMPARE(at, lines.size());
    }
    // Both kinds of row were met.
    QVERIFY(fitted > 100 && plain > 100);
}

QTEST_APPLESS_MAIN(TestRawLineFit)
#include "tst_rawlinefit.moc"
