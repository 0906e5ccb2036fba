#include "interaction/scriptedinteraction.h"
#include "report/previewwindow.h"
#include "report/renderedreport.h"
#include "report/reportdesign.h"
#include "report/reportprinting.h"
#include "report/siapkancetak.h"
#include "report/strukdataset.h"
#include "tests/report/reportfixtures.h"

#include <QDir>
#include <QPrinter>
#include <QtTest>

// The preview's "Cetak" on the private scheduler of scripts/testprinter.sh: a queue without a
// driver gets raster pages, one with a driver gets the drawn pages.
namespace {

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

int jobCount(const char* capture)
{
    return QDir(env(capture)).entryList({"job-*.bin"}, QDir::Files).size();
}

class FakeRawPrinter : public RawPagePrinter
{
public:
    QString rawQueue;
    QString printedOn;
    QVector<QImage> pages;
    bool isRawQueue(const QString& printer) override { return printer == rawQueue; }
    void printPages(const QString& printer, const QVector<QImage>& sent) override
    {
        printedOn = printer;
        pages = sent;
    }
};

} // namespace

class TestReportPrint : public QObject
{
    Q_OBJECT

private slots:
    void cetak_startsOnTheChosenPrinterAndPrintsRawQueuesAsRaster_data();
    void cetak_startsOnTheChosenPrinterAndPrintsRawQueuesAsRaster();
};

void TestReportPrint::cetak_startsOnTheChosenPrinterAndPrintsRawQueuesAsRaster_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("raw");
    // The raw queue is the system default, so the driver queue shows the dialog's start.
    QTest::newRow("raw queue") << env("KERTAPOS_RAW_QUEUE") << true;
    QTest::newRow("driver queue") << env("KERTAPOS_DRIVER_QUEUE") << false;
}

void TestReportPrint::cetak_startsOnTheChosenPrinterAndPrintsRawQueuesAsRaster()
{
    QFETCH(QString, chosen);
    QFETCH(bool, raw);
    const ReceiptDocument doc = SampleReceipt();
    StrukDataSet ds;
    ScriptedInteraction warnings;
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Tabulasi, warnings));
    ReportDesign design;
    design.loadFromFile(QStringLiteral(KERTAPOS_APP_SOURCE "/struknt.lrf"));
    SiapkanMemoCetak(design, doc, BodyMode::Tabulasi, TabulasiLayout());
    const RenderedReport report(design, ds);

    // The print dialog is answered with the printer it starts on.
    ScriptedInteraction ui;
    ui.queuePrinters({{true, chosen, {}}});
    FakeRawPrinter rawPrinter;
    rawPrinter.rawQueue = env("KERTAPOS_RAW_QUEUE");
    const int driverJobs = jobCount("KERTAPOS_DRIVER_CAPTURE");
    QList<ReportPrintOutcome> outcomes;
    PreviewWindow window(report, ui, nullptr,
                         ReportPrinting{chosen, &rawPrinter, [&](const ReportPrintOutcome& outcome) {
                                            outcomes.append(outcome);
                                        }});
    window.print();
    // Told once, for the journal: where it went and how.
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.first().printer, chosen);
    QCOMPARE(outcomes.first().rawQueue, raw);
    QVERIFY(outcomes.first().error.isEmpty());

    QCOMPARE(ui.takePrinterStarts(), QStringList{chosen});
    const QList<Interaction::Message> boxes = ui.takeMessages();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
    if (raw) {
        QCOMPARE(rawPrinter.printedOn, chosen);
        QCOMPARE(rawPrinter.pages.size(), 1);
        QCOMPARE(rawPrinter.pages.first().width(), 576);
        QCOMPARE(rawPrinter.pages.first(), report.rasterPages().first());
    } else {
        QVERIFY(rawPrinter.printedOn.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(jobCount("KERTAPOS_DRIVER_CAPTURE"), driverJobs + 1, 30000);
    }
}

QTEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"
