/*
 * Fills in and reads the journal's view of a print. ofReceipt derives an entry's searchable words,
 * item count and payment texts from a receipt document, and Document() reads the stored data-file
 * bytes back. Lookup tables pair each kind, status and body mode with its stored name, and each
 * status with the cashier's text; nameOf and valueOf search them in both directions. The other
 * helpers read amounts, the cashier on a number line and a key for comparing payment kinds.
 */
#include "journal/journalentry.h"

#include "core/datafile.h"
#include "core/rupiah.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A linear search; a value not in the table gives the first pair's name.
template <class Value, size_t N> QString nameOf(const std::pair<Value, const char*> (&names)[N], Value value)
{
    for (const auto& [v, name] : names) {
        if (v == value) {
            return QLatin1String(name);
        }
    }
    return QLatin1String(names[0].second);
}

// The match is exact and case-sensitive, so a name such as "PRINTED" gives the first pair's value,
// Printed.
template <class Value, size_t N>
Value valueOf(const std::pair<Value, const char*> (&names)[N], const QString& name)
{
    for (const auto& [v, n] : names) {
        if (name == QLatin1String(n)) {
            return v;
        }
    }
    return names[0].first;
}

// Order matters: the first pair is the fallback in both directions.
const std::pair<JournalEntry::Kind, const char*> KindNames[] = {
    {JournalEntry::Kind::Raw58, "raw58"},
    {JournalEntry::Kind::Raw80, "raw80"},
    {JournalEntry::Kind::Designed, "designed"},
};
const std::pair<JournalEntry::Status, const char*> StatusNames[] = {
    {JournalEntry::Status::Printed, "printed"},
    {JournalEntry::Status::Failed, "failed"},
    {JournalEntry::Status::Waiting, "waiting"},
    {JournalEntry::Status::Sent, "sent"},
    {JournalEntry::Status::Unknown, "unknown"},
};
const std::pair<JournalEntry::Status, const char*> StatusTexts[] = {
    {JournalEntry::Status::Printed, "tercetak"},
    {JournalEntry::Status::Failed, "gagal"},
    {JournalEntry::Status::Waiting, "menunggu"},
    {JournalEntry::Status::Sent, "terkirim"},
    {JournalEntry::Status::Unknown, "tidak diketahui"},
};
const std::pair<BodyMode, const char*> BodyNames[] = {
    {BodyMode::Tabulasi, "tabulasi"},
    {BodyMode::Bebas, "bebas"},
    {BodyMode::None, "none"},
};

} // namespace

JournalEntry JournalEntry::ofReceipt(const ReceiptDocument& doc, BodyMode body, Kind kind,
                                     const QString& printer)
{
    JournalEntry entry;
    // Stamped when the entry is made, before the print's outcome is known.
    entry.time = QDateTime::currentDateTime();
    entry.printer = printer;
    entry.kind = kind;
    entry.body = body;
    // value(0) gives an empty number when the header has no lines.
    entry.number = doc.Header.value(0).trimmed();
    entry.receipt = dataFileBytes(doc);
    entry.status = Status::Waiting;
    entry.words = wordsOf(doc);
    if (body == BodyMode::Tabulasi) {
        // Only tabulated bodies count items, and only rows that isItem accepts: three rows of
        // which one is blank count 2.
        entry.itemCount = int(std::count_if(doc.Items.begin(), doc.Items.end(), isItem));
    }
    // A free-text receipt is a sale too: the file holds what was paid even when the paper does not.
    entry.subTotal = doc.SubTotal;
    entry.bayar = doc.Bayar;
    entry.cashBank = doc.CashBank.trimmed();
    entry.kembali = doc.Kembali;
    if (kind == Kind::Designed) {
        entry.design = doc.FileDesain;
    }
    return entry;
}

bool isItem(const ItemRow& row)
{
    // Only these four columns decide; a row with text elsewhere and these blank is no item.
    for (int c : {ItemRow::Deskripsi, ItemRow::Harga, ItemRow::Jml, ItemRow::Total}) {
        if (!row[c].trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

QString JournalEntry::wordsOf(const ReceiptDocument& doc)
{
    // The free text comes first, then one description per item row, blank rows included, joined by
    // newlines.
    QStringList words = doc.Nota;
    for (const ItemRow& row : doc.Items) {
        words.append(row[ItemRow::Deskripsi]);
    }
    return words.join(QLatin1Char('\n'));
}

JournalEntry::Kind JournalEntry::rawKind(const QString& paper)
{
    // Any text other than "80" reads as Raw58.
    return paper == QLatin1String("80") ? Kind::Raw80 : Kind::Raw58;
}

ReceiptDocument JournalEntry::Document() const
{
    // The id only names the receipt in the read's error text.
    return readReceiptBytes(receipt, QStringLiteral("struk jurnal #%1").arg(id));
}

QString JournalEntry::paper() const
{
    // Designed prints also answer "58".
    return kind == Kind::Raw80 ? QStringLiteral("80") : QStringLiteral("58");
}

QString kindName(JournalEntry::Kind kind)
{
    return nameOf(KindNames, kind);
}

JournalEntry::Kind kindFromName(const QString& name)
{
    return valueOf(KindNames, name);
}

QString statusName(JournalEntry::Status status)
{
    return nameOf(StatusNames, status);
}

JournalEntry::Status statusFromName(const QString& name)
{
    return valueOf(StatusNames, name);
}

QString statusText(JournalEntry::Status status)
{
    return nameOf(StatusTexts, status);
}

QString bodyName(BodyMode body)
{
    return nameOf(BodyNames, body);
}

BodyMode bodyFromName(const QString& name)
{
    return valueOf(BodyNames, name);
}

std::optional<qint64> readAmountText(const QString& text)
{
    return readRupiah(text, RupiahForm::Written);
}

qint64 amountValue(const QString& text)
{
    // An unreadable amount counts as 0, so it adds nothing to a sum.
    return readAmountText(text).value_or(0);
}

QString cashierOf(const QString& numberLine)
{
    // The name follows "OP." (optionally with ":") or "OP:", either at line start or after
    // whitespace, in any case, and runs to the line end: "NO. 12 op: ani" gives "ani", while "TOP:
    // X" gives nothing.
    static const QRegularExpression op(QStringLiteral("(?:^|\\s)OP(?:\\.\\s*:?|\\s*:)\\s*(\\S.*)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return op.match(numberLine).captured(1).trimmed();
}

QString paymentKey(const QString& cashBank)
{
    // NFC first, so composed and decomposed accents agree; then simplified() trims and collapses
    // inner whitespace runs to one space; case folding comes last.
    return cashBank.normalized(QString::NormalizationForm_C).simplified().toCaseFolded();
}
