// Designed printing speed: preparing a 1,000-line free-text receipt and rendering it through the
// standard free-text design to the document the preview shows, to raster pages for a receipt
// printer and to PDF.
#include "report/renderedreport.h"
#include "report/reportdesign.h"
#include "report/siapkancetak.h"
#include "report/strukdataset.h"
#include "interaction/scriptedinteraction.h"

#include <KReportRenderObjects>

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

ReceiptDocument FreeTextReceipt(int lines)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU JAYA", "Jl. Merdeka No. 17, Surabaya"};
    doc.Header = QStringList{"NO. SPJ0001065   OP.: TIWO", "TGL. 01-02-2017  PL.: CASH"};
    for (int i = 1; i <= lines; ++i) {
        doc.Nota.append(QStringLiteral("%1 BUKU TULIS SIDU 40LBR  12 x 3.500").arg(i, 4));
    }
    doc.Footer = QStringList{"TERIMA KASIH", "BARANG YANG SUDAH DIBELI TIDAK DAPAT DIKEMBALIKAN"};
    return doc;
}

// The 1,000-line receipt rendered once, for the outputs.
std::unique_ptr<RenderedReport> Rendered1000LineBebas()
{
    const ReceiptDocument doc = FreeTextReceipt(1000);
    ScriptedInteraction ui;
    StrukDataSet dsStruk;
    SiapkanDataCetak(dsStruk, doc, BodyMode::Bebas, ui);
    ReportDesign frReport1;
    frReport1.loadFromFile(QStringLiteral(KERTAPOS_APP_DIR "/struknt1ln.lrf"));
    SiapkanMemoCetak(frReport1, doc, BodyMode::Bebas, TabulasiLayout());
    return std::make_unique<RenderedReport>(frReport1, dsStruk);
}

// The preview command's work up to the window: prepare the records, load the design, write the
// named objects, build the pages.
void BM_PrepareAndRender1000LineBebas(benchmark::State& state)
{
    const ReceiptDocument doc = FreeTextReceipt(1000);
    const TabulasiLayout layout;
    ScriptedInteraction ui;
    StrukDataSet dsStruk;
    ReportDesign frReport1;
    for (auto _ : state) {
        SiapkanDataCetak(dsStruk, doc, BodyMode::Bebas, ui);
        frReport1.clear();
        frReport1.loadFromFile(QStringLiteral(KERTAPOS_APP_DIR "/struknt1ln.lrf"));
        SiapkanMemoCetak(frReport1, doc, BodyMode::Bebas, layout);
        const RenderedReport report(frReport1, dsStruk);
        benchmark::DoNotOptimize(report.pageCount());
    }
}
BENCHMARK(BM_PrepareAndRender1000LineBebas)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_RasterPages1000LineBebas(benchmark::State& state)
{
    const std::unique_ptr<RenderedReport> report = Rendered1000LineBebas();
    for (auto _ : state) {
        benchmark::DoNotOptimize(report->rasterPages());
    }
}
BENCHMARK(BM_RasterPages1000LineBebas)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ExportPdf1000LineBebas(benchmark::State& state)
{
    const std::unique_ptr<RenderedReport> report = Rendered1000LineBebas();
    QTemporaryDir dir;
    for (auto _ : state) {
        report->exportPdf(dir.filePath(QStringLiteral("struk.pdf")));
    }
}
BENCHMARK(BM_ExportPdf1000LineBebas)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
