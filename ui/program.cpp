#include "core/workingfolder.h"
#include "ui/application.h"
#include "ui/errorbox.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/windowcommandline.h"
#include "ui/translationloader.h"

#include <QTextStream>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv)
{
    // The window draws nothing through OpenGL; X11 would otherwise load the GL driver at start.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    QCoreApplication::setApplicationName(QStringLiteral("kertapos"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KERTAPOS_VERSION));
    WindowCommandLine commandLine;
    std::unique_ptr<QTranslator> translations;
    {
        // --help and --version answer before the window's application, which needs a display.
        QCoreApplication plain(argc, argv);
        translations = loadTranslations();
        if (translations) {
            QCoreApplication::installTranslator(translations.get());
        }
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> done = commandLine.parse(out, err)) {
            return *done;
        }
        const QString noDisplay = missingDisplay();
        if (!noDisplay.isEmpty()) {
            err << QCoreApplication::applicationName() << ": " << noDisplay << '\n';
            return 1;
        }
    }
    KertaposApplication app(argc, argv);
    if (translations) {
        QCoreApplication::installTranslator(translations.get());
    }
    const WorkingFolder folder = WorkingFolder::ofThisProgram();
    // A folder that cannot be prepared is reported; start-up then reports what it misses.
    StandardErrorBox::guard(KertaposApplication::interaction(), [&folder] { folder.prepare(); });
    TFormMain FormMain(folder.path(), KertaposApplication::interaction());
    // A receipt named on the command line (the desktop entry passes the file opened) replaces
    // defdata.str at start.
    if (!commandLine.startFile().isEmpty()) {
        FormMain.setStartFile(commandLine.startFile());
    }
    FormMain.show();
    // Benchmark runs end right after the show steps.
    if (qEnvironmentVariableIsSet("KERTAPOS_BENCH_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
