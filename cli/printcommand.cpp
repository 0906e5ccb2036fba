#include "cli/clicommand.h"
#include "cli/rawreceipt.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "rawprint/printraw.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>

// kertapos-cli print: the raw receipt of a data file through a printer. A module: printing loads
// the GUI and print libraries, which the other commands do without.
namespace {

// The picture the window would show: the file's logo, else the first default logo there is.
QImage loadLogo(const RawReceipt& receipt)
{
    const QString fileLogo = receipt.doc.FileLogo;
    const QString path = !fileLogo.isEmpty() && QFileInfo(fileLogo).isFile()
                             ? fileLogo
                             : AppFiles(receipt.appFolder).defaultLogo();
    if (path.isEmpty()) {
        return QImage();
    }
    QImageReader reader(path);
    const QImage logo = reader.read();
    if (logo.isNull()) {
        throw AppError(QStringLiteral("logo tidak dapat dimuat: %1: %2").arg(path, reader.errorString()));
    }
    return logo;
}

int runPrint(const QStringList& args)
{
    CliParser parser(QStringLiteral("print"));
    const QCommandLineOption printer(QStringLiteral("printer"), QStringLiteral("nama printer tujuan; wajib"),
                                     QStringLiteral("NAME"));
    parser.addOption(printer);
    const RawReceiptOptions options(parser);
    if (!parser.parse(args)) {
        return CliOk;
    }
    if (!parser.isSet(printer)) {
        parser.usageError(QStringLiteral("opsi --printer wajib diberikan"));
    }
    const RawReceipt receipt = options.read(parser);
    const QImage logo = receipt.doc.PrintLogoRAW ? loadLogo(receipt) : QImage();
    PrinterService service;
    PrintRawReceipt(service, parser.value(printer), receipt.lines, logo.isNull() ? nullptr : &logo,
                    receipt.autoCutter, receipt.paper);
    return CliOk;
}

QCoreApplication* createApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

const CliRegistration registration({QStringLiteral("print"), &runPrint, &createApplication});

} // namespace
