#include "cli/clicommand.h"
#include "cli/paperpng.h"
#include "cli/rawreceipt.h"
#include "cli/rawreceiptjobs.h"

#include <QGuiApplication>

// kertapos-cli render: the paper a receipt printer would print for a captured ESC/POS stream. A
// module: drawing needs the GUI library. It also draws the paper of raw --png.
namespace {

// A captured job file beyond this is no receipt.
constexpr qint64 MaxStreamBytes = 64 * 1024 * 1024;

void writeReceiptPaper(const RawReceipt& receipt, const QString& pngPath)
{
    writePaperPng(rawReceiptJobs(receipt).joined(receipt.profile.image), receipt.paper, pngPath,
                  receipt.profile);
}

int runRender(const QStringList& args)
{
    CliParser parser(QStringLiteral("render"));
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("berkas gambar kertas yang ditulis; wajib"),
                                 QStringLiteral("OUT.png"));
    const QCommandLineOption paper(QStringLiteral("paper"),
                                   QStringLiteral("lebar kertas printer: 58 (384 titik) atau 80 (576 titik); "
                                                  "bawaan: 80"),
                                   QStringLiteral("58|80"), QStringLiteral("80"));
    parser.addOption(png);
    parser.addOption(paper);
    parser.setInputHelp(
        QStringLiteral("aliran byte ESC/POS, mis. berkas pekerjaan cetak atau keluaran kertapos-cli "
                       "raw; - membaca masukan standar"));
    if (!parser.parse(args)) {
        return CliOk;
    }
    if (!parser.isSet(png)) {
        parser.usageError(QStringLiteral("opsi --png wajib diberikan"));
    }
    const QString width = parser.value(paper);
    if (width != QLatin1String("58") && width != QLatin1String("80")) {
        parser.usageError(QStringLiteral("opsi --paper harus 58 atau 80: \"%1\"").arg(width));
    }
    writePaperPng(cliReadInput(parser.input(), MaxStreamBytes), width, parser.value(png));
    return CliOk;
}

QCoreApplication* createApplication(int& argc, char** argv)
{
    return new QGuiApplication(argc, argv);
}

const CliRegistration registration({QStringLiteral("render"), &runRender, &createApplication});

// raw --png finds the writer once this module is loaded.
const bool paperWriterInstalled = (cliSetPaperWriter(&writeReceiptPaper), true);

} // namespace
