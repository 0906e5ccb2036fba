#include "cli/clicommand.h"
#include "cli/cliparser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QString helpText()
{
    QString commands;
    for (const CliCommandInfo& command : cliCommands()) {
        commands += QStringLiteral("  kertapos-cli %1\n      %2\n")
                        .arg(QString::fromUtf8(command.usage), QString::fromUtf8(command.summary));
    }
    return QStringLiteral("Pemakaian: kertapos-cli PERINTAH [OPSI] FILE\n\nPerintah:\n") + commands +
           QStringLiteral("\nOpsi:\n") +
           cliHelpColumns({{QStringLiteral("-h, --help"), QStringLiteral("menampilkan bantuan ini")},
                           {QStringLiteral("-v, --version"), QStringLiteral("menampilkan versi program")}}) +
           QStringLiteral(
               "\nBantuan tiap perintah: kertapos-cli PERINTAH --help. FILE - membaca masukan standar.\n"
               "Angka dibaca dengan pemisah desimal dan ribuan lokal pengguna "
               "(LC_ALL, LC_NUMERIC, LANG).\n"
               "Kode keluar: 0 selesai, 1 gagal, 2 berkas masukan tidak ditemukan, 3 pekerjaan cetak\n"
               "masih menunggu di antrean saat batas --wait habis (print, journal reprint), 4 terkirim,\n"
               "tidak dapat dipastikan tercetak: printer sambungan langsung tidak menjawab status\n"
               "(print, journal reprint), 5 tercetak tetapi tidak tercatat di jurnal (print, journal\n"
               "reprint).\n");
}

// The executable's folder, asked of Qt before the command's own application exists.
QString executableFolder(int& argc, char** argv)
{
    const QCoreApplication probe(argc, argv);
    return QCoreApplication::applicationDirPath();
}

// A module registers its command as it loads. It lies beside the executable in the build folder
// and in the modules folder of an installed prefix, found from the executable's own folder.
bool loadModule(const QString& folder, const QString& name, QString* error)
{
    QStringList reasons;
    for (const QString& moduleFolder :
         {folder, QDir::cleanPath(folder + QStringLiteral("/" KERTAPOS_MODULES_FROM_BIN))}) {
        QLibrary module(moduleFolder + QStringLiteral("/kertapos-cli-") + name);
        if (module.load()) {
            return true;
        }
        reasons << module.errorString();
    }
    *error =
        QStringLiteral("perintah %1 tidak dapat dimuat: %2").arg(name, reasons.join(QStringLiteral("; ")));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Library chatter stays off stderr, which carries only the tool's own one-line errors.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (first.isEmpty() || first == QLatin1String("--help") || first == QLatin1String("-h")) {
        std::fputs(helpText().toLocal8Bit().constData(), first.isEmpty() ? stderr : stdout);
        return first.isEmpty() ? CliFailed : CliOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        std::printf("kertapos-cli %s\n", KERTAPOS_VERSION);
        return CliOk;
    }
    // raw --png draws the paper: the render module brings the GUI library for that.
    const bool rawPaper =
        first == QLatin1String("raw") && std::any_of(argv + 2, argv + argc, [](const char* arg) {
            return qstrcmp(arg, "--png") == 0 || qstrncmp(arg, "--png=", 6) == 0;
        });
    const QString module = rawPaper ? QStringLiteral("render") : cliIsModule(first) ? first : QString();
    if (!module.isEmpty()) {
        QString error;
        if (!loadModule(executableFolder(argc, argv), module, &error)) {
            return cliFail(CliFailed, error);
        }
        // Rendering needs fonts and a screen; none is ever shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    const CliCommand* command = CliRegistry::find(first);
    if (!command) {
        return cliFail(CliFailed,
                       QStringLiteral("perintah tidak dikenal: %1 (lihat kertapos-cli --help)").arg(first));
    }
    const CliCommand* application = module.isEmpty() ? command : CliRegistry::find(module);
    const std::unique_ptr<QCoreApplication> app(application && application->createApplication
                                                    ? application->createApplication(argc, argv)
                                                    : new QCoreApplication(argc, argv));
    // The window's name: both programs share the per-user working folder.
    QCoreApplication::setApplicationName(QStringLiteral("kertapos"));
    const QStringList args = QCoreApplication::arguments().mid(2);
    return cliGuard([&] { return command->run(args); });
}
