#include "bench/benchreceipt.h"
#include "core/apperror.h"
#include "journal/journalrecap.h"
#include "journal/journalstore.h"
#include "tests/journal/testserver.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The shop's journal on the server against a till's SQLite file: one append, the listing, the
// search and one day's recap among a million receipts of three tills. Run it against the test
// server: KERTAPOS_PG_FSYNC=on scripts/testpostgres.sh start DIR (a server that syncs its commits,
// as a shop's does), then KERTAPOS_TESTPOSTGRES=DIR bench_journal_server.
namespace {

constexpr int PerDay = 1000;
constexpr int Days = 1000;
constexpr int Tills = 3;
const QDate FirstDay(2024, 1, 1);
const QDate MidDay = FirstDay.addDays(Days / 2);

JournalEntry entry(int number, const QDateTime& time)
{
    JournalEntry e = BenchEntry(number, time);
    e.kasir = QStringLiteral("KASIR-%1").arg(number % Tills + 1);
    return e;
}

void exec(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql)) {
        throw AppError(sql.left(80) + QStringLiteral(": ") + query.lastError().text());
    }
}

// The rows 2 ... PerDay * Days, made by the database itself from row 1 (appended as printing
// does): the n-th receipt on day (n - 1) / PerDay, its till n % 3, its ten items' words the same
// as a real receipt n's.
struct Fill
{
    QString numbers; // a query of n
    QString day;
    QString time;
    QString number;
    QString uid;
    QString dmy; // the day as 16-12-2026, with SEP for the separator
};

void fill(JournalStore& store)
{
    const bool server = store.dialect().isServer();
    const Fill f =
        server ? Fill{QStringLiteral("SELECT generate_series(2, %1) AS n"),
                      QStringLiteral("to_char(date '2024-01-01' + (n - 1) / %1, 'YYYY-MM-DD')"),
                      QStringLiteral("to_char(timestamp '2024-01-01 08:00' + (n - 1) / %1 * interval '1 "
                                     "day' + (n - 1) % %1 * 43 * interval '1 second', "
                                     "'YYYY-MM-DD\"T\"HH24:MI:SS') || '+00:00'"),
                      QStringLiteral("'NO.  SPJ' || lpad(n::text, 7, '0') || '      OP.: TIWO'"),
                      QStringLiteral("md5(n::text)"),
                      QStringLiteral("to_char(date '2024-01-01' + (n - 1) / %1, 'DDSEPMMSEPYYYY')")}
               : Fill{QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM g "
                                     "WHERE n < %1) SELECT n FROM g"),
                      QStringLiteral("date('2024-01-01', '+' || ((n - 1) / %1) || ' days')"),
                      QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S', '2024-01-01 08:00', '+' || ((n - 1) / "
                                     "%1) || ' days', '+' || ((n - 1) % %1 * 43) || ' seconds') || "
                                     "'+00:00'"),
                      QStringLiteral("printf('NO.  SPJ%07d      OP.: TIWO', n)"),
                      QStringLiteral("'u' || n"),
                      QStringLiteral("strftime('%dSEP%mSEP%Y', date('2024-01-01', '+' || ((n - 1) / %1) "
                                     "|| ' days'))")};
    const QString perDay = QString::number(PerDay);
    const QString numbers = f.numbers.arg(PerDay * Days);
    const QString day = QString(f.day).replace(QStringLiteral("%1"), perDay);
    const QString time = QString(f.time).replace(QStringLiteral("%1"), perDay);
    const QString dmy = QString(f.dmy).replace(QStringLiteral("%1"), perDay);
    QSqlQuery query(store.database());
    if (server) {
        // The fill's statements take minutes; a till's never do.
        exec(query, QStringLiteral("SET statement_timeout = 0"));
    }
    exec(query, QStringLiteral("BEGIN"));
    exec(query, QStringLiteral("CREATE TEMPORARY TABLE words (k INTEGER PRIMARY KEY, text TEXT NOT NULL)"));
    for (int k = 0; k < 500; ++k) {
        exec(query, QStringLiteral("INSERT INTO words VALUES (%1, '%2')")
                        .arg(k)
                        .arg(entry(k, QDateTime()).words.toLower()));
    }
    exec(query,
         QStringLiteral(
             "INSERT INTO entries (id, time, day, printer, kind, design, body, number, items, sub_total, "
             "sub_total_value, bayar, cash_bank, kembali, status, reason, job_id, uid, kasir, revision, "
             "sent_revision) SELECT n, %1, %2, 'struk-raw', 'raw58', '', 'tabulasi', %3, 10, '80.000', "
             "80000, '100.000', CASE n % 3 WHEN 0 THEN 'BANK' ELSE 'CASH' END, '20.000', 'printed', '', "
             "0, %4, 'KASIR-' || (n % 3 + 1), 1, 1 FROM (%5) numbers")
             .arg(time, day, f.number, f.uid, numbers));
    exec(query,
         QStringLiteral("INSERT INTO entry_bytes (id, receipt, raw) SELECT n, e.receipt, e.raw FROM (%1) "
                        "numbers, entry_bytes e WHERE e.id = 1")
             .arg(numbers));
    exec(query,
         QStringLiteral("INSERT INTO entry_search (rowid, text) SELECT n, lower(%1) || char(10) || w.text || "
                        "char(10) || %2 || char(10) || %3 || char(10) || %4 FROM (%5) numbers JOIN words w "
                        "ON w.k = n % 500")
             .arg(f.number, day, QString(dmy).replace(QStringLiteral("SEP"), QStringLiteral("-")),
                  QString(dmy).replace(QStringLiteral("SEP"), QStringLiteral("/")), numbers)
             .replace(QStringLiteral("char(10)"),
                      server ? QStringLiteral("chr(10)") : QStringLiteral("char(10)")));
    exec(query, QStringLiteral("DROP TABLE words"));
    exec(query, QStringLiteral("COMMIT"));
    if (server) {
        exec(query,
             QStringLiteral("SELECT setval(pg_get_serial_sequence('entries', 'id'), %1)").arg(PerDay * Days));
        exec(query, QStringLiteral("ANALYZE entries"));
        exec(query, QStringLiteral("ANALYZE entry_search"));
    }
}

// The journals of a million receipts, one a backend, made once a run; closed before the
// application ends (a connection outliving it crashes).
std::map<QString, std::unique_ptr<JournalStore>> journals;

JournalStore& bigJournal(const QString& backend)
{
    static QTemporaryDir dir;
    auto& store = journals[backend];
    if (!store) {
        if (backend == QLatin1String("sqlite")) {
            store = std::make_unique<JournalStore>(dir.filePath(QStringLiteral("jurnal.db")));
        } else {
            const std::optional<JournalServer> server = TestServer::Empty();
            if (!server) {
                throw AppError(QStringLiteral("KERTAPOS_TESTPOSTGRES is not set"));
            }
            store = std::make_unique<JournalStore>(*server);
        }
        // Row 1 as printing writes it; the others copied from it.
        store->append(entry(1, QDateTime(FirstDay, QTime(8, 0), Qt::UTC)));
        fill(*store);
    }
    return *store;
}

void Append(benchmark::State& state, const char* backend)
{
    JournalStore& store = bigJournal(QString::fromLatin1(backend));
    int n = PerDay * Days;
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.append(entry(++n, now)));
    }
}

void List(benchmark::State& state, const char* backend, const QDate& day, const char* search,
          const char* kasir)
{
    JournalStore& store = bigJournal(QString::fromLatin1(backend));
    int rows = 0;
    for (auto _ : state) {
        JournalFilter filter;
        filter.day = day;
        filter.search = QString::fromLatin1(search);
        filter.kasir = QString::fromLatin1(kasir);
        filter.limit = 1001;
        rows = store.list(filter).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void Recap(benchmark::State& state, const char* backend)
{
    JournalStore& store = bigJournal(QString::fromLatin1(backend));
    int receipts = 0;
    for (auto _ : state) {
        receipts = JournalRecap::of(store, MidDay, MidDay).receipts;
        benchmark::DoNotOptimize(receipts);
    }
    state.counters["receipts"] = receipts;
}

BENCHMARK_CAPTURE(Append, sqlite, "sqlite")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Append, postgresql, "postgresql")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, sqlite_newest, "sqlite", QDate(), "", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, postgresql_newest, "postgresql", QDate(), "", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, sqlite_one_day, "sqlite", MidDay, "", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, postgresql_one_day, "postgresql", MidDay, "", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, sqlite_one_day_one_till, "sqlite", MidDay, "", "KASIR-2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, postgresql_one_day_one_till, "postgresql", MidDay, "", "KASIR-2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, sqlite_search_number, "sqlite", QDate(), "spj0512345", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, postgresql_search_number, "postgresql", QDate(), "spj0512345", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, sqlite_search_rare_word, "sqlite", QDate(), "paperline 499", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, postgresql_search_rare_word, "postgresql", QDate(), "paperline 499", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, sqlite_search_no_match, "sqlite", QDate(), "sepatu", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, postgresql_search_no_match, "postgresql", QDate(), "sepatu", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recap, sqlite_one_day, "sqlite")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recap, postgresql_one_day, "postgresql")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    journals.clear();
    return 0;
}
