/*
 * Keeps the paper as an 8-bit indexed image in a buffer the caller owns. ensure grows it by
 * doubling, up to the maximum height. stamp, fill and paste draw into it and clip at the edges.
 * take copies out the requested rows and blanks the buffer for reuse. m_used records the deepest
 * row asked for, so take clears only that many rows. Colours map to indices in one fixed
 * seven-entry table.
 */
#include "rawprint/paper/papercanvas.h"

#include "rawprint/paper/paperrenderer.h"

#include <QColor>
#include <cstring>

namespace {

// A buffer longer than most receipts is not kept after a render.
constexpr int kKeptHeight = 8192;

} // namespace

PaperCanvas::PaperCanvas(QImage& buffer, int width, int maxHeight) : m_image(buffer), m_maxHeight(maxHeight)
{
    // A buffer of another width is replaced by a blank one of 512 rows. A buffer of the same width
    // is reused as the last take left it.
    if (m_image.width() != width)
        m_image = blank(width, 512);
}

QImage PaperCanvas::take(int height)
{
    // The height is clamped to 1 through maxHeight. A buffer taller than kKeptHeight is dropped;
    // otherwise only the first m_used rows are zeroed.
    const QImage paper = m_image.copy(0, 0, width(), qBound(1, height, m_maxHeight));
    if (m_image.height() > kKeptHeight)
        m_image = blank(width(), kKeptHeight);
    else
        memset(m_image.bits(), 0, size_t(m_image.bytesPerLine()) * size_t(m_used));
    m_used = 0;
    return paper;
}

void PaperCanvas::ensure(int bottom)
{
    // Rows below maxHeight are never allocated. Growth doubles: a 512-row image asked for row 600
    // becomes 1024 rows.
    bottom = qMin(bottom, m_maxHeight);
    m_used = qMax(m_used, bottom);
    if (bottom <= m_image.height())
        return;
    QImage grown = blank(width(), qMin(qMax(bottom, m_image.height() * 2), m_maxHeight));
    // Both images have the same width and format, so rows share a stride and one memcpy moves all
    // the old rows.
    memcpy(grown.bits(), m_image.constBits(), size_t(m_image.sizeInBytes()));
    m_image.swap(grown);
}

void PaperCanvas::stamp(const DotGrid& d, int x0, int y0, int sx, int sy, QRgb color)
{
    ensure(y0 + d.height * sy);
    const uchar dot = index(color);
    const int bottom = qMin(y0 + d.height * sy, m_image.height());
    // The source row is (py - y0) / sy, so each dot row repeats sy times. With sy 3, image rows 0
    // to 2 come from dot row 0.
    for (int py = qMax(0, y0); py < bottom; ++py) {
        const char* row = d.dots.constData() + (py - y0) / sy * d.width;
        uchar* line = m_image.scanLine(py);
        for (int x = 0; x < d.width; ++x) {
            if (!row[x])
                continue;
            const int px = x0 + x * sx;
            // rx starts past any negative x, so pixels left of the edge are skipped.
            for (int rx = qMax(0, -px); rx < sx && px + rx < width(); ++rx)
                line[px + rx] = dot;
        }
    }
}

void PaperCanvas::paste(const QImage& rows, int y0)
{
    // The table holds the lightened drawer and unknown colours, so the fill of a filled note box
    // keeps its own index.
    const QImage indexed = rows.convertToFormat(QImage::Format_Indexed8, colors(), Qt::ThresholdDither);
    ensure(y0 + indexed.height());
    for (int y = 0; y < indexed.height() && y0 + y < m_image.height(); ++y)
        memcpy(m_image.scanLine(y0 + y), indexed.constScanLine(y), size_t(width()));
}

void PaperCanvas::fill(int x0, int y0, int w, int h, QRgb color)
{
    ensure(y0 + h);
    const uchar dot = index(color);
    for (int y = qMax(0, y0); y < qMin(y0 + h, m_image.height()); ++y) {
        uchar* line = m_image.scanLine(y);
        for (int x = qMax(0, x0); x < qMin(width(), x0 + w); ++x)
            line[x] = dot;
    }
}

const QVector<QRgb>& PaperCanvas::colors()
{
    static const QVector<QRgb> table{PaperRenderer::PaperColor,
                                     PaperRenderer::DotColor,
                                     PaperRenderer::CutColor,
                                     PaperRenderer::DrawerColor,
                                     PaperRenderer::UnknownColor,
                                     QColor(PaperRenderer::DrawerColor).lighter(170).rgb(),
                                     QColor(PaperRenderer::UnknownColor).lighter(170).rgb()};
    return table;
}

QImage PaperCanvas::blank(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(colors());
    image.fill(0);
    return image;
}

uchar PaperCanvas::index(QRgb color)
{
    // A colour missing from the table gets index 0, which is the paper colour.
    return uchar(qMax(0, colors().indexOf(color)));
}
