/*
 * Reports IconSize for small icons, the size menus draw; other metrics come from the base style.
 */
#include "ui/menustyle.h"

int MenuIconStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_SmallIconSize) {
        return IconSize;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
