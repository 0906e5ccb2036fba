#pragma once

#include "report/reportcommandset.h"

#include <functional>
#include <memory>

class Interaction;

using ReportCommandsFactory =
    std::function<std::unique_ptr<ReportCommandSet>(Interaction& ui, const QString& appFolder)>;

// Loads the report module from modulePath (without suffix) and creates its commands; throws
// AppError naming the module when it cannot be loaded.
std::unique_ptr<ReportCommandSet> loadReportCommands(const QString& modulePath, Interaction& ui,
                                                     const QString& appFolder);
// The module beside the running program.
ReportCommandsFactory moduleBesideProgram();
