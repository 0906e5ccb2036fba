#pragma once

#include "rawprint/paper/paperrenderer.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <ZXing/ReadBarcode.h>

// What tests look at on a rendered paper.

// The box around all printed dots.
inline QRect InkBox(const QImage& paper)
{
    QRect box;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            if (paper.pixel(x, y) == PaperRenderer::DotColor)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Blank paper added around a rendered paper before reading a code from it.
constexpr int QrSheetMargin = 32;

// The first barcode of formats on a rendered paper as a scanner would read it; invalid when none is
// found. The paper's blank margins outside the printable width give the code its quiet zone.
inline ZXing::Result DecodeBarcode(const QImage& paper, ZXing::BarcodeFormats formats)
{
    const QImage gray = paper.convertToFormat(QImage::Format_Grayscale8);
    QImage sheet(gray.width() + 2 * QrSheetMargin, gray.height() + 2 * QrSheetMargin,
                 QImage::Format_Grayscale8);
    sheet.fill(255);
    for (int y = 0; y < gray.height(); ++y)
        memcpy(sheet.scanLine(y + QrSheetMargin) + QrSheetMargin, gray.constScanLine(y),
               size_t(gray.width()));
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    // Codabar's start and stop characters are part of the data a printer is sent.
    hints.setReturnCodabarStartEnd(true);
    return ZXing::ReadBarcode(ZXing::ImageView(sheet.constBits(), sheet.width(), sheet.height(),
                                               ZXing::ImageFormat::Lum, int(sheet.bytesPerLine())),
                              hints);
}

// The QR code on a rendered paper as a phone camera would read it.
inline ZXing::Result ReadQr(const QImage& paper)
{
    return DecodeBarcode(paper, ZXing::BarcodeFormat::QRCode);
}

// The payload of the QR code on a rendered paper; empty when none is found.
inline QByteArray DecodeQr(const QImage& paper)
{
    const ZXing::Result result = ReadQr(paper);
    if (!result.isValid())
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(result.bytes().data()), int(result.bytes().size()));
}

inline bool IsDot(const QImage& paper, int x, int y)
{
    return paper.pixel(x, y) == PaperRenderer::DotColor;
}

// The white around the QR code on a rendered paper, in whole modules, least of the four sides; -1
// when no code is read. Each side counts blank dot rows (or columns) from the symbol's edge to the
// next dot or the paper's edge, across the symbol and 4 modules beyond each of its ends.
inline int QrQuietModules(const QImage& paper)
{
    const ZXing::Result result = ReadQr(paper);
    if (!result.isValid())
        return -1;
    QRect found;
    for (const auto& corner : result.position())
        found |= QRect(corner.x - QrSheetMargin, corner.y - QrSheetMargin, 1, 1);
    // The reader's corners may fall a dot or two inside the symbol.
    const QRect near = found.adjusted(-3, -3, 3, 3) & paper.rect();
    const QRect symbol = InkBox(paper.copy(near)).translated(near.topLeft());
    // The top-left finder pattern's top edge: 7 dark modules.
    int run = 0;
    while (symbol.left() + run < paper.width() && IsDot(paper, symbol.left() + run, symbol.top()))
        ++run;
    const int module = run / 7;
    if (module == 0)
        return -1;
    const QRect around = symbol.adjusted(-4 * module, -4 * module, 4 * module, 4 * module) & paper.rect();
    const auto blank = [&paper](const QRect& strip) { return InkBox(paper.copy(strip)).isEmpty(); };
    // Blank rows (or columns) from the symbol's edge outwards, step by step until end.
    const auto blankRun = [&](int from, int step, int end, bool rows) {
        int n = 0;
        for (int i = from; i != end; i += step, ++n)
            if (!blank(rows ? QRect(around.left(), i, around.width(), 1)
                            : QRect(i, around.top(), 1, around.height())))
                break;
        return n;
    };
    const int above = blankRun(symbol.top() - 1, -1, -1, true);
    const int below = blankRun(symbol.bottom() + 1, 1, paper.height(), true);
    const int left = blankRun(symbol.left() - 1, -1, -1, false);
    const int right = blankRun(symbol.right() + 1, 1, paper.width(), false);
    return qMin(qMin(above, below), qMin(left, right)) / module;
}
