#pragma once

#include "interaction/scriptedinteraction.h"
#include "tests/ui/recordingbackend.h"
#include "ui/mainwindow/main.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// An application folder of its own with the delivered files, and the real window started on it.
// Every box and dialog, the error box's included, is answered by ui().
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    QString path(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    void removeFile(const QString& name) const;

    // Creates and shows the window; the show steps run. Raw jobs go to jobs(). reports: empty
    // loads the built report module.
    TFormMain& start(ReportCommandsFactory reports = {});
    // As start, but printing through the system's print service: the test printer under
    // scripts/testprinter.sh. jobs() stays empty.
    TFormMain& startOnSystemPrinters();
    const RecordedJobs& jobs() const { return *m_jobs; }
    // What the print service says of the last raw job, one state a look.
    void scriptJobStates(const QList<JobState>& states) { m_jobs->jobStates = states; }
    TFormMain& window() { return *m_window; }
    ScriptedInteraction& ui() { return m_ui; }

    // Delivers the action through the event loop, as a click does, so the application's
    // error box sees what its handler throws.
    static void triggerQueued(QAction* action);

private:
    TFormMain& show(std::unique_ptr<PrinterService> printer, ReportCommandsFactory reports);

    QTemporaryDir m_dir;
    std::shared_ptr<RecordedJobs> m_jobs = std::make_shared<RecordedJobs>();
    ScriptedInteraction m_ui;
    std::unique_ptr<TFormMain> m_window;
};

// A control of the window by its object name; ends the test run when there is none.
template <class T> T* Find(const QObject& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return found;
}

// A picture file of the given size.
void WritePicture(const QString& path, const QSize& size);
