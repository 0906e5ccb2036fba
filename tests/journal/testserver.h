#pragma once

#include "journal/journalserver.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

// The journal server of a test run: scripts/testpostgres.sh started by ctest, found through
// KERTAPOS_TESTPOSTGRES. Its password goes into a pgpass file of the test's own, which libpq reads
// as it does at a shop.
class TestServer
{
public:
    // The server, or nothing when the tests run without it.
    static std::optional<JournalServer> Get()
    {
        static TestServer server;
        return server.m_server;
    }

    // The server's address, its journal tables dropped: each test starts from an empty database.
    static std::optional<JournalServer> Empty()
    {
        const std::optional<JournalServer> server = Get();
        if (server) {
            Run(*server,
                "DROP TABLE IF EXISTS entry_search, entry_bytes, attachments, entries, journal_meta CASCADE");
        }
        return server;
    }

    static void Run(const JournalServer& server, const QString& sql)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "test-server");
            db.setHostName(server.host);
            db.setPort(server.port);
            db.setDatabaseName(server.database);
            db.setUserName(server.user);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            query.exec("SET client_min_messages = warning");
            QVERIFY2(query.exec(sql), qPrintable(sql + ": " + query.lastError().text()));
        }
        QSqlDatabase::removeDatabase("test-server");
    }

    // Stops ("pause") or starts ("resume") the server, as a shop's server goes down and up.
    static bool Control(const QString& command)
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        return QProcess::execute("bash", {env.value("KERTAPOS_TESTPOSTGRES_SCRIPT"), command,
                                          env.value("KERTAPOS_TESTPOSTGRES")}) == 0;
    }

private:
    TestServer()
    {
        const QString dir = qEnvironmentVariable("KERTAPOS_TESTPOSTGRES");
        QFile env(dir + "/env");
        if (dir.isEmpty() || !env.open(QIODevice::ReadOnly)) {
            return;
        }
        QMap<QString, QString> values;
        for (const QByteArray& line : env.readAll().split('\n')) {
            const int equals = line.indexOf('=');
            if (equals > 0) {
                values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
            }
        }
        m_server = JournalServer::parse(values.value("KERTAPOS_PG_URL"));
        QFile pgpass(m_home.filePath("pgpass"));
        if (pgpass.open(QIODevice::WriteOnly)) {
            pgpass.write(QString("%1:%2:%3:%4:%5\n")
                             .arg(m_server->host)
                             .arg(m_server->port)
                             .arg(m_server->database, m_server->user, values.value("KERTAPOS_PG_PASSWORD"))
                             .toUtf8());
            pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        qputenv("PGPASSFILE", pgpass.fileName().toLocal8Bit());
    }

    QTemporaryDir m_home;
    std::optional<JournalServer> m_server;
};
