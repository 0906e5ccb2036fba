#pragma once

#include <QString>

// How a till keeps its journal, from [Jurnal] in the working folder's kertapos.ini.
struct JournalSettings
{
    // Server=: the shop's journal server (postgresql://USER@HOST:PORT/DB); empty for a till on
    // its own.
    QString server;
    // Kasir=: the till's name, stored with each of its entries; the computer's name by default.
    QString kasir;

    static JournalSettings in(const QString& folder);
    // Writes both into folder's kertapos.ini; throws AppError when it cannot be written.
    void saveIn(const QString& folder) const;
};
