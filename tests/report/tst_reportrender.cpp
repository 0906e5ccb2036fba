#include "apperror.h"
#include "interaction/scriptedinteraction.h"
#include "renderedreport.h"
#include "reportdesign.h"
#include "reportfixtures.h"
#include "siapkancetak.h"
#include "strukdataset.h"

#include <KReportRenderObjects>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString standardDesign(const QString& name)
{
    return QStringLiteral(KERTAPOS_APP_SOURCE) + QLatin1Char('/') + name;
}

QString pageTexts(const ORODocument* doc)
{
    QStringList texts;
    for (int p = 0; p < doc->pageCount(); ++p) {
        const OROPage* page = doc->page(p);
        for (int i = 0; i < page->primitiveCount(); ++i) {
            if (auto* box = dynamic_cast<const OROTextBox*>(page->primitive(i))) {
                texts.append(box->text());
            }
        }
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace

class TestReportRender : public QObject
{
    Q_OBJECT

private slots:
    void standardDesign_rendersToPdf_data();
    void standardDesign_rendersToPdf();
    void standardDesign_exportsHtml();
    void load_errorsNameThePath_data();
    void load_errorsNameThePath();
    void design_codeNeverRuns();

private:
    QTemporaryDir m_dir;
};

void TestReportRender::standardDesign_rendersToPdf_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");

    const QStringList common{
        "TOKO SERBA ADA",  "Jl. Pahlawan No. 17, Bandung",     "No. Nota : 0001/XII/2026",
        "Pelanggan: Umum", "Terima kasih atas kunjungan Anda", "tidak dapat dikembalikan"};
    QTest::newRow("struknt.lrf, Tabulasi") << "struknt.lrf" << int(BodyMode::Tabulasi)
                                           << common + QStringList{"Beras Pandan Wangi 5kg",
                                                                   "75.000",
                                                                   "-10%",
                                                                   "135.000",
                                                                   "Minyak Goreng 2L",
                                                                   "-0%",
                                                                   "Sub Total :",
                                                                   "173.000",
                                                                   "Bayar :",
                                                                   "200.000",
                                                                   "Cash/Bank :",
                                                                   "CASH",
                                                                   "Kembali :",
                                                                   "27.000"}
                                           << QStringList{"1 Beras Pandan 5kg"};
    QTest::newRow("struknt1ln.lrf, Bebas")
        << "struknt1ln.lrf" << int(BodyMode::Bebas)
        << common + QStringList{"1 Beras Pandan 5kg   2 x 75.000", "TOTAL                 173.000"}
        << QStringList{"Beras Pandan Wangi 5kg", "Sub Total"};
}

void TestReportRender::standardDesign_rendersToPdf()
{
    QFETCH(QString, design);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);

    const ReceiptDocument doc = SampleReceipt();
    StrukDataSet ds;
    ScriptedInteraction ui;
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode(mode), ui));
    ReportDesign report;
    report.loadFromFile(standardDesign(design));
    SiapkanMemoCetak(report, doc, BodyMode(mode), TabulasiLayout());

    RenderedReport rendered(report, ds);
    QCOMPARE(rendered.pageCount(), 1);
    const QString before = pageTexts(rendered.document());

    const QString pdf = m_dir.filePath(design + ".pdf");
    rendered.exportPdf(pdf);
    const QString text = PdfText(pdf);
    // pdftotext spaces words by their position: compare with runs of spaces folded.
    const QString folded = text.simplified();
    for (const QString& line : expected) {
        QVERIFY2(folded.contains(line.simplified()), qPrintable(line + "\n--- in ---\n" + text));
    }
    for (const QString& line : absent) {
        QVERIFY2(!folded.contains(line.simplified()), qPrintable(line));
    }
    // 80 mm wide paper.
    QVERIFY2(PdfInfo(pdf).contains(QRegularExpression("Page size:\\s+22[67](\\.\\d+)? x 56[67]")),
             qPrintable(PdfInfo(pdf)));
    // Exporting renders afresh: the pages on screen are untouched, and a second export matches.
    QCOMPARE(pageTexts(rendered.document()), before);
    const QString again = m_dir.filePath(design + ".2.pdf");
    rendered.exportPdf(again);
    QCOMPARE(PdfText(again), text);
}

void TestReportRender::standardDesign_exportsHtml()
{
    ReceiptDocument doc = SampleReceipt();
    doc.Header[1] = "Kasir <b>Rina</b>";
    StrukDataSet ds;
    ScriptedInteraction ui;
    QVERIFY(SiapkanDataCetak(ds, doc, BodyMode::Tabulasi, ui));
    ReportDesign report;
    report.loadFromFile(standardDesign("struknt.lrf"));
    SiapkanMemoCetak(report, doc, BodyMode::Tabulasi, TabulasiLayout());
    RenderedReport rendered(report, ds);
    const QString path = m_dir.filePath("struk.html");
    rendered.exportHtml(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const char* text : {"Beras Pandan Wangi 5kg", "27.000", "TOKO SERBA ADA<br>Jl. Pahlawan"}) {
        QVERIFY2(html.contains(text), text);
    }
    // Receipt texts are text, never markup.
    QVERIFY(html.contains("Kasir &lt;b&gt;Rina&lt;/b&gt;"));
    QVERIFY(!html.contains("<b>Rina"));
}

void TestReportRender::load_errorsNameThePath_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "File not found";
    QTest::newRow("not xml") << QByteArray("bukan desain") << "Not a report design";
    QTest::newRow("other xml") << QByteArray("<kertas/>") << "Not a report design";
}

void TestReportRender::load_errorsNameThePath()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QString("desain-%1.lrf").arg(QTest::currentDataTag()));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ReportDesign report;
    report.loadFromFile(standardDesign("struknt.lrf"));
    try {
        report.clear();
        report.loadFromFile(path);
        QFAIL("no error");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("Error while loading report"), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
    }
    QVERIFY(!report.isLoaded());
}

void TestReportRender::design_codeNeverRuns()
{
    // A field expression would be evaluated by the engine's script interpreter, and a script
    // element names code to run when the report opens; plug-in objects may load web pages.
    const QByteArray design =
        "<report:content xmlns:report='http://kexi-project.org/report/2.0'\n"
        " xmlns:fo='urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0'\n"
        " xmlns:svg='urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0'>\n"
        " <report:title>t</report:title>\n"
        " <report:script report:script-interpreter='javascript'>kode</report:script>\n"
        " <report:page-style report:page-size='A4' "
        "report:print-orientation='portrait'>predefined</report:page-style>\n"
        " <report:body>\n"
        "  <report:section report:section-type='header-report' svg:height='20mm'>\n"
        "   <report:field report:name='f1' report:item-data-source='=&quot;INJ&quot;+&quot;ECTED&quot;' "
        "report:value='aman' svg:x='0mm' svg:y='0mm' svg:width='50mm' svg:height='5mm'/>\n"
        "   <report:field report:name='f2' report:item-data-source='=&quot;PAGE&quot;+constants.PageTotal()' "
        "svg:x='0mm' svg:y='6mm' svg:width='50mm' svg:height='5mm'/>\n"
        "   <report:web report:name='w' report:value='http://127.0.0.1:9/' svg:x='0mm' svg:y='12mm' "
        "svg:width='50mm' svg:height='5mm'/>\n"
        "   <report:label report:name='l' report:caption='tetap' svg:x='0mm' svg:y='12mm' svg:width='50mm' "
        "svg:height='5mm'/>\n"
        "  </report:section>\n"
        "  <report:detail><report:section report:section-type='detail' svg:height='5mm'>\n"
        "   <report:field report:name='d' report:item-data-source='Nomor' svg:x='0mm' svg:y='0mm' "
        "svg:width='50mm' svg:height='5mm'/>\n"
        "  </report:section></report:detail>\n"
        " </report:body>\n"
        "</report:content>\n";
    const QString path = m_dir.filePath("kode.lrf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(design);
    file.close();

    ReportDesign report;
    report.loadFromFile(path);
    QVERIFY(report.content().firstChildElement("report:script").isNull());
    QCOMPARE(report.content().elementsByTagName("report:web").size(), 0);
    QCOMPARE(report.content().elementsByTagName("report:label").size(), 1);

    StrukDataSet ds;
    ds.open();
    ds.append();
    ds.setFieldText("Nomor", "baris");
    RenderedReport rendered(report, ds);
    const QString texts = pageTexts(rendered.document());
    QVERIFY2(!texts.contains("INJECTED"), qPrintable(texts));
    QVERIFY2(!texts.contains("PAGE"), qPrintable(texts));
    QVERIFY2(texts.contains("aman"), qPrintable(texts));
    QVERIFY2(texts.contains("baris"), qPrintable(texts));
}

QTEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
