#pragma once

#include "core/printerprofile.h"
#include "rawprint/escpos/escpos.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>

// Where the logo is drawn on the page, in device pixels: (0,0)-(w + w div 3, h + h div 3).
QRect logoRect(const QSize& picture);

// Tallest logo printed, in paper widths.
constexpr int LogoMaxPaperWidths = 3;

// The logo as it prints: stretched by LogoRect, scaled down to maxDots wide and
// LogoMaxPaperWidths x maxDots high keeping its aspect, dithered to black and white.
DotImage logoDots(const QImage& logo, int maxDots);

// A drawn page as ESC/POS: ESC @, then the logo (as LogoDots draws it) sent with the image command (GS v 0
// raster bands unless a printer profile chooses another). No logo, or Image::None: ESC @ only.
QByteArray escPosRasterPage(const QImage* logo, int maxDots,
                            PrinterProfile::Image image = PrinterProfile::Image::GsV0);

// Designed receipt pages as one ESC/POS job: ESC @, each page (drawn one pixel a dot, wider pages
// scaled down to maxDots keeping the aspect, dithered to black and white) sent with the image
// command, then escPosCut() when cut is on. Pages are nothing but pictures: Image::None throws
// AppError.
QByteArray escPosPagesJob(const QList<QImage>& pages, int maxDots, bool cut,
                          PrinterProfile::Image image = PrinterProfile::Image::GsV0);
