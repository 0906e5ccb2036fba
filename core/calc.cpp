#include "core/calc.h"

#include "core/apperror.h"
#include "core/rupiah.h"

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
    *value = static_cast<qint64>(qBound(-limit, roundedAmount(read.value), limit));
    return true;
}

struct LineAmounts
{
    double price = 0;
    double totalBeforePot = 0;
    double totalPot = 0;
    double total = 0;
};

LineAmounts lineAmounts(const ItemRow& row, const NumberFormat& fmt)
{
    LineAmounts amounts;
    const NumberRead price = ReadPrice(row[ItemRow::Harga], fmt);
    amounts.price = price.value;
    if (price.ok) {
        const NumberRead quantity = ReadQuantity(row[ItemRow::Jml], fmt);
        const NumberRead percent = quantity.ok ? ReadPercent(row[ItemRow::Pot], fmt) : NumberRead();
        if (percent.ok) {
            // Half to even: the default rounding mode.
            amounts.totalPot = std::nearbyint(quantity.value * price.value * percent.value / 100);
            amounts.total = quantity.value * price.value - amounts.totalPot;
            amounts.totalBeforePot = quantity.value * price.value;
        }
    }
    return amounts;
}

void setHiddenCells(ItemRow& row, const LineAmounts& amounts)
{
    row[ItemRow::TotalPotCalc] = FormatAmount(amounts.totalPot);
    row[ItemRow::TotalBeforePotCalc] = FormatAmount(amounts.totalBeforePot);
}

} // namespace

void HitungSubItem(ItemRow& row, const NumberFormat& fmt)
{
    const LineAmounts amounts = lineAmounts(row, fmt);
    row[ItemRow::Harga] = FormatAmount(amounts.price);
    row[ItemRow::Total] = FormatAmount(amounts.total);
    row[ItemRow::TotalCalc] = PlainNumberText(amounts.total, fmt);
    setHiddenCells(row, amounts);
}

void hitungHiddenCells(ItemRow& row, const NumberFormat& fmt)
{
    setHiddenCells(row, lineAmounts(row, fmt));
}

QString HitungSubTotal(const QVector<ItemRow>& rows, const NumberFormat& fmt)
{
    return FormatAmount(subTotalValue(rows, fmt));
}

qint32 subTotalValue(const QVector<ItemRow>& rows, const NumberFormat& fmt)
{
    qint64 sum = 0;
    for (const ItemRow& row : rows) {
        qint64 value = 0;
        if (lineTotal(row[ItemRow::TotalCalc], fmt, &value)) {
            sum = qBound(-SumLimit, sum + value, SumLimit);
        }
    }
    return checkedInt32(sum, QStringLiteral("Sub total"));
}

QString hitungKembali(const QString& subTotal, const QString& bayar)
{
    return kembaliFor(ReadWholeAmount(subTotal), bayar);
}

QString kembaliFor(qint64 subTotal, const QString& bayar)
{
    const qint64 paid = ReadWholeAmount(bayar);
    return FormatAmount(checkedInt32(paid - subTotal, QStringLiteral("Kembali")));
}

QString formatBayar(const QString& bayar)
{
    return FormatAmount(ReadWholeAmount(bayar));
}

void recalculateDocument(ReceiptDocument& doc, const NumberFormat& fmt)
{
    for (ItemRow& row : doc.Items) {
        HitungSubItem(row, fmt);
    }
    doc.SubTotal = HitungSubTotal(doc.Items, fmt);
    doc.Kembali = hitungKembali(doc.SubTotal, doc.Bayar);
}
