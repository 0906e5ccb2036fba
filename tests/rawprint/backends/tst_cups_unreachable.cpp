/*
 * Checks that printing a raw receipt throws an AppError naming the print server, within 15
 * seconds, when that server is gone (a closed loopback port refuses connections) or frozen (a
 * loopback listener that never answers). Each data row picks gone or frozen and a named or empty
 * printer; the test points CUPS at the loopback port, and cleanup restores the default server
 * after each row.
 */
#include "core/apperror.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/printraw.h"

#include <QElapsedTimer>
#include <QtTest>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket on 127.0.0.1 that listens but is never accepted from: the kernel completes the
// connections, nobody answers. Closed, its port refuses them.
class Listener
{
public:
    Listener() : m_fd(socket(AF_INET, SOCK_STREAM, 0))
    {
        // Zeroing leaves sin_port at 0, so bind lets the kernel pick a free port, which
        // getsockname then reads back.
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), size);
        // The backlog lets the kernel complete handshakes without accept, so clients connect but
        // never get a reply.
        listen(m_fd, 16);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(); }
    void close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            // Resetting to -1 makes a second close, such as the destructor's after an explicit
            // close, do nothing.
            m_fd = -1;
        }
    }
    int Port() const { return m_port; }

private:
    int m_fd;
    int m_port = 0;
};

} // namespace

// A print service that is gone or frozen is reported as such, quickly, and nothing hangs.
class TestCupsUnreachable : public QObject
{
    Q_OBJECT

private slots:
    void unreachable_data();
    void unreachable();
    // Passing nullptr returns CUPS to its default server, so later rows and tests don't inherit
    // the loopback address.
    void cleanup() { cupsSetServer(nullptr); }
};

void TestCupsUnreachable::unreachable_data()
{
    QTest::addColumn<bool>("frozen");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("reason");

    QTest::newRow("gone, named printer") << false << "struk"
                                         << "";
    QTest::newRow("gone, default printer") << false << ""
                                           << "";
    // Accepts connections and never answers: each request gives up after its timeout.
    QTest::newRow("frozen, named printer") << true << "struk"
                                           << "tidak menjawab dalam 10 detik";
    QTest::newRow("frozen, default printer") << true << ""
                                             << "tidak menjawab dalam 10 detik";
}

void TestCupsUnreachable::unreachable()
{
    QFETCH(bool, frozen);
    QFETCH(QString, printer);
    QFETCH(QString, reason);

    Listener scheduler;
    QVERIFY(scheduler.Port() > 0);
    // The address is captured before any close, so the gone rows still name the now-refusing port.
    const QString server = QString("127.0.0.1:%1").arg(scheduler.Port());
    if (!frozen) {
        scheduler.close();
    }
    cupsSetServer(server.toUtf8().constData());

    PrinterService service;
    QElapsedTimer timer;
    timer.start();
    try {
        printRawReceipt(service, service.target(printer), {"58", QImage(), "TOKO MAJU\r\n" + escPosCut()});
        QFAIL("printed without a print service");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains("Layanan cetak (CUPS) tidak dapat dihubungi di " + server),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    // Bounds the whole failing call, so a request that waits without a timeout fails the test.
    QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestCupsUnreachable)
#include "tst_cups_unreachable.moc"
