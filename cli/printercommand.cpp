#include "cli/clicommand.h"
#include "cli/cliparser.h"
#include "cli/virtualprinter.h"

#include "core/apperror.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// kertapos-cli printer: a network receipt printer on this computer ("printer tiruan"), for trying
// printing without hardware. A module: drawing each job's paper needs the GUI library.
namespace {

int StopPipe[2] = {-1, -1};

void onStopSignal(int)
{
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(StopPipe[1], &stop, 1);
}

// SIGINT and SIGTERM make the stop pipe readable, which the serving loop watches.
void catchStopSignals()
{
    if (::pipe2(StopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw AppError(QStringLiteral("sinyal berhenti tidak dapat ditangkap"));
    }
    struct sigaction action
    {
    };
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// "HOST:PORT", "[IPV6]:PORT" or "PORT" (on loopback).
void splitListen(const QString& text, VirtualPrinter::Setup& setup, const CliParser& parser)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        setup.host = text.left(colon);
        if (setup.host.startsWith(QLatin1Char('[')) && setup.host.endsWith(QLatin1Char(']'))) {
            setup.host = setup.host.mid(1, setup.host.size() - 2);
        }
    }
    setup.port = text.mid(colon + 1);
    bool ok = false;
    const int port = setup.port.toInt(&ok);
    if (!ok || port < 0 || port > 65535 || setup.host.isEmpty()) {
        parser.usageError(
            QStringLiteral("opsi --listen harus HOST:PORT atau PORT, mis. 127.0.0.1:9100: \"%1\"").arg(text));
    }
}

int runPrinter(const QStringList& args)
{
    CliParser parser(QStringLiteral("printer"));
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        QStringLiteral(
            "alamat dan port yang didengarkan; port 0 memilih port bebas (bawaan: 127.0.0.1:9100)"),
        QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:9100"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("folder tempat jobN.bin dan jobN.png ditulis; wajib"),
                                 QStringLiteral("DIR"));
    const QCommandLineOption paper(QStringLiteral("paper"),
                                   QStringLiteral("lebar kertas: 58 atau 80 (bawaan: 80)"),
                                   QStringLiteral("58|80"), QStringLiteral("80"));
    const QCommandLineOption state(
        QStringLiteral("state"),
        QStringLiteral("keadaan yang dijawab atas DLE EOT: ready, paper-out, paper-near-end, cover-open, "
                       "offline (bawaan: ready)"),
        QStringLiteral("KEADAAN"), QStringLiteral("ready"));
    const QCommandLineOption noStatus(QStringLiteral("no-status"),
                                      QStringLiteral("tidak menjawab DLE EOT, seperti banyak printer murah"));
    for (const QCommandLineOption& option : {listen, out, paper, state, noStatus}) {
        parser.addOption(option);
    }
    parser.setArgument(QString(), QString());
    if (!parser.parse(args)) {
        return CliOk;
    }
    if (!parser.isSet(out)) {
        parser.usageError(QStringLiteral("opsi --out wajib diberikan"));
    }
    VirtualPrinter::Setup setup;
    splitListen(parser.value(listen), setup, parser);
    setup.outDir = parser.value(out);
    setup.paper = parser.value(paper);
    if (setup.paper != QLatin1String("58") && setup.paper != QLatin1String("80")) {
        parser.usageError(QStringLiteral("opsi --paper harus 58 atau 80: \"%1\"").arg(setup.paper));
    }
    const std::optional<PrinterCondition> condition = conditionFromName(parser.value(state).toStdString());
    if (!condition || *condition == PrinterCondition::Error) {
        parser.usageError(QStringLiteral("opsi --state tidak dikenal: \"%1\"").arg(parser.value(state)));
    }
    setup.condition = *condition;
    setup.answersStatus = !parser.isSet(noStatus);
    catchStopSignals();
    VirtualPrinter printer(setup);
    const int port = printer.listen();
    // On stderr: stdout carries one line a job.
    std::fprintf(stderr, "kertapos-cli: printer tiruan mendengarkan di %s:%d\n", qPrintable(setup.host),
                 port);
    printer.serve(StopPipe[0]);
    return CliOk;
}

QCoreApplication* createApplication(int& argc, char** argv)
{
    return new QGuiApplication(argc, argv);
}

const CliRegistration registration({QStringLiteral("printer"), &runPrinter, &createApplication});

} // namespace
