#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class JournalStore;

// The day's takings: the receipts printed that day, without reprints and failed prints.
// A print still waiting in the queue counts: it was handed over and nothing says it failed.
struct DailyRecap
{
    struct Share
    {
        // The Cash/Bank value as the receipts hold it, in capitals.
        QString cashBank;
        int receipts = 0;
        qint64 subTotal = 0;
    };

    QDate day;
    int receipts = 0;
    qint64 subTotal = 0;
    // One per Cash/Bank value, by name.
    QVector<Share> shares;

    static DailyRecap Of(const JournalStore& store, const QDate& day);
    // As the cashier reads it: the day, the count and the sum, then one line per Cash/Bank value.
    QString Text() const;
};
