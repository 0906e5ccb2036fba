#pragma once

#include "rawprint/printerstatus.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A network receipt printer for trying printing without one: each connection is one job, kept
// whole in the out folder as jobN.bin (every byte received, status requests included) with its
// paper drawn as jobN.png, and a line "jobN.bin SIZE byte, jobN.png" on stdout once the client
// closes the connection. DLE EOT requests are answered as they arrive, as a printer in condition
// answers them, unless it is one that never answers.
class VirtualPrinter
{
public:
    struct Setup
    {
        QString host = QStringLiteral("127.0.0.1");
        QString port = QStringLiteral("9100");
        QString outDir;
        QString paper = QStringLiteral("80");
        PrinterCondition condition = PrinterCondition::Ready;
        bool answersStatus = true;
    };

    explicit VirtualPrinter(Setup setup);
    ~VirtualPrinter();
    VirtualPrinter(const VirtualPrinter&) = delete;
    VirtualPrinter& operator=(const VirtualPrinter&) = delete;

    // Starts listening; returns the port (port "0" takes a free one). Throws AppError.
    int listen();
    // Serves jobs until stopFd can be read; jobs still open then are kept as they stand.
    void serve(int stopFd);

private:
    struct Client
    {
        int fd;
        QByteArray bytes;
    };
    // Reads what the client sent; false once it closed the connection.
    bool receive(Client& client);
    void answerRequests(Client& client, int from);
    void finish(Client& client);

    Setup m_setup;
    int m_listener = -1;
    std::vector<Client> m_clients;
    int m_jobs = 0;
};
