// Paper preview speed for a 30-item receipt with logo and QR, and what code page conversion adds to
// the raw layout.
#include "core/codepage.h"
#include "core/qris.h"
#include "rawprint/escposqr.h"
#include "rawprint/paperrenderer.h"
#include "rawprint/escpos.h"
#include "rawprint/rasterjob.h"
#include "rawprint/rawlayout.h"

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

QList<QByteArray> Layout(const ReceiptDocument& doc, const QString& paper)
{
    TabulasiLayout layout;
    layout.PotShown = true;
    return RawReceiptLines(doc, BodyMode::Tabulasi, layout, paper);
}

QString StaticPayment()
{
    const QString head("00020101021126570011ID.DANA.WWW011893600915302259148102090225914810303UMI"
                       "51440014ID.CO.QRIS.WWW0215ID10200176114730303UMI5204581253033605802ID"
                       "5913TOKO KERTAPOS6007JAKARTA61051011062070703A016304");
    return head + QString::number(QrisCrc16(head.toUtf8()), 16).rightJustified(4, '0').toUpper();
}

// The whole job a profile with logo and dynamic payment QR sends.
QByteArray ReceiptJob(const QString& paper)
{
    const ReceiptDocument doc = ReceiptOf(30);
    const QImage logo(QStringLiteral(KERTAPOS_APP_SOURCE "/imglogo/defapp.png"));
    QByteArray job = EscPosRasterPage(&logo, PaperDots(paper));
    for (const QByteArray& line : Layout(doc, paper))
        job += line;
    const QString payment = QrisPayload::fromStatic(StaticPayment()).dynamicPayload(doc.SubTotal);
    job += "\x1b\x61\x01" + EscPosQr::native(payment.toUtf8(), 4, QrMatrix::Level::M) + "\n" +
           doc.SubTotal.toUtf8() + "\n" + QByteArray("\x1b\x61\x00", 3);
    job += QByteArray("\x1dV\x42\x00", 4);
    return job;
}

void BM_PaperPreview(benchmark::State& state, const QString& paper)
{
    const QByteArray job = ReceiptJob(paper);
    PaperRenderer renderer(PaperDots(paper));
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

// The raw job's text as the print sends it, one write per line, with and without conversion.
void BM_RawLayout30Items(benchmark::State& state)
{
    const ReceiptDocument doc = ReceiptOf(30);
    for (auto _ : state) {
        QByteArray job;
        for (const QByteArray& line : Layout(doc, "80"))
            job += line;
        benchmark::DoNotOptimize(job);
    }
}
BENCHMARK(BM_RawLayout30Items)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_RawLayout30ItemsToCp858(benchmark::State& state)
{
    const ReceiptDocument doc = ReceiptOf(30);
    for (auto _ : state) {
        QByteArray job;
        for (const QByteArray& line : Layout(doc, "80"))
            job += CodePageText::encodeUtf8(line, CodePage::Cp858);
        benchmark::DoNotOptimize(job);
    }
}
BENCHMARK(BM_RawLayout30ItemsToCp858)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The conversion alone, of the whole laid-out text at once.
void BM_Cp858Conversion30Items(benchmark::State& state)
{
    QByteArray text;
    for (const QByteArray& line : Layout(ReceiptOf(30), "80"))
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
