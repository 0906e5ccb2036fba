#pragma once

#include <QByteArray>
#include <QString>

// The ESC/POS commands the program sends. QtCore only: printing text needs nothing more.

// Printer dots across the paper: 384 for "58", 576 for "80". Throws AppError for any other paper.
int PaperDots(const QString& paper);

// A one-bit picture in printer dots: rows of BytesPerRow() bytes, the leftmost dot in the highest
// bit, a set bit prints black. rows.size() is a multiple of BytesPerRow().
struct DotImage
{
    int width = 0;
    QByteArray rows;

    int BytesPerRow() const { return (width + 7) / 8; }
    int Height() const { return width > 0 ? rows.size() / BytesPerRow() : 0; }
};

// ESC @: resets the printer's modes and clears its buffer.
QByteArray EscPosInitialize();

// GS v 0 (normal density) raster images of dots, in bands of at most EscPosRasterBandRows rows.
// The bits right of width in each row's last byte are sent as 0. An empty picture sends nothing.
QByteArray EscPosRasterImage(const DotImage& dots);
// Bands keep each image within what small printers buffer.
constexpr int EscPosRasterBandRows = 256;

// GS V B 0: feed the paper to the cutter and cut. The zero byte is part of the command.
QByteArray EscPosCut();
