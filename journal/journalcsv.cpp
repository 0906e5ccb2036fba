/*
 * Writes journal data as CSV that a spreadsheet opens. CsvTable collects rows one at a time,
 * escaping each field as it comes, and bytes() joins them with CR LF behind a UTF-8 byte order
 * mark. recapCsv lays out a JournalRecap as a header, the shares, the total, the tills, the
 * unsummed counts and the notes; entriesCsv writes one row per entry. Both name their number
 * columns by index so that those columns keep plain whole numbers.
 */
#include "journal/journalcsv.h"

#include "journal/journalrecap.h"

#include <QRegularExpression>

QChar CsvTable::defaultSeparator(const QLocale& locale)
{
    // Example: a locale that writes "1,5" gets ";".
    return locale.decimalPoint() == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

void CsvTable::addRow(const QStringList& fields)
{
    QStringList written;
    for (int c = 0; c < fields.size(); ++c) {
        // The first row is the header, so its fields are never treated as numbers, even in a
        // number column.
        written << field(fields[c], m_lines.size() > 0 && m_numberColumns.contains(c));
    }
    m_lines << written.join(m_separator);
}

QByteArray CsvTable::bytes() const
{
    // Every line, the last included, ends in CR LF.
    return "\xEF\xBB\xBF" + (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString CsvTable::field(const QString& text, bool number) const
{
    // Only a whole number in a number column keeps a formula-like start: "-500" in a number column
    // stays as is, while "-500" in a text column, "+5" or "-5a" anywhere gets an apostrophe.
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    QString written = text;
    if (!written.isEmpty() && QStringLiteral("=+-@\t\r").contains(written.front()) &&
        !(number && whole.match(written).hasMatch())) {
        written.prepend(QLatin1Char('\''));
    }
    // Quotes are added only for the separator, a quote or a line break; a quote inside is doubled,
    // so a"b is written as "a""b".
    if (!written.contains(m_separator) && !written.contains(QLatin1Char('"')) &&
        !written.contains(QLatin1Char('\n')) && !written.contains(QLatin1Char('\r'))) {
        return written;
    }
    return QLatin1Char('"') + written.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray recapCsv(const JournalRecap& recap, QChar separator)
{
    const QString from = recap.from.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = recap.to.toString(QStringLiteral("yyyy-MM-dd"));
    // After the header: Jumlah Struk, Jumlah Cetak, Sub Total, Bayar and Kembali.
    CsvTable table(separator, {4, 5, 6, 7, 8});
    table.addRow({QStringLiteral("Dari"), QStringLiteral("Sampai"), QStringLiteral("Kasir"),
                  QStringLiteral("Cash/Bank"), QStringLiteral("Jumlah Struk"), QStringLiteral("Jumlah Cetak"),
                  QStringLiteral("Sub Total"), QStringLiteral("Bayar"), QStringLiteral("Kembali"),
                  QStringLiteral("Keterangan")});
    // Each row starts with the period's from and to dates; line() fills the other eight of the ten
    // columns.
    const auto line = [&](const QString& cashier, const QString& cashBank, int receipts,
                          const QString& prints, qint64 subTotal, const QString& bayar,
                          const QString& kembali, const QString& note) {
        table.addRow({from, to, cashier, cashBank, QString::number(receipts), prints,
                      QString::number(subTotal), bayar, kembali, note});
    };
    for (const JournalRecap::Share& share : recap.shares) {
        // Only shares give a print count; the total and the later rows leave Jumlah Cetak empty.
        line(share.cashier, share.cashBank, share.receipts, QString::number(share.prints), share.subTotal,
             QString::number(share.bayar), QString::number(share.kembali), QString());
    }
    // The total leaves Kasir empty and puts TOTAL under Cash/Bank.
    line(QString(), QStringLiteral("TOTAL"), recap.receipts, QString(), recap.subTotal,
         QString::number(recap.bayar), QString::number(recap.kembali), QString());
    // After the total: a reader that takes the lines before it as the shares still does.
    for (const JournalRecap::Till& till : recap.tills) {
        line(till.kasir, QStringLiteral("MESIN KASIR"), till.receipts, QString(), till.subTotal,
             QString::number(till.bayar), QString::number(till.kembali), QStringLiteral("per mesin kasir"));
    }
    const QString apart = QStringLiteral("tidak dijumlahkan");
    // The waiting, reprint and failed counts go under Jumlah Struk with "tidak dijumlahkan"; only
    // waiting has a sub total, and the other two write 0.
    line(QString(), QStringLiteral("MENUNGGU"), recap.waiting, QString(), recap.waitingSubTotal, QString(),
         QString(), apart);
    line(QString(), QStringLiteral("CETAK ULANG"), recap.reprints, QString(), 0, QString(), QString(), apart);
    line(QString(), QStringLiteral("GAGAL"), recap.failed, QString(), 0, QString(), QString(), apart);
    for (const JournalRecap::Note& note : recap.notes) {
        QStringList ids;
        for (qint64 id : note.ids) {
            // Ids are listed as "#12, #15", followed by the note's number and text under
            // Keterangan.
            ids << QStringLiteral("#%1").arg(id);
        }
        table.addRow(
            {from, to, QString(), QStringLiteral("PERHATIAN"), QString(), QString(), QString(), QString(),
             QString(),
             QStringLiteral("%1 %2: %3").arg(ids.join(QStringLiteral(", ")), note.number, note.text)});
    }
    return table.bytes();
}

QByteArray entriesCsv(const QVector<JournalEntry>& entries, QChar separator)
{
    // Amounts that readAmountText accepts are written as digits ("1.250.000" becomes "1250000");
    // any other text is kept and escaped like any field.
    const auto amount = [](const QString& text) {
        const std::optional<qint64> value = readAmountText(text);
        return value ? QString::number(*value) : text;
    };
    // After the header: ID, Item, Sub Total, Bayar, Kembali and Salinan dari.
    CsvTable table(separator, {0, 4, 5, 6, 8, 12});
    table.addRow({QStringLiteral("ID"), QStringLiteral("Waktu"), QStringLiteral("Nomor"),
                  QStringLiteral("Kasir"), QStringLiteral("Item"), QStringLiteral("Sub Total"),
                  QStringLiteral("Bayar"), QStringLiteral("Cash/Bank"), QStringLiteral("Kembali"),
                  QStringLiteral("Printer"), QStringLiteral("Jenis"), QStringLiteral("Status"),
                  QStringLiteral("Salinan dari"), QStringLiteral("Keterangan"),
                  QStringLiteral("Mesin Kasir")});
    for (const JournalEntry& entry : entries) {
        // Salinan dari stays empty when reprintOf is 0; Kasir is the OP. name read from the number
        // line, and Mesin Kasir is the entry's till.
        table.addRow({QString::number(entry.id), entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      entry.number, cashierOf(entry.number), QString::number(entry.itemCount),
                      amount(entry.subTotal), amount(entry.bayar), entry.cashBank, amount(entry.kembali),
                      entry.printer, kindName(entry.kind), statusName(entry.status),
                      entry.reprintOf > 0 ? QString::number(entry.reprintOf) : QString(), entry.reason,
                      entry.kasir});
    }
    return table.bytes();
}
