#pragma once

#include "main.h"
#include "recordingbackend.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// An application folder of its own with the delivered files, and the real window started on it.
class WindowFixture
{
public:
    WindowFixture();

    QString path(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    void removeFile(const QString& name) const;

    // Creates and shows the window; the show steps run. Raw jobs go to jobs().
    TFormMain& start();
    const RecordedJobs& jobs() const { return *m_jobs; }
    TFormMain& window() { return *m_window; }

    // Delivers the action through the event loop, as a click does, so the application's
    // error box sees what its handler throws.
    static void triggerQueued(QAction* action);

private:
    QTemporaryDir m_dir;
    std::shared_ptr<RecordedJobs> m_jobs = std::make_shared<RecordedJobs>();
    std::unique_ptr<TFormMain> m_window;
};

// A picture file of the given size.
void WritePicture(const QString& path, const QSize& size);
