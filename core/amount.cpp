#include "core/amount.h"

#include "core/apperror.h"

#include <QLocale>
#include <cmath>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int skipSpaces(const QString& t, int i)
{
    while (i < t.size() && t.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    return i;
}

int skipSign(const QString& t, int i)
{
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        ++i;
    }
    return i;
}

int skipDigits(const QString& t, int i)
{
    while (i < t.size() && isAsciiDigit(t.at(i))) {
        ++i;
    }
    return i;
}

// Leading spaces, sign, digits with at most one '.', optional exponent; nothing after.
bool isDecimalText(const QString& t)
{
    int i = skipSign(t, skipSpaces(t, 0));
    const int intStart = i;
    i = skipDigits(t, i);
    int digits = i - intStart;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        const int fracStart = ++i;
        i = skipDigits(t, i);
        digits += i - fracStart;
    }
    if (digits == 0) {
        return false;
    }
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        const int expStart = skipSign(t, i + 1);
        i = skipDigits(t, expStart);
        if (i == expStart) {
            return false;
        }
    }
    return i == t.size();
}

// Leading spaces, sign, decimal digits, nothing after, within the 32-bit signed range.
bool readWhole(const QString& t, qint32* value)
{
    int i = skipSpaces(t, 0);
    const bool negative = i < t.size() && t.at(i) == QLatin1Char('-');
    i = skipSign(t, i);
    if (i == t.size()) {
        return false;
    }
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    for (; i < t.size(); ++i) {
        if (!isAsciiDigit(t.at(i))) {
            return false;
        }
        magnitude = magnitude * 10 + (t.at(i).unicode() - '0');
        if (magnitude > limit) {
            return false;
        }
    }
    *value = static_cast<qint32>(negative ? -magnitude : magnitude);
    return true;
}

QString groupDigits(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += QLatin1Char('.');
        }
        out += digits.at(i);
    }
    return out;
}

// Beyond the grouped form: the shortest digits that give v back, written without a decimal point
// ("12e+17" for 1.2e18), so every reader, ReadPrice included, reads the same value again.
QString exponentForm(double v)
{
    if (!std::isfinite(v)) {
        return QString::number(v);
    }
    const QString shortest = QString::number(v, 'e', QLocale::FloatingPointShortest);
    const int e = shortest.indexOf(QLatin1Char('e'));
    QString digits = shortest.left(e);
    int exponent = shortest.midRef(e + 1).toInt();
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        exponent -= digits.size() - point - 1;
        digits.remove(point, 1);
    }
    return digits + QStringLiteral("e+") + QString::number(exponent);
}

} // namespace

NumberFormat NumberFormat::system()
{
    static const NumberFormat fmt = [] {
        const QLocale locale = QLocale::system();
        return NumberFormat{locale.decimalPoint(), locale.groupSeparator()};
    }();
    return fmt;
}

NumberFormat NumberFormat::fromLocaleName(const QString& name)
{
    const QLocale locale(name);
    return NumberFormat{locale.decimalPoint(), locale.groupSeparator()};
}

double RoundedAmount(double v)
{
    if (v < 0) {
        return -RoundedAmount(-v);
    }
    return v < 1 ? 0.0 : std::round(v);
}

QString FormatAmount(double v)
{
    if (v < 0) {
        return QLatin1Char('-') + FormatAmount(-v);
    }
    if (!(v < 1e18)) {
        return exponentForm(v);
    }
    if (v < 1) {
        return QString();
    }
    return groupDigits(QString::number(static_cast<quint64>(std::round(v))));
}

QString TandaKoma(const NumberFormat& fmt)
{
    return QString(fmt.decimal);
}

NumberRead ReadNumber(const QString& t, const NumberFormat& fmt)
{
    if (fmt.thousands != fmt.decimal && t.contains(fmt.thousands)) {
        return {};
    }
    if (fmt.decimal != QLatin1Char('.') && t.contains(QLatin1Char('.'))) {
        return {};
    }
    QString text = t;
    const int point = text.indexOf(fmt.decimal);
    if (point >= 0) {
        text[point] = QLatin1Char('.');
    }
    if (!isDecimalText(text)) {
        return {};
    }
    // C-locale conversion: the process locale may use another decimal mark.
    // The syntax is checked already, so a failure here is out of range: an underflow reads as
    // 0, an overflow does not read.
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!std::isfinite(value)) {
        return {};
    }
    return {true, ok ? value : 0.0};
}

NumberRead ReadPrice(const QString& t, const NumberFormat& fmt)
{
    return ReadNumber(QString(t).remove(QLatin1Char('.')), fmt);
}

NumberRead ReadQuantity(const QString& t, const NumberFormat& fmt)
{
    return ReadNumber(QString(t).replace(QLatin1Char(','), fmt.decimal), fmt);
}

NumberRead ReadPercent(const QString& t, const NumberFormat& fmt)
{
    return ReadNumber(QString(t).remove(QLatin1Char('%')), fmt);
}

qint32 ReadWholeAmount(const QString& t)
{
    if (t.isEmpty()) {
        return 0;
    }
    const QString digits = QString(t).remove(QLatin1Char('.'));
    qint32 value = 0;
    if (!readWhole(digits, &value)) {
        throw AppError(QStringLiteral("\"%1\" is an invalid integer").arg(digits));
    }
    return value;
}

bool ReadWholeNumber(const QString& t, qint32* value)
{
    qint32 read = 0;
    const bool ok = readWhole(t, &read);
    if (value) {
        *value = ok ? read : 0;
    }
    return ok;
}

QString PlainNumberText(double v, const NumberFormat& fmt)
{
    if (v == 0) {
        return QStringLiteral("0");
    }
    QString text = QString::number(v, 'g', 15);
    text.replace(QLatin1Char('.'), fmt.decimal);
    return text;
}
