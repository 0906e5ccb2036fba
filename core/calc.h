#pragma once

#include "core/amount.h"
#include "core/receiptdocument.h"

// Recomputes one row's cells Harga, Total, TotalCalc, TotalPotCalc and TotalBeforePotCalc.
void HitungSubItem(ItemRow& row, const NumberFormat& fmt);
// Only the hidden cells TotalPotCalc and TotalBeforePotCalc, as HitungSubItem sets them from the
// row's price, quantity and discount; the cells the window shows stay as they are.
void hitungHiddenCells(ItemRow& row, const NumberFormat& fmt);
// SubTotal text from the rows' TotalCalc cells. Fractional line totals count as their Total
// cell shows them. Throws AppError when the sum leaves the 32-bit range.
QString HitungSubTotal(const QVector<ItemRow>& rows, const NumberFormat& fmt);
// The same sum as a number.
qint32 subTotalValue(const QVector<ItemRow>& rows, const NumberFormat& fmt);
// The change for a key release in the amount-paid field. Throws AppError.
QString hitungKembali(const QString& subTotal, const QString& bayar);
// The same for a sub total known as a number.
QString kembaliFor(qint64 subTotal, const QString& bayar);
// The amount paid rewritten as an amount text (Enter, leaving the field). Throws AppError.
QString formatBayar(const QString& bayar);
// Every row, then the sub total, then the change, as the window's handlers would.
void recalculateDocument(ReceiptDocument& doc, const NumberFormat& fmt);
