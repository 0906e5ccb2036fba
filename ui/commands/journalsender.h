#pragma once

#include <QObject>
#include <QString>

class QThread;

// Sends the till's pending journal entries to the shop's server on a thread of its own, so that
// neither a print nor the window waits for the network. One send at a time: a send asked for while
// one runs follows it. The outcome is told on the window's thread.
class JournalSender : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        // The server it was sent to, as the ini named it then.
        QString server;
        // Why nothing more could be sent, in one line; empty when all went.
        QString problem;
        int sent = 0;
        // What still waits in the till's journal.
        int pending = 0;
    };

    explicit JournalSender(const QString& folder, QObject* parent = nullptr);
    // Waits for a send under way: it writes into the till's journal.
    ~JournalSender() override;

    // Sends what waits when kertapos.ini names a server; nothing happens without one.
    void send();
    bool busy() const { return m_thread != nullptr; }

signals:
    void done(const JournalSender::Outcome& outcome);

private:
    void start();

    QString m_folder;
    QThread* m_thread = nullptr;
    bool m_again = false;
};
