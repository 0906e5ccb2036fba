#include "core/receipttotals.h"

#include "core/calc.h"
#include "core/rupiah.h"

QString ReceiptTotals::computeSubTotal(const QVector<ItemRow>& rows, const NumberFormat& fmt)
{
    m_subTotal = subTotalValue(rows, fmt);
    m_subTotalText = FormatAmount(*m_subTotal);
    return m_subTotalText;
}

void ReceiptTotals::takeSubTotal(const QString& text)
{
    if (text != m_subTotalText) {
        m_subTotalText = text;
        m_subTotal.reset();
    }
}

QString ReceiptTotals::kembali(const QString& bayar) const
{
    return kembaliFor(m_subTotal ? *m_subTotal : ReadWholeAmount(m_subTotalText), bayar);
}
