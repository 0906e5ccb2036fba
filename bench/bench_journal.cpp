#include "bench/benchreceipt.h"
#include "core/apperror.h"
#include "interaction/scriptedinteraction.h"
#include "journal/journalrecap.h"
#include "journal/journalstore.h"
#include "journal/printjournal.h"
#include "ui/dialogs/journalwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The print journal: one append as a print makes it; the listing, the search, one day and a
// month's recap among a million receipts; the window's refresh of a full page. The file's size per
// receipt is reported as a counter. Run with QT_QPA_PLATFORM=offscreen where there is no screen.
namespace {

constexpr int PerDay = 1000;
constexpr int Days = 1000;
constexpr int ManyEntries = PerDay * Days;
const QDate FirstDay(2024, 1, 1);

void exec(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql)) {
        throw AppError(query.lastError().text());
    }
}

// A journal of ManyEntries receipts, PerDay a day: the first day appended as printing does, the
// others copied from it in SQL with their own ids, numbers, times and search texts. Making it takes
// minutes: BENCH_JOURNAL names a file that keeps it for later runs.
const QString& bigJournal()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString kept = qEnvironmentVariable("BENCH_JOURNAL");
        if (!kept.isEmpty() && QFileInfo::exists(kept)) {
            return kept;
        }
        const QString file = kept.isEmpty() ? dir.filePath("jurnal.db") : kept;
        JournalStore store(file);
        QSqlQuery query(store.database());
        // Only the set-up skips syncing; the benchmarks write as printing does.
        exec(query, "PRAGMA synchronous=OFF");
        const QDateTime start(FirstDay, QTime(8, 0));
        for (int n = 1; n <= PerDay; ++n) {
            store.append(BenchEntry(n, start.addSecs(qint64(n) * 43)));
        }
        // The search text after the number line, without the three dates at its end.
        const QString words =
            "substr(s.text, instr(s.text, char(10)), length(s.text) - 32 - instr(s.text, char(10)) + 1)";
        exec(query, "BEGIN");
        for (int d = 1; d < Days; ++d) {
            const QString shift = QString("'+%1 days'").arg(d);
            const QString id = QString("(id + %1)").arg(d * PerDay);
            exec(query,
                 QString("INSERT INTO entries (id, time, day, printer, kind, design, body, number, items, "
                         "sub_total, sub_total_value, bayar, cash_bank, kembali, status, reason) SELECT %1, "
                         "strftime('%Y-%m-%dT%H:%M:%f', time, %2), "
                         "date(day, %2), printer, kind, design, body, "
                         "printf('NO.  SPJ%07d      OP.: TIWO', %1), items, sub_total, sub_total_value, "
                         "bayar, cash_bank, kembali, status, reason FROM entries WHERE id <= %3")
                     .arg(id, shift)
                     .arg(PerDay));
            exec(query, QString("INSERT INTO entry_bytes (id, receipt, raw) SELECT %1, receipt, raw FROM "
                                "entry_bytes WHERE id <= %2")
                            .arg(id)
                            .arg(PerDay));
            exec(query,
                 QString("INSERT INTO entry_search (rowid, text) SELECT s.rowid + %1, "
                         "printf('no.  spj%07d      op.: tiwo', s.rowid + %1) || %2 || "
                         "strftime('%Y-%m-%d', e.day, %3) || char(10) || strftime('%d-%m-%Y', e.day, %3) || "
                         "char(10) || strftime('%d/%m/%Y', e.day, %3) "
                         "FROM entry_search s JOIN entries e ON e.id = s.rowid WHERE s.rowid <= %4")
                     .arg(d * PerDay)
                     .arg(words, shift)
                     .arg(PerDay));
        }
        exec(query, "COMMIT");
        exec(query, "PRAGMA wal_checkpoint(TRUNCATE)");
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
        benchmark::DoNotOptimize(store.append(BenchEntry(n++, now)));
    }
    QSqlQuery(store.database()).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    state.counters["bytes_per_receipt"] = double(QFileInfo(store.path()).size()) / n;
}
BENCHMARK_CAPTURE(Append, full, "FULL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Append, normal, "NORMAL")->Unit(benchmark::kMillisecond);

// What the window and the command line list: at most 1000 rows, newest first.
void List(benchmark::State& state, const QDate& day, const QString& search)
{
    JournalStore store(bigJournal());
    state.counters["bytes_per_receipt"] = double(QFileInfo(store.path()).size()) / ManyEntries;
    int rows = 0;
    for (auto _ : state) {
        JournalFilter filter;
        filter.day = day;
        filter.search = search;
        filter.limit = JournalWindow::MaxRows + 1;
        rows = store.list(filter).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
const QDate MidDay = FirstDay.addDays(Days / 2);
BENCHMARK_CAPTURE(List, newest, QDate(), QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, one_day, MidDay, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, search_1_char, QDate(), QStringLiteral("u"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, search_1_char_rare, QDate(), QStringLiteral("q"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, search_2_chars, QDate(), QStringLiteral("sp"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, search_2_chars_rare, QDate(), QStringLiteral("zq"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, search_10_chars, QDate(), QStringLiteral("spj0512345"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, rare_description, QDate(), QStringLiteral("paperline 499"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, date_text, QDate(), MidDay.toString("dd/MM/yyyy"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, no_match, QDate(), QStringLiteral("sepatu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, day_and_search, MidDay, QStringLiteral("paperline 7"))->Unit(benchmark::kMillisecond);

void Recap(benchmark::State& state, int days)
{
    JournalStore store(bigJournal());
    int receipts = 0;
    for (auto _ : state) {
        receipts = JournalRecap::of(store, MidDay, MidDay.addDays(days - 1)).receipts;
        benchmark::DoNotOptimize(receipts);
    }
    state.counters["receipts"] = receipts;
}
BENCHMARK_CAPTURE(Recap, one_day, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recap, month, 30)->Unit(benchmark::kMillisecond);

// "Jurnal Cetak" shown, refreshed with a full page in sight: the query, the model and the paint.
void WindowRefresh(benchmark::State& state)
{
    const QString file = bigJournal();
    PrintJournal journal(QFileInfo(file).absolutePath());
    ScriptedInteraction ui;
    JournalSender sender(journal.folder());
    JournalWindow window(journal, sender, ui, {});
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.refresh();
        window.repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = window.entries().size();
}
BENCHMARK(WindowRefresh)->Unit(benchmark::kMillisecond);

} // namespace

// The SQLite driver is a plugin: loading it needs the application object; the window a GUI one.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
