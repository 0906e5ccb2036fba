#pragma once

#include "core/amount.h"
#include "core/receiptdocument.h"

#include <optional>

// The sub total the window computed, kept as a number beside the text that shows it, so the change
// never reads it back from that text. A sub total shown from elsewhere (an opened receipt) is read
// when the change needs it, as it always was.
class ReceiptTotals
{
public:
    // HitungSubTotal over rows. Throws AppError as HitungSubTotal does, and then keeps what it had.
    QString computeSubTotal(const QVector<ItemRow>& rows, const NumberFormat& fmt);
    // The sub total now shown; the text computed last keeps its number.
    void takeSubTotal(const QString& text);
    // The change for the amount paid. Throws AppError as HitungKembali does.
    QString kembali(const QString& bayar) const;

private:
    QString m_subTotalText;
    std::optional<qint32> m_subTotal;
};
