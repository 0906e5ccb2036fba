#include "journal/journalcsv.h"

#include "journal/journalrecap.h"

#include <QStringList>

namespace {

// Quoted only when it must be: a comma, a quote or a line break inside.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QByteArray RecapCsv(const DailyRecap& recap)
{
    const QString day = recap.day.toString(QStringLiteral("yyyy-MM-dd"));
    QStringList lines{QStringLiteral("Tanggal,Cash/Bank,Jumlah Struk,Sub Total")};
    const auto line = [&](const QString& cashBank, int receipts, qint64 subTotal) {
        lines << QStringList{day, csvField(cashBank), QString::number(receipts), QString::number(subTotal)}
                     .join(QLatin1Char(','));
    };
    for (const DailyRecap::Share& share : recap.shares) {
        line(share.cashBank, share.receipts, share.subTotal);
    }
    line(QStringLiteral("TOTAL"), recap.receipts, recap.subTotal);
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}
