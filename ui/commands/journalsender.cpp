/*
 * Runs JournalSync on a new QThread for each send and reports the Outcome through done on this
 * object's thread. A send asked for while one runs only sets m_again, so at most one follow-up
 * runs, however many were asked for.
 */
#include "ui/commands/journalsender.h"

#include "core/apperror.h"
#include "journal/journalsettings.h"
#include "journal/journalsync.h"

#include <QThread>
#include <memory>

JournalSender::JournalSender(const QString& folder, QObject* parent) : QObject(parent), m_folder(folder) {}

JournalSender::~JournalSender()
{
    if (m_thread) {
        // Blocks until the worker ends, since destroying a QThread that is still running aborts
        // the program.
        m_thread->wait();
        delete m_thread;
    }
}

void JournalSender::send()
{
    if (m_thread) {
        m_again = true;
        return;
    }
    start();
}

void JournalSender::start()
{
    const JournalSettings settings = JournalSettings::in(m_folder);
    if (settings.server.isEmpty()) {
        // Without a server nothing starts and done is never emitted.
        return;
    }
    auto outcome = std::make_shared<Outcome>();
    outcome->server = settings.server;
    // The thread opens its own connections: Qt SQL's stay on the thread that made them.
    m_thread = QThread::create([folder = m_folder, settings, outcome] {
        JournalSync sync(folder, settings);
        try {
            outcome->sent = sync.send();
        } catch (const AppError& e) {
            outcome->problem = e.message();
        }
        try {
            outcome->pending = sync.pendingCount();
        } catch (const AppError& e) {
            // A problem from send is kept over one from pendingCount.
            if (outcome->problem.isEmpty()) {
                outcome->problem = e.message();
            }
        }
    });
    connect(m_thread, &QThread::finished, this, [this, outcome] {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        emit done(*outcome);
        if (m_again) {
            m_again = false;
            start();
        }
    });
    m_thread->start();
}
