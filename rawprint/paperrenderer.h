#pragma once

#include "rawprint/glyphcells.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <memory>

// The program's virtual receipt printer: renders an ESC/POS byte stream into the paper a 203-dpi
// thermal printer of the given width would print, one pixel per dot in an 8-bit indexed image. Text
// sits on the printer's character grid; raster images, bit images, stored graphics and QR codes are
// printed as dots. What prints no dots is drawn in colour so it cannot be mistaken for print: the cut
// as a dashed tear line, the drawer pulse as a mark, and each command the renderer does not know as a
// box with its bytes in hex (with the commands after it, it never disappears silently).
class PaperRenderer
{
public:
    static constexpr QRgb PaperColor = 0xFFFFFFFF;
    static constexpr QRgb DotColor = 0xFF000000;
    static constexpr QRgb CutColor = 0xFF808080;
    static constexpr QRgb DrawerColor = 0xFFE08000;
    static constexpr QRgb UnknownColor = 0xFFD00000;
    // 5 m of paper: a longer stream (a damaged job file) is shown up to there, with a note.
    static constexpr int MaxPaperDots = 40000;

    // dotsWide: 384 for 58 mm paper, 576 for 80 mm.
    explicit PaperRenderer(int dotsWide);
    ~PaperRenderer();

    // The paper for stream, from its first dot row to its last feed. Text without a closing line feed
    // is shown as the printer would print it at the next feed. Bytes above 0x7F are read as the code
    // page ESC t selected; before any ESC t (and after ESC @) as UTF-8, each character printed in the
    // first of the cells its bytes take, so columns stay where the printer puts them.
    QImage render(const QByteArray& stream);

    // The commands the last render showed as placeholders, as hex bytes ("1B 78"), in stream order;
    // neighbouring unknown commands form one entry.
    const QStringList& unknownCommands() const { return m_unknown; }

private:
    int m_width;
    GlyphCells m_glyphs;
    QImage m_buffer;
    QStringList m_unknown;
};
