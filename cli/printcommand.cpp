#include "cli/clicommand.h"
#include "cli/cliprinting.h"
#include "cli/designedreceipt.h"
#include "cli/rawreceipt.h"
#include "cli/rawreceiptjobs.h"

#include "core/appfiles.h"
#include "rawprint/printraw.h"
#include "report/reportcommands.h"

#include <QApplication>

// kertapos-cli print: the raw or the designed receipt of a data file through a printer. A module:
// printing loads the GUI, print and report libraries, which the other commands do without.
namespace {

// The printer's target, its pictures sent with the image command the command line chose.
PrintTarget targetWithImage(const PrinterService& service, const QString& printer,
                            PrinterProfile::Image image)
{
    PrintTarget target = service.target(printer);
    target.profile.image = image;
    return target;
}

int runPrint(const QStringList& args)
{
    CliParser parser(QStringLiteral("print"));
    const QCommandLineOption printer(QStringLiteral("printer"), QStringLiteral("nama printer tujuan; wajib"),
                                     QStringLiteral("NAME"));
    const QCommandLineOption design(QStringLiteral("design"),
                                    QStringLiteral("mencetak struk lewat desain laporan FILE.lrf, bukan RAW"),
                                    QStringLiteral("FILE.lrf"));
    const QCommandLineOption designed(QStringLiteral("designed"),
                                      QStringLiteral("mencetak struk lewat desain standar untuk --mode"));
    const QCommandLineOption wait = cliWaitOption();
    for (const QCommandLineOption& option : {printer, design, designed, wait}) {
        parser.addOption(option);
    }
    const RawReceiptOptions options(parser);
    cliAddPrintExitCodes(parser);
    if (!parser.parse(args)) {
        return CliOk;
    }
    if (!parser.isSet(printer)) {
        parser.usageError(QStringLiteral("opsi --printer wajib diberikan"));
    }
    const bool isDesigned = parser.isSet(design) || parser.isSet(designed);
    if (isDesigned == options.hasPaper(parser)) {
        parser.usageError(
            QStringLiteral("berikan --paper (struk RAW) atau --design/--designed (struk desain), "
                           "tidak keduanya"));
    }
    const int waitMs = cliWaitMs(parser, wait);
    const QString name = parser.value(printer);
    const QString folder = options.workingFolder(parser);
    PrinterService service;
    service.useProfiles(options.settingsFile(parser));
    if (isDesigned) {
        const BodyMode body = options.mode(parser);
        const ReceiptDocument doc = options.readDocument(parser);
        const QString appFolder = options.appFolder(parser);
        const RenderedReport report = renderDesignedReceipt(doc, body, parser.value(design), appFolder);
        JournalEntry entry = JournalEntry::ofReceipt(doc, body, JournalEntry::Kind::Designed, name);
        entry.design = parser.isSet(design) ? parser.value(design) : standardDesignFile(appFolder, body);
        return cliRecordedPrint(folder, entry, service, waitMs, [&] {
            return cliPrintDesigned(
                service, targetWithImage(service, name, options.profile(parser, QString(), name).image),
                report, appFolder);
        });
    }
    const RawReceipt receipt = options.read(parser, name);
    JournalEntry entry = JournalEntry::ofReceipt(receipt.doc, options.mode(parser),
                                                 JournalEntry::rawKind(receipt.paper), name);
    entry.raw = receipt.job;
    return cliRecordedPrint(folder, entry, service, waitMs, [&] {
        printRawReceipt(service, targetWithImage(service, name, receipt.profile.image),
                        rawReceiptJobs(receipt));
        return true;
    });
}

QCoreApplication* createApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

const CliRegistration registration({QStringLiteral("print"), &runPrint, &createApplication});

} // namespace
