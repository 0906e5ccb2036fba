#include "ui/reportloader.h"

#include "core/apperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

std::unique_ptr<ReportCommandSet> loadReportCommands(const QString& modulePath, Interaction& ui,
                                                     const QString& appFolder)
{
    // Never unloaded: the commands and the engine's types live on until the program ends.
    QLibrary module(modulePath);
    using Create = ReportCommandSet* (*)(Interaction&, const QString&);
    const auto create = reinterpret_cast<Create>(module.resolve("CreateReportCommands"));
    if (!create) {
        throw AppError(
            QStringLiteral("Modul laporan %1 tidak dapat dimuat: %2").arg(modulePath, module.errorString()));
    }
    return std::unique_ptr<ReportCommandSet>(create(ui, appFolder));
}

ReportCommandsFactory moduleBesideProgram()
{
    return [](Interaction& ui, const QString& appFolder) {
        // Beside the program in the build folder, in the modules folder of an installed prefix.
        const QString bin = QCoreApplication::applicationDirPath();
        try {
            return loadReportCommands(bin + QStringLiteral("/kertapos-report"), ui, appFolder);
        } catch (const AppError&) {
            return loadReportCommands(
                QDir::cleanPath(bin + QStringLiteral("/" KERTAPOS_MODULES_FROM_BIN "/kertapos-report")), ui,
                appFolder);
        }
    };
}
