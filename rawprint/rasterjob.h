#pragma once

#include "rawprint/escpos.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>

// Where the logo is drawn on the page, in device pixels: (0,0)-(w + w div 3, h + h div 3).
QRect LogoRect(const QSize& picture);

// The logo as it prints: stretched by LogoRect, scaled down to maxDots keeping its aspect,
// dithered to black and white.
DotImage LogoDots(const QImage& logo, int maxDots);

// A drawn page as ESC/POS: ESC @, then the logo (stretched by LogoRect, scaled down to maxDots
// keeping its aspect, dithered to black and white) as GS v 0 raster bands. No logo: ESC @ only.
QByteArray EscPosRasterPage(const QImage* logo, int maxDots);

// Designed receipt pages as one ESC/POS job: ESC @, each page (drawn one pixel a dot, wider pages
// scaled down to maxDots keeping the aspect, dithered to black and white) as GS v 0 raster
// bands, then EscPosCut() when cut is on.
QByteArray EscPosPagesJob(const QList<QImage>& pages, int maxDots, bool cut);
