#include "core/nextreceipt.h"

#include <QRegularExpression>

namespace {

const QString DateFormat = QStringLiteral("dd-MM-yyyy");

// A date of the header's form, not part of a longer run of digits.
const QRegularExpression& datePattern()
{
    static const QRegularExpression pattern(QStringLiteral("(?<!\\d)\\d{2}-\\d{2}-\\d{4}(?!\\d)"));
    return pattern;
}

// Decimal text plus one, without a limit on its length.
QString incremented(QString digits)
{
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// The line with its dates blanked out, so their digits are never taken for the number.
QString withoutDates(QString line)
{
    auto it = datePattern().globalMatch(line);
    while (it.hasNext()) {
        const auto m = it.next();
        line.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char(' ')));
    }
    return line;
}

// Increments the line's last run of digits outside a date; false when it has none.
bool incrementLastNumber(QString& line)
{
    static const QRegularExpression digitRun(QStringLiteral("\\d+"));
    const QString masked = withoutDates(line);
    QRegularExpressionMatch last;
    auto it = digitRun.globalMatch(masked);
    while (it.hasNext()) {
        last = it.next();
    }
    if (!last.hasMatch()) {
        return false;
    }
    line.replace(last.capturedStart(), last.capturedLength(), incremented(last.captured()));
    return true;
}

QString withDate(QString line, const QDate& today)
{
    const QString date = today.toString(DateFormat);
    auto it = datePattern().globalMatch(line);
    QList<QRegularExpressionMatch> found;
    while (it.hasNext()) {
        found.prepend(it.next());
    }
    // From the end, so earlier positions stay valid; only real dates are replaced.
    for (const QRegularExpressionMatch& m : found) {
        if (QDate::fromString(m.captured(), DateFormat).isValid()) {
            line.replace(m.capturedStart(), m.capturedLength(), date);
        }
    }
    return line;
}

} // namespace

QStringList nextReceiptHeader(QStringList header, const QDate& today)
{
    for (QString& line : header) {
        if (incrementLastNumber(line)) {
            break;
        }
    }
    for (QString& line : header) {
        line = withDate(line, today);
    }
    return header;
}
