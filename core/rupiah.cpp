#include "core/rupiah.h"

#include "core/apperror.h"

#include <QRegularExpression>

std::optional<QString> rupiahDigits(const QString& text)
{
    // Dots only between groups of three: "12.50" is no rupiah amount.
    static const QRegularExpression written(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!written.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return QString(trimmed).remove(QLatin1Char('.'));
}

std::optional<qint64> readRupiah(const QString& text, RupiahForm form)
{
    if (form == RupiahForm::Typed) {
        qint32 value = 0;
        return ReadWholeNumber(QString(text).remove(QLatin1Char('.')), &value) ? std::optional<qint64>(value)
                                                                               : std::nullopt;
    }
    const std::optional<QString> digits = rupiahDigits(text);
    bool ok = false;
    const qint64 value = digits ? digits->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint32 ReadWholeAmount(const QString& t)
{
    if (t.isEmpty()) {
        return 0;
    }
    if (const std::optional<qint64> value = readRupiah(t, RupiahForm::Typed)) {
        return static_cast<qint32>(*value);
    }
    throw AppError(QStringLiteral("\"%1\" is an invalid integer").arg(QString(t).remove(QLatin1Char('.'))));
}

bool ReadWholeNumber(const QString& t, qint32* value)
{
    int i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    const bool negative = i < t.size() && t.at(i) == QLatin1Char('-');
    if (i < t.size() && (negative || t.at(i) == QLatin1Char('+'))) {
        ++i;
    }
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    bool ok = i < t.size();
    for (; ok && i < t.size(); ++i) {
        const QChar c = t.at(i);
        ok = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        magnitude = magnitude * 10 + (c.unicode() - '0');
        ok = ok && magnitude <= limit;
    }
    if (value) {
        *value = ok ? static_cast<qint32>(negative ? -magnitude : magnitude) : 0;
    }
    return ok;
}

QString groupedRupiah(qint64 n)
{
    // Written in one go: long receipts format five amounts a row.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    quint64 rest = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) {
            *--p = '.';
        }
        *--p = char('0' + rest % 10);
        rest /= 10;
        ++digits;
    } while (rest > 0);
    if (n < 0) {
        *--p = '-';
    }
    return QString::fromLatin1(p, int(end - p));
}
