#pragma once

// A shop's static QRIS payload and a CRC computed apart from the program's, for tests that check
// payment payloads.

#include <QByteArray>
#include <QString>

namespace QrisExamples {

// Bit by bit, the way the CRC is defined: the message and 16 zero bits shifted through the register,
// with the initial value folded in as the complement of the first 16 message bits.
inline quint16 referenceCrc(const QByteArray& data)
{
    QByteArray message = data + QByteArray(2, '\0');
    message[0] = char(quint8(message[0]) ^ 0xFF);
    message[1] = char(quint8(message[1]) ^ 0xFF);
    quint32 reg = 0;
    for (const char byte : message)
        for (int bit = 7; bit >= 0; --bit) {
            reg = (reg << 1) | ((quint8(byte) >> bit) & 1);
            if (reg & 0x10000)
                reg ^= 0x11021;
        }
    return quint16(reg);
}

inline QString withCrc(const QString& body)
{
    const QString head = body + QStringLiteral("6304");
    return head +
           QString::number(referenceCrc(head.toUtf8()), 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

inline QString tlv(const QString& tag, const QString& value)
{
    return tag + QString::number(value.size()).rightJustified(2, QLatin1Char('0')) + value;
}

// A shop's static payload as banks issue it: merchant account templates, category, currency, country,
// name, city, postal code and an additional data template.
const QString kAccounts =
    tlv("26", tlv("00", "ID.DANA.WWW") + tlv("01", "936009153022591481") + tlv("02", "0225914810") +
                  tlv("03", "UMI")) +
    tlv("51", tlv("00", "ID.CO.QRIS.WWW") + tlv("02", "ID1020017611473") + tlv("03", "UMI")) +
    tlv("52", "5812") + tlv("53", "360");
const QString kShop = tlv("58", "ID") + tlv("59", "TOKO KERTAPOS") + tlv("60", "JAKARTA") +
                      tlv("61", "10110") + tlv("62", tlv("07", "A01"));
const QString kMerchant = kAccounts + kShop;
const QString kStatic = withCrc(QStringLiteral("000201010211") + kMerchant);
// The same shop asking each customer for a tip (55 "01") on top of the amount.
const QString kStaticWithTip = withCrc(QStringLiteral("000201010211") + kAccounts + tlv("55", "01") + kShop);
// What a wallet must read from the receipt's code for Sub Total 127.800, from either payload.
const QString kDynamic127800 =
    withCrc(QStringLiteral("000201010212") + kAccounts + tlv("54", "127800") + kShop);

} // namespace QrisExamples
