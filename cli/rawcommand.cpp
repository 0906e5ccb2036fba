#include "cli/clicommand.h"
#include "cli/rawreceipt.h"

#include "rawprint/rawlayout.h"

// kertapos-cli raw: the raw receipt of a data file on standard output, byte for byte as printed.
namespace {

int runRaw(const QStringList& args)
{
    CliParser parser(QStringLiteral("raw"));
    const RawReceiptOptions options(parser);
    if (!parser.parse(args)) {
        return CliOk;
    }
    const RawReceipt receipt = options.read(parser);
    QByteArray bytes = receipt.lines.join();
    if (receipt.autoCutter) {
        bytes += PaperCutCommand;
    }
    CliWriteStdout(bytes);
    return CliOk;
}

const CliRegistration registration({QStringLiteral("raw"), &runRaw});

} // namespace
