/*
 * Builds a JournalRecap for a range of days from the journal's entries. It reads the prints in the
 * range, adds the originals and earlier reprints that lie before it, groups each original with its
 * reprints, and takes the first print that printed as the sale. Sales sharing a day and number
 * line are compared by receipt content, merged when identical and noted when they differ. The
 * counted sales are then summed per cashier and Cash/Bank share and per till, and text() lays the
 * result out as aligned lines.
 */
#include "journal/journalrecap.h"

#include "core/amount.h"
#include "core/apperror.h"
#include "core/datafile.h"
#include "journal/journalentry.h"
#include "journal/journalstore.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The form of the entries' day column, as bound in the range query; text() shows days in its own
// format.
const QString DayFormat = QStringLiteral("yyyy-MM-dd");

// One print as the recap weighs it.
struct Print
{
    // The entry's id; chains and notes refer to prints by it.
    qint64 id = 0;
    // The entry its reprints refer to: its own id for an original.
    qint64 root = 0;
    QString day;
    QString number;
    QString subTotal;
    QString bayar;
    QString cashBank;
    QString kembali;
    JournalEntry::Status status = JournalEntry::Status::Printed;
    QString kasir;
    // True for prints read by the range query, false for originals and earlier reprints read only
    // to complete a chain: those decide which print is the sale but are never counted themselves.
    bool inRange = false;
};

// A sale: the print that stands for it and every print of it in the range.
struct Sale
{
    // Points into the vector of prints built in of(), so that vector must not change while sales
    // are in use.
    const Print* print = nullptr;
    // Every entry id merged into this sale, beginning with its own print's id.
    QVector<qint64> ids;
    // Every print standing for the sale: reprints added in of() and identical sales merged in
    // mergeSameNumber.
    int prints = 1;
};

// Runs one select on entries with the given where clause and positional values, and returns each
// row as a Print flagged with inRange.
QVector<Print> prints(const JournalStore& store, const QString& where, const QVariantList& values,
                      bool inRange)
{
    QSqlQuery query(store.database());
    // Before schema version 3 there is no kasir column, so the select yields an empty kasir and
    // all such prints fall into one till.
    query.setForwardOnly(true);
    // In the order the index gives them: sorted by the caller, faster than by SQLite. A journal read
    // without upgrading it may be older than the tills' names.
    query.prepare(QStringLiteral("SELECT id, day, number, sub_total, bayar, cash_bank, kembali, status, "
                                 "reprint_of, %1 FROM entries WHERE %2")
                      .arg(store.schemaVersion() >= 3 ? QStringLiteral("kasir") : QStringLiteral("''"), where));
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        store.fail(query.lastError());
    }
    QVector<Print> found;
    while (query.next()) {
        Print print;
        print.id = query.value(0).toLongLong();
        print.day = query.value(1).toString();
        print.number = query.value(2).toString();
        print.subTotal = query.value(3).toString();
        print.bayar = query.value(4).toString();
        print.cashBank = query.value(5).toString();
        print.kembali = query.value(6).toString();
        print.status = statusFromName(query.value(7).toString());
        const qint64 of = query.value(8).toLongLong();
        // A missing or zero reprint_of marks an original, whose root is its own id: entry 3 with
        // no reprint_of has root 3, and entry 7 with reprint_of 3 also has root 3.
        print.root = of > 0 ? of : print.id;
        print.kasir = query.value(9).toString();
        print.inRange = inRange;
        found.append(print);
    }
    return found;
}

// Ids joined by commas for splicing into an IN list; they are numbers, so no quoting is needed.
QString idList(const QVector<qint64>& ids)
{
    QStringList texts;
    for (qint64 id : ids) {
        texts << QString::number(id);
    }
    return texts.join(QLatin1Char(','));
}

// What makes two prints the same receipt, besides the number line: the items and the payment.
QString contentOf(const QByteArray& receipt, qint64 id)
{
    // The Nota lines, then the five fields of each item row joined by tabs, then the totals one
    // per line; two prints count as the same receipt only when these texts are equal.
    try {
        const ReceiptDocument doc = readReceiptBytes(receipt, QString());
        QStringList lines = doc.Nota;
        for (const ItemRow& row : doc.Items) {
            if (isItem(row)) {
                lines << QStringList{row[ItemRow::Deskripsi], row[ItemRow::Harga], row[ItemRow::Jml],
                                     row[ItemRow::Pot], row[ItemRow::Total]}
                             .join(QLatin1Char('\t'));
            }
        }
        // Cash/Bank is trimmed so that surrounding spaces alone do not make two receipts differ.
        lines << doc.SubTotal << doc.Bayar << doc.CashBank.trimmed() << doc.Kembali;
        return lines.join(QLatin1Char('\n'));
    } catch (const AppError&) {
        // Unreadable: like no other receipt.
        return QStringLiteral("#%1").arg(id);
    }
}

// Maps each id to its receipt bytes from entry_bytes; ids without a row are absent, and value()
// then gives empty bytes.
QHash<qint64, QByteArray> receipts(const JournalStore& store, const QVector<qint64>& ids)
{
    QSqlQuery query(store.database());
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT id, receipt FROM entry_bytes WHERE id IN (%1)").arg(idList(ids)))) {
        store.fail(query.lastError());
    }
    QHash<qint64, QByteArray> found;
    while (query.next()) {
        found.insert(query.value(0).toLongLong(), query.value(1).toByteArray());
    }
    return found;
}

// For display in notes: ids 12 and 15 give "#12, #15".
QString idsText(const QVector<qint64>& ids)
{
    QStringList texts;
    for (qint64 id : ids) {
        texts << QStringLiteral("#%1").arg(id);
    }
    return texts.join(QStringLiteral(", "));
}

// Sales of one day with one number line: identical ones become one, differing ones are said.
std::vector<Sale> mergeSameNumber(const JournalStore& store, std::vector<Sale> group,
                                  QVector<JournalRecap::Note>& notes)
{
    // The caller passes only groups of two or more sales sharing one day and trimmed number, so
    // the front's number stands for all of them.
    QVector<qint64> ids;
    for (const Sale& sale : group) {
        ids << sale.print->id;
    }
    const QHash<qint64, QByteArray> bytes = receipts(store, ids);
    const QString number = group.front().print->number;
    std::vector<Sale> merged;
    QVector<QString> contents;
    // The first sale with a given content keeps its place, and later identical ones add their
    // prints and ids to it. With sales A, B and C where A and C match, the result is A (2 prints,
    // ids A and C) followed by B.
    for (Sale& sale : group) {
        const QString content = contentOf(bytes.value(sale.print->id), sale.print->id);
        const int same = int(contents.indexOf(content));
        if (same < 0) {
            merged.push_back(std::move(sale));
            contents << content;
            continue;
        }
        merged[same].prints += sale.prints;
        merged[same].ids << sale.ids;
    }
    // A merged sale gets a note giving its total print count; in the example above, one note for A
    // says it printed twice.
    for (const Sale& sale : merged) {
        if (sale.ids.size() > 1) {
            notes << JournalRecap::Note{
                sale.ids, number,
                QStringLiteral("dicetak %1 kali dengan isi yang sama, dihitung sekali").arg(sale.prints)};
        }
    }
    // Several differing sales under one number are all counted, with one note listing each sale's
    // own id, in the example A and B.
    if (merged.size() > 1) {
        QVector<qint64> first;
        for (const Sale& sale : merged) {
            first << sale.print->id;
        }
        notes << JournalRecap::Note{first, number,
                                    QStringLiteral("nomor sama, isi berbeda: semuanya dihitung, periksa")};
    }
    return merged;
}

// The lines of a table whose columns are as wide as their widest cell, from column first on: the
// names (the columns before column numbers) left, the numbers right.
QStringList alignedRows(const QVector<QStringList>& table, int first, int numbers)
{
    // Widths are measured over every column, header included, so the header row sets the column
    // count and no row may be longer than it.
    QVector<int> widths(table.first().size(), 0);
    for (const QStringList& row : table) {
        for (int c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], int(row[c].size()));
        }
    }
    QStringList lines;
    for (const QStringList& row : table) {
        QStringList cells;
        // Columns before first are left out, and those before numbers are left-justified: text()
        // passes first 1 to drop Kasir when not grouping by cashier.
        for (int c = first; c < row.size(); ++c) {
            cells << (c < numbers ? row[c].leftJustified(widths[c]) : row[c].rightJustified(widths[c]));
        }
        lines << QStringLiteral("  ") + cells.join(QStringLiteral("  "));
    }
    return lines;
}

// Zero is written as a plain "0" rather than through FormatAmount.
QString amountText(qint64 value)
{
    return value == 0 ? QStringLiteral("0") : FormatAmount(double(value));
}

// Amounts as read, by their text: a month repeats few texts among many receipts.
class Amounts
{
public:
    // The first read of a text parses it and caches the result, a failed parse included, so each
    // distinct text is parsed only once.
    std::optional<qint64> read(const QString& text)
    {
        auto found = m_read.find(text);
        return found != m_read.end() ? *found : *m_read.insert(text, readAmountText(text));
    }

private:
    QHash<QString, std::optional<qint64>> m_read;
};

// The amount of a sale's field, or nothing after noting why it is not summed.
qint64 summed(const Print& print, const char* field, const QString& text, bool emptyIsZero, Amounts& amounts,
              QVector<JournalRecap::Note>& notes)
{
    // Bayar and Kembali pass emptyIsZero, so a blank one counts as 0 without a note; a blank Sub
    // Total is noted.
    if (emptyIsZero && text.trimmed().isEmpty()) {
        return 0;
    }
    if (const std::optional<qint64> value = amounts.read(text)) {
        return *value;
    }
    // Each unreadable or blank field adds one note naming the entry and the field, and contributes
    // 0 to the sum.
    notes << JournalRecap::Note{
        {print.id},
        print.number,
        text.trimmed().isEmpty()
            ? QStringLiteral("%1 kosong, tidak dijumlahkan").arg(QLatin1String(field))
            : QStringLiteral("%1 \"%2\" tidak terbaca, tidak dijumlahkan").arg(QLatin1String(field), text)};
    return 0;
}

} // namespace

JournalRecap JournalRecap::of(const JournalStore& store, const QDate& from, const QDate& to, bool byCashier,
                              const QString& kasir)
{
    JournalRecap recap;
    recap.from = from;
    recap.to = to;
    recap.byCashier = byCashier;
    // Days as yyyy-MM-dd text, so BETWEEN compares them in day order and includes both ends; kasir
    // is bound third, after the two days.
    QVariantList values{from.toString(DayFormat), to.toString(DayFormat)};
    if (!kasir.isEmpty()) {
        values << kasir;
    }
    QVector<Print> all = prints(store,
                                kasir.isEmpty() ? QStringLiteral("day BETWEEN ? AND ?")
                                                : QStringLiteral("day BETWEEN ? AND ? AND kasir = ?"),
                                values, true);
    const auto byId = [](const Print& a, const Print& b) { return a.id < b.id; };
    // Rows come in index order, not necessarily by id; the sort is needed because all.first()
    // below must be the smallest in-range id.
    if (!std::is_sorted(all.begin(), all.end(), byId)) {
        std::sort(all.begin(), all.end(), byId);
    }
    // A reprint's original, and its reprints before it, may lie before the range.
    QSet<qint64> inRange;
    inRange.reserve(all.size());
    for (const Print& print : all) {
        inRange.insert(print.id);
    }
    // Each root outside the range is listed once: with the range holding ids 100 to 150, print 120
    // with reprint_of 40 puts 40 here.
    QVector<qint64> outside;
    for (const Print& print : all) {
        if (!inRange.contains(print.root) && !outside.contains(print.root)) {
            outside << print.root;
        }
    }
    if (!outside.isEmpty()) {
        const QString ids = idList(outside);
        // Fetches those originals, plus their reprints with ids below the smallest in-range id,
        // flagged as not in range; the appended rows break the id order, hence the second sort.
        all << prints(
            store,
            QStringLiteral("id IN (%1) OR (reprint_of IN (%1) AND id < %2)").arg(ids).arg(all.first().id), {},
            false);
        std::sort(all.begin(), all.end(), byId);
    }

    // Each original with its reprints, by the original's id; the first print of them that printed is
    // the sale. A print a direct printer took without saying it printed most likely did: it counts as
    // printed.
    std::vector<const Print*> byRoot;
    // Holds pointers into all, which is not modified again from here on.
    byRoot.reserve(size_t(all.size()));
    for (const Print& print : std::as_const(all)) {
        byRoot.push_back(&print);
    }
    // A stable sort by root keeps id order within each chain, so a chain begins with its original
    // and its reprints follow in id order.
    std::stable_sort(byRoot.begin(), byRoot.end(),
                     [](const Print* a, const Print* b) { return a->root < b->root; });
    std::vector<Sale> sales;
    sales.reserve(byRoot.size());
    for (auto chainStart = byRoot.begin(); chainStart != byRoot.end();) {
        const auto chainEnd = std::find_if(chainStart, byRoot.end(), [chainStart](const Print* print) {
            return print->root != (*chainStart)->root;
        });
        // The sale is the chain's first print that printed or was sent, whether or not it is in
        // range; chainEnd when none did.
        const auto first = std::find_if(chainStart, chainEnd, [](const Print* print) {
            return print->status == JournalEntry::Status::Printed ||
                   print->status == JournalEntry::Status::Sent;
        });
        // Example chain: 40 failed and out of range, 120 printed, 130 printed. 120 is the sale;
        // 130 is a reprint and adds its print and id to the sale.
        for (auto it = chainStart; it != chainEnd; ++it) {
            const Print* print = *it;
            if (!print->inRange) {
                continue;
            }
            if (it == first) {
                sales.push_back(Sale{print, {print->id}, 1});
            } else if (print->status == JournalEntry::Status::Waiting ||
                       print->status == JournalEntry::Status::Unknown) {
                // Not known to be printed: shown apart with the waiting ones.
                ++recap.waiting;
                recap.waitingSubTotal += amountValue(print->subTotal);
            } else if (print->status == JournalEntry::Status::Failed) {
                ++recap.failed;
            } else {
                ++recap.reprints;
                // Reprints of a sale lying before the range are counted as reprints but joined to
                // no sale; sales.back() is this chain's sale, since the first print precedes every
                // later one that printed.
                if ((*first)->inRange) {
                    ++sales.back().prints;
                    sales.back().ids << print->id;
                }
            }
        }
        chainStart = chainEnd;
    }

    // The same number line on one day: compared by content. Those without a number first, then by
    // day and number.
    std::vector<Sale> counted;
    // Sales without a number line are never compared and go straight into counted.
    counted.reserve(sales.size());
    std::vector<std::pair<std::pair<QString, QString>, Sale*>> numbered;
    for (Sale& sale : sales) {
        const QString number = sale.print->number.trimmed();
        if (number.isEmpty()) {
            counted.push_back(std::move(sale));
        } else {
            // The key is the day and the trimmed number; the pointer into sales is valid because
            // sales is not resized after this.
            numbered.push_back({{sale.print->day, number}, &sale});
        }
    }
    // The stable sort brings equal keys together while keeping their id order, so mergeSameNumber
    // keeps the oldest of identical sales.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto groupStart = numbered.begin(); groupStart != numbered.end();) {
        const auto groupEnd = std::find_if(groupStart, numbered.end(), [groupStart](const auto& sale) {
            return sale.first != groupStart->first;
        });
        std::vector<Sale> group;
        for (auto it = groupStart; it != groupEnd; ++it) {
            group.push_back(std::move(*it->second));
        }
        // A lone sale under its day and number needs no comparison and no receipt read.
        if (group.size() > 1) {
            group = mergeSameNumber(store, std::move(group), recap.notes);
        }
        std::move(group.begin(), group.end(), std::back_inserter(counted));
        groupStart = groupEnd;
    }

    // Few distinct names among many sales: each made a key once, each pair of names looked up once.
    QHash<QString, QString> keys;
    // paymentKey is computed once per distinct name and cached in keys.
    const auto keyOf = [&keys](const QString& name) {
        auto key = keys.find(name);
        return key != keys.end() ? *key : *keys.insert(name, paymentKey(name));
    };
    // Shares are keyed by the payment keys, so names with the same key share one Share; shareOf
    // caches the Share for each raw name pair. Pointers into a QMap stay valid as more entries are
    // inserted.
    QMap<QPair<QString, QString>, Share> shares;
    QHash<QPair<QString, QString>, Share*> shareOf;
    Amounts amounts;
    QMap<QString, Till> tills;
    for (const Sale& sale : counted) {
        const Print& print = *sale.print;
        // Without byCashier the cashier is empty, so all sales with one Cash/Bank key fall into
        // one share.
        const QString cashier = byCashier ? cashierOf(print.number) : QString();
        Share*& named = shareOf[{cashier, print.cashBank}];
        if (!named) {
            named = &shares[{keyOf(cashier), keyOf(print.cashBank)}];
        }
        Share& share = *named;
        // A share's names come from its first sale: NFC-normalized, whitespace simplified,
        // upper-cased.
        if (share.receipts == 0) {
            share.cashier = cashier.normalized(QString::NormalizationForm_C).simplified().toUpper();
            share.cashBank = print.cashBank.normalized(QString::NormalizationForm_C).simplified().toUpper();
        }
        ++share.receipts;
        share.prints += sale.prints;
        share.subTotal += summed(print, "Sub Total", print.subTotal, false, amounts, recap.notes);
        share.bayar += summed(print, "Bayar", print.bayar, true, amounts, recap.notes);
        share.kembali += summed(print, "Kembali", print.kembali, true, amounts, recap.notes);
        // Tills are keyed by the raw kasir stored with the entry, so an empty kasir forms a till
        // of its own.
        Till& till = tills[print.kasir];
        till.kasir = print.kasir;
        ++till.receipts;
        // Unreadable amounts are noted once, by the shares.
        till.subTotal += amounts.read(print.subTotal).value_or(0);
        till.bayar += amounts.read(print.bayar).value_or(0);
        till.kembali += amounts.read(print.kembali).value_or(0);
    }
    // QMap gives its values in key order, so tills are listed by kasir name.
    recap.tills = tills.values().toVector();
    // The totals are the shares' sums, so receipts counts sales after merging and leaves out
    // waiting, failed and reprinted prints.
    for (const Share& share : shares) {
        recap.receipts += share.receipts;
        recap.subTotal += share.subTotal;
        recap.bayar += share.bayar;
        recap.kembali += share.kembali;
        recap.shares << share;
    }
    // Shares are re-sorted by their shown names, since map order follows the payment keys.
    std::sort(recap.shares.begin(), recap.shares.end(), [](const Share& a, const Share& b) {
        return std::tie(a.cashier, a.cashBank) < std::tie(b.cashier, b.cashBank);
    });
    // Notes are ordered by the first id each lists, which mixes merge and amount notes in entry
    // order.
    std::sort(recap.notes.begin(), recap.notes.end(),
              [](const Note& a, const Note& b) { return a.ids.first() < b.ids.first(); });
    return recap;
}

QString JournalRecap::text() const
{
    const QString dayFormat = QStringLiteral("dd-MM-yyyy");
    // A single day gets the daily heading; a range shows both days.
    QStringList lines{
        from == to ? QStringLiteral("Rekap Harian %1").arg(from.toString(dayFormat))
                   : QStringLiteral("Rekap %1 s.d. %2").arg(from.toString(dayFormat), to.toString(dayFormat)),
        QString(),
        QStringLiteral("Jumlah struk : %1").arg(receipts),
        QStringLiteral("Sub Total    : %1").arg(amountText(subTotal)),
        QStringLiteral("Bayar        : %1").arg(amountText(bayar)),
        QStringLiteral("Kembali      : %1").arg(amountText(kembali)),
        QString(),
        byCashier ? QStringLiteral("Per kasir dan Cash/Bank:") : QStringLiteral("Per Cash/Bank:")};
    // A table whose columns are as wide as their widest cell: names left, numbers right.
    QVector<QStringList> table{{QStringLiteral("Kasir"), QStringLiteral("Cash/Bank"), QStringLiteral("Struk"),
                                QStringLiteral("Cetak"), QStringLiteral("Sub Total"), QStringLiteral("Bayar"),
                                QStringLiteral("Kembali")}};
    const auto orDash = [](const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; };
    for (const Share& share : shares) {
        table << QStringList{orDash(share.cashier),           orDash(share.cashBank),
                             QString::number(share.receipts), QString::number(share.prints),
                             amountText(share.subTotal),      amountText(share.bayar),
                             amountText(share.kembali)};
    }
    // The Kasir column is shown only when grouping by cashier; numbers is 2, so Kasir and
    // Cash/Bank are left-justified.
    lines << alignedRows(table, byCashier ? 0 : 1, 2);
    // The per-till table appears only when the sales come from more than one till.
    if (tills.size() > 1) {
        lines << QString() << QStringLiteral("Per mesin kasir:");
        QVector<QStringList> rows{{QStringLiteral("Mesin kasir"), QStringLiteral("Struk"),
                                   QStringLiteral("Sub Total"), QStringLiteral("Bayar"),
                                   QStringLiteral("Kembali")}};
        for (const Till& till : tills) {
            rows << QStringList{orDash(till.kasir), QString::number(till.receipts), amountText(till.subTotal),
                                amountText(till.bayar), amountText(till.kembali)};
        }
        // Here only the till name column is left-justified.
        lines << alignedRows(rows, 0, 1);
    }
    lines << QString() << QStringLiteral("Tidak dijumlahkan:")
          << QStringLiteral("  Menunggu di antrean : %1 cetak, Sub Total %2")
                 .arg(waiting)
                 .arg(amountText(waitingSubTotal))
          << QStringLiteral("  Cetak ulang         : %1").arg(reprints)
          << QStringLiteral("  Gagal               : %1").arg(failed);
    if (!notes.isEmpty()) {
        lines << QString() << QStringLiteral("Perhatian:");
        for (const Note& note : notes) {
            lines << QStringLiteral("  %1 %2: %3").arg(idsText(note.ids), note.number, note.text);
        }
    }
    // The text ends with a newline after the last line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
