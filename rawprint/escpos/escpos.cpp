#include "rawprint/escpos/escpos.h"

#include "rawprint/escpos/escposcodes.h"

namespace {

QByteArray RasterBand(const DotImage& dots, int top, int rows)
{
    const int bytesPerRow = dots.BytesPerRow();
    const int padding = dots.width % 8;
    QByteArray band = EscPosCommand(EscPosGs, "v0") + '\0';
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

QByteArray Word(int n)
{
    QByteArray out;
    out.append(char(n & 0xff)).append(char((n >> 8) & 0xff));
    return out;
}

bool Dot(const DotImage& dots, int x, int y)
{
    return uchar(dots.rows.at(y * dots.BytesPerRow() + x / 8)) & (0x80 >> (x % 8));
}

// One ESC * 33 line: 24 rows from top as columns of three bytes, the top dot in the highest bit;
// rows below the picture print white.
QByteArray BitImageBand(const DotImage& dots, int top)
{
    const int height = dots.Height();
    QByteArray band = EscPosCommand(EscPosEsc, "*\x21") + Word(dots.width);
    band.reserve(band.size() + dots.width * 3 + 1);
    for (int x = 0; x < dots.width; ++x) {
        for (int slice = 0; slice < 3; ++slice) {
            uchar column = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int y = top + slice * 8 + bit;
                if (y < height && Dot(dots, x, y)) {
                    column |= uchar(0x80 >> bit);
                }
            }
            band.append(char(column));
        }
    }
    return band + '\n';
}

// GS ( L pL pH m fn ...: m is always 48.
QByteArray GraphicsFunction(char fn, const QByteArray& parameters)
{
    return EscPosCommand(EscPosGs, "(L") + Word(parameters.size() + 2) + '\x30' + fn + parameters;
}

} // namespace

QByteArray EscPosInitialize()
{
    return EscPosCommand(EscPosEsc, "@");
}

int EscPosPreambleLength(const QByteArray& job)
{
    struct Setup
    {
        QByteArray command;
        int parameters;
    };
    const Setup setups[] = {
        {EscPosInitialize(), 0}, {EscPosCancelKanji(), 0}, {EscPosCommand(EscPosEsc, "t"), 1}};
    int at = 0;
    for (bool found = true; found;) {
        found = false;
        for (const Setup& setup : setups) {
            const int length = setup.command.size() + setup.parameters;
            if (job.mid(at, setup.command.size()) == setup.command && job.size() >= at + length) {
                at += length;
                found = true;
            }
        }
    }
    return at;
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

QByteArray EscPosBitImage24(const DotImage& dots)
{
    const int height = dots.Height();
    if (height == 0) {
        return QByteArray();
    }
    QByteArray image = EscPosCommand(EscPosEsc, "3\x18");
    for (int top = 0; top < height; top += 24) {
        image += BitImageBand(dots, top);
    }
    return image + EscPosCommand(EscPosEsc, "2");
}

QByteArray EscPosGraphics(const DotImage& dots)
{
    QByteArray image;
    const int height = dots.Height();
    for (int top = 0; top < height; top += EscPosRasterBandRows) {
        const int rows = qMin(EscPosRasterBandRows, height - top);
        // GS v 0's band carries the same rows with the same padding; only the header differs.
        const QByteArray data = RasterBand(dots, top, rows).mid(8);
        // a 48: monochrome, bx by 1: one dot a dot, c 49: first colour.
        image += GraphicsFunction('\x70',
                                  QByteArray("\x30\x01\x01\x31", 4) + Word(dots.width) + Word(rows) + data);
        image += GraphicsFunction('\x32', QByteArray());
    }
    return image;
}

QByteArray EscPosCut()
{
    return EscPosFeedPartialCut(0);
}

QByteArray EscPosFeedFullCut(int n)
{
    return EscPosCommand(EscPosGs, "VA") + char(n);
}

QByteArray EscPosFeedPartialCut(int n)
{
    return EscPosCommand(EscPosGs, "VB") + char(n);
}

QByteArray EscPosCancelKanji()
{
    return EscPosCommand(EscPosFs, ".");
}

QByteArray EscPosCodeTable(int n)
{
    return EscPosCommand(EscPosEsc, "t") + char(n);
}

QByteArray EscPosAlign(EscPosAlignment alignment)
{
    return EscPosCommand(EscPosEsc, "a") + char(alignment);
}

QByteArray EscPosFeedLines(int n)
{
    return EscPosCommand(EscPosEsc, "d") + char(n);
}

QByteArray EscPosFeedDots(int n)
{
    return EscPosCommand(EscPosEsc, "J") + char(n);
}

QByteArray EscPosDrawerPulse(int pin, int onTime, int offTime)
{
    return EscPosCommand(EscPosEsc, "p") + char(pin == 5 ? 1 : 0) + char(onTime) + char(offTime);
}
