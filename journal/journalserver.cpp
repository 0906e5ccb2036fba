#include "journal/journalserver.h"

#include "core/apperror.h"

#include <QUrl>

JournalServer JournalServer::parse(const QString& url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const auto refuse = [&](const QString& why) {
        // Said without its password.
        throw AppError(
            QStringLiteral("Alamat server jurnal \"%1\" %2 (contoh: "
                           "postgresql://kasir@192.168.1.10:5432/jurnal)")
                .arg(parsed.isValid() ? parsed.toString(QUrl::RemovePassword) : url.trimmed(), why));
    };
    if (!parsed.isValid() ||
        (parsed.scheme() != QLatin1String("postgresql") && parsed.scheme() != QLatin1String("postgres"))) {
        refuse(QStringLiteral("bukan alamat postgresql://"));
    }
    if (!parsed.password().isEmpty()) {
        // An ini file or a command line is read by anyone who sits at the till.
        refuse(QStringLiteral("memuat kata sandi; simpan kata sandi di ~/.pgpass, bukan di alamat"));
    }
    JournalServer server;
    server.user = parsed.userName();
    server.host = parsed.host();
    server.port = parsed.port(5432);
    // The path /jurnal gives jurnal; a deeper path such as /a/b leaves a/b, which the slash check
    // below refuses.
    server.database = parsed.path().mid(1);
    if (server.user.isEmpty() || server.host.isEmpty() || server.database.isEmpty() ||
        server.database.contains(QLatin1Char('/')) || parsed.hasQuery()) {
        refuse(QStringLiteral("harus berbentuk postgresql://PENGGUNA@HOST:PORT/BASISDATA"));
    }
    return server;
}

QString JournalServer::url() const
{
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}
