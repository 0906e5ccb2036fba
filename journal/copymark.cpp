/*
 * Builds what a reprint carries: a copy line with the reprint time, placed after the title in raw
 * ESC/POS bytes or appended to a document's title, and a new Waiting journal entry derived from
 * the original.
 */
#include "journal/copymark.h"

#include "core/bytetext.h"
#include "rawprint/escpos/escpos.h"

QString copyLine(const QDateTime& time)
{
    return QStringLiteral("SALINAN ") + time.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

QByteArray markRawCopy(const QByteArray& raw, const QString& line, int titleLines)
{
    const QByteArray copy = bytesFromText(line) + "\r\n";
    // Example: with titleLines 2 and raw "T1\r\nT2\r\nbody" after the set-up bytes, titleEnd moves
    // past the second "\n", and the copy line goes just before "body".
    int titleEnd = escPosPreambleLength(raw);
    for (int i = 0; i < titleLines; ++i) {
        const int lineEnd = raw.indexOf('\n', titleEnd);
        if (lineEnd < 0) {
            return raw.endsWith('\n') ? raw + copy : raw + "\r\n" + copy;
        }
        titleEnd = lineEnd + 1;
    }
    QByteArray marked = raw;
    marked.insert(titleEnd, copy);
    return marked;
}

ReceiptDocument markReceiptCopy(ReceiptDocument doc, const QString& line)
{
    doc.Title.append(line);
    return doc;
}

JournalEntry reprintEntry(const JournalEntry& original, const QString& printer, const QDateTime& time)
{
    JournalEntry copy = original;
    // id 0 like a fresh entry; the original is named through reprintOf and reprintOfUid instead.
    copy.id = 0;
    copy.time = time;
    copy.printer = printer;
    copy.status = JournalEntry::Status::Waiting;
    copy.reason.clear();
    copy.reprintOf = original.id;
    copy.reprintOfUid = original.uid;
    // A new print, of the till that prints it.
    copy.uid.clear();
    copy.kasir.clear();
    copy.jobId = 0;
    // words are recomputed from the stored receipt rather than taken over.
    copy.words = JournalEntry::wordsOf(original.Document());
    if (original.isRaw()) {
        // The document's title line count decides where the copy line lands in the raw bytes;
        // designed prints keep the raw bytes as copied.
        copy.raw = markRawCopy(original.raw, copyLine(time), original.Document().Title.size());
    }
    return copy;
}
