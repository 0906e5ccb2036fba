#include "core/amount.h"

#include "core/rupiah.h"

#include <QLocale>
#include <QVarLengthArray>
#include <cmath>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int skipSpaces(QStringView t, int i)
{
    while (i < t.size() && t.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    return i;
}

int skipSign(QStringView t, int i)
{
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        ++i;
    }
    return i;
}

int skipDigits(QStringView t, int i)
{
    while (i < t.size() && isAsciiDigit(t.at(i))) {
        ++i;
    }
    return i;
}

// Leading spaces, sign, digits with at most one '.', optional exponent; nothing after.
bool isDecimalText(QStringView t)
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

double roundedAmount(double v)
{
    if (v < 0) {
        return -roundedAmount(-v);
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
    return groupedRupiah(static_cast<qint64>(std::round(v)));
}

QString TandaKoma(const NumberFormat& fmt)
{
    return QString(fmt.decimal);
}

namespace {

constexpr int None = -1;

// ReadNumber of t with every `dropped` removed and every `from` replaced by `to` first (None: no
// character). Built on the stack: a long receipt reads three numbers a row.
NumberRead readMapped(const QString& t, const NumberFormat& fmt, int dropped, int from, QChar to)
{
    QVarLengthArray<QChar, 64> text;
    bool pointSeen = false;
    for (QChar c : t) {
        if (c.unicode() == dropped) {
            continue;
        }
        if (c.unicode() == from) {
            c = to;
        }
        if ((fmt.thousands != fmt.decimal && c == fmt.thousands) ||
            (fmt.decimal != QLatin1Char('.') && c == QLatin1Char('.'))) {
            return {};
        }
        if (c == fmt.decimal && !pointSeen) {
            c = QLatin1Char('.');
            pointSeen = true;
        }
        text.append(c);
    }
    const QStringView view(text.constData(), text.size());
    if (!isDecimalText(view)) {
        return {};
    }
    // C-locale conversion: the process locale may use another decimal mark.
    // The syntax is checked already, so a failure here is out of range: an underflow reads as
    // 0, an overflow does not read.
    static const QLocale c = QLocale::c();
    bool ok = false;
    const double value = c.toDouble(view.mid(skipSpaces(view, 0)), &ok);
    if (!std::isfinite(value)) {
        return {};
    }
    return {true, ok ? value : 0.0};
}

} // namespace

NumberRead ReadNumber(const QString& t, const NumberFormat& fmt)
{
    return readMapped(t, fmt, None, None, QChar());
}

NumberRead ReadPrice(const QString& t, const NumberFormat& fmt)
{
    return readMapped(t, fmt, '.', None, QChar());
}

NumberRead ReadQuantity(const QString& t, const NumberFormat& fmt)
{
    return readMapped(t, fmt, None, ',', fmt.decimal);
}

NumberRead ReadPercent(const QString& t, const NumberFormat& fmt)
{
    return readMapped(t, fmt, '%', None, QChar());
}

QString PlainNumberText(double v, const NumberFormat& fmt)
{
    if (v == 0) {
        return QStringLiteral("0");
    }
    // Whole numbers within 15 digits print as their digits: the integer form is the fast one.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        return QString::number(static_cast<qint64>(v));
    }
    QString text = QString::number(v, 'g', 15);
    text.replace(QLatin1Char('.'), fmt.decimal);
    return text;
}
