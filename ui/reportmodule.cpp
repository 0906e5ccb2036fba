// The report engine's commands as a module beside the program, so the window starts without it.
#include "report/reportcommands.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT ReportCommandSet* CreateReportCommands(Interaction& ui, const QString& appFolder)
{
    return new ReportCommands(ui, appFolder);
}
