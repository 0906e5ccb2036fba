#pragma once

#include "core/paper.h"

#include <QByteArray>
#include <QString>

// The ESC/POS commands the program sends. QtCore only: printing text needs nothing more.

// A one-bit picture in printer dots: rows of bytesPerRow() bytes, the leftmost dot in the highest
// bit, a set bit prints black. rows.size() is a multiple of bytesPerRow().
struct DotImage
{
    int width = 0;
    QByteArray rows;

    int bytesPerRow() const { return (width + 7) / 8; }
    int height() const { return width > 0 ? rows.size() / bytesPerRow() : 0; }
};

// ESC @: resets the printer's modes and clears its buffer.
QByteArray escPosInitialize();
// How many bytes job starts with that set the printer up and print nothing: ESC @, FS . and ESC t n,
// as a receipt's text job opens with a code page. The receipt's first line follows them.
int escPosPreambleLength(const QByteArray& job);

// GS v 0 (normal density) raster images of dots, in bands of at most EscPosRasterBandRows rows.
// The bits right of width in each row's last byte are sent as 0. An empty picture sends nothing.
QByteArray escPosRasterImage(const DotImage& dots);
// Bands keep each image within what small printers buffer.
constexpr int EscPosRasterBandRows = 256;

// ESC * 33 (24-dot double density) bit images for printers without GS v 0: bands of 24 rows, each
// ended by LF, with the line spacing at 24 dots meanwhile (ESC 3 24) and back to the default (ESC 2)
// after. An empty picture sends nothing.
QByteArray escPosBitImage24(const DotImage& dots);
// GS ( L graphics: each band of at most EscPosRasterBandRows rows stored (function 112) and printed
// (function 50) in turn. An empty picture sends nothing.
QByteArray escPosGraphics(const DotImage& dots);

// GS V B 0: feed the paper to the cutter and cut. The zero byte is part of the command.
QByteArray escPosCut();
// GS V 65 n and GS V 66 n: feed the paper until the last printed line has passed the cutter, then n
// motion units more (0-255), and cut fully or partly. GS V 66 0 is GS V B 0.
QByteArray escPosFeedFullCut(int n);
QByteArray escPosFeedPartialCut(int n);

// FS .: leaves the double-byte (Chinese) character mode some printers start in, in which bytes
// 0x80-0xFF pair up into one glyph and ESC t has no effect on them.
QByteArray escPosCancelKanji();
// ESC t n: the character code table for the bytes above 0x7F. n is 0-255.
QByteArray escPosCodeTable(int n);
// ESC a n: where the following lines, images and QR codes stand.
enum class EscPosAlignment
{
    Left = 0,
    Centre = 1,
    Right = 2
};
QByteArray escPosAlign(EscPosAlignment alignment);
// ESC d n: prints what the buffer holds and feeds n lines (0-255).
QByteArray escPosFeedLines(int n);
// ESC J n: prints what the buffer holds and feeds n dot rows (0-255).
QByteArray escPosFeedDots(int n);
// ESC p m t1 t2: a pulse on the cash drawer's pin 2 (m 0) or pin 5 (m 1), on for t1 x 2 ms and off
// for t2 x 2 ms.
QByteArray escPosDrawerPulse(int pin, int onTime, int offTime);
