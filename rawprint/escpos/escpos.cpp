#include "rawprint/escpos/escpos.h"

#include "rawprint/escpos/escposcodes.h"

namespace {

QByteArray rasterBand(const DotImage& dots, int top, int rows)
{
    const int bytesPerRow = dots.bytesPerRow();
    const int padding = dots.width % 8;
    QByteArray band = escPosCommand(EscPosGs, "v0") + '\0';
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

QByteArray word(int n)
{
    QByteArray out;
    out.append(char(n & 0xff)).append(char((n >> 8) & 0xff));
    return out;
}

bool dot(const DotImage& dots, int x, int y)
{
    return uchar(dots.rows.at(y * dots.bytesPerRow() + x / 8)) & (0x80 >> (x % 8));
}

// One ESC * 33 line: 24 rows from top as columns of three bytes, the top dot in the highest bit;
// rows below the picture print white.
QByteArray bitImageBand(const DotImage& dots, int top)
{
    const int height = dots.height();
    QByteArray band = escPosCommand(EscPosEsc, "*\x21") + word(dots.width);
    band.reserve(band.size() + dots.width * 3 + 1);
    for (int x = 0; x < dots.width; ++x) {
        for (int slice = 0; slice < 3; ++slice) {
            uchar column = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int y = top + slice * 8 + bit;
                if (y < height && dot(dots, x, y)) {
                    column |= uchar(0x80 >> bit);
                }
            }
            band.append(char(column));
        }
    }
    return band + '\n';
}

// GS ( L pL pH m fn ...: m is always 48.
QByteArray graphicsFunction(char fn, const QByteArray& parameters)
{
    return escPosCommand(EscPosGs, "(L") + word(parameters.size() + 2) + '\x30' + fn + parameters;
}

} // namespace

QByteArray escPosInitialize()
{
    return escPosCommand(EscPosEsc, "@");
}

int escPosPreambleLength(const QByteArray& job)
{
    struct Setup
    {
        QByteArray command;
        int parameters;
    };
    const Setup setups[] = {
        {escPosInitialize(), 0}, {escPosCancelKanji(), 0}, {escPosCommand(EscPosEsc, "t"), 1}};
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

QByteArray escPosRasterImage(const DotImage& dots)
{
    QByteArray image;
    const int height = dots.height();
    for (int top = 0; top < height; top += EscPosRasterBandRows) {
        image += rasterBand(dots, top, qMin(EscPosRasterBandRows, height - top));
    }
    return image;
}

QByteArray escPosBitImage24(const DotImage& dots)
{
    const int height = dots.height();
    if (height == 0) {
        return QByteArray();
    }
    QByteArray image = escPosCommand(EscPosEsc, "3\x18");
    for (int top = 0; top < height; top += 24) {
        image += bitImageBand(dots, top);
    }
    return image + escPosCommand(EscPosEsc, "2");
}

QByteArray escPosGraphics(const DotImage& dots)
{
    QByteArray image;
    const int height = dots.height();
    for (int top = 0; top < height; top += EscPosRasterBandRows) {
        const int rows = qMin(EscPosRasterBandRows, height - top);
        // GS v 0's band carries the same rows with the same padding; only the header differs.
        const QByteArray data = rasterBand(dots, top, rows).mid(8);
        // a 48: monochrome, bx by 1: one dot a dot, c 49: first colour.
        image += graphicsFunction('\x70',
                                  QByteArray("\x30\x01\x01\x31", 4) + word(dots.width) + word(rows) + data);
        image += graphicsFunction('\x32', QByteArray());
    }
    return image;
}

QByteArray escPosCut()
{
    return escPosFeedPartialCut(0);
}

QByteArray escPosFeedFullCut(int n)
{
    return escPosCommand(EscPosGs, "VA") + char(n);
}

QByteArray escPosFeedPartialCut(int n)
{
    return escPosCommand(EscPosGs, "VB") + char(n);
}

QByteArray escPosCancelKanji()
{
    return escPosCommand(EscPosFs, ".");
}

QByteArray escPosCodeTable(int n)
{
    return escPosCommand(EscPosEsc, "t") + char(n);
}

QByteArray escPosAlign(EscPosAlignment alignment)
{
    return escPosCommand(EscPosEsc, "a") + char(alignment);
}

QByteArray escPosFeedLines(int n)
{
    return escPosCommand(EscPosEsc, "d") + char(n);
}

QByteArray escPosFeedDots(int n)
{
    return escPosCommand(EscPosEsc, "J") + char(n);
}

QByteArray escPosDrawerPulse(int pin, int onTime, int offTime)
{
    return escPosCommand(EscPosEsc, "p") + char(pin == 5 ? 1 : 0) + char(onTime) + char(offTime);
}
