#include "clicommand.h"

#include <QApplication>
#include <cstdio>

namespace {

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
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(helpText().toLocal8Bit().constData(), stderr);
        return CliFailed;
    }
    if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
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
