#include "rawprint/paper/paperrenderer.h"

#include "core/apperror.h"
#include "core/codepage.h"
#include "rawprint/escpos/escposcodes.h"
#include "rawprint/escpos/qrmatrix.h"
#include "rawprint/paper/barcode.h"
#include "rawprint/paper/fixedcommands.h"
#include "rawprint/paper/papercanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <deque>
#include <optional>
#include <vector>

// Bounds that keep any stream cheap: the paper stops at PaperRenderer::MaxPaperDots rows (and the
// stream is not read past it), a box lists at most PaperRenderer::MaxListedBytes bytes, images are
// kept only as far as they reach onto the paper, every size a command declares is computed in
// 64 bits and checked against the bytes left, tab stops are a fixed array of 32, and a QR code is
// encoded once for the data stored (a failure too).

namespace {

// 3.75 mm, what ESC 2 and ESC @ set on 203-dpi printers.
constexpr int kDefaultLineSpacing = 30;
// Height of a drawer mark or an unknown-command box.
constexpr int kBandHeight = 26;
constexpr int kCutBandHeight = 10;
constexpr int kDefaultTabColumns = 8;
constexpr int kMaxTabStops = 32;
constexpr int kDefaultQrModule = 3;
constexpr int kDotsPerMetre = 8000;
constexpr int kDefaultBarcodeHeight = 162;
constexpr int kDefaultBarcodeModule = 3;

struct LineItem
{
    int x;
    const DotGrid* image;
    int sx;
    int sy;
    int underline;
    bool reverse;
};

// Rows of bytesPerRow bytes from offset on, as far as they reach: at most maxWidth dots of each row
// and maxRows rows.
DotGrid rowMajorBits(const QByteArray& bytes, int offset, int bytesPerRow, int rows, int maxWidth,
                     int maxRows)
{
    DotGrid d(qMin(bytesPerRow * 8, maxWidth), qMin(rows, maxRows));
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (quint8(bytes.at(offset + y * bytesPerRow + x / 8)) & (0x80 >> (x % 8)))
                d.set(x, y);
    return d;
}

class Interpreter
{
public:
    Interpreter(const QByteArray& stream, QImage& buffer, int width, GlyphCells& glyphs, QStringList& unknown,
                const std::optional<PrinterProfile>& profile, PaperRenderer::Work& work)
        : m_s(stream), m_paper(buffer, width, PaperRenderer::MaxPaperDots), m_glyphs(glyphs),
          m_unknownList(unknown), m_work(work)
    {
        if (profile) {
            m_tableZero = CodePage::Cp437;
            if (profile->codePage)
                m_profilePage = {profile->escTNumber(), *profile->codePage};
        }
        reset();
    }

    QImage run()
    {
        while (m_pos < m_s.size() && m_y < PaperRenderer::MaxPaperDots)
            dispatch();
        if (m_pos < m_s.size() || m_y > PaperRenderer::MaxPaperDots) {
            m_work.cutShort = true;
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
    qint64 left() const { return m_s.size() - m_pos; }
    quint8 at(int offset) const { return quint8(m_s.at(m_pos + offset)); }
    int word(int offset) const { return at(offset) | (at(offset + 1) << 8); }
    GlyphCells::Font font() const { return m_fontB ? GlyphCells::Font::B : GlyphCells::Font::A; }

    // A truncated command goes to the placeholder with the rest of the stream.
    bool need(qint64 length)
    {
        if (left() >= length)
            return true;
        unknown(left());
        return false;
    }

    // An image declaring more data than the stream holds: its own box, naming it incomplete.
    bool needImage(qint64 length)
    {
        if (left() >= length)
            return true;
        settle();
        m_pendingNote = QStringLiteral("Gambar tidak lengkap, %1 byte dari %2").arg(left()).arg(length);
        unknown(left());
        settle();
        return false;
    }

    void reset()
    {
        m_bold = false;
        m_fontB = false;
        m_underline = 0;
        m_reverse = false;
        m_sx = m_sy = 1;
        m_align = 0;
        m_charSpacing = 0;
        m_lineSpacing = kDefaultLineSpacing;
        m_codePage = m_tableZero;
        m_tabCount = 0;
        for (int c = kDefaultTabColumns; m_tabCount < kMaxTabStops; c += kDefaultTabColumns)
            m_tabs[size_t(m_tabCount++)] = c;
        m_qrModule = kDefaultQrModule;
        m_qrLevel = QrMatrix::Level::L;
        m_barHeight = kDefaultBarcodeHeight;
        m_barModule = kDefaultBarcodeModule;
        m_hri = 0;
        m_hriFontB = false;
        forgetQr();
        m_qrData.clear();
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
        case EscPosEsc:
            escape();
            return;
        case EscPosGs:
            groupSeparator();
            return;
        case EscPosFs:
            fileSeparator();
            return;
        case EscPosDle:
            dataLinkEscape();
            return;
        default:
            if (b < 0x20 || b == 0x7F)
                unknown(1);
            else
                text();
        }
    }

    // A fixed-length command from the table, or an unknown two-byte one.
    void fixed(quint8 prefix)
    {
        const FixedCommand* command = findFixedCommand(prefix, at(1));
        const int length = command ? command->length : 2;
        if (command && command->skipped) {
            if (need(length))
                m_pos += length;
            return;
        }
        unknown(qMin<qint64>(left(), length));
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
        case '$':
        case '\\':
            if (need(4)) {
                position(c == '$' ? word(2) : m_lineX + qint16(word(2)));
                m_pos += 4;
            }
            return;
        default:
            break;
        }
        static const QByteArray withOneArg("EG!-aM3tJd ");
        if (!withOneArg.contains(char(c))) {
            fixed(EscPosEsc);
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
            const auto page = pageOfNumber(n);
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

    std::optional<CodePage> pageOfNumber(int n) const
    {
        if (m_profilePage && m_profilePage->first == n)
            return m_profilePage->second;
        return CodePageText::fromEscTNumber(n);
    }

    // ESC $ / ESC \: the next character's place in the line, in dots; outside the paper it is ignored.
    void position(int x)
    {
        if (x >= 0 && x < m_paper.width())
            m_lineX = x;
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
        case 'B':
        case 'h':
        case 'w':
        case 'H':
        case 'f':
            if (need(3))
                barcodeSetting(c, at(2));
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
                unknown(qMin<qint64>(left(), 4 + at(2) * at(3) * 8));
            return;
        default:
            fixed(EscPosGs);
        }
    }

    // GS B reverse printing, GS h height, GS w module width, GS H text position, GS f text font.
    void barcodeSetting(quint8 c, int n)
    {
        const bool valid = c == 'B' || (c == 'h' && n >= 1) || (c == 'w' && n >= 2 && n <= 6) ||
                           (c == 'H' && n % 48 <= 3 && n <= 51) || (c == 'f' && n % 48 <= 1 && n <= 49);
        if (!valid) {
            unknown(3);
            return;
        }
        m_pos += 3;
        switch (c) {
        case 'B':
            m_reverse = n & 1;
            break;
        case 'h':
            m_barHeight = n;
            break;
        case 'w':
            m_barModule = n;
            break;
        case 'H':
            m_hri = n % 48;
            break;
        default:
            m_hriFontB = n % 48 == 1;
        }
    }

    void fileSeparator()
    {
        if (!need(2))
            return;
        if (at(1) == '(')
            parenthesized();
        else
            fixed(EscPosFs);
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
        if (left() >= 2 && findFixedCommand(EscPosDle, at(1))) {
            fixed(EscPosDle);
            return;
        }
        unknown(qMin<qint64>(left(), 3));
    }

    // ESC ( / GS ( / FS ( commands with a two-byte length, none of them drawn.
    void parenthesized()
    {
        if (need(5))
            unknown(qMin<qint64>(left(), 5 + word(3)));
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
            m_items.push_back({m_lineX, i == 0 ? &glyph : &blank, m_sx, m_sy, m_underline, m_reverse});
            m_lineX += advance;
        }
    }

    void tab()
    {
        const int cell = GlyphCells::cellSize(font()).width() * m_sx + m_charSpacing;
        for (int i = 0; i < m_tabCount; ++i) {
            const int column = m_tabs[size_t(i)];
            if (column * cell > m_lineX) {
                if (column * cell <= m_paper.width())
                    m_lineX = column * cell;
                return;
            }
        }
    }

    // ESC D n1 ... nk NUL: at most 32 rising stops; a printer reads what follows the 32nd as data.
    void tabStops()
    {
        m_pos += 2;
        m_tabCount = 0;
        while (m_pos < m_s.size() && at(0) != 0 && m_tabCount < kMaxTabStops) {
            const int column = at(0);
            if (m_tabCount == 0 || column > m_tabs[size_t(m_tabCount - 1)])
                m_tabs[size_t(m_tabCount++)] = column;
            ++m_pos;
        }
        if (m_pos < m_s.size() && at(0) == 0)
            ++m_pos;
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
            const int w = item.image->width * item.sx;
            if (item.reverse)
                m_paper.fill(offset + item.x, top, w, h, PaperRenderer::DotColor);
            m_paper.stamp(*item.image, offset + item.x, top, item.sx, item.sy,
                          item.reverse ? PaperRenderer::PaperColor : PaperRenderer::DotColor);
            if (item.underline)
                m_paper.fill(offset + item.x, top + h - item.underline, w, item.underline,
                             PaperRenderer::DotColor);
        }
        m_y += qMax(feed, height);
        m_items.clear();
        m_lineImages.clear();
        m_lineX = 0;
        for (const QString& note : m_afterLine)
            band(PaperRenderer::UnknownColor, note, false);
        m_afterLine.clear();
    }

    // A block of its own: the line buffer is printed first.
    void newBlock()
    {
        settle();
        if (!m_items.empty())
            printLine(m_lineSpacing);
    }

    void printBlock(const DotGrid& image, int sx, int sy)
    {
        newBlock();
        m_paper.stamp(image, alignOffset(image.width * sx), m_y, sx, sy, PaperRenderer::DotColor);
        m_y += image.height * sy;
    }

    // Rows of an image that can still reach the paper, at sy pixels a row.
    int rowsLeft(int sy) const { return (PaperRenderer::MaxPaperDots - m_y) / sy + 1; }

    // GS v 0 m xL xH yL yH d1...dk
    void raster()
    {
        if (!need(8))
            return;
        const int m = at(3) % 48;
        const int bytesPerRow = word(4);
        const int rows = word(6);
        const qint64 length = 8 + qint64(bytesPerRow) * rows;
        if (m > 3 || at(3) > 51) {
            unknown(qMin(left(), length));
            return;
        }
        if (!needImage(length))
            return;
        const int sx = (m & 1) ? 2 : 1;
        const int sy = (m & 2) ? 2 : 1;
        const DotGrid image =
            rowMajorBits(m_s, m_pos + 8, bytesPerRow, rows, m_paper.width() / sx + 1, rowsLeft(sy));
        m_pos += int(length);
        printBlock(image, sx, sy);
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
        const qint64 length = 5 + qint64(columns) * bytesPerColumn;
        if (!needImage(length))
            return;
        settle();
        // Single density doubles each column; 8-dot images are three times as tall per dot.
        const int sx = (m == 0 || m == 32) ? 2 : 1;
        const int sy = m >= 32 ? 1 : 3;
        // Only the columns that reach the paper are kept.
        DotGrid image(qBound(0, (m_paper.width() - m_lineX) / sx + 1, columns), bytesPerColumn * 8);
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y < image.height; ++y)
                if (at(5 + x * bytesPerColumn + y / 8) & (0x80 >> (y % 8)))
                    image.set(x, y);
        m_pos += int(length);
        if (image.width > 0) {
            m_lineImages.push_back(std::move(image));
            m_items.push_back({m_lineX, &m_lineImages.back(), sx, sy, 0, false});
        }
        m_lineX = int(qMin<qint64>(m_lineX + qint64(columns) * sx, m_paper.width() * 2));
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
        if (length < 2) {
            unknown(qMin(left(), total));
            return;
        }
        if (!needImage(total))
            return;
        const int fn = at(header + 1);
        if ((fn == 50 || fn == 2) && at(header) == 48) {
            m_pos += int(total);
            if (m_graphics) {
                printBlock(m_graphics->image, m_graphics->sx, m_graphics->sy);
                m_graphics.reset();
            }
            return;
        }
        const int body = m_pos + header;
        const auto arg = [&](int i) { return int(quint8(m_s.at(body + i))); };
        if (fn == 112 && length >= 10 && arg(2) == 48 && arg(5) == 49) {
            const int sx = arg(3);
            const int sy = arg(4);
            const int width = arg(6) | (arg(7) << 8);
            const int rows = arg(8) | (arg(9) << 8);
            const int bytesPerRow = (width + 7) / 8;
            if ((sx == 1 || sx == 2) && (sy == 1 || sy == 2) && 10 + qint64(bytesPerRow) * rows <= length) {
                DotGrid image = rowMajorBits(m_s, body + 10, bytesPerRow, rows,
                                             qMin(width, m_paper.width() / sx + 1), rowsLeft(sy));
                m_graphics = Graphics{std::move(image), sx, sy};
                m_pos += int(total);
                return;
            }
        }
        unknown(total);
    }

    // GS ( k pL pH cn fn ...: QR code (cn 49) model, module size, error correction, store, print.
    void qrFunction()
    {
        if (!need(5))
            return;
        const int length = word(3);
        if (!need(5 + length))
            return;
        const auto arg = [&](int i) { return length > i ? int(at(5 + i)) : -1; };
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
                if (known && m_qrLevel != QrMatrix::Level(arg(2) - 48)) {
                    m_qrLevel = QrMatrix::Level(arg(2) - 48);
                    forgetQr();
                }
                break;
            case 80:
                known = arg(2) == 48;
                if (known) {
                    m_qrData = m_s.mid(m_pos + 8, length - 3);
                    forgetQr();
                }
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

    void forgetQr()
    {
        m_qrImage.reset();
        m_qrFailed = false;
    }

    // Nothing stored prints nothing; data no QR code holds cannot be printed. The code is encoded
    // once for the data stored, however often it is printed.
    bool printQr()
    {
        if (m_qrData.isEmpty())
            return true;
        if (m_qrFailed)
            return false;
        if (!m_qrImage) {
            ++m_work.qrEncodings;
            try {
                const QrMatrix qr = QrMatrix::encode(m_qrData, m_qrLevel);
                DotGrid image(qr.size(), qr.size());
                for (int y = 0; y < qr.size(); ++y)
                    for (int x = 0; x < qr.size(); ++x)
                        if (qr.dark(x, y))
                            image.set(x, y);
                m_qrImage = std::move(image);
            } catch (const AppError&) {
                m_qrFailed = true;
                return false;
            }
        }
        printBlock(*m_qrImage, m_qrModule, m_qrModule);
        return true;
    }

    // GS k m d1...dk NUL (m 0-6) or GS k m n d1...dn (m 65-73).
    void barcode()
    {
        if (!need(3))
            return;
        const int m = at(2);
        qint64 length;
        QByteArray data;
        if (m <= 6) {
            const int end = m_s.indexOf('\0', m_pos + 3);
            if (end < 0) {
                unknown(left());
                return;
            }
            length = end + 1 - m_pos;
            data = m_s.mid(m_pos + 3, end - m_pos - 3);
        } else {
            if (!need(4) || !need(4 + at(3)))
                return;
            length = 4 + at(3);
            data = m_s.mid(m_pos + 4, at(3));
        }
        // No more than the 255 bytes of the length form: anything longer is wider than any paper.
        const auto symbol = data.size() <= 255 ? Barcode::encode(m, data, m_barModule) : std::nullopt;
        // A printer prints no barcode wider than the paper.
        if (!symbol || symbol->width() > m_paper.width()) {
            unknown(length);
            return;
        }
        m_pos += int(length);
        newBlock();
        const int x0 = alignOffset(symbol->width());
        if (m_hri & 1)
            hriLine(symbol->text, x0 + symbol->width() / 2);
        DotGrid bars(symbol->width(), 1);
        int x = 0;
        for (size_t i = 0; i < symbol->runs.size(); ++i) {
            if (i % 2 == 0)
                for (int dx = 0; dx < symbol->runs[i]; ++dx)
                    bars.set(x + dx, 0);
            x += symbol->runs[i];
        }
        m_paper.stamp(bars, x0, m_y, 1, m_barHeight, PaperRenderer::DotColor);
        m_y += m_barHeight;
        if (m_hri & 2)
            hriLine(symbol->text, x0 + symbol->width() / 2);
    }

    // The text of a barcode, centred on centre, in its own row of the GS f font.
    void hriLine(const QByteArray& text, int centre)
    {
        const GlyphCells::Font hriFont = m_hriFontB ? GlyphCells::Font::B : GlyphCells::Font::A;
        const QSize cell = GlyphCells::cellSize(hriFont);
        const int shown = qMin(int(text.size()), m_paper.width() / cell.width());
        int x = qBound(0, centre - shown * cell.width() / 2, m_paper.width() - shown * cell.width());
        for (int i = 0; i < shown; ++i, x += cell.width())
            m_paper.stamp(m_glyphs.glyph(char32_t(quint8(text.at(i))), hriFont, false), x, m_y, 1, 1,
                          PaperRenderer::DotColor);
        m_y += cell.height();
    }

    // GS V m [n]: 0/48 full, 1/49 partial; 65/66, 97/98 and 103/104 feed n first.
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
        if (m != 65 && m != 66 && m != 97 && m != 98 && m != 103 && m != 104) {
            unknown(3);
            return;
        }
        if (!need(4))
            return;
        const int feed = at(3);
        m_pos += 4;
        cut(m == 66 || m == 98 || m == 104, feed);
    }

    void cut(bool partial, int feed)
    {
        newBlock();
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
        newBlock();
        band(PaperRenderer::DrawerColor, QStringLiteral("Laci kas: pulsa pin %1, %2 ms").arg(pin).arg(ms),
             true);
    }

    // A box across the paper with a note in it, for what prints no dots. Drawn apart and copied in:
    // QPainter cannot reach rows far down a long paper. Below the longest paper nothing is drawn.
    void band(QRgb color, const QString& text, bool filled)
    {
        if (m_y >= PaperRenderer::MaxPaperDots)
            return;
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

    // Only the first bytes of a run of unknown ones are kept; the rest are counted.
    void unknown(qint64 length)
    {
        length = qBound<qint64>(0, length, left());
        const qint64 kept = qMin<qint64>(length, PaperRenderer::MaxListedBytes - m_pendingUnknown.size());
        if (kept > 0)
            m_pendingUnknown.append(m_s.constData() + m_pos, int(kept));
        m_pendingMore += length - qMax<qint64>(0, kept);
        m_pendingAny = m_pendingAny || length > 0;
        m_pos += int(length);
    }

    // Unknown bytes become one placeholder: at once on an empty line, else after the line prints.
    void settle()
    {
        if (!m_pendingAny)
            return;
        QString hex = QString::fromLatin1(m_pendingUnknown.toHex(' ').toUpper());
        if (m_pendingMore > 0)
            hex += QStringLiteral(" +%1 byte").arg(m_pendingMore);
        const QString note = m_pendingNote.isEmpty() ? QStringLiteral("Perintah tak dikenal: %1").arg(hex)
                                                     : QStringLiteral("%1: %2").arg(m_pendingNote, hex);
        m_pendingUnknown.clear();
        m_pendingMore = 0;
        m_pendingAny = false;
        m_pendingNote.clear();
        m_unknownList.append(hex);
        if (m_items.empty())
            band(PaperRenderer::UnknownColor, note, false);
        else
            m_afterLine.append(note);
    }

    struct Graphics
    {
        DotGrid image;
        int sx;
        int sy;
    };

    const QByteArray& m_s;
    int m_pos = 0;
    PaperCanvas m_paper;
    GlyphCells& m_glyphs;
    QStringList& m_unknownList;
    PaperRenderer::Work& m_work;
    int m_y = 0;

    // The printer's page before any ESC t; none: UTF-8 is read.
    std::optional<CodePage> m_tableZero;
    // The ESC t number the profile gives its code page.
    std::optional<std::pair<int, CodePage>> m_profilePage;

    bool m_bold = false;
    bool m_fontB = false;
    int m_underline = 0;
    bool m_reverse = false;
    int m_sx = 1;
    int m_sy = 1;
    int m_align = 0;
    int m_charSpacing = 0;
    int m_lineSpacing = kDefaultLineSpacing;
    std::optional<CodePage> m_codePage;
    std::array<int, kMaxTabStops> m_tabs{};
    int m_tabCount = 0;

    std::vector<LineItem> m_items;
    std::deque<DotGrid> m_lineImages;
    int m_lineX = 0;

    QByteArray m_qrData;
    int m_qrModule = kDefaultQrModule;
    QrMatrix::Level m_qrLevel = QrMatrix::Level::L;
    std::optional<DotGrid> m_qrImage;
    bool m_qrFailed = false;
    std::optional<Graphics> m_graphics;

    int m_barHeight = kDefaultBarcodeHeight;
    int m_barModule = kDefaultBarcodeModule;
    int m_hri = 0;
    bool m_hriFontB = false;

    QByteArray m_pendingUnknown;
    qint64 m_pendingMore = 0;
    bool m_pendingAny = false;
    QString m_pendingNote;
    QStringList m_afterLine;
};

} // namespace

PaperRenderer::PaperRenderer(int dotsWide) : m_width(dotsWide) {}

PaperRenderer::~PaperRenderer() = default;

void PaperRenderer::setProfile(const PrinterProfile& profile)
{
    m_profile = profile;
}

QImage PaperRenderer::render(const QByteArray& stream)
{
    m_unknown.clear();
    m_work = Work();
    return Interpreter(stream, m_buffer, m_width, m_glyphs, m_unknown, m_profile, m_work).run();
}
