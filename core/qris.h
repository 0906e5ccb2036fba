#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One data object of an EMV merchant-presented QR payload: two-digit tag, value.
struct QrisField
{
    QString tag;
    QString value;
};

// CRC-16/CCITT-FALSE (poly 0x1021, init 0xFFFF, no reflection, no final xor), as QR payments use it.
quint16 qrisCrc16(const QByteArray& data);

// A shop's static QRIS payload, checked once, from which the payload for one payment is built.
class QrisPayload
{
public:
    // Throws AppError with the reason in Indonesian when the text is not a valid static QRIS payload:
    // longer than 512 characters, broken tag/length/value structure (also inside templates), a value
    // with a character outside printable ASCII (the message names its tag), tag 00 not "01" or not
    // first, tag 01 not "11", currency not rupiah, a CRC that does not match, or no merchant account
    // (26-51), 52, 53, 58, 59 or 60.
    static QrisPayload fromStatic(const QString& payload);

    // The dynamic payload for an amount in rupiah as the receipt shows it ("127.800" or "127800"):
    // tag 01 "12", tag 54 the whole rupiah, the tip and fee tags 55-57 left out, tags ascending with
    // the CRC last, CRC recomputed.
    // Throws AppError when the amount is empty, not a whole number, zero, negative or too long, or
    // when the payload would be longer than 512 characters.
    QString dynamicPayload(const QString& amount) const;

    // The whole rupiah of such an amount, digits only ("127800"). Throws AppError as dynamicPayload.
    static QString wholeRupiah(const QString& amount);

    const QList<QrisField>& fields() const { return m_fields; }

private:
    QList<QrisField> m_fields;
};
