#pragma once

#include "journal/journalentry.h"

#include <QDateTime>
#include <QStringList>

// The receipt the journal benchmarks print: ten items whose words repeat every 500 receipts, paid
// in cash or by bank.
inline ReceiptDocument BenchReceipt(int number)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MERUNI", "PERUM WIRASANA PERMAI G-5", "KALIDARA, JAWA TIMUR"};
    doc.Header = QStringList{QStringLiteral("NO.  SPJ%1      OP.: TIWO").arg(number, 7, 10, QLatin1Char('0')),
                             "TGL. 01-02-2017      PL.: CASH"};
    doc.Footer = QStringList{"TERIMAKASIH  TELAH  BERBELANJA"};
    for (int i = 1; i <= 10; ++i) {
        ItemRow row;
        row[ItemRow::Nomor] = QString::number(i);
        row[ItemRow::Deskripsi] = QStringLiteral("BUKU TULIS PAPERLINE %1").arg((number + i) % 500);
        row[ItemRow::Harga] = "4.000";
        row[ItemRow::Jml] = "2";
        row[ItemRow::Total] = "8.000";
        doc.Items << row;
    }
    doc.SubTotal = "80.000";
    doc.Bayar = "100.000";
    doc.CashBank = number % 3 ? "CASH" : "BANK";
    doc.Kembali = "20.000";
    return doc;
}

// Its journal entry as a raw print at time.
inline JournalEntry BenchEntry(int number, const QDateTime& time)
{
    JournalEntry e = JournalEntry::ofReceipt(BenchReceipt(number), BodyMode::Tabulasi,
                                             JournalEntry::Kind::Raw58, "struk-raw");
    e.time = time;
    e.status = JournalEntry::Status::Printed;
    // A 58 mm receipt of ten items: about 30 lines of 34 bytes.
    e.raw = QByteArray(30 * 34, 'x');
    return e;
}
