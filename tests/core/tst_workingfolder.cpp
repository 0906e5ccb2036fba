/*
 * Tests WorkingFolder and ownOrShippedFile against a fresh temporary tree that init builds before
 * every test: a bin folder, the shipped folder beside it, and a user folder not yet made. The
 * working folder is bin itself when bin holds both cfg.dat and tabulasi.txt, and otherwise the
 * user folder. prepare fills the user folder from the shipped files, leaves any file already
 * there, and throws an AppError naming the path it could not use.
 */
#include "core/apperror.h"
#include "core/appfolder.h"
#include "core/datafile.h"
#include "core/workingfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Makes any missing parent folders first, so a file such as imglogo/defapp.png can be written in
// one call.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty, which no expected content equals.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Native(const QString& path)
{
    // Every expected path passes through here so it compares as a string in one form, cleaned and
    // with the platform's separators.
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

// An installed prefix (bin/ and the shipped folder) and a per-user folder that does not exist yet.
class TestWorkingFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void mode_data();
    void mode();
    void prepareSeedsAndKeeps();
    void prepareErrors_data();
    void prepareErrors();
    void ownOrShipped_data();
    void ownOrShipped();

private:
    QString path(const QString& name) const { return Native(m_root->filePath(name)); }

    // Held by pointer so init can replace it before each test, which removes the previous tree.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bin;
    QString m_shipped;
    QString m_user;
};

void TestWorkingFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_bin = path("prefix/bin");
    // The macro is a string literal joined to "/" at compile time, giving the shipped folder's
    // place relative to bin.
    m_shipped = Native(m_bin + QStringLiteral("/" KERTAPOS_SHIPPED_FROM_BIN));
    m_user = path("home/kertapos");
    QVERIFY(QDir().mkpath(m_bin));
    // Only cfg.dat and tabulasi.txt get copied by prepare; the logo and the design stay in the
    // shipped folder and are referred to by path.
    WriteFile(m_shipped + "/cfg.dat", "1\r\ncatatan\r\n");
    WriteFile(m_shipped + "/tabulasi.txt", "TABULASI\r\nNo.\r\n");
    WriteFile(m_shipped + "/imglogo/defapp.png", "png");
    WriteFile(m_shipped + "/struknt.lrf", "lrf");
}

void TestWorkingFolder::mode_data()
{
    QTest::addColumn<QStringList>("programFiles");
    QTest::addColumn<bool>("portable");
    QTest::newRow("build folder or USB copy") << QStringList{"cfg.dat", "tabulasi.txt"} << true;
    QTest::newRow("installed bin folder") << QStringList{} << false;
    // One of the two files is not enough, because portable needs both.
    QTest::newRow("folder missing tabulasi.txt") << QStringList{"cfg.dat"} << false;
}

void TestWorkingFolder::mode()
{
    QFETCH(QStringList, programFiles);
    QFETCH(bool, portable);
    for (const QString& name : programFiles) {
        WriteFile(m_bin + "/" + name, "x\r\n");
    }
    const WorkingFolder folder(m_bin, m_user);
    QCOMPARE(folder.isPortable(), portable);
    QCOMPARE(folder.path(), portable ? m_bin : m_user);
    QCOMPARE(folder.shippedPath(), portable ? m_bin : m_shipped);
    QCOMPARE(folder.settingsFile(), folder.path() + QDir::separator() + "kertapos.ini");

    // Portable start-up writes nothing anywhere else; the program folder is left to the window.
    folder.prepare();
    QCOMPARE(QFileInfo::exists(m_user), !portable);
    QCOMPARE(QFileInfo::exists(m_bin + "/defdata.str"), false);
}

void TestWorkingFolder::prepareSeedsAndKeeps()
{
    const WorkingFolder folder(m_bin, m_user);
    // Before prepare the user folder does not exist, so settings come from the shipped folder;
    // once it is made, they come from the user folder.
    QCOMPARE(folder.settingsSource(), m_shipped);

    folder.prepare();
    QCOMPARE(folder.settingsSource(), m_user);
    QCOMPARE(ReadFile(m_user + "/cfg.dat"), QByteArray("1\r\ncatatan\r\n"));
    QCOMPARE(ReadFile(m_user + "/tabulasi.txt"), QByteArray("TABULASI\r\nNo.\r\n"));
    const QByteArray sample = ReadFile(m_user + "/defdata.str");
    QCOMPARE(sample, sampleDataFileBytes(m_shipped));
    const QString sep = QDir::separator();
    // The entries starting 6a and 6b hold absolute paths into the shipped folder, which is why
    // imglogo is not copied into the user folder.
    QVERIFY(sample.contains(("\r\n6a" + m_shipped + sep + "imglogo" + sep + "defapp.png\r\n").toUtf8()));
    QVERIFY(sample.contains(("\r\n6b" + m_shipped + sep + "struknt.lrf\r\n").toUtf8()));
    QVERIFY(!QFileInfo::exists(m_user + "/imglogo"));

    // The user's own files survive every later start; only what is missing comes back.
    WriteFile(m_user + "/cfg.dat", "0\r\n");
    WriteFile(m_user + "/defdata.str", "10MILIK SAYA\r\n");
    QVERIFY(QFile::remove(m_user + "/tabulasi.txt"));
    // On the second prepare only tabulasi.txt was missing, so only it is copied back, and the
    // changed cfg.dat and defdata.str stay as the user left them.
    folder.prepare();
    QCOMPARE(ReadFile(m_user + "/cfg.dat"), QByteArray("0\r\n"));
    QCOMPARE(ReadFile(m_user + "/defdata.str"), QByteArray("10MILIK SAYA\r\n"));
    QCOMPARE(ReadFile(m_user + "/tabulasi.txt"), QByteArray("TABULASI\r\nNo.\r\n"));
}

void TestWorkingFolder::prepareErrors_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("named");
    // A regular file where a folder must be: fails for root as well.
    QTest::newRow("user folder cannot be made") << "home"
                                                << "home/kertapos";
    // An empty blocker means the shipped cfg.dat is deleted instead; SHIPPED in the named column
    // stands for the shipped folder.
    QTest::newRow("shipped cfg.dat missing") << ""
                                             << "SHIPPED/cfg.dat";
}

void TestWorkingFolder::prepareErrors()
{
    QFETCH(QString, blocker);
    QFETCH(QString, named);
    if (blocker.isEmpty()) {
        QVERIFY(QFile::remove(m_shipped + "/cfg.dat"));
    } else {
        // A regular file at root/home blocks making home/kertapos.
        WriteFile(path(blocker), "bukan folder");
    }
    // For example, SHIPPED/cfg.dat: mid(7) leaves /cfg.dat, which is appended to the shipped
    // folder.
    const QString expected = named.startsWith("SHIPPED") ? Native(m_shipped + named.mid(7)) : path(named);
    try {
        WorkingFolder(m_bin, m_user).prepare();
        QFAIL("no error");
    } catch (const AppError& e) {
        // The message must carry the path followed by a colon and a space.
        QVERIFY2(e.message().contains(expected + ": "), qPrintable(e.message()));
    }
}

void TestWorkingFolder::ownOrShipped_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user's own copy wins") << true << true << "USER";
    QTest::newRow("only the user's") << true << false << "USER";
    QTest::newRow("only the shipped one") << false << true << "SHIPPED";
    QTest::newRow("neither: the user's path") << false << false << "USER";
}

void TestWorkingFolder::ownOrShipped()
{
    QFETCH(bool, own);
    QFETCH(bool, shipped);
    QFETCH(QString, expected);
    if (own) {
        WriteFile(m_user + "/imglogo/defapp.bmp", "bmp");
    }
    if (shipped) {
        WriteFile(m_shipped + "/imglogo/defapp.bmp", "bmp");
    }
    const QString sep = QDir::separator();
    const QString folder = expected == "USER" ? m_user : m_shipped;
    // The parts are looked for under the user folder first, then under the shipped folder.
    QCOMPARE(ownOrShippedFile(m_user, {"imglogo", "defapp.bmp"}, m_shipped),
             folder + sep + "imglogo" + sep + "defapp.bmp");
}

QTEST_GUILESS_MAIN(TestWorkingFolder)
#include "tst_workingfolder.moc"
