#include "ui/mainwindow/amountpaidfield.h"

#include "core/calc.h"
#include "core/receipttotals.h"
#include "ui/mainwindow/keyevents.h"

#include <QLineEdit>

AmountPaidField::AmountPaidField(QLineEdit* bayar, const ReceiptTotals& totals, QLineEdit* kembali)
    : m_bayar(bayar), m_totals(totals), m_kembali(kembali)
{
}

void AmountPaidField::keyPress(QChar& Key)
{
    const bool digit = Key >= QLatin1Char('0') && Key <= QLatin1Char('9');
    if (!digit && Key != QLatin1Char('\b') && Key != QLatin1Char('\t')) {
        Key = QChar();
    }
}

void AmountPaidField::keyUp(int Key)
{
    const bool enter = isEnterKey(Key);
    const QString kembali = m_totals.kembali(m_bayar->text());
    const QString bayar = enter ? formatBayar(m_bayar->text()) : QString();
    m_kembali->setText(kembali);
    if (enter) {
        m_bayar->setText(bayar);
    }
}

void AmountPaidField::followSubTotal()
{
    if (!m_bayar->text().trimmed().isEmpty()) {
        m_kembali->setText(m_totals.kembali(m_bayar->text()));
    }
}

void AmountPaidField::exit()
{
    m_bayar->setText(formatBayar(m_bayar->text()));
}
