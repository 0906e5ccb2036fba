#include "rawprint/printerstatus.h"

#include <QtTest>

// The real-time status bytes a receipt printer answers to DLE EOT 1, 2 and 4.
class TestPrinterStatus : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void answersOfEachCondition();
    void answerPattern_data();
    void answerPattern();
};

void TestPrinterStatus::decode_data()
{
    QTest::addColumn<int>("printer");
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");

    // Bytes as printers send them: 0x12 fixed, 1: bit 3 offline; 2: bit 2 cover, bit 5 paper stop,
    // bit 6 error; 4: bits 2-3 near end, bits 5-6 paper end.
    QTest::newRow("ready") << 0x12 << 0x12 << 0x12 << int(PrinterCondition::Ready) << "Printer K siap";
    QTest::newRow("near end, one sensor")
        << 0x12 << 0x12 << 0x16 << int(PrinterCondition::PaperNearEnd) << "Kertas printer K hampir habis";
    QTest::newRow("paper end sensor")
        << 0x1a << 0x12 << 0x72 << int(PrinterCondition::PaperOut) << "Kertas printer K habis";
    QTest::newRow("stopped by paper end only")
        << 0x1a << 0x32 << 0x12 << int(PrinterCondition::PaperOut) << "Kertas printer K habis";
    QTest::newRow("cover open") << 0x1a << 0x16 << 0x12 << int(PrinterCondition::CoverOpen)
                                << "Tutup printer K terbuka";
    QTest::newRow("paper out wins over cover open")
        << 0x1a << 0x36 << 0x7e << int(PrinterCondition::PaperOut) << "Kertas printer K habis";
    QTest::newRow("error") << 0x1a << 0x52 << 0x12 << int(PrinterCondition::Error)
                           << "Printer K mengalami galat";
    QTest::newRow("offline, no cause")
        << 0x1a << 0x12 << 0x12 << int(PrinterCondition::Offline) << "Printer K offline";
    QTest::newRow("offline beats near end")
        << 0x1a << 0x12 << 0x1e << int(PrinterCondition::Offline) << "Printer K offline";
}

void TestPrinterStatus::decode()
{
    QFETCH(int, printer);
    QFETCH(int, cause);
    QFETCH(int, paper);
    QFETCH(int, condition);
    QFETCH(QString, text);
    for (int byte : {printer, cause, paper}) {
        QVERIFY(isStatusAnswer(quint8(byte)));
    }
    const PrinterCondition c = conditionOf(quint8(printer), quint8(cause), quint8(paper));
    QCOMPARE(int(c), condition);
    QCOMPARE(QString::fromStdString(conditionText(c, "K")), text);
    QCOMPARE(stopsPrinting(c), c != PrinterCondition::Ready && c != PrinterCondition::PaperNearEnd);
}

// What the virtual printer answers in each condition reads back as that condition.
void TestPrinterStatus::answersOfEachCondition()
{
    for (const char* name : {"ready", "paper-near-end", "paper-out", "cover-open", "offline", "error"}) {
        const std::optional<PrinterCondition> c = conditionFromName(name);
        QVERIFY2(c, name);
        QCOMPARE(conditionName(*c), std::string(name));
        for (int n : StatusRequests) {
            QVERIFY(isStatusAnswer(statusAnswer(*c, n)));
        }
        QCOMPARE(int(conditionOf(statusAnswer(*c, 1), statusAnswer(*c, 2), statusAnswer(*c, 4))), int(*c));
    }
    QVERIFY(!conditionFromName("jammed"));
    QCOMPARE(statusRequest(4), std::string("\x10\x04\x04", 3));
}

void TestPrinterStatus::answerPattern_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("answer");
    QTest::newRow("ready") << 0x12 << true;
    QTest::newRow("all flags") << 0x7e << true;
    QTest::newRow("XOFF") << 0x13 << false;
    QTest::newRow("bit 7") << 0x92 << false;
    QTest::newRow("no bit 4") << 0x02 << false;
    QTest::newRow("no bit 1") << 0x10 << false;
    QTest::newRow("automatic status header") << 0x00 << false;
}

void TestPrinterStatus::answerPattern()
{
    QFETCH(int, byte);
    QFETCH(bool, answer);
    QCOMPARE(isStatusAnswer(quint8(byte)), answer);
}

QTEST_MAIN(TestPrinterStatus)
#include "tst_printerstatus.moc"
