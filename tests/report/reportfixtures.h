#pragma once

#include "core/receiptdocument.h"

#include <QProcess>
#include <QString>

// The receipt the report tests print: both bodies filled, every payment text set.
inline ReceiptDocument SampleReceipt()
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO SERBA ADA", "Jl. Pahlawan No. 17, Bandung"};
    doc.Header = QStringList{"No. Nota : 0001/XII/2026", "Kasir    : Rina", "Pelanggan: Umum"};
    doc.Nota = QStringList{"1 Beras Pandan 5kg   2 x 75.000", "  Diskon 10%           135.000",
                           "2 Minyak Goreng 2L    1 x 38.000", "TOTAL                 173.000"};
    auto row = [](const QStringList& cells) {
        ItemRow r;
        for (int i = 0; i < cells.size(); ++i) {
            r[i] = cells.at(i);
        }
        return r;
    };
    doc.Items = {row({"1", "Beras Pandan Wangi 5kg", "75.000", "2", "10", "135.000"}),
                 row({"2", "Minyak Goreng 2L", "38.000", "1", "0", "38.000"})};
    doc.SubTotal = "173.000";
    doc.Bayar = "200.000";
    doc.CashBank = "CASH";
    doc.Kembali = "27.000";
    doc.Footer = QStringList{"Terima kasih atas kunjungan Anda", "Barang yang sudah dibeli",
                             "tidak dapat dikembalikan"};
    return doc;
}

// Text of a PDF through pdftotext (poppler-utils), layout kept.
inline QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PdfInfo(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
