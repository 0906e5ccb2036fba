#include "clicommand.h"

#include "apperror.h"
#include "calc.h"
#include "datafile.h"

#include <QFileInfo>

namespace {

const QString Usage = QStringLiteral("recalc FILE");

int runRecalc(const QStringList& args)
{
    if (!CliExpectArgs(args, 1, Usage)) {
        return CliFailed;
    }
    const QString path = args.first();
    if (!QFileInfo::exists(path)) {
        return CliFail(CliMissingFile, QStringLiteral("berkas tidak ditemukan: %1").arg(path));
    }
    ReceiptDocument doc;
    if (ReadExistingDataFile(path, doc) != DataFileOutcome::Read) {
        return CliFail(CliFailed, QStringLiteral("berkas tidak dapat dibaca: %1").arg(path));
    }
    try {
        RecalculateDocument(doc, NumberFormat::system());
    } catch (const AppError& e) {
        return CliFail(CliFailed, QStringLiteral("%1: %2").arg(path, e.message()));
    }
    if (!CliWriteStdout(DataFileBytes(doc))) {
        return CliFail(CliFailed, QStringLiteral("keluaran tidak dapat ditulis"));
    }
    return CliOk;
}

const CliRegistration registration({QStringLiteral("recalc"), Usage,
                                    QStringLiteral("menghitung ulang FILE, hasilnya ke keluaran standar"),
                                    &runRecalc});

} // namespace
