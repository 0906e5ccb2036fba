#include "cli/clicommand.h"
#include "cli/rawreceipt.h"

#include "core/apperror.h"

// kertapos-cli raw: the raw receipt of a data file on standard output, byte for byte as printed,
// or with --png the paper the printer would print.
namespace {

int runRaw(const QStringList& args)
{
    CliParser parser(QStringLiteral("raw"));
    const RawReceiptOptions options(parser);
    const QCommandLineOption png(
        QStringLiteral("png"),
        QStringLiteral("menulis gambar kertas yang akan dicetak printer (logo dan struk) "
                       "ke OUT.png, bukan byte-nya"),
        QStringLiteral("OUT.png"));
    parser.addOption(png);
    if (!parser.parse(args)) {
        return CliOk;
    }
    const RawReceipt receipt = options.read(parser);
    if (parser.isSet(png)) {
        const CliPaperWriter writer = cliInstalledPaperWriter();
        if (!writer) {
            throw AppError(QStringLiteral("gambar kertas tidak dapat dibuat: modul render tidak dimuat"));
        }
        writer(receipt, parser.value(png));
        return CliOk;
    }
    cliWriteStdout(receipt.job);
    return CliOk;
}

const CliRegistration registration({QStringLiteral("raw"), &runRaw});

} // namespace
