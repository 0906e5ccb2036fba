#pragma once

#include <QChar>

class QLineEdit;

// The amount-paid field: digits only, the change on every key release, the amount text on Enter
// and on leaving. A text that is not a whole amount throws AppError before any field changes.
class AmountPaidField
{
public:
    AmountPaidField(QLineEdit* bayar, QLineEdit* subTotal, QLineEdit* kembali);

    static void keyPress(QChar& Key);
    void keyUp(int Key);
    void exit();
    // The sub total changed: the change follows when an amount was paid.
    void followSubTotal();

private:
    QLineEdit* m_bayar;
    QLineEdit* m_subTotal;
    QLineEdit* m_kembali;
};
