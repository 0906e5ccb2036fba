#include "calc.h"

#include "apperror.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 SumLimit = qint64(1) << 62;

bool inInt32(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

qint32 checkedInt32(qint64 v, const QString& what)
{
    if (!inInt32(v)) {
        throw AppError(QStringLiteral("%1 %2 di luar batas -2.147.483.648 sampai 2.147.483.647")
                           .arg(what, FormatAmount(static_cast<double>(v))));
    }
    return static_cast<qint32>(v);
}

// A line total as its Total cell shows it; fractions come back rounded.
bool lineTotal(const QString& totalCalc, const NumberFormat& fmt, qint64* value)
{
    qint32 whole = 0;
    if (ReadWholeNumber(totalCalc, &whole)) {
        *value = whole;
        return true;
    }
    const NumberRead read = ReadNumber(totalCalc, fmt);
    if (!read.ok) {
        return false;
    }
    // Far beyond the 32-bit range already: clamped, so the sum cannot overflow and still fails.
    const double limit = 1e15;
    *value = static_cast<qint64>(qBound(-limit, RoundedAmount(read.value), limit));
    return true;
}

} // namespace

void HitungSubItem(ItemRow& row, const NumberFormat& fmt)
{
    double totalBeforePot = 0;
    double totalPot = 0;
    double total = 0;
    const NumberRead price = ReadPrice(row[ItemRow::Harga], fmt);
    if (price.ok) {
        const NumberRead quantity = ReadQuantity(row[ItemRow::Jml], fmt);
        const NumberRead percent = quantity.ok ? ReadPercent(row[ItemRow::Pot], fmt) : NumberRead();
        if (percent.ok) {
            // Half to even: the default rounding mode.
            totalPot = std::nearbyint(quantity.value * price.value * percent.value / 100);
            total = quantity.value * price.value - totalPot;
            totalBeforePot = quantity.value * price.value;
        }
    }
    row[ItemRow::Harga] = FormatAmount(price.value);
    row[ItemRow::Total] = FormatAmount(total);
    row[ItemRow::TotalCalc] = PlainNumberText(total, fmt);
    row[ItemRow::TotalPotCalc] = FormatAmount(totalPot);
    row[ItemRow::TotalBeforePotCalc] = FormatAmount(totalBeforePot);
}

QString HitungSubTotal(const QVector<ItemRow>& rows, const NumberFormat& fmt)
{
    qint64 sum = 0;
    for (const ItemRow& row : rows) {
        qint64 value = 0;
        if (lineTotal(row[ItemRow::TotalCalc], fmt, &value)) {
            sum = qBound(-SumLimit, sum + value, SumLimit);
        }
    }
    return FormatAmount(checkedInt32(sum, QStringLiteral("Sub total")));
}

QString HitungKembali(const QString& subTotal, const QString& bayar)
{
    const qint64 total = ReadWholeAmount(subTotal);
    const qint64 paid = ReadWholeAmount(bayar);
    return FormatAmount(checkedInt32(paid - total, QStringLiteral("Kembali")));
}

QString FormatBayar(const QString& bayar)
{
    return FormatAmount(ReadWholeAmount(bayar));
}

void RecalculateDocument(ReceiptDocument& doc, const NumberFormat& fmt)
{
    for (ItemRow& row : doc.Items) {
        HitungSubItem(row, fmt);
    }
    doc.SubTotal = HitungSubTotal(doc.Items, fmt);
    doc.Kembali = HitungKembali(doc.SubTotal, doc.Bayar);
}
