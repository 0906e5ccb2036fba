#include "apperror.h"
#include "wholefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void readsRegularFileWithinLimit();
    void refuses_data();
    void refuses();
};

void TestWholeFile::readsRegularFileWithinLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.str");
    QVERIFY(SaveWholeFile(path, QByteArray("1aA\r\n\xe9\r\n", 7)));
    QCOMPARE(ReadWholeFile(path, 7), QByteArray("1aA\r\n\xe9\r\n", 7));
}

void TestWholeFile::refuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "berkas tidak ada";
    QTest::newRow("folder") << "folder"
                            << "bukan berkas biasa";
    QTest::newRow("fifo") << "fifo"
                          << "bukan berkas biasa";
    QTest::newRow("device") << "device"
                            << "bukan berkas biasa";
    QTest::newRow("too large") << "large"
                               << "berkas lebih besar dari 8 byte";
}

void TestWholeFile::refuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath("x");
    if (kind == "folder") {
        path = dir.path();
    } else if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "device") {
        path = "/dev/zero";
    } else if (kind == "large") {
        QVERIFY(SaveWholeFile(path, QByteArray(9, 'x')));
    }
    try {
        ReadWholeFile(path, 8);
        QFAIL("read did not fail");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(path) && e.message().endsWith(reason), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
