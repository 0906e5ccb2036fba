#include "core/apperror.h"
#include "interaction/scriptedinteraction.h"
#include "report/designsafety.h"
#include "report/renderedreport.h"
#include "report/reportdesign.h"
#include "report/siapkancetak.h"
#include "report/strukdataset.h"
#include "tests/report/reportfixtures.h"

#include <KReportRenderObjects>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QString standardDesign(const QString& name)
{
    return QStringLiteral(KERTAPOS_APP_SOURCE) + QLatin1Char('/') + name;
}

QByteArray designBytes(const QString& name)
{
    QFile file(standardDesign(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Size of a PDF's first page.
QSizeF pdfPageSizeMm(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(PdfInfo(pdf));
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) * 25.4 / 72;
}

QByteArray withAttribute(const QByteArray& design, const QByteArray& attribute, const QByteArray& value)
{
    const int start = design.indexOf(attribute + "=\"") + attribute.size() + 2;
    return QByteArray(design).replace(start, design.indexOf('"', start) - start, value);
}

// A design on a sheet of A6 paper instead of the roll.
QByteArray onA6(const QByteArray& design)
{
    return QByteArray(design)
        .replace(">custom</report:page-style>", ">predefined</report:page-style>")
        .replace("<report:page-style ", "<report:page-style report:page-size=\"A6\" ");
}

QStringList numberedLines(const QString& text, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines.append(QStringLiteral("%1 baris %2").arg(text).arg(i, 2, 10, QLatin1Char('0')));
    }
    return lines;
}

// Rows of ink in a black-on-white picture: the first and the last.
std::pair<int, int> inkRows(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The process's peak resident memory so far.
long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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
    void initTestCase();
    void standardDesign_rendersToPdf_data();
    void standardDesign_rendersToPdf();
    void standardDesign_exportsHtml();
    void load_errorsNameThePath_data();
    void load_errorsNameThePath();
    void load_specialFileIsRefused();
    void design_codeNeverRuns();
    void unknownField_isAnErrorNamingDesignAndField_data();
    void unknownField_isAnErrorNamingDesignAndField();
    void tallText_showsEveryLine_data();
    void tallText_showsEveryLine();
    void receiptPage_endsWithItsContent_data();
    void receiptPage_endsWithItsContent();

private:
    QString writeDesign(const QByteArray& design);
    std::unique_ptr<RenderedReport> render(const QByteArray& design, const ReceiptDocument& doc,
                                           BodyMode mode);

    QTemporaryDir m_dir;
    QTcpServer m_deadPrintService;
};

void TestReportRender::initTestCase()
{
    // Nothing in this suite may ask the print service: it accepts connections and never answers.
    QVERIFY(m_deadPrintService.listen(QHostAddress::LocalHost));
    qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(m_deadPrintService.serverPort()).toUtf8());
}

QString TestReportRender::writeDesign(const QByteArray& design)
{
    const QString path = m_dir.filePath(QStringLiteral("%1-%2.lrf")
                                            .arg(QTest::currentTestFunction(), QTest::currentDataTag())
                                            .replace(QRegularExpression("[^A-Za-z0-9.-]"), "_"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(design);
    }
    return path;
}

std::unique_ptr<RenderedReport> TestReportRender::render(const QByteArray& design, const ReceiptDocument& doc,
                                                         BodyMode mode)
{
    StrukDataSet ds;
    ScriptedInteraction ui;
    SiapkanDataCetak(ds, doc, mode, ui);
    ReportDesign report;
    report.loadFromFile(writeDesign(design));
    SiapkanMemoCetak(report, doc, mode, TabulasiLayout());
    return std::make_unique<RenderedReport>(report, ds);
}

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

    // The print service is a listener that never answers (initTestCase): a PDF needs none.
    const QString pdf = m_dir.filePath(design + ".pdf");
    QElapsedTimer timer;
    timer.start();
    rendered.exportPdf(pdf);
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    const QString text = PdfText(pdf);
    // pdftotext spaces words by their position: compare with runs of spaces folded.
    const QString folded = text.simplified();
    for (const QString& line : expected) {
        QVERIFY2(folded.contains(line.simplified()), qPrintable(line + "\n--- in ---\n" + text));
    }
    for (const QString& line : absent) {
        QVERIFY2(!folded.contains(line.simplified()), qPrintable(line));
    }
    // 80 mm wide paper, the page as long as the receipt: far less than the design's 200 mm.
    const QSizeF page = pdfPageSizeMm(pdf);
    QVERIFY2(qAbs(page.width() - 80) < 0.5, qPrintable(PdfInfo(pdf)));
    QVERIFY2(page.height() > 40 && page.height() < 100, qPrintable(PdfInfo(pdf)));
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
    QTest::newRow("unfinished") << QByteArray("<report:content><report:body>") << "Not a report design";

    // A tree parser recurses per level: 50,000 levels overflowed its stack.
    const int levels = 50000;
    QTest::newRow("50,000 levels deep")
        << QByteArray("<report:content>") + QByteArray("<a>").repeated(levels) +
               QByteArray("</a>").repeated(levels) + QByteArray("</report:content>")
        << "bersarang lebih dari";
    // One 100 KB entity used 20,000 times expands to 2 GB.
    QTest::newRow("entity bomb") << "<!DOCTYPE report:content [<!ENTITY e \"" + QByteArray(100000, 'x') +
                                        "\">]>\n<report:content>" + QByteArray("&e;").repeated(20000) +
                                        "</report:content>"
                                 << "DOCTYPE";
    QTest::newRow("doctype, no entity")
        << QByteArray("<!DOCTYPE report:content><report:content/>") << "DOCTYPE";
    QTest::newRow("external entity")
        << QByteArray(
               "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><report:content>&x;</report:content>")
        << "DOCTYPE";
    QTest::newRow("too large") << QByteArray(MaxDesignBytes + 1, ' ') << "lebih besar dari";

    const QByteArray standard = designBytes("struknt.lrf");
    const struct
    {
        const char* tag;
        QByteArray attribute;
        QByteArray value;
    } sizes[] = {{"page 1e8 mm wide", "report:custom-page-width", "1e8mm"},
                 {"page NaN high", "report:custom-page-height", "nan"},
                 {"page NaN mm high", "report:custom-page-height", "NaNmm"},
                 {"page infinitely high", "report:custom-page-height", "1e999mm"},
                 {"page negative width", "report:custom-page-width", "-80mm"},
                 {"page zero height", "report:custom-page-height", "0mm"},
                 {"page width within its margins", "report:custom-page-width", "8mm"},
                 {"negative margin", "fo:margin-top", "-3mm"},
                 {"section 1e8 mm high", "svg:height", "1e8mm"},
                 {"font of 1e9 points", "fo:font-size", "1e9"}};
    for (const auto& size : sizes) {
        QTest::newRow(size.tag) << withAttribute(standard, size.attribute, size.value) << "tidak masuk akal";
    }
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
    QElapsedTimer timer;
    timer.start();
    const long peakBefore = peakMemoryKb();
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
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(peakMemoryKb() - peakBefore < 64 * 1024,
             qPrintable(QString::number(peakMemoryKb() - peakBefore)));
}

void TestReportRender::load_specialFileIsRefused()
{
    // Opening a FIFO for reading would wait for a writer that never comes.
    const QString fifo = m_dir.filePath("pipa.lrf");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ReportDesign report;
    try {
        report.loadFromFile(fifo);
        QFAIL("no error");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("Error while loading report"), qPrintable(e.message()));
        QVERIFY2(e.message().contains("bukan berkas biasa"), qPrintable(e.message()));
        QVERIFY2(e.message().contains(fifo), qPrintable(e.message()));
    }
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

void TestReportRender::unknownField_isAnErrorNamingDesignAndField_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<QString>("unknown");
    const QByteArray standard = designBytes("struknt.lrf");
    QTest::newRow("detail field") << QByteArray(standard).replace("report:item-data-source=\"Pot\"",
                                                                  "report:item-data-source=\"Diskon\"")
                                  << "Diskon";
    QTest::newRow("text object") << QByteArray(standard).replace("report:name=\"memoJudulNama\"",
                                                                 "report:name=\"memoJudulNama\" "
                                                                 "report:item-data-source=\"NamaToko\"")
                                 << "NamaToko";
    QTest::newRow("group column") << QByteArray(standard).replace(
                                         "<report:detail>",
                                         "<report:detail><report:group report:group-column=\"Kategori\"/>")
                                  << "Kategori";
    QTest::newRow("letter case differs")
        << QByteArray(standard).replace("report:item-data-source=\"Pot\"", "report:item-data-source=\"pOT\"")
        << QString();
}

void TestReportRender::unknownField_isAnErrorNamingDesignAndField()
{
    QFETCH(QByteArray, design);
    QFETCH(QString, unknown);
    const QString path = writeDesign(design);
    const auto expectError = [&](const std::function<void()>& step, const QString& name) {
        try {
            step();
            QVERIFY2(unknown.isEmpty(), "no error");
        } catch (const AppError& e) {
            QVERIFY2(!unknown.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains("Error while loading report"), qPrintable(e.message()));
            QVERIFY2(e.message().contains(name), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("\"%1\"").arg(unknown)), qPrintable(e.message()));
        }
    };
    ReportDesign report;
    expectError([&] { report.loadFromFile(path); }, QDir::toNativeSeparators(path));
    QCOMPARE(report.isLoaded(), unknown.isEmpty());

    // Running a design that did not come from a file, as the designer's does.
    QDomDocument doc;
    QVERIFY(doc.setContent(design));
    report.loadFromContent(doc.documentElement());
    StrukDataSet ds;
    ds.open();
    ds.append();
    expectError([&] { RenderedReport rendered(report, ds); }, "(tanpa nama)");
}

void TestReportRender::tallText_showsEveryLine_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("title");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("footer");
    const QByteArray tabulasi = designBytes("struknt.lrf");
    const ReceiptDocument sample = SampleReceipt();
    const QStringList longFooter = numberedLines("Catatan kaki", 80);
    QTest::newRow("receipt, footer of 80 lines")
        << tabulasi << int(BodyMode::Tabulasi) << sample.Title << sample.Header << longFooter;
    QTest::newRow("receipt, title of 40 lines")
        << tabulasi << int(BodyMode::Tabulasi) << numberedLines("Judul", 40) << sample.Header
        << sample.Footer;
    QTest::newRow("receipt Bebas, header of 60 lines")
        << designBytes("struknt1ln.lrf") << int(BodyMode::Bebas) << sample.Title
        << numberedLines("Keterangan", 60) << sample.Footer;
    // The footer's text stands above the payment lines, which must move down, not be written over.
    const int footerAt = tabulasi.indexOf("report:name=\"memoCatatanKaki\"");
    const QByteArray footerOnTop =
        withAttribute(withAttribute(tabulasi.mid(footerAt), "svg:y", "0mm"), "svg:height", "2mm");
    QTest::newRow("receipt, footer above the payment lines")
        << tabulasi.left(footerAt) + footerOnTop << int(BodyMode::Tabulasi) << sample.Title << sample.Header
        << numberedLines("Catatan kaki", 10);
    QTest::newRow("A6 sheet, footer of 80 lines")
        << onA6(tabulasi) << int(BodyMode::Tabulasi) << sample.Title << sample.Header << longFooter;
}

void TestReportRender::tallText_showsEveryLine()
{
    QFETCH(QByteArray, design);
    QFETCH(int, mode);
    QFETCH(QStringList, title);
    QFETCH(QStringList, header);
    QFETCH(QStringList, footer);
    ReceiptDocument doc = SampleReceipt();
    doc.Title = title;
    doc.Header = header;
    doc.Footer = footer;
    const std::unique_ptr<RenderedReport> rendered = render(design, doc, BodyMode(mode));

    // Every box lies on its page: nothing runs past a page's foot, where it would be cut off.
    for (int p = 0; p < rendered->pageCount(); ++p) {
        const OROPage* page = rendered->document()->page(p);
        for (int i = 0; i < page->primitiveCount(); ++i) {
            const OROPrimitive* box = page->primitive(i);
            QVERIFY2(box->position().y() + box->size().height() <= rendered->pageSize(p).height() + 0.5,
                     qPrintable(QStringLiteral("page %1, box at %2").arg(p).arg(box->position().y())));
        }
    }
    // No text is written over another.
    for (int p = 0; p < rendered->pageCount(); ++p) {
        QVector<const OROTextBox*> boxes;
        const OROPage* page = rendered->document()->page(p);
        for (int i = 0; i < page->primitiveCount(); ++i) {
            auto* box = dynamic_cast<const OROTextBox*>(page->primitive(i));
            if (box && !box->text().isEmpty()) {
                boxes.append(box);
            }
        }
        for (const OROTextBox* a : boxes) {
            for (const OROTextBox* b : boxes) {
                const QRectF overlap =
                    QRectF(a->position(), a->size()).intersected(QRectF(b->position(), b->size()));
                QVERIFY2(a == b || overlap.height() < 0.5 || overlap.width() < 0.5,
                         qPrintable(a->text().left(30) + " / " + b->text().left(30)));
            }
        }
    }
    const QString pdf = m_dir.filePath("tinggi.pdf");
    rendered->exportPdf(pdf);
    const QString text = PdfText(pdf);
    for (const QString& line : title + header + footer) {
        QVERIFY2(text.contains(line), qPrintable(line + "\n--- in ---\n" + text));
    }
}

void TestReportRender::receiptPage_endsWithItsContent_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<qreal>("widthMm");
    QTest::addColumn<int>("dots");
    QTest::addColumn<bool>("roll");
    const QByteArray tabulasi = designBytes("struknt.lrf");
    QTest::newRow("80 mm roll") << tabulasi << 80.0 << 576 << true;
    QTest::newRow("58 mm roll") << withAttribute(tabulasi, "report:custom-page-width", "58mm") << 58.0 << 384
                                << true;
    QTest::newRow("A6 sheet keeps its page") << onA6(tabulasi) << 105.0 << 576 << false;
}

void TestReportRender::receiptPage_endsWithItsContent()
{
    QFETCH(QByteArray, design);
    QFETCH(qreal, widthMm);
    QFETCH(int, dots);
    QFETCH(bool, roll);
    const std::unique_ptr<RenderedReport> rendered = render(design, SampleReceipt(), BodyMode::Tabulasi);
    QCOMPARE(rendered->pageCount(), 1);
    const QString pdf = m_dir.filePath("panjang.pdf");
    rendered->exportPdf(pdf);
    const QSizeF page = pdfPageSizeMm(pdf);
    QVERIFY2(qAbs(page.width() - widthMm) < 0.5, qPrintable(PdfInfo(pdf)));
    if (roll) {
        QVERIFY2(page.height() < 100, qPrintable(PdfInfo(pdf)));
    } else {
        QVERIFY2(qAbs(page.height() - 148) < 0.5, qPrintable(PdfInfo(pdf)));
    }

    const QVector<QImage> pages = rendered->rasterPages();
    QCOMPARE(pages.size(), 1);
    const QImage& raster = pages.first();
    QCOMPARE(raster.width(), dots);
    for (int y = 0; y < raster.height(); y += 7) {
        for (int x = 0; x < raster.width(); x += 5) {
            QVERIFY(raster.pixel(x, y) == qRgb(0, 0, 0) || raster.pixel(x, y) == qRgb(255, 255, 255));
        }
    }
    // The receipt starts at the top of the picture and ends at its foot: no paper is fed blank
    // (3 mm at most, the footer's last line box).
    const auto [first, last] = inkRows(raster);
    const qreal dotsPerMm = raster.height() / (page.height() - 6);
    QVERIFY2(first >= 0 && first < 3 * dotsPerMm, qPrintable(QString::number(first)));
    if (roll) {
        QVERIFY2(raster.height() - 1 - last < 3 * dotsPerMm,
                 qPrintable(QStringLiteral("%1 of %2").arg(last).arg(raster.height())));
    }
}

QTEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
