/*
 * Checks nextReceiptHeader, which takes a receipt's header lines and a date and gives the header
 * for the next receipt. Each data row pairs an input header with the expected result. header()
 * always passes 16 December 2026, so the expected rows can show the rewritten dates as text. The
 * rows fix which digit run counts as the receipt number, how it is incremented with its width
 * kept, and which date texts are replaced.
 */
#include "core/nextreceipt.h"

#include <QTest>

class TestNextReceipt : public QObject
{
    Q_OBJECT

private slots:
    void header_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("expected");
        // Turns UTF-8 literals into a QStringList, so each row reads as a list of header lines.
        auto lines = [](std::initializer_list<const char*> texts) {
            QStringList l;
            for (const char* t : texts) {
                l << QString::fromUtf8(t);
            }
            return l;
        };
        QTest::newRow("code keeps its width")
            << lines({"NO. SPJ0001065", "TGL. 01-02-2025"}) << lines({"NO. SPJ0001066", "TGL. 16-12-2026"});
        QTest::newRow("carry through zeros") << lines({"NO. 0099"}) << lines({"NO. 0100"});
        QTest::newRow("nines grow a digit") << lines({"NO. 999"}) << lines({"NO. 1000"});
        // 23 nines become a 1 followed by 23 zeros, more digits than a 64-bit integer holds, so
        // the increment has to work on the digit text.
        QTest::newRow("longer than any integer")
            << lines({"NO. 99999999999999999999999"}) << lines({"NO. 100000000000000000000000"});
        // Only the last digit run of the line changes: 17 becomes 18, and the 2 stays.
        QTest::newRow("last run of the line") << lines({"KASIR 2 NO. 17/A"}) << lines({"KASIR 2 NO. 18/A"});
        // "NO. -" has no digits, so the first line with digits ("REF 41") holds the number, and
        // the later "MEJA 7" is left alone.
        QTest::newRow("first line with a number only")
            << lines({"NO. -", "REF 41", "MEJA 7"}) << lines({"NO. -", "REF 42", "MEJA 7"});
        QTest::newRow("date on the number line is no number")
            << lines({"NO. 5 TGL. 31-01-2025"}) << lines({"NO. 6 TGL. 16-12-2026"});
        QTest::newRow("a line with only a date is skipped for the number")
            << lines({"TGL. 31-01-2025", "NO. 12"}) << lines({"TGL. 16-12-2026", "NO. 13"});
        // 99-99-9999 has the date's shape but is no valid date, so it is kept.
        QTest::newRow("not a real date stays")
            << lines({"NO. 1", "KODE 99-99-9999"}) << lines({"NO. 2", "KODE 99-99-9999"});
        QTest::newRow("other date forms stay") << lines({"NO. 7", "TGL. 2025-01-31 31/01/2025"})
                                               << lines({"NO. 8", "TGL. 2025-01-31 31/01/2025"});
        QTest::newRow("nothing to change") << lines({"NO.  -", "TGL. -"}) << lines({"NO.  -", "TGL. -"});
        QTest::newRow("empty header") << QStringList() << QStringList();
    }
    void header()
    {
        QFETCH(QStringList, header);
        QFETCH(QStringList, expected);
        QCOMPARE(nextReceiptHeader(header, QDate(2026, 12, 16)), expected);
    }
};

QTEST_APPLESS_MAIN(TestNextReceipt)
#include "tst_nextreceipt.moc"
