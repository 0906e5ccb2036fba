/*
 * Handles the window program's command line and checks for a display before any window opens.
 * parse reads the application's arguments, answers --help and --version itself, and records the
 * one optional receipt path in m_startFile. On Unix other than macOS, missingDisplay looks at the
 * Qt platform and display variables and probes the X server.
 */
#include "ui/mainwindow/windowcommandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <xcb/xcb.h>
#endif

std::optional<int> WindowCommandLine::parse(QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kertapos - pembuat dan pencetak struk kasir penjualan."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Menampilkan bantuan ini."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Menampilkan versi program."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE.str"),
                                 QStringLiteral("Data struk yang dibuka saat mulai, di tempat defdata.str."),
                                 QStringLiteral("[FILE.str]"));
    const QString program = QCoreApplication::applicationName();
    const QString hint = QStringLiteral("Lihat '%1 --help'.").arg(program);
    // parse, not process, so the parser never ends the program itself: unknown options land here
    // and become exit code 1, with the error text and a hint written to err.
    if (!parser.parse(QCoreApplication::arguments())) {
        err << program << ": " << parser.errorText() << '\n' << hint << '\n';
        return 1;
    }
    // Help is checked before version, so giving both prints only the help.
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        out << program << ' ' << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    // Two or more files are refused outright; none of them is opened.
    if (files.size() > 1) {
        err << program << ": hanya satu FILE.str yang dapat dibuka.\n" << hint << '\n';
        return 1;
    }
    if (files.isEmpty()) {
        // No file named: m_startFile keeps its value and the window starts.
        return std::nullopt;
    }
    // Only defdata.str and "Buka Data" create a missing receipt: a mistyped name makes no file.
    const QFileInfo file(files.constFirst());
    if (!file.exists()) {
        err << program << ": File tidak ditemukan: " << file.absoluteFilePath() << '\n';
        return 1;
    }
    // Stored as an absolute path, so it does not depend on the working directory later.
    m_startFile = file.absoluteFilePath();
    return std::nullopt;
}

QString missingDisplay()
{
    // Windows and macOS always have their own screen: no DISPLAY to look for.
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // An unset QT_QPA_PLATFORM is treated the same as one starting with xcb.
    if ((platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))) &&
        qEnvironmentVariableIsEmpty("DISPLAY")) {
        return QStringLiteral("tidak ada layar untuk menampilkan jendela (DISPLAY tidak diatur). "
                              "Jalankan dari desktop, atau pakai kertapos-cli tanpa layar.");
    }
    // Qt aborts with a core dump when the X server named cannot be reached: ask it first.
    if (platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))) {
        // A null display name makes xcb use DISPLAY. xcb_connect returns a connection object even
        // when it fails, so the connection is disconnected in both cases before the result is
        // used.
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool unreachable = xcb_connection_has_error(connection) != 0;
        xcb_disconnect(connection);
        if (unreachable) {
            return QStringLiteral(
                       "layar %1 tidak dapat dihubungi untuk menampilkan jendela (server X mati atau "
                       "tidak mengizinkan). Jalankan dari desktop, atau pakai kertapos-cli tanpa layar.")
                .arg(qEnvironmentVariable("DISPLAY"));
        }
    }
    // Only an explicit wayland platform is checked for WAYLAND_DISPLAY; any platform that is
    // neither xcb nor wayland gets the empty answer.
    if (platform.startsWith(QLatin1String("wayland")) && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral("tidak ada layar untuk menampilkan jendela (WAYLAND_DISPLAY tidak diatur). "
                              "Jalankan dari desktop, atau pakai kertapos-cli tanpa layar.");
    }
#endif
    return QString();
}
