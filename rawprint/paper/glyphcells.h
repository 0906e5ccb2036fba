#pragma once

#include "rawprint/paper/dotgrid.h"

#include <QFont>
#include <QSize>
#include <unordered_map>

// Characters as a receipt printer's fonts print them: each glyph thresholded to dots in its cell,
// Font A 12x24, Font B 9x17. Glyphs are drawn once and kept.
class GlyphCells
{
public:
    enum class Font
    {
        A,
        B,
    };

    GlyphCells();
    static QSize cellSize(Font font);
    // Stays valid as long as this object lives.
    const DotGrid& glyph(char32_t c, Font font, bool bold);

private:
    DotGrid draw(char32_t c, Font font, bool bold) const;

    QFont m_fonts[2][2];
    std::unordered_map<quint64, DotGrid> m_cache;
};
