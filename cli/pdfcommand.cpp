/*
 * Reads a receipt from the positional FILE, or from standard input with -, checks the options and
 * the output path, and writes the receipt rendered by renderDesignedReceipt to a PDF. --mode and
 * --out are required. --design falls back to the standard design, and --app-dir to the program's
 * settings source. The command registers itself as pdf when its module loads.
 */
#include "cli/clicommand.h"
#include "cli/cliparser.h"

#include "cli/designedreceipt.h"
#include "core/apperror.h"
#include "core/workingfolder.h"

#include <QApplication>
#include <QFileInfo>

// kertapos-cli pdf: the preview's preparation and rendering, written to a PDF. A module: the report
// engine takes longer to load than a raw print takes.
namespace {

// The output must not replace the input and must be a file.
void checkOutput(const QString& out, const QString& input)
{
    const QFileInfo info(out);
    if (info.isDir()) {
        throw AppError(QStringLiteral("PDF tidak dapat ditulis ke %1: itu sebuah folder").arg(out));
    }
    // An input of - is standard input and has no file to collide with. canonicalFilePath resolves
    // links and relative paths, so ./r.txt and a link to it match. An output that does not exist
    // yet cannot be the input.
    if (input != QLatin1String("-") && info.exists() &&
        info.canonicalFilePath() == QFileInfo(input).canonicalFilePath()) {
        throw AppError(QStringLiteral("PDF tidak ditulis ke %1: itu berkas masukan").arg(out));
    }
}

int runPdf(const QStringList& args)
{
    CliParser parser(QStringLiteral("pdf"));
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("isi struk: tabel barang atau nota bebas; wajib"),
                                  QStringLiteral("tabulasi|bebas"));
    const QCommandLineOption design(QStringLiteral("design"),
                                    QStringLiteral("desain laporan (bawaan: desain standar untuk mode itu)"),
                                    QStringLiteral("FILE.lrf"));
    const QCommandLineOption appDir(QStringLiteral("app-dir"),
                                    QStringLiteral("folder aplikasi dengan tabulasi.txt dan desain standar "
                                                   "(bawaan: folder kerja program)"),
                                    QStringLiteral("DIR"), WorkingFolder::ofThisProgram().settingsSource());
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("berkas PDF yang ditulis; wajib"),
                                 QStringLiteral("OUT.pdf"));
    for (const QCommandLineOption& option : {mode, design, appDir, out}) {
        parser.addOption(option);
    }
    if (!parser.parse(args)) {
        return CliOk;
    }
    if (!parser.isSet(mode) || !parser.isSet(out)) {
        parser.usageError(QStringLiteral("opsi --mode dan --out wajib diberikan"));
    }
    const BodyMode body = cliBodyMode(parser.value(mode));
    const QString output = parser.value(out);
    // The receipt is read before the output is checked, so an unreadable input is reported first.
    // Nothing is written until rendering has succeeded.
    const ReceiptDocument doc = cliReadReceipt(parser.input());
    checkOutput(output, parser.input());

    renderDesignedReceipt(doc, body, parser.value(design), parser.value(appDir)).exportPdf(output);
    return CliOk;
}

// A QApplication, as the report engine draws the page even though no window is shown.
QCoreApplication* createApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

const CliRegistration registration({QStringLiteral("pdf"), &runPdf, &createApplication});

} // namespace
