#pragma once

#include <QString>

// The shop's shared journal: a PostgreSQL database named postgresql://USER@HOST:PORT/DB. The
// password is never part of it: libpq reads it from ~/.pgpass or the file PGPASSFILE names.
struct JournalServer
{
    QString user;
    QString host;
    int port = 5432;
    QString database;

    // Throws AppError naming url when it is no such address or holds a password.
    static JournalServer parse(const QString& url);
    // The address as the cashier wrote it, without anything left out.
    QString url() const;
};
