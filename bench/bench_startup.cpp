// Whole-process start-up: program start to the main window shown (the sample read), against a
// bare QMainWindow program. Needs a display: run through bench/startup.sh.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// A private application folder: the program beside copies of the delivered files, so the
// benchmark never writes into the build's own folder.
class AppCopy
{
public:
    AppCopy()
    {
        const QDir app(QStringLiteral(KERTAPOS_APP_DIR));
        QDir(m_dir.path()).mkdir(QStringLiteral("imglogo"));
        for (const QString& name : {QStringLiteral("kertapos"), QStringLiteral("cfg.dat"),
                                    QStringLiteral("tabulasi.txt"), QStringLiteral("imglogo/defapp.png")}) {
            QFile::copy(app.filePath(name), QDir(m_dir.path()).filePath(name));
        }
        QFile::setPermissions(program(), QFile::permissions(app.filePath(QStringLiteral("kertapos"))));
    }
    QString program() const { return QDir(m_dir.path()).filePath(QStringLiteral("kertapos")); }

private:
    QTemporaryDir m_dir;
};

// Runs program to its end; returns its peak resident memory in KiB, or -1 when it failed.
long RunOnce(const QByteArray& program)
{
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void MeasureStart(benchmark::State& state, const QByteArray& program)
{
    setenv("KERTAPOS_BENCH_QUIT_AFTER_SHOW", "1", 1);
    long peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long rss = RunOnce(program);
        const auto end = std::chrono::steady_clock::now();
        if (rss < 0) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        peak = std::max(peak, rss);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["peak_rss_KiB"] = static_cast<double>(peak);
}

void BM_StartKertapos(benchmark::State& state)
{
    static const AppCopy app;
    MeasureStart(state, app.program().toLocal8Bit());
}

void BM_StartBareWindow(benchmark::State& state)
{
    MeasureStart(state, QByteArrayLiteral(KERTAPOS_BARE_WINDOW));
}

} // namespace

BENCHMARK(BM_StartBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartKertapos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
