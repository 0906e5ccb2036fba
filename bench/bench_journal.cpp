#include "core/apperror.h"
#include "journal/journalstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The print journal: one append as a print makes it, and the window's listing and search among
// 100,000 receipts; the file's size per receipt is reported as a counter.
namespace {

constexpr int ManyEntries = 100000;

ReceiptDocument receipt(int number)
{
    ReceiptDocument doc;
    doc.Title = QStringList{"TOKO MERUNI", "PERUM WIRASANA PERMAI G-5", "KALIDARA, JAWA TIMUR"};
    doc.Header = QStringList{QStringLiteral("NO.  SPJ%1      OP.: TIWO").arg(number, 7, 10, QLatin1Char('0')),
                             "TGL. 01-02-2017      PL.: CASH"};
    doc.Footer = QStringList{"TERIMAKASIH  TELAH  BERBELANJA"};
    for (int i = 1; i <= 10; ++i) {
        ItemRow row;
        row[ItemRow::Nomor] = QString::number(i);
        row[ItemRow::Deskripsi] = QStringLiteral("BUKU TULIS PAPERLINE %1").arg((number + i) % 500);
        row[ItemRow::Harga] = "4.000";
        row[ItemRow::Jml] = "2";
        row[ItemRow::Total] = "8.000";
        doc.Items << row;
    }
    doc.SubTotal = "80.000";
    doc.Bayar = "100.000";
    doc.CashBank = number % 3 ? "CASH" : "BANK";
    doc.Kembali = "20.000";
    return doc;
}

JournalEntry entry(int number, const QDateTime& time)
{
    JournalEntry e =
        JournalEntry::OfReceipt(receipt(number), BodyMode::Tabulasi, JournalEntry::Kind::Raw58, "struk-raw");
    e.time = time;
    e.status = JournalEntry::Status::Printed;
    // A 58 mm receipt of ten items: about 30 lines of 34 bytes.
    e.raw = QByteArray(30 * 34, 'x');
    return e;
}

// A journal of ManyEntries receipts over 100 days, made once for all benchmarks.
const QString& bigJournal()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("jurnal.db");
        JournalStore store(file);
        // Only the set-up skips syncing; the benchmarks write as printing does.
        QSqlQuery(store.database()).exec("PRAGMA synchronous=OFF");
        const QDateTime start(QDate(2026, 9, 1), QTime(8, 0));
        for (int n = 0; n < ManyEntries; ++n) {
            store.append(entry(n, start.addSecs(qint64(n) * 86) /* 1000 a day */));
        }
        QSqlQuery(store.database()).exec("PRAGMA wal_checkpoint(TRUNCATE)");
        return file;
    }();
    return path;
}

// One append as a print makes it: synchronous FULL, each commit synced before it is done; NORMAL,
// which syncs at checkpoints only, for comparison. Run it in a folder on the disk the journal lives
// on (the current one): a memory file system syncs nothing.
void Append(benchmark::State& state, const char* synchronous)
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-journal-XXXXXX")));
    JournalStore store(dir.filePath("jurnal.db"));
    QSqlQuery(store.database()).exec(QStringLiteral("PRAGMA synchronous=%1").arg(QLatin1String(synchronous)));
    int n = 0;
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.append(entry(n++, now)));
    }
    QSqlQuery(store.database()).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    state.counters["bytes_per_receipt"] = double(QFileInfo(store.path()).size()) / n;
}
BENCHMARK_CAPTURE(Append, full, "FULL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Append, normal, "NORMAL")->Unit(benchmark::kMillisecond);

// What the window lists: at most 1000 rows, newest first.
void List(benchmark::State& state, const QDate& day, const QString& search)
{
    JournalStore store(bigJournal());
    state.counters["bytes_per_receipt"] = double(QFileInfo(store.path()).size()) / ManyEntries;
    int rows = 0;
    for (auto _ : state) {
        rows = store.list({day, search, 1000}).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(List, newest, QDate(), QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, one_day, QDate(2026, 10, 15), QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, number, QDate(), QStringLiteral("spj0012345"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, rare_description, QDate(), QStringLiteral("paperline 499"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, date_text, QDate(), QStringLiteral("15/10/2026"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, no_match, QDate(), QStringLiteral("sepatu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, day_and_search, QDate(2026, 10, 15), QStringLiteral("paperline 7"))
    ->Unit(benchmark::kMillisecond);

} // namespace

// The SQLite driver is a plugin: loading it needs the application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
