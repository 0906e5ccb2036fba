#include "journal/journalrecap.h"

#include "journal/journalstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

DailyRecap DailyRecap::Of(const JournalStore& store, const QDate& day)
{
    QSqlQuery query(store.database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT upper(cash_bank), count(*), sum(sub_total_value) FROM entries "
                                 "WHERE day = ? AND status <> 'failed' AND reprint_of IS NULL "
                                 "GROUP BY upper(cash_bank) ORDER BY upper(cash_bank)"));
    query.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")));
    if (!query.exec()) {
        store.fail(query.lastError().text());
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
