#include "rawprint/escpos.h"

#include "rawprint/rawlayout.h"

namespace {

QByteArray RasterBand(const DotImage& dots, int top, int rows)
{
    const int bytesPerRow = dots.BytesPerRow();
    const int padding = dots.width % 8;
    QByteArray band("\x1dv0\x00", 4);
    band.append(char(bytesPerRow & 0xff)).append(char(bytesPerRow >> 8));
    band.append(char(rows & 0xff)).append(char(rows >> 8));
    for (int y = top; y < top + rows; ++y) {
        band.append(dots.rows.constData() + y * bytesPerRow, bytesPerRow);
        if (padding) {
            band[band.size() - 1] = char(uchar(band.back()) & uchar(0xff << (8 - padding)));
        }
    }
    return band;
}

} // namespace

int PaperDots(const QString& paper)
{
    return RawLineWidth(paper) == 32 ? 384 : 576;
}

QByteArray EscPosInitialize()
{
    return QByteArray("\x1b@", 2);
}

QByteArray EscPosRasterImage(const DotImage& dots)
{
    QByteArray image;
    const int height = dots.Height();
    for (int top = 0; top < height; top += EscPosRasterBandRows) {
        image += RasterBand(dots, top, qMin(EscPosRasterBandRows, height - top));
    }
    return image;
}

QByteArray EscPosCut()
{
    return QByteArray("\x1d\x56\x42\x00", 4);
}
