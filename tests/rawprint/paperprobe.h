#pragma once

#include "rawprint/paperrenderer.h"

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

// The first barcode of formats on a rendered paper as a scanner would read it; invalid when none is
// found. The paper's blank margins outside the printable width give the code its quiet zone.
inline ZXing::Result DecodeBarcode(const QImage& paper, ZXing::BarcodeFormats formats)
{
    constexpr int margin = 32;
    const QImage gray = paper.convertToFormat(QImage::Format_Grayscale8);
    QImage sheet(gray.width() + 2 * margin, gray.height() + 2 * margin, QImage::Format_Grayscale8);
    sheet.fill(255);
    for (int y = 0; y < gray.height(); ++y)
        memcpy(sheet.scanLine(y + margin) + margin, gray.constScanLine(y), size_t(gray.width()));
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    // Codabar's start and stop characters are part of the data a printer is sent.
    hints.setReturnCodabarStartEnd(true);
    return ZXing::ReadBarcode(ZXing::ImageView(sheet.constBits(), sheet.width(), sheet.height(),
                                               ZXing::ImageFormat::Lum, int(sheet.bytesPerLine())),
                              hints);
}

// The payload of the QR code on a rendered paper as a phone camera would read it; empty when none is
// found.
inline QByteArray DecodeQr(const QImage& paper)
{
    const ZXing::Result result = DecodeBarcode(paper, ZXing::BarcodeFormat::QRCode);
    if (!result.isValid())
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(result.bytes().data()), int(result.bytes().size()));
}
