/*
 * Registers the sample command, which builds the sample data file from this program's shipped
 * folder and writes it to stdout or saves it at the given path.
 */
#include "cli/clicommand.h"
#include "cli/cliparser.h"

#include "core/apperror.h"
#include "core/datafile.h"
#include "core/wholefile.h"
#include "core/workingfolder.h"

namespace {

int runSample(const QStringList& args)
{
    CliParser parser(QStringLiteral("sample"));
    if (!parser.parse(args)) {
        return CliOk;
    }
    const QByteArray bytes = sampleDataFileBytes(WorkingFolder::ofThisProgram().shippedPath());
    const QString path = parser.input();
    // "-" sends the sample to stdout instead of a file.
    if (path == QLatin1String("-")) {
        cliWriteStdout(bytes);
        return CliOk;
    }
    QString error;
    // A failed save becomes an AppError naming the path and the reason saveWholeFile gave.
    if (!saveWholeFile(path, bytes, &error)) {
        throw AppError(QStringLiteral("contoh tidak dapat ditulis ke %1: %2").arg(path, error));
    }
    return CliOk;
}

const CliRegistration registration({QStringLiteral("sample"), &runSample});

} // namespace
