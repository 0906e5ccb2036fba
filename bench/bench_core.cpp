#include "core/calc.h"
#include "core/datafile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const NumberFormat Comma{QLatin1Char(','), QLatin1Char('.')};

ReceiptDocument documentWithRows(int rows)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MERUNI", "PERUM WIRASANA PERMAI G-5", "KALIDARA, JAWA TIMUR"};
    doc.Header = QStringList{"NO.  SPJ0001065      OP.: TIWO", "TGL. 01-02-2017      PL.: CASH"};
    doc.Footer = QStringList{"TERIMAKASIH  TELAH  BERBELANJA"};
    for (int i = 1; i <= rows; ++i) {
        ItemRow row;
        row[ItemRow::Nomor] = QString::number(i);
        row[ItemRow::Deskripsi] = QStringLiteral("BUKU TULIS PAPERLINE 36LBR %1").arg(i);
        row[ItemRow::Harga] = QString::number(1000 + i * 7);
        row[ItemRow::Jml] = QString::number(i % 12 + 1);
        row[ItemRow::Pot] = QString::number(i % 3 * 5);
        HitungSubItem(row, Comma);
        doc.Items << row;
    }
    doc.SubTotal = HitungSubTotal(doc.Items, Comma);
    doc.Bayar = QStringLiteral("9.000.000");
    doc.FileLogo = QStringLiteral("/opt/kertapos/imglogo/defapp.png");
    doc.FileDesain = QStringLiteral("/opt/kertapos/struknt.lrf");
    return doc;
}

void WriteDataFile1000Rows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.str");
    const ReceiptDocument doc = documentWithRows(1000);
    for (auto _ : state) {
        if (!writeDataFile(path, doc)) {
            state.SkipWithError("write failed");
        }
    }
}

// The same without the disk: what the writer itself costs.
void DataFileBytes1000Rows(benchmark::State& state)
{
    const ReceiptDocument doc = documentWithRows(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dataFileBytes(doc));
    }
}

void ReadDataFile1000Rows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.str");
    writeDataFile(path, documentWithRows(1000));
    ReceiptDocument doc;
    for (auto _ : state) {
        readDataFile(path, dir.path(), doc);
        benchmark::DoNotOptimize(doc.Items.size());
    }
}

// One key released in a price cell: that row, then the sub total over the whole table.
void Keystroke255Rows(benchmark::State& state)
{
    ReceiptDocument doc = documentWithRows(255);
    int row = 0;
    for (auto _ : state) {
        HitungSubItem(doc.Items[row], Comma);
        doc.SubTotal = HitungSubTotal(doc.Items, Comma);
        row = (row + 1) % doc.Items.size();
    }
}

} // namespace

BENCHMARK(WriteDataFile1000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataFileBytes1000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadDataFile1000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(Keystroke255Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
