#pragma once

#include "journal/journalentry.h"

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QStringList>
#include <QVector>

struct JournalRecap;

// CSV as a spreadsheet opens it: UTF-8 with a byte order mark (else accents read as two letters),
// CR LF, a field quoted only when it must be. A text a spreadsheet would run as a formula (leading
// "=", "+", "-", "@", tab or CR) is written after an apostrophe; the number columns' whole numbers
// stay plain numbers.
class CsvTable
{
public:
    CsvTable(QChar separator, QVector<int> numberColumns)
        : m_separator(separator), m_numberColumns(std::move(numberColumns))
    {
    }

    // ";" where the decimal mark is a comma (a spreadsheet there reads "," as one), else ",".
    static QChar defaultSeparator(const QLocale& locale = QLocale());

    void addRow(const QStringList& fields);
    QByteArray bytes() const;

private:
    QString field(const QString& text, bool number) const;

    QChar m_separator;
    QVector<int> m_numberColumns;
    QStringList m_lines;
};

// The recap: a header line, one line per share, the TOTAL line, one per till (Cash/Bank
// "MESIN KASIR", its name under Kasir), then what was not summed and the
// notes, each on a line of its own. Amounts are plain digits.
QByteArray recapCsv(const JournalRecap& recap, QChar separator);
// The entries themselves, one a line, oldest first as given. A readable amount is plain digits, any
// other as the receipt holds it.
QByteArray entriesCsv(const QVector<JournalEntry>& entries, QChar separator);
