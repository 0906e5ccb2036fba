#include "clicommand.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <cstdio>

namespace {

// Commands kept in modules (kertapos-cli-NAME), loaded only when needed.
const QStringList ModuleCommands{QStringLiteral("pdf")};

// A module registers its command as it loads. It lies beside the executable in the build folder
// and in the modules folder of an installed prefix, found from the executable's own folder.
bool loadModule(const QString& name, QString* error = nullptr)
{
    const QString folder = QCoreApplication::applicationDirPath();
    QStringList reasons;
    for (const QString& moduleFolder :
         {folder, QDir::cleanPath(folder + QStringLiteral("/" KERTAPOS_MODULES_FROM_BIN))}) {
        QLibrary module(moduleFolder + QStringLiteral("/kertapos-cli-") + name);
        if (module.load()) {
            return true;
        }
        reasons << module.errorString();
    }
    if (error) {
        *error = QStringLiteral("perintah %1 tidak dapat dimuat: %2")
                     .arg(name, reasons.join(QStringLiteral("; ")));
    }
    return false;
}

QString helpText()
{
    QString text = QStringLiteral("Pemakaian: kertapos-cli PERINTAH [ARGUMEN]\n\nPerintah:\n");
    for (const CliCommand& command : CliRegistry::all()) {
        text += QStringLiteral("  %1%2\n").arg(command.usage.leftJustified(14), command.summary);
    }
    text += QStringLiteral("  %1%2\n")
                .arg(QStringLiteral("--help").leftJustified(14), QStringLiteral("menampilkan bantuan ini"));
    text += QStringLiteral("\nAngka dibaca dengan pemisah desimal dan ribuan lokal pengguna "
                           "(LC_ALL, LC_NUMERIC, LANG).\n"
                           "Kode keluar: 0 berhasil, 1 gagal, 2 berkas tidak ditemukan.\n");
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    // Report rendering needs fonts and a screen; none is ever shown. Library chatter stays off
    // stderr, which carries only the tool's own one-line errors.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The window's name: both programs share the per-user working folder.
    QCoreApplication::setApplicationName(QStringLiteral("kertapos"));
    const QStringList args = app.arguments().mid(1);
    const QString first = args.value(0);
    const bool help = first.isEmpty() || first == QLatin1String("--help") || first == QLatin1String("-h");
    QString moduleError;
    if (ModuleCommands.contains(first) && !loadModule(first, &moduleError)) {
        return CliFail(CliFailed, moduleError);
    }
    if (help) {
        for (const QString& name : ModuleCommands) {
            loadModule(name); // the help text lists what could be loaded
        }
    }
    if (args.isEmpty()) {
        std::fputs(helpText().toLocal8Bit().constData(), stderr);
        return CliFailed;
    }
    if (help) {
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return CliOk;
    }
    const CliCommand* command = CliRegistry::find(args.first());
    if (!command) {
        return CliFail(
            CliFailed,
            QStringLiteral("perintah tidak dikenal: %1 (lihat kertapos-cli --help)").arg(args.first()));
    }
    return command->run(args.mid(1));
}
