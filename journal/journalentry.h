#pragma once

#include "core/receiptdocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// One print as the journal keeps it.
struct JournalEntry
{
    enum class Kind
    {
        Raw58,
        Raw80,
        Designed
    };
    enum class Status
    {
        Printed,
        Failed,
        // Handed to the queue, not yet known to be printed.
        Waiting,
        // Taken by a direct printer that cannot say it printed.
        Sent,
        // Waiting for over a day and no longer known to the print service.
        Unknown
    };

    qint64 id = 0;
    QDateTime time;
    QString printer;
    Kind kind = Kind::Raw58;
    // Designed prints: the design's file, and its bytes as printed.
    QString design;
    QByteArray designBytes;
    BodyMode body = BodyMode::Tabulasi;
    // The receipt's first header line.
    QString number;
    int itemCount = 0;
    QString subTotal;
    QString bayar;
    QString cashBank;
    QString kembali;
    // The item descriptions and the free text, one a line, for searching.
    QString words;
    // The whole receipt as its data file holds it.
    QByteArray receipt;
    // Raw prints: the bytes of the raw job, exactly as sent, and the logo file sent before them.
    QByteArray raw;
    QByteArray logo;
    Status status = Status::Printed;
    QString reason;
    // The entry this one is a reprint of; 0 for an original print.
    qint64 reprintOf = 0;
    // Made on the till that printed it: the same entry in every journal that holds it. A reprint
    // names its original by it too, as ids differ between the till's journal and the server's.
    QString uid;
    QString reprintOfUid;
    // The till that printed it.
    QString kasir;
    // The print service's job, 0 when it cannot be followed.
    int jobId = 0;

    // An entry for doc printed now on printer. A free-text body prints no items, so none are
    // counted; its payment is the data file's all the same. Status Waiting until the caller knows
    // better.
    static JournalEntry ofReceipt(const ReceiptDocument& doc, BodyMode body, Kind kind,
                                  const QString& printer);
    // The item descriptions and the free text of doc, one a line.
    static QString wordsOf(const ReceiptDocument& doc);
    // The kind of a raw print on paper "58" or "80".
    static Kind rawKind(const QString& paper);

    // The stored receipt read back; throws AppError when it holds no receipt.
    ReceiptDocument Document() const;
    bool isRaw() const { return kind != Kind::Designed; }
    // The paper of a raw print: "58" or "80".
    QString paper() const;
};

// A row the cashier left blank is no item.
bool isItem(const ItemRow& row);

// Names as stored and shown: "raw58", "raw80", "designed"; "printed", "failed", "waiting", "sent",
// "unknown";
// "tabulasi", "bebas". Unknown names read as the first value.
QString kindName(JournalEntry::Kind kind);
JournalEntry::Kind kindFromName(const QString& name);
QString statusName(JournalEntry::Status status);
JournalEntry::Status statusFromName(const QString& name);
QString bodyName(BodyMode body);
BodyMode bodyFromName(const QString& name);
// The status in the cashier's words: "tercetak", "gagal", "menunggu", "terkirim", "tidak diketahui".
QString statusText(JournalEntry::Status status);
// A whole amount text ("1.250.000", "-500", "7500") as a number; nothing when it is none
// ("12.500,50", "Rp 15.000", "").
std::optional<qint64> readAmountText(const QString& text);
// The same, 0 when it is none.
qint64 amountValue(const QString& text);
// The cashier a number line names after "OP." ("NO. SPJ0001065   OP.: TIWO" names "TIWO"); empty
// when it names none.
QString cashierOf(const QString& numberLine);
// What payment kinds are told apart by: letter case, composed or decomposed accents and spaces
// around do not count ("Débit" and "DÉBIT" are one kind).
QString paymentKey(const QString& cashBank);
