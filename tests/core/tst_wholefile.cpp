/*
 * Checks saveWholeFile and readWholeFile together: saved bytes read back unchanged when their size
 * is within the limit. A missing path, a folder, a FIFO, a device or a file over the limit makes
 * the read throw an AppError whose message names the path and ends with the row's reason. A save
 * still succeeds in place when the file is writable but its folder is not.
 */
#include "core/apperror.h"
#include "core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void readsRegularFileWithinLimit();
    void refuses_data();
    void refuses();
    void writableFileInReadOnlyFolder();
};

void TestWholeFile::readsRegularFileWithinLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.str");
    // The seven bytes are 1, a, A, CR, LF, 0xE9 and a lone CR, since the length cuts off the last
    // LF, so line endings and a non-UTF-8 byte must pass through untouched.
    QVERIFY(saveWholeFile(path, QByteArray("1aA\r\n\xe9\r\n", 7)));
    // A limit equal to the size (7 of 7) is accepted, while the large row's 9 bytes against a
    // limit of 8 are refused.
    QCOMPARE(readWholeFile(path, 7), QByteArray("1aA\r\n\xe9\r\n", 7));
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
        // The FIFO is made in the temporary folder with mode 0600, and the row passes only if the
        // read is refused rather than left waiting for a writer.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "device") {
        path = "/dev/zero";
    } else if (kind == "large") {
        QVERIFY(saveWholeFile(path, QByteArray(9, 'x')));
    }
    try {
        readWholeFile(path, 8);
        QFAIL("read did not fail");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(path) && e.message().endsWith(reason), qPrintable(e.message()));
    }
}

// The atomic save needs a temporary file beside the file; without one the file is written in place.
void TestWholeFile::writableFileInReadOnlyFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("defdata.str");
    QVERIFY(saveWholeFile(path, "10lama dan panjang\r\n"));
    // Group and others too: with only the user id changed, the group is still root's.
    const auto everyone = [](uint each) {
        // Copies the Other bits into the Group, User and Owner places, so ReadOther | WriteOther
        // (0x6) becomes 0x6666.
        return QFile::Permissions(each | each << 4 | each << 8 | each << 12);
    };
    QVERIFY(QFile::setPermissions(path, everyone(QFile::ReadOther | QFile::WriteOther)));
    // Read and search but no write for anyone, so no new file can be made beside the target.
    QVERIFY(QFile::setPermissions(dir.path(), everyone(QFile::ReadOther | QFile::ExeOther)));
    // Permissions do not bind root: the save runs as an ordinary user then.
    const bool root = geteuid() == 0;
    QVERIFY(!root || seteuid(65534) == 0);
    QString error;
    const bool saved = saveWholeFile(path, "10baru\r\n", &error);
    const bool sideFile = saveWholeFile(dir.filePath("lain.str"), "x");
    // Back to root before any check, since a failing QVERIFY returns at once.
    QVERIFY(!root || seteuid(0) == 0);
    // Owner write is given back so the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(saved, qPrintable(error));
    QVERIFY(!sideFile);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("10baru\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"defdata.str"});
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
