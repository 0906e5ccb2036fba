#pragma once

#include "core/printerprofile.h"
#include "rawprint/paper/glyphcells.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>

// The program's virtual receipt printer: renders an ESC/POS byte stream into the paper a 203-dpi
// thermal printer of the given width would print, one pixel per dot in an 8-bit indexed image. Text
// sits on the printer's character grid; raster images, bit images, stored graphics, barcodes and QR
// codes are printed as dots. What prints no dots is drawn in colour so it cannot be mistaken for
// print: the cut as a dashed tear line, the drawer pulse as a mark, and each command the renderer
// does not know as a box with its bytes in hex (with the commands after it, it never disappears
// silently). Any stream, however damaged, renders in time and memory linear in its size.
class PaperRenderer
{
public:
    static constexpr QRgb PaperColor = 0xFFFFFFFF;
    static constexpr QRgb DotColor = 0xFF000000;
    static constexpr QRgb CutColor = 0xFF808080;
    static constexpr QRgb DrawerColor = 0xFFE08000;
    static constexpr QRgb UnknownColor = 0xFFD00000;
    // 5 m of paper: a longer stream (a damaged job file) is shown up to there, with a note; the
    // rest of the stream is not read.
    static constexpr int MaxPaperDots = 40000;
    // Bytes one box lists; the rest are only counted ("+N byte").
    static constexpr int MaxListedBytes = 64;

    // dotsWide: 384 for 58 mm paper, 576 for 80 mm.
    explicit PaperRenderer(int dotsWide);
    ~PaperRenderer();

    // Reads bytes above 0x7F as the printer of profile prints them: on its code page table 0 until
    // ESC t selects another, with the profile's own ESC t number for its code page; bytes sent as
    // UTF-8 print one character a byte. Without a profile they are read as UTF-8 before any ESC t.
    void setProfile(const PrinterProfile& profile);

    // The paper for stream, from its first dot row to its last feed. Text without a closing line feed
    // is shown as the printer would print it at the next feed. Bytes above 0x7F are read as the code
    // page ESC t selected; before any ESC t (and after ESC @) see setProfile.
    QImage render(const QByteArray& stream);

    // The commands the last render showed as placeholders, as hex bytes ("1B 78"), in stream order;
    // neighbouring unknown commands form one entry, listing at most MaxListedBytes bytes.
    const QStringList& unknownCommands() const { return m_unknown; }

    // How the last render went: the QR codes it encoded and whether it stopped at the longest paper.
    struct Work
    {
        int qrEncodings = 0;
        bool cutShort = false;
    };
    const Work& work() const { return m_work; }

private:
    int m_width;
    GlyphCells m_glyphs;
    QImage m_buffer;
    QStringList m_unknown;
    std::optional<PrinterProfile> m_profile;
    Work m_work;
};
