/*
 * Tests rawReceiptLines, which turns a ReceiptDocument into the byte lines of a plain-text
 * receipt, each ending in CR LF. The width comes from paper name 58 or 80, or from an explicit 32,
 * 42 or 48 counted in bytes or in characters. The cases cover Tabulasi mode (item table and
 * payment lines), Bebas mode (free lines) and None, the edges of the item columns, the payment
 * flags, refused widths, and control bytes read from a data file. The expected strings show spaces
 * as ·.
 */
#include "core/apperror.h"
#include "core/datafile.h"
#include "rawprint/escpos/rawlayout.h"
#include "tests/rawprint/escpos/workedexamples.h"

#include <QtTest>

using namespace WorkedExamples;

// Registered so that item rows and width units can be data-table columns.
Q_DECLARE_METATYPE(ItemRow)
Q_DECLARE_METATYPE(RawTextWidth)

class TestRawLayout : public QObject
{
    Q_OBJECT

private slots:
    void tabulasi_data();
    void tabulasi();
    void itemRowEdges_data();
    void itemRowEdges();
    void sectionsAndBebas();
    void paymentFlags_data();
    void paymentFlags();
    void unknownPaper();
    void columns48();
    void widthUnits_data();
    void widthUnits();
    void fileBytesPrinted_data();
    void fileBytesPrinted();
};

void TestRawLayout::tabulasi_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("potShown");
    QTest::newRow("58 discount shown") << "58" << true;
    QTest::newRow("58 discount hidden") << "58" << false;
    QTest::newRow("80 discount shown") << "80" << true;
    QTest::newRow("80 discount hidden") << "80" << false;
}

void TestRawLayout::tabulasi()
{
    QFETCH(QString, paper);
    QFETCH(bool, potShown);

    // Sample() supplies the items and totals, and only the text sections are set here. Nota gets
    // text that Tabulasi mode must leave out, so the expected output has titles, header, table
    // block and footer but no Nota line.
    ReceiptDocument doc = Sample();
    doc.Title = QStringList{"TOKO MAJU", "Jl. Merdeka 1"};
    doc.Header = QStringList{"No: 001"};
    doc.Nota = QStringList{"not printed in Tabulasi"};
    doc.Footer = QStringList{"Terima kasih"};
    const QList<QByteArray> lines = rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(potShown), paper);
    QCOMPARE(lines, Lines(QStringList{"TOKO·MAJU", "Jl.·Merdeka·1", "No:·001"} +
                          TabulasiBlock(paper, potShown) + QStringList{"Terima·kasih"}));
}

void TestRawLayout::itemRowEdges_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("potShown");
    QTest::addColumn<ItemRow>("row");
    QTest::addColumn<QStringList>("expected");

    // An empty row on 58 still takes two lines: a description line of 32 spaces and a detail line
    // holding only x and, when the discount is shown, -%.
    const QString empty32(32, ' ');
    QTest::newRow("58 empty row, discount shown")
        << "58" << true << ItemRow()
        << QStringList{empty32, QString(11, ' ') + "x" + QString(7, ' ') + "-%" + QString(11, ' ')};
    QTest::newRow("58 empty row, discount hidden")
        << "58" << false << ItemRow() << QStringList{empty32, QString(11, ' ') + "x" + QString(20, ' ')};
    // On 80 an empty row fits on one line of 42 spaces, with no x or discount placeholders.
    QTest::newRow("80 empty row") << "80" << true << ItemRow() << QStringList{QString(42, ' ')};
    QTest::newRow("58 description of 32 bytes")
        << "58" << false << Row({"", QString(32, 'D')})
        << QStringList{QString(32, 'D'), QString(11, ' ') + "x" + QString(20, ' ')};
    QTest::newRow("58 description of 33 bytes loses its last")
        << "58" << false << Row({"", QString(32, 'D') + "E"})
        << QStringList{QString(32, 'D'), QString(11, ' ') + "x" + QString(20, ' ')};
    // "é" is two bytes: 30 letters and one é fill the 32 bytes.
    QTest::newRow("58 widths count UTF-8 bytes")
        << "58" << false << Row({"", QString(30, 'a') + QStringLiteral("éZ")})
        << QStringList{QString(30, 'a') + QStringLiteral("é"), QString(11, ' ') + "x" + QString(20, ' ')};
    // The description keeps only what the numbers leave: 2 + 17 spaces + 9 + 2 + 1 + 2 + 9 = 42.
    QTest::newRow("80 long price is never cut, the description makes room")
        << "80" << false << Row({"", "TV", "1.250.000", "1", "0", "", "", "", "1.250.000"})
        << QStringList{"TV" + QString(17, ' ') + "1.250.000··1··1.250.000"};
    // A discount written "00" is not taken as no discount: it prints as -00%.
    QTest::newRow("80 discount 00 still prints")
        << "80" << true << Row({"", "A", "", "", "00", "", "", "", ""})
        << QStringList{"A" + QString(41, ' '), QString(27, ' ') + "-00%" + QString(11, ' ')};
    // With the discount column hidden, a row with a discount amount still gets a second line,
    // holding the amount right-aligned: 39 spaces + 3 = 42.
    QTest::newRow("80 discount line without PotShown")
        << "80" << false << Row({"", "A", "", "", "5", "", "", "500", ""})
        << QStringList{"A" + QString(41, ' '), QString(39, ' ') + "500"};
}

void TestRawLayout::itemRowEdges()
{
    QFETCH(QString, paper);
    QFETCH(bool, potShown);
    QFETCH(ItemRow, row);
    QFETCH(QStringList, expected);

    ReceiptDocument doc;
    doc.Items = {row};
    // All four payment flags are off, so the only lines are the two separators around the item
    // lines.
    const QList<QByteArray> lines = rawReceiptLines(
        doc, BodyMode::Tabulasi, tabulasiLayout(potShown, {{false, false, false, false}}), paper);
    const QString sep(paper == "58" ? 32 : 42, '-');
    QCOMPARE(lines, Lines(QStringList{sep} + expected + QStringList{sep}));
}

void TestRawLayout::sectionsAndBebas()
{
    ReceiptDocument doc = Sample();
    const QString longLine(50, 'T');
    // A 50-byte title on 58 paper is not cut in Bebas mode, and the empty title still gives a line
    // of its own.
    doc.Title = QStringList{longLine, ""};
    for (int i = 0; i < 300; ++i) {
        doc.Nota.append(QString::number(i));
    }
    doc.Footer = QStringList{"bye"};

    const QList<QByteArray> lines = rawReceiptLines(doc, BodyMode::Bebas, tabulasiLayout(true), "58");
    // Two title lines, 300 Nota lines and one footer make 303; every Nota line becomes exactly one
    // line.
    QCOMPARE(lines.size(), 2 + 300 + 1);
    QCOMPARE(lines.first(), longLine.toUtf8() + "\r\n");
    QCOMPARE(lines.at(1), QByteArray("\r\n"));
    QCOMPARE(lines.at(2), QByteArray("0\r\n"));
    QCOMPARE(lines.at(301), QByteArray("299\r\n"));
    QCOMPARE(lines.last(), QByteArray("bye\r\n"));

    // None mode drops the Nota lines too, leaving the titles and the footer.
    QCOMPARE(rawReceiptLines(doc, BodyMode::None, tabulasiLayout(true), "80"), Lines({longLine, "", "bye"}));
    doc.Items.clear();
    // With no items the table keeps both separators, and the first payment line follows them
    // directly.
    QCOMPARE(rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(true), "58").mid(2, 3),
             Lines({Sep58, Sep58, Pay58.first()}));
}

void TestRawLayout::paymentFlags_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("cashBank");
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("none shown") << "58"
                                << "CASH" << QList<bool>{false, false, false, false} << QStringList();
    // Flags go in the order sub total, bayar, cash/bank, kembali; each one selects a single line
    // of the payment block.
    QTest::newRow("bayar and kembali")
        << "80"
        << "CASH" << QList<bool>{false, true, false, true} << QStringList{Pay80[1], Pay80[3]};
    // On 58 the label shifts left to make room: 4 spaces + 10 + 1 + 17 = 32.
    QTest::newRow("long cash/bank is never cut, the label moves left")
        << "58"
        << "TRANSFER BANK BCA" << QList<bool>{false, false, true, false}
        << QStringList{"····CASH/BANK:·TRANSFER·BANK·BCA"};
}

void TestRawLayout::paymentFlags()
{
    QFETCH(QString, paper);
    QFETCH(QString, cashBank);
    QFETCH(QList<bool>, shown);
    QFETCH(QStringList, expected);

    ReceiptDocument doc;
    doc.SubTotal = "127.800";
    doc.Bayar = "150.000";
    doc.CashBank = cashBank;
    doc.Kembali = "22.200";
    doc.Footer = QStringList{"F"};
    const QString sep(paper == "58" ? 32 : 42, '-');
    const auto lines = rawReceiptLines(
        doc, BodyMode::Tabulasi, tabulasiLayout(false, {{shown[0], shown[1], shown[2], shown[3]}}), paper);
    QCOMPARE(lines, Lines(QStringList{sep, sep} + expected + QStringList{"F"}));
}

void TestRawLayout::unknownPaper()
{
    // Only the names 58 and 80 map to widths; any other name throws an AppError quoting it.
    QCOMPARE(rawLineWidth("58"), 32);
    QCOMPARE(rawLineWidth("80"), 42);
    try {
        rawReceiptLines(Sample(), BodyMode::Tabulasi, tabulasiLayout(true), "76");
        QFAIL("paper 76 was accepted");
    } catch (const AppError& e) {
        QVERIFY(e.message().contains("\"76\""));
    }
}

// 48 characters on 80 mm: a space always stands between price, quantity and amount; a value wider
// than its column takes room from the description; the payment values line up under the amounts.
void TestRawLayout::columns48()
{
    ReceiptDocument doc = Sample();
    doc.Items.append(Row({"3", "BUKU", "4.000", "100", "0", "400.000", "400000", "", "400.000"}));
    doc.Items.append(Row({"4", "TV LED 55 INCI", "12.500.000", "1000", "", "", "", "", "12.500.000.000"}));
    doc.Footer = QStringList{"Terima kasih"};
    const QString sep(48, '-');
    // In the last row the wide columns keep single spaces and the description gets 4 spaces: 14 +
    // 4 + 10 + 1 + 4 + 1 + 14 = 48.
    QCOMPARE(rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(true), 48, RawTextWidth::Bytes),
             Lines({sep, "PULPEN·GEL·HITAM·········3.500···12·······42.000",
                    "·······························-10%········4.200",
                    "KERTAS·HVS·A4·70·GR·····45.000····2·······90.000",
                    "BUKU·····················4.000··100······400.000",
                    "TV·LED·55·INCI····12.500.000·1000·12.500.000.000", sep,
                    "·························SUB·TOTAL:······127.800",
                    "·····························BAYAR:······150.000",
                    "·························CASH/BANK:·CASH········",
                    "···························KEMBALI:·······22.200", "Terima·kasih"}));
    // With the discount hidden, the first item's second line keeps only its discount amount: 43
    // spaces + 5 = 48.
    QCOMPARE(rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(false), 48, RawTextWidth::Bytes).at(2),
             Lines({QString(43, ' ') + "4.200"}).first());

    // Widths 0, 40 and 80 are refused, and each error message must name the width.
    for (const int width : {0, 40, 80}) {
        try {
            rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(true), width, RawTextWidth::Bytes);
            QFAIL("an unknown line width was accepted");
        } catch (const AppError& e) {
            QVERIFY(e.message().contains(QString::number(width)));
        }
    }
}

void TestRawLayout::widthUnits_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<RawTextWidth>("unit");
    QTest::addColumn<QString>("expected");

    // "É", "“", "”" and "—" take 2, 3, 3 and 3 bytes.
    QTest::newRow("48, characters: the cut falls after a whole —")
        << 48 << RawTextWidth::Characters << "CAFÉ·LATTE·“AREN”·—·····18.000····3·······54.000";
    // Counting bytes fits less of the same description: É takes two bytes and each quote three, so
    // ” and — no longer fit, while counting characters keeps them.
    QTest::newRow("48, bytes: the cut counts bytes")
        << 48 << RawTextWidth::Bytes << "CAFÉ·LATTE·“AREN·····18.000····3·······54.000";
    QTest::newRow("42, bytes: a cut within ” steps back, spaces fill")
        << 42 << RawTextWidth::Bytes << "CAFÉ·LATTE·“AREN···18.000··3·····54.000";
    QTest::newRow("42, characters") << 42 << RawTextWidth::Characters
                                    << "CAFÉ·LATTE·“AREN”·—·G·18.000··3·····54.000";
    QTest::newRow("32, characters: padding counts characters")
        << 32 << RawTextWidth::Characters << "CAFÉ·LATTE·“AREN”·—·GULA········";
}

// Text converted to a code page afterwards is laid out counting characters, so every column
// stays where it is once each character is one byte.
void TestRawLayout::widthUnits()
{
    QFETCH(int, width);
    QFETCH(RawTextWidth, unit);
    QFETCH(QString, expected);
    ReceiptDocument doc;
    doc.Items = {Row({"1", "CAFÉ LATTE “AREN” — GULA", "18.000", "3", "", "", "", "", "54.000"})};
    const QList<QByteArray> lines = rawReceiptLines(
        doc, BodyMode::Tabulasi, tabulasiLayout(false, {{false, false, false, false}}), width, unit);
    QCOMPARE(lines.at(1), Lines({expected}).first());
    // Each line, separators included, must be the width plus the two units of CR LF, counted in
    // the same unit as the layout.
    for (const QByteArray& line : lines) {
        // Whole characters only: the line reads back as the same bytes.
        QCOMPARE(QString::fromUtf8(line).toUtf8(), line);
        QCOMPARE(unit == RawTextWidth::Characters ? QString::fromUtf8(line).size() : line.size(), width + 2);
    }
}

void TestRawLayout::fileBytesPrinted_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("printed");
    // ESC, GS, the zero byte and 0x19 become spaces while printable argument bytes stay, so
    // "\x1bp\x00\x19" prints as " p  " and no command reaches the printer.
    QTest::newRow("cash drawer command") << QByteArray("TOKO\x1bp\x00\x19", 8) << QByteArray("TOKO p  ");
    QTest::newRow("cut command") << QByteArray("KOPI\x1dV\x00", 7) << QByteArray("KOPI V ");
    QTest::newRow("tab and DEL") << QByteArray("a\tb\x7f") << QByteArray("a b ");
    // Bytes from 0x80 up pass through unchanged, whether or not they form valid UTF-8.
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9") << QByteArray("caf\xe9");
    QTest::newRow("broken UTF-8") << QByteArray("\xc3(\xf0\x9f") << QByteArray("\xc3(\xf0\x9f");
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa9\xe2\x82\xac") << QByteArray("\xc3\xa9\xe2\x82\xac");
}

// What the file holds is printed byte for byte, except control characters: a receipt file must not
// drive the printer. Widths count the bytes that are sent.
void TestRawLayout::fileBytesPrinted()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, printed);
    ReceiptDocument doc;
    // The value appears twice in the file; the checks below show one copy as the only Bebas line
    // and the other as the first item's description line.
    readDataFileBytes("30" + value + "\r\n4a1\r\n4b" + value + "\r\n", doc);
    const QList<QByteArray> bebas = rawReceiptLines(doc, BodyMode::Bebas, tabulasiLayout(false), "58");
    QCOMPARE(bebas, QList<QByteArray>{printed + "\r\n"});
    const QList<QByteArray> tabulasi = rawReceiptLines(doc, BodyMode::Tabulasi, tabulasiLayout(false), "58");
    // Padding counts bytes: "TOKO p  " is 8 bytes followed by 24 spaces, and the two-character
    // UTF-8 value is 5 bytes followed by 27 spaces.
    QCOMPARE(tabulasi.at(1), printed + QByteArray(32 - printed.size(), ' ') + "\r\n");
}

QTEST_APPLESS_MAIN(TestRawLayout)
#include "tst_rawlayout.moc"
