#include "core/qris.h"

#include "core/apperror.h"
#include "core/rupiah.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

const QString kTagFormat = QStringLiteral("00");
const QString kTagInitiation = QStringLiteral("01");
const QString kTagCurrency = QStringLiteral("53");
const QString kTagAmount = QStringLiteral("54");
const QString kTagCrc = QStringLiteral("63");
// The longest amount a payment QR may carry.
const int kAmountMaxLength = 13;
// Wallets refuse longer payloads.
const int kPayloadMaxLength = 512;

[[noreturn]] void refusePayload(const QString& reason)
{
    throw AppError(QStringLiteral("QRIS statis tidak sah: %1.").arg(reason));
}

[[noreturn]] void refuseAmount(const QString& amount, const QString& reason)
{
    throw AppError(QStringLiteral("Jumlah QRIS \"%1\" tidak dapat dipakai: %2.").arg(amount, reason));
}

bool isTemplate(const QString& tag)
{
    const int n = tag.toInt();
    return (n >= 26 && n <= 51) || n == 62 || n == 64 || n >= 80;
}

// The common top-level tags, named in messages so the shop knows which value to fix.
QString tagName(const QString& tag)
{
    static const QHash<int, QString> names{
        {52, QStringLiteral("kategori merchant")}, {53, QStringLiteral("mata uang")},
        {58, QStringLiteral("kode negara")},       {59, QStringLiteral("nama merchant")},
        {60, QStringLiteral("kota merchant")},     {61, QStringLiteral("kode pos")},
        {62, QStringLiteral("data tambahan")}};
    const int n = tag.toInt();
    return n >= 26 && n <= 51 ? QStringLiteral("akun merchant") : names.value(n);
}

QString namedTag(const QString& tag)
{
    const QString name = tagName(tag);
    return name.isEmpty() ? QStringLiteral("tag %1").arg(tag) : QStringLiteral("tag %1 (%2)").arg(tag, name);
}

// Wallets read every value as printable ASCII: other characters change the byte count the lengths
// and the CRC are taken over, and the code cannot be paid.
void refuseNonAscii(const QrisField& f, const QString& inside)
{
    const auto bad = std::find_if(f.value.begin(), f.value.end(),
                                  [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7E; });
    if (bad == f.value.end())
        return;
    const QString where = inside.isEmpty()
                              ? namedTag(f.tag)
                              : QStringLiteral("tag %1 di dalam %2").arg(f.tag, namedTag(inside));
    const QString code = QStringLiteral("%1").arg(bad->unicode(), 4, 16, QLatin1Char('0')).toUpper();
    refusePayload(QStringLiteral("%1 berisi karakter bukan ASCII (U+%2)").arg(where, code));
}

bool isDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Tag/length/value objects; inside names the enclosing template for messages ("" at the top).
QList<QrisField> parseObjects(const QString& text, const QString& inside)
{
    const QString where = inside.isEmpty() ? QString() : QStringLiteral(" di dalam tag %1").arg(inside);
    QList<QrisField> fields;
    int pos = 0;
    while (pos < text.size()) {
        if (text.size() - pos < 4)
            refusePayload(QStringLiteral("data terpotong pada posisi %1%2").arg(pos + 1).arg(where));
        const QString tag = text.mid(pos, 2);
        const QString length = text.mid(pos + 2, 2);
        if (!isDigits(tag) || !isDigits(length))
            refusePayload(
                QStringLiteral("tag atau panjang bukan angka pada posisi %1%2").arg(pos + 1).arg(where));
        const int n = length.toInt();
        if (n == 0)
            refusePayload(QStringLiteral("tag %1%2 kosong").arg(tag, where));
        if (pos + 4 + n > text.size())
            refusePayload(
                QStringLiteral("nilai tag %1%2 lebih pendek dari panjangnya (%3)").arg(tag, where).arg(n));
        for (const QrisField& f : fields)
            if (f.tag == tag)
                refusePayload(QStringLiteral("tag %1%2 muncul dua kali").arg(tag, where));
        fields.append({tag, text.mid(pos + 4, n)});
        pos += 4 + n;
    }
    return fields;
}

QString serialize(const QList<QrisField>& fields)
{
    QString out;
    for (const QrisField& f : fields)
        out += f.tag + QStringLiteral("%1").arg(f.value.size(), 2, 10, QLatin1Char('0')) + f.value;
    return out;
}

QString crcText(const QString& payloadUpToCrcValue)
{
    return QStringLiteral("%1")
        .arg(qrisCrc16(payloadUpToCrcValue.toUtf8()), 4, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

quint16 qrisCrc16(const QByteArray& data)
{
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QrisPayload QrisPayload::fromStatic(const QString& payload)
{
    const QString text = payload.trimmed();
    if (text.isEmpty())
        refusePayload(QStringLiteral("data kosong"));
    if (text.size() > kPayloadMaxLength)
        refusePayload(
            QStringLiteral("panjangnya %1 karakter, lebih dari %2").arg(text.size()).arg(kPayloadMaxLength));
    QrisPayload result;
    result.m_fields = parseObjects(text, QString());
    const QList<QrisField>& fields = result.m_fields;
    for (const QrisField& f : fields) {
        if (!isTemplate(f.tag)) {
            refuseNonAscii(f, QString());
            continue;
        }
        for (const QrisField& inner : parseObjects(f.value, f.tag))
            refuseNonAscii(inner, f.tag);
    }

    if (fields.first().tag != kTagFormat || fields.first().value != QLatin1String("01"))
        refusePayload(QStringLiteral("tidak diawali tag 00 bernilai \"01\""));
    const QrisField& crc = fields.last();
    if (crc.tag != kTagCrc)
        refusePayload(QStringLiteral("tidak diakhiri tag 63 (CRC)"));
    static const QRegularExpression hex4(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    if (!hex4.match(crc.value).hasMatch())
        refusePayload(QStringLiteral("CRC \"%1\" bukan 4 digit heksadesimal").arg(crc.value));
    const QString expected = crcText(text.left(text.size() - 4));
    if (crc.value.toUpper() != expected)
        refusePayload(QStringLiteral("CRC %1 tidak cocok, seharusnya %2").arg(crc.value, expected));

    auto initiation = std::find_if(fields.begin(), fields.end(),
                                   [](const QrisField& f) { return f.tag == kTagInitiation; });
    if (initiation == fields.end())
        refusePayload(QStringLiteral("tag 01 tidak ada"));
    if (initiation->value != QLatin1String("11"))
        refusePayload(QStringLiteral("tag 01 bernilai \"%1\", bukan \"11\" (statis)").arg(initiation->value));
    for (const QrisField& f : fields)
        if (f.tag == kTagCurrency && f.value != QLatin1String("360"))
            refusePayload(QStringLiteral("mata uang (tag 53) \"%1\", bukan rupiah \"360\"").arg(f.value));

    const auto present = [&fields](int from, int to) {
        return std::any_of(fields.begin(), fields.end(), [=](const QrisField& f) {
            const int n = f.tag.toInt();
            return n >= from && n <= to;
        });
    };
    if (!present(26, 51))
        refusePayload(QStringLiteral("tidak ada akun merchant (tag 26-51)"));
    for (const int required : {52, 53, 58, 59, 60})
        if (!present(required, required))
            refusePayload(QStringLiteral("%1 tidak ada").arg(namedTag(QString::number(required))));
    return result;
}

QString QrisPayload::wholeRupiah(const QString& amount)
{
    const QString text = amount.trimmed();
    if (text.isEmpty())
        throw AppError(QStringLiteral("Jumlah QRIS kosong: isi Sub Total terlebih dahulu."));
    if (text.startsWith(QLatin1Char('-')))
        refuseAmount(text, QStringLiteral("jumlah negatif"));
    const std::optional<QString> written = rupiahDigits(text);
    if (!written)
        refuseAmount(text, QStringLiteral("bukan jumlah rupiah bulat"));
    QString digits = *written;
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        refuseAmount(text, QStringLiteral("jumlah nol"));
    if (digits.size() > kAmountMaxLength)
        refuseAmount(text, QStringLiteral("lebih dari %1 angka").arg(kAmountMaxLength));
    return digits;
}

QString QrisPayload::dynamicPayload(const QString& amount) const
{
    const QString rupiah = wholeRupiah(amount);
    QList<QrisField> fields;
    // Tip and convenience fee tags (55-57) would have the customer pay more than the receipt's
    // amount, which is all the code may ask for.
    const QStringList dropped{kTagCrc, kTagAmount, QStringLiteral("55"), QStringLiteral("56"),
                              QStringLiteral("57")};
    for (const QrisField& f : m_fields)
        if (!dropped.contains(f.tag))
            fields.append(f.tag == kTagInitiation ? QrisField{f.tag, QStringLiteral("12")} : f);
    fields.append({kTagAmount, rupiah});
    // Tags above 63 exist (templates 64, 80-99), yet the CRC must stay the last object.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const QrisField& a, const QrisField& b) { return a.tag < b.tag; });
    const QString body = serialize(fields) + kTagCrc + QStringLiteral("04");
    if (body.size() + 4 > kPayloadMaxLength)
        throw AppError(QStringLiteral("QRIS dinamis untuk jumlah %1 panjangnya %2 karakter, lebih dari %3.")
                           .arg(amount.trimmed())
                           .arg(body.size() + 4)
                           .arg(kPayloadMaxLength));
    return body + crcText(body);
}
