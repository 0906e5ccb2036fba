#pragma once

#include <QChar>

class QLineEdit;
class ReceiptTotals;

// The amount-paid field: digits only, the change on every key release, the amount text on Enter
// and on leaving, against the sub total that totals keeps. A text that is not a whole amount throws
// AppError before any field changes.
class AmountPaidField
{
public:
    AmountPaidField(QLineEdit* bayar, const ReceiptTotals& totals, QLineEdit* kembali);

    static void keyPress(QChar& Key);
    void keyUp(int Key);
    void exit();
    // The sub total changed: the change follows when an amount was paid.
    void followSubTotal();

private:
    QLineEdit* m_bayar;
    const ReceiptTotals& m_totals;
    QLineEdit* m_kembali;
};
