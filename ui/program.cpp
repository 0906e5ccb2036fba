#include "core/workingfolder.h"
#include "ui/application.h"
#include "ui/errorbox.h"
#include "ui/main.h"

#include <QFileInfo>
#include <QTimer>

int main(int argc, char** argv)
{
    // The window draws nothing through OpenGL; X11 would otherwise load the GL driver at start.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    KertaposApplication app(argc, argv);
    const WorkingFolder folder = WorkingFolder::OfThisProgram();
    // A folder that cannot be prepared is reported; start-up then reports what it misses.
    StandardErrorBox::guard(KertaposApplication::interaction(), [&folder] { folder.Prepare(); });
    TFormMain FormMain(folder.Path(), KertaposApplication::interaction());
    // A receipt named on the command line (the desktop entry passes the file opened) replaces
    // defdata.str at start.
    const QString file = app.arguments().value(1);
    if (!file.isEmpty()) {
        FormMain.SetStartFile(QFileInfo(file).absoluteFilePath());
    }
    FormMain.show();
    // Benchmark runs end right after the show steps.
    if (qEnvironmentVariableIsSet("KERTAPOS_BENCH_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
