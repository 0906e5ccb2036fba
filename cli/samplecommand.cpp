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
    const QByteArray bytes = SampleDataFileBytes(WorkingFolder::OfThisProgram().ShippedPath());
    const QString path = parser.input();
    if (path == QLatin1String("-")) {
        CliWriteStdout(bytes);
        return CliOk;
    }
    QString error;
    if (!SaveWholeFile(path, bytes, &error)) {
        throw AppError(QStringLiteral("contoh tidak dapat ditulis ke %1: %2").arg(path, error));
    }
    return CliOk;
}

const CliRegistration registration({QStringLiteral("sample"), &runSample});

} // namespace
