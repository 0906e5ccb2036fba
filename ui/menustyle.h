#pragma once

#include <QProxyStyle>

// Menus show their 18x18 icons unscaled.
class MenuIconStyle : public QProxyStyle
{
public:
    static constexpr int IconSize = 18;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
