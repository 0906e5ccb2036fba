#include "rawprint/paperrenderer.h"

#include "core/apperror.h"
#include "core/codepage.h"
#include "rawprint/qrmatrix.h"

#include <QFontMetrics>
#include <QPainter>
#include <deque>
#include <optional>
#include <vector>

namespace {

// 3.75 mm, what ESC 2 and ESC @ set on 203-dpi printers.
constexpr int kDefaultLineSpacing = 30;
// Height of a drawer mark or an unknown-command box.
constexpr int kBandHeight = 26;
constexpr int kCutBandHeight = 10;
constexpr int kDefaultTabColumns = 8;
constexpr int kDefaultQrModule = 3;
constexpr int kDotsPerMetre = 8000;

// Length of commands that are known but not drawn, by their second byte; 0: unknown.
int fixedLength(quint8 prefix, quint8 c)
{
    static const char esc[] = "$4%3=3?3\\4R3r3U3V3{3L2S2T3WAc4u3v2B4<2";
    static const char gs[] = "B3H3I3L4P4W4a3b3f3h3r3w3:2^5E3\\4$4/3T3";
    static const char fs[] = ".2&2!3-3C3S4W3p4";
    const char* table = prefix == 0x1B ? esc : prefix == 0x1D ? gs : fs;
    for (const char* t = table; *t; t += 2)
        if (quint8(t[0]) == c)
            return t[1] == 'A' ? 10 : t[1] - '0';
    return 0;
}

// The paper, one byte per dot (an index into its few colours), grown as the stream feeds it. It
// draws into the renderer's buffer, which is kept blank between renders: fresh large images cost
// more than the drawing.
class Paper
{
public:
    Paper(QImage& buffer, int width) : m_image(buffer)
    {
        if (m_image.width() != width)
            m_image = blank(width, 512);
    }

    int width() const { return m_image.width(); }

    // The paper so far; the buffer is left blank for the next render.
    QImage take(int height)
    {
        const QImage paper = m_image.copy(0, 0, width(), qMax(1, height));
        if (m_image.height() > kKeptHeight)
            m_image = blank(width(), kKeptHeight);
        else
            memset(m_image.bits(), 0, size_t(m_image.bytesPerLine()) * size_t(m_used));
        m_used = 0;
        return paper;
    }

    // Grows up to the longest paper shown; what lies below is lost.
    void ensure(int bottom)
    {
        bottom = qMin(bottom, PaperRenderer::MaxPaperDots);
        m_used = qMax(m_used, bottom);
        if (bottom <= m_image.height())
            return;
        QImage grown = blank(width(), qMin(qMax(bottom, m_image.height() * 2), PaperRenderer::MaxPaperDots));
        memcpy(grown.bits(), m_image.constBits(), size_t(m_image.sizeInBytes()));
        m_image.swap(grown);
    }

    // Dots of d, each sx by sy image pixels, at (x0, y0); what passes the right edge is lost.
    void stamp(const DotGrid& d, int x0, int y0, int sx, int sy)
    {
        ensure(y0 + d.height * sy);
        for (int y = 0; y < d.height; ++y) {
            const char* row = d.dots.constData() + y * d.width;
            for (int ry = 0; ry < sy && y0 + y * sy + ry < m_image.height(); ++ry) {
                uchar* line = m_image.scanLine(y0 + y * sy + ry);
                for (int x = 0; x < d.width; ++x) {
                    if (!row[x])
                        continue;
                    const int px = x0 + x * sx;
                    for (int rx = 0; rx < sx && px + rx < width(); ++rx)
                        line[px + rx] = kDot;
                }
            }
        }
    }

    // Rows drawn elsewhere, as full-width lines from y0 on.
    void paste(const QImage& rows, int y0)
    {
        const QImage indexed = rows.convertToFormat(QImage::Format_Indexed8, colors(), Qt::ThresholdDither);
        ensure(y0 + indexed.height());
        for (int y = 0; y < indexed.height() && y0 + y < m_image.height(); ++y)
            memcpy(m_image.scanLine(y0 + y), indexed.constScanLine(y), size_t(width()));
    }

    void fill(int x0, int y0, int w, int h, QRgb color)
    {
        ensure(y0 + h);
        const uchar index = uchar(colors().indexOf(color));
        for (int y = y0; y < qMin(y0 + h, m_image.height()); ++y) {
            uchar* line = m_image.scanLine(y);
            for (int x = qMax(0, x0); x < qMin(width(), x0 + w); ++x)
                line[x] = index;
        }
    }

private:
    static constexpr uchar kDot = 1;
    // A buffer longer than most receipts is not kept after a render.
    static constexpr int kKeptHeight = 8192;

    static const QVector<QRgb>& colors()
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

    static QImage blank(int width, int height)
    {
        QImage image(width, height, QImage::Format_Indexed8);
        image.setColorTable(colors());
        image.fill(0);
        return image;
    }

    QImage& m_image;
    int m_used = 0;
};

struct LineItem
{
    int x;
    const DotGrid* image;
    int sx;
    int sy;
    int underline;
};

DotGrid rowMajorBits(const QByteArray& bytes, int offset, int bytesPerRow, int rows)
{
    DotGrid d(bytesPerRow * 8, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < d.width; ++x)
            if (quint8(bytes.at(offset + y * bytesPerRow + x / 8)) & (0x80 >> (x % 8)))
                d.set(x, y);
    return d;
}

class Interpreter
{
public:
    Interpreter(const QByteArray& stream, QImage& buffer, int width, GlyphCells& glyphs, QStringList& unknown)
        : m_s(stream), m_paper(buffer, width), m_glyphs(glyphs), m_unknownList(unknown)
    {
        reset();
    }

    QImage run()
    {
        while (m_pos < m_s.size() && m_y < PaperRenderer::MaxPaperDots)
            dispatch();
        if (m_pos < m_s.size() || m_y > PaperRenderer::MaxPaperDots) {
            m_y = PaperRenderer::MaxPaperDots - kBandHeight;
            band(PaperRenderer::UnknownColor,
                 QStringLiteral("Pratinjau berhenti di sini: kertas lebih dari %1 m")
                     .arg(PaperRenderer::MaxPaperDots / kDotsPerMetre),
                 true);
            return m_paper.take(m_y);
        }
        settle();
        if (!m_items.empty())
            printLine(m_lineSpacing);
        return m_paper.take(m_y);
    }

private:
    int left() const { return m_s.size() - m_pos; }
    quint8 at(int offset) const { return quint8(m_s.at(m_pos + offset)); }
    int word(int offset) const { return at(offset) | (at(offset + 1) << 8); }
    GlyphCells::Font font() const { return m_fontB ? GlyphCells::Font::B : GlyphCells::Font::A; }

    // A truncated command goes to the placeholder with the rest of the stream.
    bool need(int length)
    {
        if (left() >= length)
            return true;
        unknown(left());
        return false;
    }

    void reset()
    {
        m_bold = false;
        m_fontB = false;
        m_underline = 0;
        m_sx = m_sy = 1;
        m_align = 0;
        m_charSpacing = 0;
        m_lineSpacing = kDefaultLineSpacing;
        m_codePage.reset();
        m_tabs.clear();
        for (int c = kDefaultTabColumns; c < 256; c += kDefaultTabColumns)
            m_tabs.push_back(c);
        m_items.clear();
        m_lineImages.clear();
        m_lineX = 0;
        m_qrData.clear();
        m_qrModule = kDefaultQrModule;
        m_qrLevel = QrMatrix::Level::L;
        m_graphics.reset();
    }

    void dispatch()
    {
        const quint8 b = at(0);
        switch (b) {
        case 0x0A:
            ++m_pos;
            printLine(m_lineSpacing);
            return;
        case 0x0D: // CR LF ends a line on these printers; the LF feeds.
            ++m_pos;
            return;
        case 0x09:
            ++m_pos;
            tab();
            return;
        case 0x1B:
            escape();
            return;
        case 0x1D:
            groupSeparator();
            return;
        case 0x1C:
            fileSeparator();
            return;
        case 0x10:
            dataLinkEscape();
            return;
        default:
            if (b < 0x20 || b == 0x7F)
                unknown(1);
            else
                text();
        }
    }

    void escape()
    {
        if (!need(2))
            return;
        const quint8 c = at(1);
        switch (c) {
        case '@':
            m_pos += 2;
            reset();
            return;
        case '2':
            m_pos += 2;
            m_lineSpacing = kDefaultLineSpacing;
            return;
        case 'i':
        case 'm':
            m_pos += 2;
            cut(c == 'm', 0);
            return;
        case 'p':
            drawerPulse();
            return;
        case '*':
            bitImage();
            return;
        case 'D':
            tabStops();
            return;
        case '(':
            parenthesized();
            return;
        default:
            break;
        }
        static const QByteArray withOneArg("EG!-aM3tJd ");
        if (!withOneArg.contains(char(c))) {
            unknown(qMax(2, qMin(left(), fixedLength(0x1B, c))));
            return;
        }
        if (!need(3))
            return;
        const int n = at(2);
        switch (c) {
        case 'E':
        case 'G':
            m_bold = n & 1;
            break;
        case '!':
            m_fontB = n & 0x01;
            m_bold = n & 0x08;
            m_sy = (n & 0x10) ? 2 : 1;
            m_sx = (n & 0x20) ? 2 : 1;
            m_underline = (n & 0x80) ? 1 : 0;
            break;
        case '-':
        case 'a':
            if (n % 48 > 2 || n > 50) {
                unknown(3);
                return;
            }
            (c == '-' ? m_underline : m_align) = n % 48;
            break;
        case 'M':
            m_fontB = n == 1 || n == 49;
            break;
        case '3':
            m_lineSpacing = n;
            break;
        case ' ':
            m_charSpacing = n;
            break;
        case 't': {
            const auto page = CodePageText::fromEscTNumber(n);
            if (!page) {
                unknown(3);
                return;
            }
            m_codePage = page;
            break;
        }
        case 'J':
            m_pos += 3;
            printLine(n);
            return;
        case 'd':
            m_pos += 3;
            printLine(n * m_lineSpacing);
            return;
        }
        m_pos += 3;
    }

    // ESC p m t1 t2: pulse on pin 2 (m 0 or 48) or 5 (1 or 49), t1 x 2 ms.
    void drawerPulse()
    {
        if (!need(5))
            return;
        const int m = at(2);
        if (m % 48 > 1 || m > 49) {
            unknown(5);
            return;
        }
        const int ms = at(3) * 2;
        m_pos += 5;
        drawer((m & 1) ? 5 : 2, ms);
    }

    void groupSeparator()
    {
        if (!need(2))
            return;
        const quint8 c = at(1);
        switch (c) {
        case '!':
            if (need(3)) {
                m_sx = ((at(2) >> 4) & 7) + 1;
                m_sy = (at(2) & 7) + 1;
                m_pos += 3;
            }
            return;
        case 'v':
            if (left() >= 3 && at(2) == '0')
                raster();
            else
                unknown(2);
            return;
        case 'V':
            paperCut();
            return;
        case '(':
            if (left() >= 3 && at(2) == 'k')
                qrFunction();
            else if (left() >= 3 && at(2) == 'L')
                graphicsFunction(5, 2);
            else
                parenthesized();
            return;
        case '8':
            if (left() >= 3 && at(2) == 'L')
                graphicsFunction(7, 4);
            else
                unknown(2);
            return;
        case 'k':
            barcode();
            return;
        case '*': // GS * x y d: defines a downloaded image
            if (need(4))
                unknown(qMin(left(), 4 + at(2) * at(3) * 8));
            return;
        default:
            unknown(qMax(2, qMin(left(), fixedLength(0x1D, c))));
        }
    }

    void fileSeparator()
    {
        if (!need(2))
            return;
        if (at(1) == '(')
            parenthesized();
        else
            unknown(qMax(2, qMin(left(), fixedLength(0x1C, at(1)))));
    }

    void dataLinkEscape()
    {
        // DLE DC4 1 m t: the real-time drawer pulse, t x 100 ms.
        if (left() >= 5 && at(1) == 0x14 && at(2) == 1 && at(3) <= 1) {
            const int pin = at(3) ? 5 : 2;
            const int ms = at(4) * 100;
            m_pos += 5;
            drawer(pin, ms);
            return;
        }
        unknown(qMin(left(), 3));
    }

    // ESC ( / GS ( / FS ( commands with a two-byte length, none of them drawn.
    void parenthesized()
    {
        if (need(5))
            unknown(qMin(left(), 5 + word(3)));
    }

    void text()
    {
        const quint8 b = at(0);
        char32_t c = b;
        int bytes = 1;
        if (b >= 0x80 && m_codePage) {
            c = CodePageText::character(char(b), *m_codePage).unicode();
        } else if (b >= 0x80) {
            c = QChar::ReplacementCharacter;
            const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
            if (n && left() >= n) {
                const QVector<uint> ucs = QString::fromUtf8(m_s.constData() + m_pos, n).toUcs4();
                if (ucs.size() == 1 && ucs.first() != QChar::ReplacementCharacter) {
                    c = ucs.first();
                    bytes = n;
                }
            }
        }
        m_pos += bytes;
        putCharacter(c, bytes);
    }

    // The character in the first of cells cells; the others stay blank.
    void putCharacter(char32_t c, int cells)
    {
        settle();
        const DotGrid& glyph = m_glyphs.glyph(c, font(), m_bold);
        const DotGrid& blank = m_glyphs.glyph(U' ', font(), false);
        const int advance = glyph.width * m_sx + m_charSpacing;
        for (int i = 0; i < cells; ++i) {
            if (m_lineX + advance > m_paper.width() && m_lineX > 0)
                printLine(m_lineSpacing);
            m_items.push_back({m_lineX, i == 0 ? &glyph : &blank, m_sx, m_sy, m_underline});
            m_lineX += advance;
        }
    }

    void tab()
    {
        const int cell = GlyphCells::cellSize(font()).width() * m_sx + m_charSpacing;
        for (const int column : m_tabs) {
            if (column * cell > m_lineX) {
                if (column * cell <= m_paper.width())
                    m_lineX = column * cell;
                return;
            }
        }
    }

    // ESC D n1 ... nk NUL
    void tabStops()
    {
        const int end = m_s.indexOf('\0', m_pos + 2);
        if (end < 0) {
            unknown(left());
            return;
        }
        m_tabs.clear();
        for (int i = m_pos + 2; i < end; ++i)
            m_tabs.push_back(quint8(m_s.at(i)));
        m_pos = end + 1;
    }

    int alignOffset(int used) const
    {
        const int room = qMax(0, m_paper.width() - used);
        return m_align == 1 ? room / 2 : m_align == 2 ? room : 0;
    }

    // Prints the line buffer and feeds at least its height.
    void printLine(int feed)
    {
        int height = 0;
        for (const LineItem& item : m_items)
            height = qMax(height, item.image->height * item.sy);
        const int offset = alignOffset(m_lineX);
        for (const LineItem& item : m_items) {
            const int h = item.image->height * item.sy;
            const int top = m_y + height - h;
            m_paper.stamp(*item.image, offset + item.x, top, item.sx, item.sy);
            if (item.underline)
                m_paper.fill(offset + item.x, top + h - item.underline, item.image->width * item.sx,
                             item.underline, PaperRenderer::DotColor);
        }
        m_y += qMax(feed, height);
        m_items.clear();
        m_lineImages.clear();
        m_lineX = 0;
        for (const QString& hex : m_afterLine)
            band(PaperRenderer::UnknownColor, placeholderText(hex), false);
        m_afterLine.clear();
    }

    // A raster block: the line buffer is printed first, the block then starts on its own line.
    void printBlock(const DotGrid& image, int sx, int sy)
    {
        settle();
        if (!m_items.empty())
            printLine(m_lineSpacing);
        m_paper.stamp(image, alignOffset(image.width * sx), m_y, sx, sy);
        m_y += image.height * sy;
    }

    // GS v 0 m xL xH yL yH d1...dk
    void raster()
    {
        if (!need(8))
            return;
        const int m = at(3) % 48;
        const int bytesPerRow = word(4);
        const int rows = word(6);
        const int length = 8 + bytesPerRow * rows;
        if (m > 3) {
            unknown(qMin(left(), length));
            return;
        }
        if (!need(length))
            return;
        const DotGrid image = rowMajorBits(m_s, m_pos + 8, bytesPerRow, rows);
        m_pos += length;
        printBlock(image, (m & 1) ? 2 : 1, (m & 2) ? 2 : 1);
    }

    // ESC * m nL nH d1...dk: columns of 8 or 24 dots, kept in the line like characters.
    void bitImage()
    {
        if (!need(5))
            return;
        const int m = at(2);
        const int columns = word(3);
        if (m != 0 && m != 1 && m != 32 && m != 33) {
            unknown(5);
            return;
        }
        const int bytesPerColumn = m >= 32 ? 3 : 1;
        if (!need(5 + columns * bytesPerColumn))
            return;
        DotGrid image(columns, bytesPerColumn * 8);
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < image.height; ++y)
                if (at(5 + x * bytesPerColumn + y / 8) & (0x80 >> (y % 8)))
                    image.set(x, y);
        m_pos += 5 + columns * bytesPerColumn;
        settle();
        // Single density doubles each column; 8-dot images are three times as tall per dot.
        const int sx = (m == 0 || m == 32) ? 2 : 1;
        const int sy = m >= 32 ? 1 : 3;
        m_lineImages.push_back(std::move(image));
        m_items.push_back({m_lineX, &m_lineImages.back(), sx, sy, 0});
        m_lineX += columns * sx;
    }

    // GS ( L / GS 8 L with m fn: 112 stores a raster graphic, 50 (or 2) prints it.
    void graphicsFunction(int header, int lengthBytes)
    {
        if (!need(header))
            return;
        qint64 length = 0;
        for (int i = lengthBytes - 1; i >= 0; --i)
            length = (length << 8) | at(3 + i);
        const qint64 total = header + length;
        if (length < 2 || total > left()) {
            unknown(int(qMin<qint64>(left(), total)));
            return;
        }
        const int fn = at(header + 1);
        const QByteArray body = m_s.mid(m_pos + header, int(length));
        if ((fn == 50 || fn == 2) && at(header) == 48) {
            m_pos += int(total);
            if (m_graphics) {
                printBlock(m_graphics->image, m_graphics->sx, m_graphics->sy);
                m_graphics.reset();
            }
            return;
        }
        if (fn == 112 && length >= 10 && quint8(body.at(2)) == 48 && quint8(body.at(5)) == 49) {
            const int sx = quint8(body.at(3));
            const int sy = quint8(body.at(4));
            const int width = quint8(body.at(6)) | (quint8(body.at(7)) << 8);
            const int rows = quint8(body.at(8)) | (quint8(body.at(9)) << 8);
            const int bytesPerRow = (width + 7) / 8;
            if ((sx == 1 || sx == 2) && (sy == 1 || sy == 2) && 10 + bytesPerRow * rows <= length) {
                m_graphics = Graphics{rowMajorBits(body, 10, bytesPerRow, rows), sx, sy};
                m_pos += int(total);
                return;
            }
        }
        unknown(int(total));
    }

    // GS ( k pL pH cn fn ...: QR code (cn 49) model, module size, error correction, store, print.
    void qrFunction()
    {
        if (!need(5))
            return;
        const int length = word(3);
        if (!need(5 + length))
            return;
        const QByteArray body = m_s.mid(m_pos + 5, length);
        const auto arg = [&body](int i) { return body.size() > i ? int(quint8(body.at(i))) : -1; };
        bool known = arg(0) == 49;
        if (known) {
            switch (arg(1)) {
            case 65: // model: only model 2 is drawn
                known = arg(2) == 50;
                break;
            case 67:
                known = arg(2) >= 1 && arg(2) <= 16;
                if (known)
                    m_qrModule = arg(2);
                break;
            case 69:
                known = arg(2) >= 48 && arg(2) <= 51;
                if (known)
                    m_qrLevel = QrMatrix::Level(arg(2) - 48);
                break;
            case 80:
                known = arg(2) == 48;
                if (known)
                    m_qrData = body.mid(3);
                break;
            case 81:
                known = arg(2) == 48 && printQr();
                break;
            default:
                known = false;
            }
        }
        if (known)
            m_pos += 5 + length;
        else
            unknown(5 + length);
    }

    // Nothing stored prints nothing; data no QR code holds cannot be printed.
    bool printQr()
    {
        if (m_qrData.isEmpty())
            return true;
        try {
            const QrMatrix qr = QrMatrix::encode(m_qrData, m_qrLevel);
            DotGrid image(qr.size(), qr.size());
            for (int y = 0; y < qr.size(); ++y)
                for (int x = 0; x < qr.size(); ++x)
                    if (qr.dark(x, y))
                        image.set(x, y);
            printBlock(image, m_qrModule, m_qrModule);
            return true;
        } catch (const AppError&) {
            return false;
        }
    }

    // GS k m ...: barcodes are not drawn, only consumed whole.
    void barcode()
    {
        if (!need(3))
            return;
        const int m = at(2);
        if (m <= 6) {
            const int end = m_s.indexOf('\0', m_pos + 3);
            unknown(end < 0 ? left() : end + 1 - m_pos);
        } else if (need(4)) {
            unknown(qMin(left(), 4 + at(3)));
        }
    }

    // GS V m [n]: 0/48 full, 1/49 partial; 65/66 and 97/98 feed n first.
    void paperCut()
    {
        if (!need(3))
            return;
        const int m = at(2);
        if (m == 0 || m == 48 || m == 1 || m == 49) {
            m_pos += 3;
            cut(m & 1, 0);
            return;
        }
        if (m != 65 && m != 66 && m != 97 && m != 98) {
            unknown(3);
            return;
        }
        if (!need(4))
            return;
        const int feed = at(3);
        m_pos += 4;
        cut(m == 66 || m == 98, feed);
    }

    void cut(bool partial, int feed)
    {
        settle();
        if (!m_items.empty())
            printLine(m_lineSpacing);
        m_y += feed;
        const int lineY = m_y + kCutBandHeight / 2 - 1;
        const int middle = m_paper.width() / 2;
        for (int x = 0; x < m_paper.width(); x += 12)
            // A partial cut leaves paper standing in the middle.
            if (!partial || x + 8 < middle - 16 || x > middle + 16)
                m_paper.fill(x, lineY, 8, 2, PaperRenderer::CutColor);
        m_y += kCutBandHeight;
    }

    void drawer(int pin, int ms)
    {
        settle();
        if (!m_items.empty())
            printLine(m_lineSpacing);
        band(PaperRenderer::DrawerColor, QStringLiteral("Laci kas: pulsa pin %1, %2 ms").arg(pin).arg(ms),
             true);
    }

    static QString placeholderText(const QString& hex)
    {
        return QStringLiteral("Perintah tak dikenal: %1").arg(hex);
    }

    // A box across the paper with a note in it, for what prints no dots. Drawn apart and copied in:
    // QPainter cannot reach rows far down a long paper.
    void band(QRgb color, const QString& text, bool filled)
    {
        QImage note(m_paper.width(), kBandHeight, QImage::Format_RGB32);
        note.fill(PaperRenderer::PaperColor);
        {
            QPainter p(&note);
            const QRect box(1, 1, note.width() - 3, kBandHeight - 3);
            p.setPen(QPen(QColor(color), 2));
            if (filled)
                p.setBrush(QColor(color).lighter(170));
            p.drawRect(box);
            QFont f = p.font();
            f.setPixelSize(14);
            p.setFont(f);
            const QRect inside = box.adjusted(6, 0, -6, 0);
            p.drawText(inside, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(f).elidedText(text, Qt::ElideRight, inside.width()));
        }
        m_paper.paste(note, m_y);
        m_y += kBandHeight;
    }

    void unknown(int length)
    {
        m_pendingUnknown.append(m_s.mid(m_pos, length));
        m_pos += length;
    }

    // Unknown bytes become one placeholder: at once on an empty line, else after the line prints.
    void settle()
    {
        if (m_pendingUnknown.isEmpty())
            return;
        const QString hex = QString::fromLatin1(m_pendingUnknown.toHex(' ').toUpper());
        m_pendingUnknown.clear();
        m_unknownList.append(hex);
        if (m_items.empty())
            band(PaperRenderer::UnknownColor, placeholderText(hex), false);
        else
            m_afterLine.append(hex);
    }

    struct Graphics
    {
        DotGrid image;
        int sx;
        int sy;
    };

    const QByteArray& m_s;
    int m_pos = 0;
    Paper m_paper;
    GlyphCells& m_glyphs;
    QStringList& m_unknownList;
    int m_y = 0;

    bool m_bold = false;
    bool m_fontB = false;
    int m_underline = 0;
    int m_sx = 1;
    int m_sy = 1;
    int m_align = 0;
    int m_charSpacing = 0;
    int m_lineSpacing = kDefaultLineSpacing;
    std::optional<CodePage> m_codePage;
    std::vector<int> m_tabs;

    std::vector<LineItem> m_items;
    std::deque<DotGrid> m_lineImages;
    int m_lineX = 0;

    QByteArray m_qrData;
    int m_qrModule = kDefaultQrModule;
    QrMatrix::Level m_qrLevel = QrMatrix::Level::L;
    std::optional<Graphics> m_graphics;

    QByteArray m_pendingUnknown;
    QStringList m_afterLine;
};

} // namespace

PaperRenderer::PaperRenderer(int dotsWide) : m_width(dotsWide) {}

PaperRenderer::~PaperRenderer() = default;

QImage PaperRenderer::render(const QByteArray& stream)
{
    m_unknown.clear();
    return Interpreter(stream, m_buffer, m_width, m_glyphs, m_unknown).run();
}
