/*
 * Registers the recalc command: reads one data file from the input, recalculates it with the
 * system number format and writes the resulting data file bytes to stdout.
 */
#include "cli/clicommand.h"
#include "cli/cliparser.h"

#include "core/apperror.h"
#include "core/calc.h"
#include "core/datafile.h"
#include "core/wholefile.h"

namespace {

int runRecalc(const QStringList& args)
{
    CliParser parser(QStringLiteral("recalc"));
    if (!parser.parse(args)) {
        return CliOk;
    }
    const QString path = parser.input();
    ReceiptDocument doc;
    readDataFileBytes(cliReadInput(path, MaxDataFileBytes), doc);
    try {
        recalculateDocument(doc, NumberFormat::system());
    } catch (const AppError& e) {
        // A calculation error is thrown again with the input's name in front, so the message says
        // which input failed.
        throw AppError(QStringLiteral("%1: %2").arg(cliInputName(path), e.message()));
    }
    cliWriteStdout(dataFileBytes(doc));
    return CliOk;
}

const CliRegistration registration({QStringLiteral("recalc"), &runRecalc});

} // namespace
