/*
 * Builds a two-item sample receipt and the exact text lines expected when its tabulated part
 * prints on 58 mm paper (32 columns) and 80 mm paper (42 columns). Sample() holds the items and
 * payment fields. TabulasiBlock gives the matching lines with or without the discount column, and
 * Lines turns them into CRLF-ended bytes for comparison with raw output.
 */
#pragma once

// The worked examples of the raw receipt: two item rows and a payment block.

#include "core/receiptdocument.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace WorkedExamples {

// Expected lines are written with · for a space, as they are easier to count that way.
inline QList<QByteArray> Lines(const QStringList& dotted)
{
    QList<QByteArray> lines;
    for (QString line : dotted) {
        // line is a copy, so replace() leaves the caller's list untouched. Each · becomes a space
        // before encoding, and each line gets CRLF.
        lines.append(line.replace(QStringLiteral("·"), QStringLiteral(" ")).toUtf8() + "\r\n");
    }
    return lines;
}

inline ItemRow Row(const QStringList& cells)
{
    ItemRow row;
    for (int c = 0; c < cells.size(); ++c) {
        // Cells fill the row in order from index 0; later indices keep the row's defaults.
        row[c] = cells[c];
    }
    return row;
}

inline ItemRow Pulpen()
{
    // The numbers agree: 3.500 x 12 = 42.000, less 10% (4.200), gives the 37.800 shown on the 58
    // mm line.
    return Row({"1", "PULPEN GEL HITAM", "3.500", "12", "10", "37.800", "37800", "4.200", "42.000"});
}

inline ItemRow Kertas()
{
    return Row({"2", "KERTAS HVS A4 70 GRAM 1 RIM", "45.000", "2", "0", "90.000", "90000", "", "90.000"});
}

inline ReceiptDocument Sample()
{
    ReceiptDocument doc;
    doc.Items = {Pulpen(), Kertas()};
    // 37.800 + 90.000 = 127.800, and 150.000 - 127.800 leaves the 22.200 change.
    doc.SubTotal = "127.800";
    doc.Bayar = "150.000";
    doc.CashBank = "CASH";
    doc.Kembali = "22.200";
    return doc;
}

// By default all four payment lines are shown.
inline TabulasiLayout tabulasiLayout(bool potShown, std::array<bool, 4> shown = {{true, true, true, true}})
{
    TabulasiLayout layout;
    layout.PotShown = potShown;
    layout.PaymentShown = shown;
    return layout;
}

// A separator spans the full line: 32 columns on 58 mm paper, 42 on 80 mm paper.
const QString Sep58(32, QLatin1Char('-'));
const QString Sep80(42, QLatin1Char('-'));
const QStringList Pay58{"··········SUB·TOTAL:·····127.800", "··············BAYAR:·····150.000",
                        "··········CASH/BANK:·CASH·······", "············KEMBALI:······22.200"};
const QStringList Pay80{
    "····················SUB·TOTAL:·····127.800", "························BAYAR:·····150.000",
    "····················CASH/BANK:·CASH·······", "······················KEMBALI:······22.200"};

// Separator, item lines, separator and payment block of Sample().
inline QStringList TabulasiBlock(const QString& paper, bool potShown)
{
    // On 58 mm each item takes two lines: the name, then price x quantity, discount and total.
    if (paper == "58") {
        return QStringList{Sep58,
                           "PULPEN·GEL·HITAM················",
                           potShown ? "·····3.500·x·12··-10%·····37.800" : "·····3.500·x·12···········37.800",
                           "KERTAS·HVS·A4·70·GRAM·1·RIM·····",
                           potShown ? "····45.000·x··2···-0%·····90.000" : "····45.000·x··2···········90.000",
                           Sep58} +
               Pay58;
    }
    // On 80 mm the name, price, quantity and total share one line, and only the discounted item
    // gets a second line. Without the discount column that line is 37 spaces plus "4.200", 42
    // columns in all.
    return QStringList{Sep80, "PULPEN·GEL·HITAM·······3.500·12·····42.000",
                       potShown ? "···························-10%······4.200" : QString(37, ' ') + "4.200",
                       "KERTAS·HVS·A4·70·GRAM·45.000··2·····90.000", Sep80} +
           Pay80;
}

} // namespace WorkedExamples
