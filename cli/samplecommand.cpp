#include "clicommand.h"

#include "appfolder.h"
#include "core/workingfolder.h"
#include "datafile.h"
#include "wholefile.h"

namespace {

const QString Usage = QStringLiteral("sample FILE");

int runSample(const QStringList& args)
{
    if (!CliExpectArgs(args, 1, Usage)) {
        return CliFailed;
    }
    QString error;
    if (!SaveWholeFile(args.first(), SampleDataFileBytes(WorkingFolder::OfThisProgram().ShippedPath()),
                       &error)) {
        return CliFail(CliFailed,
                       QStringLiteral("contoh tidak dapat ditulis ke %1: %2").arg(args.first(), error));
    }
    return CliOk;
}

const CliRegistration registration({QStringLiteral("sample"), Usage,
                                    QStringLiteral("menulis contoh struk bawaan ke FILE"), &runSample});

} // namespace
