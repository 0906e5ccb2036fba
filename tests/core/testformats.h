#pragma once

#include "core/amount.h"

#include <QTest>

// The two regional conventions: comma decimal with dot grouping, and the reverse.
inline NumberFormat commaDecimal()
{
    return NumberFormat{QLatin1Char(','), QLatin1Char('.')};
}

inline NumberFormat dotDecimal()
{
    return NumberFormat{QLatin1Char('.'), QLatin1Char(',')};
}

inline NumberFormat formatNamed(const QString& name)
{
    return name == QLatin1String("comma") ? commaDecimal() : dotDecimal();
}

inline const char* const Conventions[] = {"comma", "dot"};
