// Raw receipt layout speed, and a whole raw print through the test printer against lp.
#include "rawprint/escpos/rawlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

ReceiptDocument ReceiptOf(int rows)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MAJU JAYA", "Jl. Merdeka No. 17, Surabaya"};
    doc.Header = QStringList{"NO. SPJ0001065   OP.: TIWO", "TGL. 01-02-2017  PL.: CASH"};
    for (int i = 1; i <= rows; ++i) {
        ItemRow row;
        row[ItemRow::Nomor] = QString::number(i);
        row[ItemRow::Deskripsi] = QStringLiteral("BUKU TULIS SIDU 40 LEMBAR NO %1").arg(i);
        row[ItemRow::Harga] = "3.500";
        row[ItemRow::Jml] = "12";
        row[ItemRow::Pot] = i % 2 ? "10" : "0";
        row[ItemRow::Total] = "37.800";
        row[ItemRow::TotalPotCalc] = i % 2 ? "4.200" : "";
        row[ItemRow::TotalBeforePotCalc] = "42.000";
        doc.Items.append(row);
    }
    doc.SubTotal = "9.639.000";
    doc.Bayar = "10.000.000";
    doc.Kembali = "361.000";
    doc.Footer = QStringList{"TERIMA KASIH", "BARANG YANG SUDAH DIBELI TIDAK DAPAT DIKEMBALIKAN"};
    return doc;
}

void BM_RawReceiptLines255Rows80mm(benchmark::State& state)
{
    const ReceiptDocument doc = ReceiptOf(255);
    TabulasiLayout layout;
    layout.PotShown = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawReceiptLines(doc, BodyMode::Tabulasi, layout, "80"));
    }
}
BENCHMARK(BM_RawReceiptLines255Rows80mm)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The private scheduler and what the comparison prints.
struct PrintSetup
{
    QTemporaryDir dir;
    QString printerDir;
    QString queue;
    QDir capture;
    QString receipt;
    QString rawBytes;
    QString pdf;
    QString error;
};

PrintSetup* Setup = nullptr;

bool Run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess process;
    process.start(program, args);
    const bool ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    if (out) {
        *out = process.readAllStandardOutput();
    }
    return ok;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Starts the test printer and puts its variables into this process's environment.
bool StartPrinter(PrintSetup& s)
{
    s.printerDir = s.dir.filePath("printer");
    QByteArray env;
    if (!Run("bash", {KERTAPOS_TESTPRINTER, "start", s.printerDir}) ||
        !Run("bash", {KERTAPOS_TESTPRINTER, "run", s.printerDir, "env"}, &env)) {
        return false;
    }
    for (const QByteArray& line : env.split('\n')) {
        const int eq = line.indexOf('=');
        if (line.startsWith("CUPS_SERVER=") || line.startsWith("KERTAPOS_")) {
            qputenv(line.left(eq).constData(), line.mid(eq + 1));
        }
    }
    s.queue = qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
    s.capture = QDir(qEnvironmentVariable("KERTAPOS_RAW_CAPTURE"));
    return !s.queue.isEmpty();
}

bool PrepareFiles(PrintSetup& s)
{
    s.receipt = s.dir.filePath("contoh.str");
    s.rawBytes = s.dir.filePath("contoh.bin");
    s.pdf = s.dir.filePath("halaman.pdf");
    QByteArray raw;
    if (!Run(KERTAPOS_CLI, {"sample", s.receipt}) ||
        !Run(KERTAPOS_CLI, {"raw", "--paper", "58", "--app-dir", KERTAPOS_APP_DIR, s.receipt}, &raw) ||
        !WriteFile(s.rawBytes, raw)) {
        return false;
    }
    QPdfWriter pdf(s.pdf);
    QPainter painter(&pdf);
    return painter.end();
}

int CapturedJobs()
{
    return Setup->capture.entryList({"job-*.bin"}, QDir::Files).size();
}

bool WaitForJobs(int count)
{
    QElapsedTimer timer;
    timer.start();
    while (CapturedJobs() < count) {
        if (timer.hasExpired(30000)) {
            return false;
        }
        QThread::usleep(500);
    }
    return true;
}

template <typename Print> void PrintTwoJobs(benchmark::State& state, Print print)
{
    if (!Setup->error.isEmpty()) {
        state.SkipWithError(Setup->error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const int before = CapturedJobs();
        if (!print() || !WaitForJobs(before + 2)) {
            state.SkipWithError("printing failed");
            break;
        }
    }
}

void BM_CliPrintSample(benchmark::State& state)
{
    PrintTwoJobs(state, [] {
        return Run(KERTAPOS_CLI, {"print", "--paper", "58", "--printer", Setup->queue, "--app-dir",
                                  KERTAPOS_APP_DIR, Setup->receipt});
    });
}

void BM_LpRawPlusPdf(benchmark::State& state)
{
    PrintTwoJobs(state, [] {
        return Run("lp", {"-d", Setup->queue, "-t", "Kertapos - Print RAW", Setup->pdf}) &&
               Run("lp", {"-d", Setup->queue, "-t", "Kertapos - Print RAW", "-o", "raw", Setup->rawBytes});
    });
}

BENCHMARK(BM_CliPrintSample)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);
BENCHMARK(BM_LpRawPlusPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PrintSetup setup;
    Setup = &setup;
    if (!StartPrinter(setup)) {
        setup.error = "the test printer did not start";
    } else if (!PrepareFiles(setup)) {
        setup.error = "the sample receipt could not be prepared";
    }
    benchmark::RunSpecifiedBenchmarks();
    Run("bash", {KERTAPOS_TESTPRINTER, "stop", setup.printerDir});
    benchmark::Shutdown();
    return 0;
}
