#include "cli/clicommand.h"
#include "cli/designedreceipt.h"
#include "cli/rawlogo.h"
#include "cli/rawreceipt.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "rawprint/escpos.h"
#include "rawprint/printraw.h"

#include <KReportRenderObjects>
#include <QApplication>
#include <QPrinter>

// kertapos-cli print: the raw or the designed receipt of a data file through a printer. A module:
// printing loads the GUI, print and report libraries, which the other commands do without.
namespace {

void printRaw(PrinterService& service, const QString& printer, const RawReceipt& receipt)
{
    const QImage logo = RawReceiptLogo(receipt);
    PrintRawReceipt(service, printer, receipt.job, logo.isNull() ? nullptr : &logo, receipt.paper,
                    receipt.profile.image);
}

// The paper a rendered page was drawn for, from its width in printer dots.
QString paperOfPages(const QVector<QImage>& pages)
{
    if (pages.isEmpty()) {
        throw AppError(QStringLiteral("desain tidak menghasilkan halaman untuk dicetak"));
    }
    return pages.first().width() == PaperDots(QStringLiteral("58")) ? QStringLiteral("58")
                                                                    : QStringLiteral("80");
}

// The preview's print, headless: raster on a queue without a driver (which would print a drawn
// page as PDF source) with the profile's image command, the driver otherwise. Returns whether the job can be
// followed: a job sent through the driver has no job id here.
bool printDesigned(PrinterService& service, const QString& printer, const RenderedReport& report,
                   const QString& appFolder, PrinterProfile::Image image)
{
    service.SetPrinter(printer);
    if (service.IsDriverless()) {
        const QVector<QImage> pages = report.rasterPages();
        service.PrintRasterPages(RawJobTitle, pages.toList(), paperOfPages(pages),
                                 AppFiles(appFolder).settings(WhenMissing::Fail).AutoCutter, image);
        return true;
    }
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setPrinterName(printer);
    qprinter.setDocName(RawJobTitle);
    qprinter.setPageLayout(report.document()->pageLayout());
    report.print(&qprinter);
    return false;
}

// Waits for the job the service handed over last: exit 1 when it failed, 3 when it still waits.
int followJob(const PrinterService& service, int waitMs)
{
    const JobOutcome outcome = service.WatchLastJob(waitMs)->Wait();
    switch (outcome.kind) {
    case JobOutcome::Failed:
        return CliFail(CliFailed, outcome.message);
    case JobOutcome::Waiting:
        return CliFail(CliJobWaiting, outcome.message);
    case JobOutcome::Printed:
        break;
    }
    return CliOk;
}

int runPrint(const QStringList& args)
{
    CliParser parser(QStringLiteral("print"));
    const QCommandLineOption printer(QStringLiteral("printer"),
                                     QStringLiteral("printer tujuan; wajib: nama antrean, tcp://HOST:PORT "
                                                    "atau perangkat /dev/..."),
                                     QStringLiteral("NAME"));
    const QCommandLineOption design(QStringLiteral("design"),
                                    QStringLiteral("mencetak struk lewat desain laporan FILE.lrf, bukan RAW"),
                                    QStringLiteral("FILE.lrf"));
    const QCommandLineOption designed(QStringLiteral("designed"),
                                      QStringLiteral("mencetak struk lewat desain standar untuk --mode"));
    const QCommandLineOption wait(QStringLiteral("wait"),
                                  QStringLiteral("detik menunggu pekerjaan cetak selesai; 0 tidak menunggu "
                                                 "(bawaan: %1)")
                                      .arg(DefaultJobWaitMs / 1000),
                                  QStringLiteral("DETIK"), QString::number(DefaultJobWaitMs / 1000));
    for (const QCommandLineOption& option : {printer, design, designed, wait}) {
        parser.addOption(option);
    }
    const RawReceiptOptions options(parser);
    parser.addExitCode(QStringLiteral("3 pekerjaan cetak masih menunggu di antrean saat waktu --wait habis"));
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
    bool waitOk = false;
    const int waitSeconds = parser.value(wait).toInt(&waitOk);
    if (!waitOk || waitSeconds < 0 || waitSeconds > 3600) {
        parser.usageError(
            QStringLiteral("opsi --wait harus bilangan detik 0 sampai 3600: \"%1\"").arg(parser.value(wait)));
    }
    PrinterService service;
    service.UseProfiles(options.settingsFile(parser));
    bool followed = true;
    if (isDesigned) {
        const BodyMode body = options.mode(parser);
        const RenderedReport report = RenderDesignedReceipt(options.readDocument(parser), body,
                                                            parser.value(design), options.appFolder(parser));
        followed = printDesigned(service, parser.value(printer), report, options.appFolder(parser),
                                 options.profile(parser, QString(), parser.value(printer)).image);
    } else {
        printRaw(service, parser.value(printer), options.read(parser, parser.value(printer)));
    }
    return followed ? followJob(service, waitSeconds * 1000) : CliOk;
}

QCoreApplication* createApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

const CliRegistration registration({QStringLiteral("print"), &runPrint, &createApplication});

} // namespace
