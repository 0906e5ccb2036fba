#include "core/appfolder.h"
#include "ui/application.h"
#include "ui/main.h"

#include <QTimer>

int main(int argc, char** argv)
{
    KertaposApplication app(argc, argv);
    TFormMain FormMain(AppFolder(), KertaposApplication::interaction());
    FormMain.show();
    // Benchmark runs end right after the show steps.
    if (qEnvironmentVariableIsSet("KERTAPOS_BENCH_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
