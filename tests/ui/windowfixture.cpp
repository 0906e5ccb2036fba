/*
 * Sets up a temporary application folder for window tests, starts the real main window on it, and
 * offers small file helpers over that folder. The constructor copies the delivered files from the
 * source tree and installs the scripted interaction for the whole application. start or
 * startOnSystemPrinters then build the window through show. The destructor tears the window down
 * before it removes the interaction. Every path handed out points into the temporary folder.
 */
#include "tests/ui/windowfixture.h"

#include "ui/application.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

WindowFixture::WindowFixture()
{
    const QDir source(QStringLiteral(KERTAPOS_APP_SOURCE));
    // QFile::copy does not create folders, so imglogo must exist before the logo is copied into
    // it.
    QDir(m_dir.path()).mkdir(QStringLiteral("imglogo"));
    for (const QString& name :
         {QStringLiteral("cfg.dat"), QStringLiteral("tabulasi.txt"), QStringLiteral("imglogo/defapp.png")}) {
        QFile::copy(source.filePath(name), path(name));
    }
    KertaposApplication::setInteraction(&m_ui);
}

WindowFixture::~WindowFixture()
{
    // The window is destroyed first, while the scripted interaction it was given is still
    // installed.
    m_window.reset();
    // A fixture made in its place may have put in its own already.
    if (&KertaposApplication::interaction() == &m_ui) {
        KertaposApplication::setInteraction(nullptr);
    }
}

QString WindowFixture::path(const QString& name) const
{
    return QDir::toNativeSeparators(QDir(m_dir.path()).filePath(name));
}

void WindowFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    // On failure QVERIFY records a test failure and returns from this function, so nothing is
    // written.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray WindowFixture::readFile(const QString& name) const
{
    QFile file(path(name));
    // A missing or unreadable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WindowFixture::removeFile(const QString& name) const
{
    QFile::remove(path(name));
}

TFormMain& WindowFixture::start(ReportCommandsFactory reports)
{
    // The backend shares m_jobs, so jobs() and scriptJobStates see and steer whatever this window
    // prints.
    return show(std::make_unique<PrinterService>(std::make_unique<RecordingBackend>(m_jobs)),
                std::move(reports));
}

TFormMain& WindowFixture::startOnSystemPrinters()
{
    return show(std::make_unique<PrinterService>(), {});
}

TFormMain& WindowFixture::show(std::unique_ptr<PrinterService> printer, ReportCommandsFactory reports)
{
    if (!reports) {
        // An empty factory is replaced by one that loads the report module built beside the
        // application.
        reports = [](Interaction& ui, const QString& appFolder) {
            return loadReportCommands(QStringLiteral(KERTAPOS_APP_DIR) + QStringLiteral("/kertapos-report"),
                                      ui, appFolder);
        };
    }
    m_window = std::make_unique<TFormMain>(QDir::toNativeSeparators(m_dir.path()), m_ui, std::move(printer),
                                           std::move(reports));
    m_window->show();
    // Processing the pending events lets the window's show steps run before the test touches it.
    QCoreApplication::processEvents();
    return *m_window;
}

void WindowFixture::triggerQueued(QAction* action)
{
    // Queued delivery makes the trigger run from the event loop, where the application's error box
    // sees what the handler throws. processEvents then delivers the event at once.
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

void WritePicture(const QString& path, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QVERIFY(picture.save(path, "PNG"));
}
