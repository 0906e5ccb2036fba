// Paper preview speed for a 30-item receipt with logo and QR, and what code page conversion adds to
// the raw layout.
#include "core/codepage.h"
#include "core/qris.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/rawlayout.h"
#include "rawprint/escpos/rawreceiptjob.h"
#include "rawprint/paper/paperrenderer.h"
#include "rawprint/rasterjob.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// A café's items, one cell per column; the receipt repeats them.
const char* const kItems[][ItemRow::ColumnCount] = {
    {"", "KOPI “CAFÉ” — SUSU GULA AREN", "18.000", "2", "0", "36.000", "36000", "", "36.000"},
    {"", "ROTI BAKAR COKLAT KEJU", "15.000", "1", "10", "13.500", "13500", "1.500", "15.000"},
    {"", "TEH MANIS DINGIN", "5.000", "3", "0", "15.000", "15000", "", "15.000"},
};

ReceiptDocument ReceiptOf(int rows)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"KEDAI KOPI NUSANTARA", "Jl. Braga No. 8, Bandung"};
    doc.Header = QStringList{"NO. KN-000417   KASIR: DEWI"};
    for (int i = 0; i < rows; ++i) {
        ItemRow row;
        for (int c = 0; c < ItemRow::ColumnCount; ++c)
            row[c] = QString::fromUtf8(kItems[i % 3][c]);
        row[ItemRow::Nomor] = QString::number(i + 1);
        doc.Items.append(row);
    }
    doc.SubTotal = "645.000";
    doc.Bayar = "650.000";
    doc.Kembali = "5.000";
    doc.Footer = QStringList{"TERIMA KASIH ATAS KUNJUNGAN ANDA"};
    return doc;
}

TabulasiLayout ItemLayout()
{
    TabulasiLayout layout;
    layout.PotShown = true;
    return layout;
}

QString StaticPayment()
{
    const QString head("00020101021126570011ID.DANA.WWW011893600915302259148102090225914810303UMI"
                       "51440014ID.CO.QRIS.WWW0215ID10200176114730303UMI5204581253033605802ID"
                       "5913TOKO KERTAPOS6007JAKARTA61051011062070703A016304");
    return head + QString::number(qrisCrc16(head.toUtf8()), 16).rightJustified(4, '0').toUpper();
}

// The logo job and the raw job a profile with a dynamic payment QR sends.
QByteArray ReceiptJob(const QString& paper)
{
    PrinterProfile profile;
    profile.qr = PrinterProfile::Qr::QrisDinamis;
    profile.qrisStatic = StaticPayment();
    const QImage logo(QStringLiteral(KERTAPOS_APP_SOURCE "/imglogo/defapp.png"));
    return escPosRasterPage(&logo, paperDots(paper)) +
           rawReceiptJob(ReceiptOf(30), BodyMode::Tabulasi, ItemLayout(), paper, profile, true);
}

void BM_PaperPreview(benchmark::State& state, const QString& paper)
{
    const QByteArray job = ReceiptJob(paper);
    PaperRenderer renderer(paperDots(paper));
    renderer.render(job); // glyphs are drawn once per renderer
    if (!renderer.unknownCommands().isEmpty())
        state.SkipWithError("the job holds commands the preview does not know");
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(job));
}
BENCHMARK_CAPTURE(BM_PaperPreview, 58mm, QStringLiteral("58"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaperPreview, 80mm, QStringLiteral("80"))->Unit(benchmark::kMillisecond);

// A first preview: the renderer and every glyph are new.
void BM_PaperPreviewFirst(benchmark::State& state)
{
    const QByteArray job = ReceiptJob("80");
    for (auto _ : state)
        benchmark::DoNotOptimize(PaperRenderer(576).render(job));
}
BENCHMARK(BM_PaperPreviewFirst)->Unit(benchmark::kMillisecond);

// The raw job's bytes as the print sends them, as they always were and converted to a code page
// (laid out counting characters, then converted once).
void BM_RawJob30Items(benchmark::State& state, std::optional<CodePage> page)
{
    const ReceiptDocument doc = ReceiptOf(30);
    PrinterProfile profile;
    profile.codePage = page;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawReceiptJob(doc, BodyMode::Tabulasi, ItemLayout(), "80", profile, true));
}
BENCHMARK_CAPTURE(BM_RawJob30Items, utf8, std::nullopt)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_RawJob30Items, cp858, CodePage::Cp858)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The conversion alone, of the whole laid-out text at once.
void BM_Cp858Conversion30Items(benchmark::State& state)
{
    QByteArray text;
    for (const QByteArray& line :
         rawReceiptLines(ReceiptOf(30), BodyMode::Tabulasi, ItemLayout(), 42, RawTextWidth::Characters))
        text += line;
    for (auto _ : state)
        benchmark::DoNotOptimize(CodePageText::encodeUtf8(text, CodePage::Cp858));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Cp858Conversion30Items)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
