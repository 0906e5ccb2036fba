#pragma once

#include <QChar>
#include <QString>

// The regional separators, read once at start and passed to every reader.
struct NumberFormat
{
    QChar decimal = QLatin1Char(',');
    QChar thousands = QLatin1Char('.');

    static NumberFormat system();
    static NumberFormat fromLocaleName(const QString& name);
};

struct NumberRead
{
    bool ok = false;
    double value = 0;
};

QString FormatAmount(double v);
// The whole number that FormatAmount shows for v (0 for magnitudes below 1).
double roundedAmount(double v);
QString TandaKoma(const NumberFormat& fmt);
NumberRead ReadNumber(const QString& t, const NumberFormat& fmt);
NumberRead ReadPrice(const QString& t, const NumberFormat& fmt);
NumberRead ReadQuantity(const QString& t, const NumberFormat& fmt);
NumberRead ReadPercent(const QString& t, const NumberFormat& fmt);
QString PlainNumberText(double v, const NumberFormat& fmt);
