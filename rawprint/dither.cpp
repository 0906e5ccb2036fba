#include "rawprint/dither.h"

void flattenOnWhite(QImage& image)
{
    const auto onWhite = [](int channel, int alpha) {
        return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            line[x] = qRgb(onWhite(qRed(line[x]), alpha), onWhite(qGreen(line[x]), alpha),
                           onWhite(qBlue(line[x]), alpha));
        }
    }
}

DotImage ditheredDots(const QImage& picture)
{
    if (picture.isNull()) {
        return {};
    }
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    flattenOnWhite(image);
    const QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
    DotImage dots;
    dots.width = mono.width();
    const int bytesPerRow = dots.bytesPerRow();
    // Which palette entry is black depends on how the conversion built the palette.
    const bool blackIsOne = qGray(mono.color(1)) < qGray(mono.color(0));
    dots.rows.reserve(bytesPerRow * mono.height());
    for (int y = 0; y < mono.height(); ++y) {
        const uchar* line = mono.constScanLine(y);
        for (int x = 0; x < bytesPerRow; ++x) {
            dots.rows.append(char(blackIsOne ? line[x] : uchar(~line[x])));
        }
    }
    return dots;
}
