#include "journal/journalrecap.h"

#include "core/amount.h"
#include "journal/journalstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString amountText(qint64 value)
{
    return value == 0 ? QStringLiteral("0") : FormatAmount(double(value));
}

} // namespace

DailyRecap DailyRecap::Of(const JournalStore& store, const QDate& day)
{
    QSqlQuery query(store.database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT upper(cash_bank), count(*), sum(sub_total_value) FROM entries "
                                 "WHERE day = ? AND status <> 'failed' AND reprint_of IS NULL "
                                 "GROUP BY upper(cash_bank) ORDER BY upper(cash_bank)"));
    query.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")));
    if (!query.exec()) {
        store.fail(query.lastError());
    }
    DailyRecap recap;
    recap.day = day;
    while (query.next()) {
        const Share share{query.value(0).toString(), query.value(1).toInt(), query.value(2).toLongLong()};
        recap.receipts += share.receipts;
        recap.subTotal += share.subTotal;
        recap.shares.append(share);
    }
    return recap;
}

QString DailyRecap::Text() const
{
    QStringList lines{QStringLiteral("Rekap Harian %1").arg(day.toString(QStringLiteral("dd-MM-yyyy"))),
                      QString(),
                      QStringLiteral("Jumlah struk : %1").arg(receipts),
                      QStringLiteral("Sub Total    : %1").arg(amountText(subTotal)),
                      QString(),
                      QStringLiteral("Per Cash/Bank:")};
    for (const Share& share : shares) {
        lines << QStringLiteral("  %1 %2 struk %3")
                     .arg(share.cashBank.isEmpty() ? QStringLiteral("-") : share.cashBank, -12)
                     .arg(share.receipts, 5)
                     .arg(amountText(share.subTotal), 15);
    }
    lines << QString() << QStringLiteral("Cetak ulang dan cetak yang gagal tidak dihitung.");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
