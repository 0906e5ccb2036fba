// The installed programs: `cmake --install` into a prefix and the Debian package from cpack,
// unpacked with dpkg -x. Both are made read-only and run as an unprivileged user, as a shop's
// cashier runs them.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run RunCommand(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
               int timeoutMs = 300000)
{
    QProcess process;
    if (!env.isEmpty()) {
        process.setProcessEnvironment(env);
    }
    process.start(program, args);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish: " + program.toUtf8() + ' ' + args.join(' ').toUtf8();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

bool RunOk(const QString& program, const QStringList& args)
{
    const Run run = RunCommand(program, args);
    if (run.exitCode != 0) {
        qWarning("%s %s: %s%s", qPrintable(program), qPrintable(args.join(' ')), run.out.constData(),
                 run.err.constData());
    }
    return run.exitCode == 0;
}

bool IsRoot()
{
    return geteuid() == 0;
}

// A session's environment for the unprivileged user: own home, no display, no printer server.
Run RunAsUser(const QString& program, const QStringList& args, const QString& home)
{
    QProcessEnvironment env;
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("HOME", home);
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("CUPS_SERVER", "127.0.0.1:9");
    env.insert("KERTAPOS_BENCH_QUIT_AFTER_SHOW", "1");
    if (!IsRoot()) {
        return RunCommand(program, args, env, 120000);
    }
    return RunCommand("setpriv",
                      QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + args, env,
                      120000);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files under root, relative, sorted.
QStringList FilesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(root).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

QStringList ExpectedFiles()
{
    QStringList files{"bin/kertapos",
                      "bin/kertapos-cli",
                      "lib/kertapos/kertapos-cli-journal.so",
                      "lib/kertapos/kertapos-cli-pdf.so",
                      "lib/kertapos/kertapos-cli-print.so",
                      "lib/kertapos/kertapos-cli-printer.so",
                      "lib/kertapos/kertapos-cli-render.so",
                      "lib/kertapos/kertapos-report.so",
                      "share/applications/id.kertapos.Kertapos.desktop",
                      "share/doc/kertapos/CHANGELOG.md",
                      "share/doc/kertapos/copyright",
                      "share/icons/hicolor/scalable/apps/id.kertapos.Kertapos.svg",
                      "share/kertapos/cfg.dat",
                      "share/kertapos/imglogo/defapp.png",
                      "share/kertapos/struknt.lrf",
                      "share/kertapos/struknt1ln.lrf",
                      "share/kertapos/tabulasi.txt",
                      "share/kertapos/translations/kertapos_id.qm",
                      "share/man/man1/kertapos-cli.1.gz",
                      "share/man/man1/kertapos.1.gz",
                      "share/metainfo/id.kertapos.Kertapos.metainfo.xml",
                      "share/mime/packages/id.kertapos.Kertapos.xml"};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/id.kertapos.Kertapos.png").arg(size);
    }
    files.sort();
    return files;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void installedFiles_data();
    void installedFiles();
    void packageControl();
    void desktopFilesValidate_data();
    void desktopFilesValidate();
    void mimeTypeOfReceipts();
    void installedProgramsRun_data();
    void installedProgramsRun();
    void portableFolder_data();
    void portableFolder();

private:
    QString path(const QString& name) const { return QDir(m_root.path()).filePath(name); }
    // A fresh home the unprivileged user owns.
    QString newHome(const QString& name) const;
    void giveToUser(const QString& path) const;

    QTemporaryDir m_root{QDir::tempPath() + "/kertapos-install-XXXXXX"};
    QString m_deb;
    QByteArray m_builtRaw;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The unprivileged user walks into the throwaway root.
    QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                     QFile::ExeGroup));
    QVERIFY(RunOk(KERTAPOS_CMAKE, {"--install", KERTAPOS_BUILD_DIR, "--prefix", path("prefix")}));
    QVERIFY(RunOk(KERTAPOS_CPACK,
                  {"-G", "DEB", "--config", KERTAPOS_BUILD_DIR "/CPackConfig.cmake", "-B", path("pkg")}));
    const QStringList debs = QDir(path("pkg")).entryList({"*.deb"});
    QCOMPARE(debs.size(), 1);
    m_deb = path("pkg/" + debs.first());
    QVERIFY(RunOk("dpkg-deb", {"-x", m_deb, path("deb")}));
    QVERIFY(RunOk("cp", {"-a", path("prefix"), path("moved")}));
    // Installed files are read-only to their users.
    for (const char* tree : {"prefix", "moved", "deb"}) {
        QVERIFY(RunOk("chmod", {"-R", "a-w", path(tree)}));
    }

    // What the built program prints from the sample, for comparison.
    const QString sample = path("sample.str");
    QVERIFY(RunOk(KERTAPOS_BUILD_DIR "/app/kertapos-cli", {"sample", sample}));
    const Run raw = RunCommand(KERTAPOS_BUILD_DIR "/app/kertapos-cli", {"raw", "--paper", "58", sample});
    QCOMPARE(raw.exitCode, 0);
    m_builtRaw = raw.out;
    QVERIFY(!m_builtRaw.isEmpty());
}

void TestInstall::cleanupTestCase()
{
    RunCommand("chmod", {"-R", "u+w", m_root.path()});
}

QString TestInstall::newHome(const QString& name) const
{
    const QString home = path("home/" + name);
    QDir().mkpath(home);
    giveToUser(home);
    return home;
}

void TestInstall::giveToUser(const QString& path) const
{
    if (IsRoot()) {
        QVERIFY(RunOk("chown", {"-R", "nobody:nogroup", path}));
    }
}

void TestInstall::installedFiles_data()
{
    QTest::addColumn<QString>("tree");
    QTest::newRow("cmake --install") << "prefix";
    QTest::newRow("Debian package") << "deb/usr";
}

void TestInstall::installedFiles()
{
    QFETCH(QString, tree);
    // Exactly these: no test programs, benchmarks or build leftovers.
    QCOMPARE(FilesUnder(path(tree)), ExpectedFiles());
    for (const char* program : {"bin/kertapos", "bin/kertapos-cli"}) {
        QVERIFY(QFileInfo(path(tree + "/" + program)).isExecutable());
    }
}

void TestInstall::packageControl()
{
    const Run control =
        RunCommand("dpkg-deb", {"-f", m_deb, "Package", "Version", "Architecture", "Depends"});
    QCOMPARE(control.exitCode, 0);
    const QString fields = QString::fromUtf8(control.out);
    QVERIFY2(fields.startsWith("Package: kertapos\nVersion: 22.0-1\nArchitecture: amd64\n"),
             qPrintable(fields));
    // Computed from the binaries: the libraries they link, with versions.
    for (const char* library : {"libc6 (>= ", "libqt5widgets5 (>= ", "libqt5printsupport5 (>= ",
                                "libcups2 (>= ", "libkreport3-4 (>= ", "libqt5sql5-sqlite"}) {
        QVERIFY2(fields.contains(QLatin1String(library)), qPrintable(fields));
    }
    const Run maintainer = RunCommand("dpkg-deb", {"-f", m_deb, "Maintainer"});
    QCOMPARE(maintainer.out, QByteArray("Kertapos <kertapos@kertapos.id>\n"));
}

void TestInstall::desktopFilesValidate_data()
{
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("desktop entry") << "desktop-file-validate"
                                   << QStringList{
                                          path("prefix/share/applications/id.kertapos.Kertapos.desktop")};
    QTest::newRow("AppStream metainfo")
        << "appstreamcli"
        << QStringList{"validate", "--no-net", "--pedantic",
                       path("prefix/share/metainfo/id.kertapos.Kertapos.metainfo.xml")};
}

void TestInstall::desktopFilesValidate()
{
    QFETCH(QString, validator);
    QFETCH(QStringList, args);
    const Run run = RunCommand(validator, args);
    QVERIFY2(run.exitCode == 0, run.out + run.err);
    // Warnings count too; only the pedantic remark on the capitalised id is accepted.
    for (const QByteArray& line : (run.out + run.err).split('\n')) {
        QVERIFY2(line.isEmpty() || line.contains("Validation was successful") ||
                     line.contains("cid-contains-uppercase-letter"),
                 line.constData());
    }
}

void TestInstall::mimeTypeOfReceipts()
{
    const QString mime = path("mime");
    QVERIFY(QDir().mkpath(mime + "/packages"));
    QVERIFY(QFile::copy(path("prefix/share/mime/packages/id.kertapos.Kertapos.xml"),
                        mime + "/packages/id.kertapos.Kertapos.xml"));
    QVERIFY(RunOk("update-mime-database", {mime}));
    QVERIFY(ReadFile(mime + "/globs2").contains(":application/x-kertapos-struk:*.str\n"));
    const QByteArray desktop = ReadFile(path("prefix/share/applications/id.kertapos.Kertapos.desktop"));
    QVERIFY(desktop.contains("\nMimeType=application/x-kertapos-struk;\n"));
    QVERIFY(desktop.contains("\nExec=kertapos %f\n"));
}

void TestInstall::installedProgramsRun_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("installed prefix") << "prefix";
    QTest::newRow("prefix moved elsewhere") << "moved";
    QTest::newRow("Debian package") << "deb/usr";
}

void TestInstall::installedProgramsRun()
{
    QFETCH(QString, prefix);
    const QString home = newHome(prefix);
    const QString bin = path(prefix + "/bin/");
    const QString shipped = path(prefix + "/share/kertapos");

    // Before the window ever ran, the cli reads the shipped settings.
    const QString receipt = home + "/contoh.str";
    Run run = RunAsUser(bin + "kertapos-cli", {"sample", receipt}, home);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(ReadFile(receipt).contains("\r\n6a" + shipped.toUtf8() + "/imglogo/defapp.png\r\n"));
    run = RunAsUser(bin + "kertapos-cli", {"raw", "--paper", "58", receipt}, home);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out, m_builtRaw);

    // Help and version need no display and make no file; without a display the window says so.
    QProcessEnvironment noDisplay;
    noDisplay.insert("PATH", "/usr/bin:/bin");
    noDisplay.insert("HOME", home);
    noDisplay.insert("LC_ALL", "C.UTF-8");
    run = RunCommand(bin + "kertapos", {"--version"}, noDisplay, 60000);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("kertapos 22.0\n"));
    run = RunCommand(bin + "kertapos", {"--help"}, noDisplay, 60000);
    QCOMPARE(run.exitCode, 0);
    // Qt's own words of the help come from the installed translation.
    QVERIFY2(run.out.startsWith("Penggunaan: ") && run.out.contains("\nPilihan:\n"), run.out.constData());
    QVERIFY(!QFile::exists("--help") && !QFile::exists("--version"));
    run = RunCommand(bin + "kertapos", {}, noDisplay, 60000);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("tidak ada layar"), run.err.constData());
    // A display that does not answer is said as plainly, not a crash.
    QProcessEnvironment deadDisplay = noDisplay;
    deadDisplay.insert("DISPLAY", ":4711");
    run = RunCommand(bin + "kertapos", {}, deadDisplay, 60000);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("layar :4711 tidak dapat dihubungi"), run.err.constData());
    run = RunAsUser(bin + "kertapos", {home + "/hilang.str"}, home);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(home.toUtf8() + "/hilang.str"), run.err.constData());
    QVERIFY(!QFile::exists(home + "/hilang.str"));

    // The window's first start seeds the per-user folder; its sample names the shipped files.
    run = RunAsUser(bin + "kertapos", {}, home);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QString user = home + "/.local/share/kertapos/";
    QCOMPARE(ReadFile(user + "cfg.dat"), ReadFile(shipped + "/cfg.dat"));
    QCOMPARE(ReadFile(user + "tabulasi.txt"), ReadFile(shipped + "/tabulasi.txt"));
    QCOMPARE(ReadFile(user + "defdata.str"), ReadFile(receipt));
    QCOMPARE(QDir(user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"cfg.dat", "defdata.str", "tabulasi.txt"}));

    // Later starts keep the user's files; the cli now reads the user's settings.
    QFile cfg(user + "cfg.dat");
    QVERIFY(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate) && cfg.write("1\r\n") == 3);
    cfg.close();
    run = RunAsUser(bin + "kertapos", {}, home);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(ReadFile(user + "cfg.dat"), QByteArray("1\r\n"));
    run = RunAsUser(bin + "kertapos-cli", {"raw", "--paper", "58", receipt}, home);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.startsWith(m_builtRaw) && run.out.size() > m_builtRaw.size()); // auto-cutter on
    // The module from lib/kertapos; the design from share/kertapos, the user's folder having none.
    run = RunAsUser(bin + "kertapos-cli",
                    {"pdf", "--mode", "tabulasi", "--out", home + "/struk.pdf", receipt}, home);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(ReadFile(home + "/struk.pdf").startsWith("%PDF-"));
}

void TestInstall::portableFolder_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("created");
    QTest::newRow("writable folder") << true << ""
                                     << "FOLDER/defdata.str";
    // A receipt named on the command line is opened, never made up: one that is missing is an error.
    QTest::newRow("writable folder, missing receipt named") << true << "FOLDER/lain.str"
                                                            << "";
    QTest::newRow("read-only folder") << false << ""
                                      << "HOME/.local/share/kertapos/defdata.str";
}

void TestInstall::portableFolder()
{
    QFETCH(bool, writable);
    QFETCH(QString, argument);
    QFETCH(QString, created);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-').remove(',');
    const QString home = newHome("portable-" + tag);
    const QString folder = path("portable-" + tag);
    QVERIFY(QDir().mkpath(folder + "/imglogo"));
    for (const char* name :
         {"kertapos", "cfg.dat", "tabulasi.txt", "imglogo/defapp.png", "struknt.lrf", "struknt1ln.lrf"}) {
        QVERIFY(QFile::copy(QStringLiteral(KERTAPOS_BUILD_DIR "/app/") + name, folder + "/" + name));
    }
    giveToUser(folder);
    if (!writable) {
        QVERIFY(RunOk("chmod", {"-R", "a-w", folder}));
    }
    argument.replace("FOLDER", folder);
    created.replace("FOLDER", folder).replace("HOME", home);

    const Run run =
        RunAsUser(folder + "/kertapos", argument.isEmpty() ? QStringList{} : QStringList{argument}, home);
    if (created.isEmpty()) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(argument.toUtf8()), run.err.constData());
        QVERIFY(!QFileInfo::exists(argument));
        QVERIFY(!QFileInfo::exists(folder + "/defdata.str"));
        return;
    }
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The sample lands where the program keeps its receipt, and nowhere else.
    QVERIFY(ReadFile(created).startsWith("10TOKO MERUNI\r\n"));
    QCOMPARE(QFileInfo::exists(folder + "/defdata.str"), created == folder + "/defdata.str");
    QCOMPARE(QFileInfo::exists(home + "/.local/share/kertapos"), !writable);
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
