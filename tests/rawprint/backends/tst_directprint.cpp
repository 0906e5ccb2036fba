#include "core/apperror.h"
#include "rawprint/backends/directrawjob.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/printerstatus.h"
#include "rawprint/printraw.h"
#include "tests/rawprint/rawlistener.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>

// Printers reached without a print service: a raw TCP port or a device file.
namespace {

// The error the job's first failing step throws, empty when all of it went through.
QString PrintJob(RawJobBackend& backend, const std::string& printer, const QByteArray& bytes)
{
    try {
        backend.BeginDoc(printer, "uji");
        backend.Write(bytes.constData(), std::size_t(bytes.size()));
        backend.EndDoc();
    } catch (const RawJobError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QByteArray ReadAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, int(got));
    }
    return bytes;
}

// A port on 127.0.0.1 where nobody listens.
int ClosedPort()
{
    RawListener listener;
    return listener.port();
}

// A printer on 127.0.0.1 for one job that answers the status requests of round r (three each) as a
// printer in conditions[r] would, and stays silent once the list runs out.
class StatusPrinter
{
public:
    explicit StatusPrinter(QList<int> conditions) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* any = reinterpret_cast<sockaddr*>(&address);
        if (::bind(m_fd, any, length) != 0 || ::listen(m_fd, 1) != 0 ||
            ::getsockname(m_fd, any, &length) != 0) {
            qFatal("no listener on 127.0.0.1");
        }
        m_address = QStringLiteral("tcp://127.0.0.1:%1").arg(ntohs(address.sin_port));
        m_thread = std::thread([this, conditions] {
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            int requests = 0;
            char byte;
            while (client >= 0 && ::read(client, &byte, 1) == 1) {
                m_got.append(byte);
                if (!m_got.chopped(1).endsWith(QByteArray("\x10\x04"))) {
                    continue;
                }
                const int round = requests++ / 3;
                if (round < conditions.size()) {
                    const char answer = char(statusAnswer(PrinterCondition(conditions[round]), byte));
                    ::send(client, &answer, 1, MSG_NOSIGNAL);
                }
            }
            ::close(client);
        });
    }
    ~StatusPrinter()
    {
        got();
        ::close(m_fd);
    }
    QString address() const { return m_address; }
    // Everything received, once the job's connection has closed.
    QByteArray got()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_got;
    }

private:
    int m_fd;
    QString m_address;
    QByteArray m_got;
    std::thread m_thread;
};

} // namespace

class TestDirectPrint : public QObject
{
    Q_OBJECT

private slots:
    void tcpErrors_data();
    void tcpErrors();
    void tcpConnectTimeout();
    void tcpWriteTimeout();
    void deviceReceivesBytes_data();
    void deviceReceivesBytes();
    void deviceErrors();
    void throughPrinterService();
    void statusAroundTheJob_data();
    void statusAroundTheJob();
};

void TestDirectPrint::tcpErrors_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("reason");

    QTest::newRow("refused") << QString("tcp://127.0.0.1:%1").arg(ClosedPort()) << "sambungan ditolak";
    QTest::newRow("port out of range") << "tcp://127.0.0.1:70000"
                                       << "alamat tidak sah";
    QTest::newRow("no host") << "tcp://:9100"
                             << "alamat tidak sah";
}

void TestDirectPrint::tcpErrors()
{
    QFETCH(QString, connection);
    QFETCH(QString, reason);
    const auto backend = createDirectRawJobBackend(connection.toStdString());
    const QString error = PrintJob(*backend, "Kasir 1", "TOKO MAJU\r\n");
    QVERIFY2(error.startsWith(QString("Printer \"Kasir 1\" (%1): ").arg(connection)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// A listener whose queue of connections is full leaves new ones unanswered, as a host that is
// switched off does: the connect gives up after the timeout.
void TestDirectPrint::tcpConnectTimeout()
{
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    QVERIFY(::bind(server, any, length) == 0 && ::listen(server, 0) == 0 &&
            ::getsockname(server, any, &length) == 0);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QCOMPARE(::connect(filler, any, length), 0);

    const QString connection = QString("tcp://127.0.0.1:%1").arg(ntohs(address.sin_port));
    const auto backend = createDirectRawJobBackend(connection.toStdString(), 1000);
    QElapsedTimer timer;
    timer.start();
    const QString error = PrintJob(*backend, connection.toStdString(), "TOKO MAJU\r\n");
    const qint64 elapsed = timer.elapsed();
    ::close(filler);
    ::close(server);
    QCOMPARE(error, "Printer \"" + connection + "\": tidak dapat dihubungi: tidak menjawab dalam 1 detik");
    QVERIFY2(elapsed >= 1000 && elapsed < 3000, qPrintable(QString::number(elapsed)));
}

// A printer that takes the connection but no bytes: the job ends with an error once the printer
// has taken nothing for the timeout, not once per write.
void TestDirectPrint::tcpWriteTimeout()
{
    RawListener listener(RawListener::NotReading);
    const auto backend = createDirectRawJobBackend(listener.address().toStdString(), 1000);
    backend->BeginDoc(listener.address().toStdString(), "uji");
    const QByteArray chunk(1 << 20, 'x');
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 64; ++i) {
        backend->Write(chunk.constData(), std::size_t(chunk.size()));
    }
    try {
        backend->EndDoc();
        QFAIL("64 MB went to a printer that reads nothing");
    } catch (const RawJobError& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QString("Printer \"%1\": pengiriman terhenti: printer tidak menerima data selama 1 detik")
                     .arg(listener.address()));
    }
    QVERIFY2(timer.elapsed() >= 1000 && timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void TestDirectPrint::deviceReceivesBytes_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("file") << false;
    QTest::newRow("fifo") << true;
}

void TestDirectPrint::deviceReceivesBytes()
{
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("lp0").toLocal8Bit();
    QVERIFY(fifo ? ::mkfifo(path, 0600) == 0 : QFile(path).open(QIODevice::WriteOnly));
    // The printer end of the device: open before the job, read after it.
    const int reader = ::open(path, O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QByteArray job;
    for (int b = 0; b < 256; ++b) {
        job.append(char(b));
    }
    const QByteArray cut("\x1d\x56\x42\x00", 4);
    const auto backend = createDirectRawJobBackend(path.toStdString());
    QCOMPARE(PrintJob(*backend, path.toStdString(), job), QString());
    QCOMPARE(PrintJob(*backend, path.toStdString(), cut), QString());
    QCOMPARE(ReadAll(reader), job + cut);
    ::close(reader);
}

void TestDirectPrint::deviceErrors()
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath("lp-ro");
    QVERIFY(QFile(readOnly).open(QIODevice::WriteOnly));
    QVERIFY(::chmod(readOnly.toLocal8Bit(), 0444) == 0);
    const QString noReader = dir.filePath("lp-fifo");
    QVERIFY(::mkfifo(noReader.toLocal8Bit(), 0600) == 0);
    const QString missing = dir.filePath("usb/lp9");

    const auto errorOf = [](const QString& path) {
        const auto backend = createDirectRawJobBackend(path.toStdString());
        return PrintJob(*backend, path.toStdString(), "X");
    };
    // Root writes anything: the file permissions are checked as an ordinary user's.
    const int user = ::geteuid() == 0 ? 65534 : -1;
    if (user >= 0) {
        ::setfsuid(uid_t(user));
    }
    const QString permission = errorOf(readOnly);
    if (user >= 0) {
        ::setfsuid(0);
    }
    QVERIFY2(permission.startsWith("Printer \"" + readOnly + "\": tidak ada izin menulis ke " + readOnly),
             qPrintable(permission));
    QVERIFY2(permission.contains("tambahkan pengguna ke grup lp"), qPrintable(permission));
    QCOMPARE(errorOf(missing), "Printer \"" + missing + "\": " + missing +
                                   " tidak ada: printer tidak tersambung atau belum dinyalakan");
    QCOMPARE(errorOf(noReader),
             "Printer \"" + noReader + "\": printer tidak tersambung atau belum dinyalakan");
}

// A printer named by its device goes to the device, not to a print queue of that name; one that
// never answers status counts as sent, not printed.
void TestDirectPrint::throughPrinterService()
{
    PrinterService printer;
    const PrintTarget device = printer.target("/dev/null");
    printRawReceipt(printer, device, {"58", QImage(), "TOKO MAJU\r\n" + escPosCut()});
    QVERIFY(printer.isDriverless(device));
    QCOMPARE(int(printer.watchLastJob()->wait().kind), int(JobOutcome::Sent));
    try {
        printRawReceipt(printer, printer.target("/dev/full"),
                        {"58", QImage(), "TOKO MAJU\r\n" + escPosCut()});
        QFAIL("a full device took the receipt");
    } catch (const AppError& e) {
        QVERIFY2(e.message().startsWith("Printer \"/dev/full\": pengiriman terhenti: "),
                 qPrintable(e.message()));
    }
}

// As ints: the table's columns need types Qt knows.
using Conditions = QList<int>;

void TestDirectPrint::statusAroundTheJob_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("sent");

    using C = PrinterCondition;
    QTest::newRow("ready") << Conditions{int(C::Ready), int(C::Ready)} << "" << true << "" << true;
    QTest::newRow("paper runs low") << Conditions{int(C::Ready), int(C::PaperNearEnd)} << "" << true
                                    << "Kertas printer Kasir hampir habis" << true;
    QTest::newRow("paper runs out during the job")
        << Conditions{int(C::Ready), int(C::PaperOut)} << "kertas habis saat mencetak" << false << "" << true;
    QTest::newRow("goes offline during the job") << Conditions{int(C::PaperNearEnd), int(C::Offline)}
                                                 << "offline saat mencetak" << false << "" << true;
    QTest::newRow("no answer after the job") << Conditions{int(C::Ready)} << "" << false << "" << true;
    QTest::newRow("cover open before")
        << Conditions{int(C::CoverOpen)} << "Tutup printer Kasir terbuka; tidak ada yang dikirim" << false
        << "" << false;
}

// Asked before the first byte and after the last: a printer that cannot print gets no receipt, one
// that stopped during it fails the job, and only an answer after the last byte confirms it.
void TestDirectPrint::statusAroundTheJob()
{
    QFETCH(Conditions, conditions);
    QFETCH(QString, error);
    QFETCH(bool, confirmed);
    QFETCH(QString, warning);
    QFETCH(bool, sent);
    StatusPrinter printer(conditions);
    const auto backend = createDirectRawJobBackend(printer.address().toStdString(), 2000);
    backend->askStatus(true);
    const QByteArray receipt = "TOKO MAJU\r\n" + escPosCut();
    QElapsedTimer timer;
    timer.start();
    const QString failure = PrintJob(*backend, "Kasir", receipt);
    QVERIFY2(error.isEmpty() ? failure.isEmpty() : failure.contains(error), qPrintable(failure));
    QVERIFY2(error.isEmpty() || failure.startsWith("Printer \"Kasir\"") ||
                 failure.startsWith("Tutup printer Kasir "),
             qPrintable(failure));
    QCOMPARE(backend->lastCheck().confirmed, confirmed);
    QCOMPARE(QString::fromStdString(backend->lastCheck().warning), warning);
    QVERIFY(!backend->lastCheck().silent);
    const QByteArray asked =
        QByteArray::fromStdString(statusRequest(1) + statusRequest(2) + statusRequest(4));
    // Asking stops at the first request left unanswered.
    const QByteArray after = conditions.size() > 1 ? asked : QByteArray::fromStdString(statusRequest(1));
    QCOMPARE(printer.got(), sent ? asked + receipt + after : asked);
    // A silent answer after the job waits for the job's timeout, no longer.
    QVERIFY2(timer.elapsed() < 3500, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestDirectPrint)
#include "tst_directprint.moc"
