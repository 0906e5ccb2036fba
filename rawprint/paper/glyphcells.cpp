/*
 * Draws characters in a monospace font into fixed dot cells. The constructor sizes four fonts once
 * (A and B, each regular and bold). glyph then draws each character on first request, turns it
 * into dots by threshold and caches it under a key packing the character, font and weight.
 */
#include "rawprint/paper/glyphcells.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// The largest pixel size at which the monospace font's advance fits the cell width.
QFont cellFont(const QSize& cell, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setBold(bold);
    // Steps down one pixel at a time from the cell height and stops at the first size where 'M'
    // fits. If none fits above 5 px, the font stays at 5 px.
    for (int px = cell.height(); px > 4; --px) {
        font.setPixelSize(px);
        const QFontMetrics m(font);
        if (m.horizontalAdvance(QLatin1Char('M')) <= cell.width() && m.height() <= cell.height() + 1)
            break;
    }
    return font;
}

} // namespace

GlyphCells::GlyphCells()
{
    for (const Font f : {Font::A, Font::B})
        for (const bool bold : {false, true})
            m_fonts[int(f)][bold] = cellFont(cellSize(f), bold);
}

QSize GlyphCells::cellSize(Font font)
{
    return font == Font::A ? QSize(12, 24) : QSize(9, 17);
}

const DotGrid& GlyphCells::glyph(char32_t c, Font font, bool bold)
{
    // Bit 0 holds bold, bit 1 holds Font B and the higher bits hold the code point. For example,
    // 'A' (0x41) in bold Font B gives 0x107.
    const quint64 key = (quint64(c) << 2) | (quint64(font == Font::B) << 1) | quint64(bold);
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.emplace(key, draw(c, font, bold)).first;
    return it->second;
}

DotGrid GlyphCells::draw(char32_t c, Font font, bool bold) const
{
    const QSize cell = cellSize(font);
    DotGrid dots(cell.width(), cell.height());
    const QString text = QString::fromUcs4(&c, 1);
    // Whitespace is not drawn and returns an all-blank cell of the font's size.
    if (text.trimmed().isEmpty())
        return dots;
    QImage canvas(cell, QImage::Format_Grayscale8);
    canvas.fill(255);
    {
        QPainter p(&canvas);
        const QFont& f = m_fonts[int(font)][bold];
        p.setFont(f);
        p.setPen(Qt::black);
        const QFontMetrics m(f);
        // The glyph is centred vertically on the font height and horizontally on its own advance.
        // Pixels darker than 128 become dots.
        const int top = (cell.height() - m.height()) / 2;
        p.drawText(QPointF((cell.width() - m.horizontalAdvance(text)) / 2.0, top + m.ascent()), text);
    }
    for (int y = 0; y < cell.height(); ++y) {
        const uchar* line = canvas.constScanLine(y);
        for (int x = 0; x < cell.width(); ++x)
            if (line[x] < 128)
                dots.set(x, y);
    }
    return dots;
}
