#include "core/apperror.h"
#include "rawprint/printerservice.h"

#include <QTest>

namespace {

// A print service with the given printers and no default one.
class NoDefaultBackend : public RawJobBackend
{
public:
    explicit NoDefaultBackend(std::vector<std::string> printers) : m_printers(std::move(printers)) {}
    void BeginDoc(const std::string&, const std::string&) override {}
    void Write(const char*, std::size_t) override {}
    void EndDoc() override {}
    bool exists(const std::string&) override { return true; }
    std::vector<std::string> Printers() override { return m_printers; }
    std::string defaultPrinter() override { return {}; }
    bool isDriverless(const std::string&) override { return true; }
    int defaultDpi(const std::string&) override { return 0; }

private:
    std::vector<std::string> m_printers;
};

} // namespace

class TestPrinterService : public QObject
{
    Q_OBJECT

private slots:
    void withoutPrinter_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("message");
        QTest::newRow("none installed")
            << QStringList() << QStringLiteral("Tidak ada printer yang terpasang");
        QTest::newRow("installed, none chosen")
            << QStringList{"POS58", "POS80"}
            << QStringLiteral("Belum ada printer yang dipilih; pilih printer di menu Cetak");
    }
    void withoutPrinter()
    {
        QFETCH(QStringList, printers);
        QFETCH(QString, message);
        std::vector<std::string> names;
        for (const QString& p : printers) {
            names.push_back(p.toStdString());
        }
        const PrinterService service(std::make_unique<NoDefaultBackend>(names));
        try {
            service.isDriverless(service.target(QString()));
            QFAIL("no error without a printer");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), message);
        }
    }
};

QTEST_APPLESS_MAIN(TestPrinterService)
#include "tst_printerservice.moc"
