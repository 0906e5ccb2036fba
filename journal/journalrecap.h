#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class JournalStore;

// The takings of a range of days, each sale counted once:
// - a receipt printed, or when its print failed or still waits, the first of its reprints that printed;
// - the same number line with the same items and totals printed again on a day is that one sale;
// - the same number line with other items or totals is a sale of its own, and said so.
// Waiting prints, reprints and failed prints are counted apart and never summed.
struct JournalRecap
{
    struct Share
    {
        // The cashier (grouped by cashier only) and the Cash/Bank value as first seen, in capitals.
        QString cashier;
        QString cashBank;
        int receipts = 0;
        // Every print that stands for these receipts, the reprints among them.
        int prints = 0;
        qint64 subTotal = 0;
        qint64 bayar = 0;
        qint64 kembali = 0;
    };
    // A receipt the owner should look at, by its entries' ids.
    struct Note
    {
        QVector<qint64> ids;
        QString number;
        QString text;
    };

    QDate from;
    QDate to;
    bool byCashier = false;
    int receipts = 0;
    qint64 subTotal = 0;
    qint64 bayar = 0;
    qint64 kembali = 0;
    // One per cashier and Cash/Bank value, by name.
    QVector<Share> shares;
    // The sales of each till (the kasir stored with each entry), by name: a shop's journal holds
    // several.
    struct Till
    {
        QString kasir;
        int receipts = 0;
        qint64 subTotal = 0;
        qint64 bayar = 0;
        qint64 kembali = 0;
    };
    QVector<Till> tills;
    int waiting = 0;
    qint64 waitingSubTotal = 0;
    int reprints = 0;
    int failed = 0;
    QVector<Note> notes;

    // kasir: the sales of that till only; empty for the whole shop.
    static JournalRecap of(const JournalStore& store, const QDate& from, const QDate& to,
                           bool byCashier = false, const QString& kasir = QString());
    // As the cashier reads it: the range, the counts and sums, one aligned line per share, what was
    // not summed and the notes.
    QString text() const;
};
