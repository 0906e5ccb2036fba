#include "rawprint/paperpreview.h"

#include <QFont>
#include <QPainter>
#include <QTextCodec>
#include <functional>
#include <vector>

namespace {

constexpr int CellWidth = 12;
constexpr int CellHeight = 24;
// The printers' default line spacing, 1/6 inch.
constexpr int LineSpacing = 30;

QTextCodec* CodePage(int number)
{
    const char* name = "IBM 437";
    switch (number) {
    case 2:
        name = "IBM 850";
        break;
    case 16:
        name = "windows-1252";
        break;
    case 17:
        name = "IBM 866";
        break;
    case 19:
        name = "IBM 858";
        break;
    }
    QTextCodec* codec = QTextCodec::codecForName(name);
    return codec ? codec : QTextCodec::codecForName("IBM 437");
}

// Reads the stream and collects what is drawn where; the painting follows once the length of
// the paper is known.
class Interpreter
{
public:
    Interpreter(const QByteArray& stream, int paperDots) : m_in(stream), m_dots(paperDots) { Reset(); }

    QImage Render()
    {
        while (m_at < m_in.size()) {
            Step();
        }
        FlushLine();
        QImage paper(m_dots, qMax(m_y, 1), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        for (const auto& draw : m_draws) {
            draw(painter);
        }
        painter.end();
        return paper;
    }

private:
    void Reset()
    {
        m_bold = false;
        m_wide = 1;
        m_tall = 1;
        m_codec = CodePage(0);
    }

    int Byte(int offset) const { return m_at + offset < m_in.size() ? quint8(m_in[m_at + offset]) : -1; }

    void Step()
    {
        const int b = Byte(0);
        const int cmd = Byte(1);
        if (b == 0x0a) {
            NewLine();
            m_at += 1;
        } else if (b == 0x0d) {
            m_x = 0;
            m_at += 1;
        } else if (b == 0x1b && cmd == '@') {
            Reset();
            m_at += 2;
        } else if (b == 0x1b && cmd == 't' && Byte(2) >= 0) {
            m_codec = CodePage(Byte(2));
            m_at += 3;
        } else if (b == 0x1b && cmd == 'E' && Byte(2) >= 0) {
            m_bold = Byte(2) & 1;
            m_at += 3;
        } else if (b == 0x1b && cmd == '!' && Byte(2) >= 0) {
            m_bold = Byte(2) & 0x08;
            m_tall = Byte(2) & 0x10 ? 2 : 1;
            m_wide = Byte(2) & 0x20 ? 2 : 1;
            m_at += 3;
        } else if (b == 0x1d && cmd == '!' && Byte(2) >= 0) {
            m_wide = (Byte(2) >> 4 & 7) + 1;
            m_tall = (Byte(2) & 7) + 1;
            m_at += 3;
        } else if (b == 0x1b && cmd == 'd' && Byte(2) >= 0) {
            const int lines = Byte(2);
            m_at += 3;
            NewLine();
            m_y += LineSpacing * qMax(0, lines - 1);
        } else if (b == 0x1b && cmd == 'p' && Byte(4) >= 0) {
            Mark(QStringLiteral("LACI %1").arg(Byte(2) & 1 ? 5 : 2));
            m_at += 5;
        } else if (b == 0x1d && cmd == 'V' && Byte(2) >= 0) {
            const int m = Byte(2);
            m_at += m == 65 || m == 66 ? 4 : 3;
            Cut();
        } else if (b == 0x1d && cmd == 'v' && Byte(2) == '0' && Byte(7) >= 0) {
            Raster();
        } else if (b < 0x20 || b == 0x7f) {
            Unknown();
        } else {
            Text(b);
            m_at += 1;
        }
    }

    void Text(int byte)
    {
        const int width = CellWidth * m_wide;
        if (m_x + width > m_dots) {
            NewLine();
        }
        const QString glyph = m_codec->toUnicode(QByteArray(1, char(byte)));
        const QRect cell(m_x, 0, width, CellHeight * m_tall);
        const bool bold = m_bold;
        m_line.push_back([glyph, cell, bold](QPainter& painter, int top) {
            QFont font(QStringLiteral("DejaVu Sans Mono"));
            font.setStyleHint(QFont::Monospace);
            font.setPixelSize(20);
            font.setBold(bold);
            painter.save();
            painter.translate(cell.left(), top);
            painter.scale(cell.width() / double(CellWidth), cell.height() / double(CellHeight));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, CellWidth, CellHeight), Qt::AlignCenter, glyph);
            painter.restore();
        });
        m_lineHeight = qMax(m_lineHeight, cell.height());
        m_x += width;
    }

    // A line ends: its cells are placed, the paper moves on by the line spacing or the tallest cell.
    void NewLine()
    {
        const int top = m_y;
        for (auto& cell : m_line) {
            m_draws.push_back([cell, top](QPainter& painter) { cell(painter, top); });
        }
        m_y += qMax(LineSpacing, m_lineHeight + 6);
        m_line.clear();
        m_lineHeight = 0;
        m_x = 0;
    }

    void FlushLine()
    {
        if (!m_line.empty() || m_x > 0) {
            NewLine();
        }
    }

    void Raster()
    {
        const int bytesPerRow = Byte(4) | Byte(5) << 8;
        const int rows = Byte(6) | Byte(7) << 8;
        const QByteArray data = m_in.mid(m_at + 8, bytesPerRow * rows);
        m_at += 8 + bytesPerRow * rows;
        FlushLine();
        QImage image(bytesPerRow * 8, rows, QImage::Format_Mono);
        image.setColor(0, qRgb(255, 255, 255));
        image.setColor(1, qRgb(0, 0, 0));
        image.fill(0);
        for (int y = 0; y < rows && (y + 1) * bytesPerRow <= data.size(); ++y) {
            memcpy(image.scanLine(y), data.constData() + y * bytesPerRow, size_t(bytesPerRow));
        }
        const int top = m_y;
        m_draws.push_back([image, top](QPainter& painter) { painter.drawImage(0, top, image); });
        m_y += rows;
    }

    void Cut()
    {
        FlushLine();
        const int y = m_y + LineSpacing / 2;
        const int dots = m_dots;
        m_draws.push_back([y, dots](QPainter& painter) {
            for (int x = 0; x < dots; x += 16) {
                painter.fillRect(x, y, 8, 2, Qt::black);
            }
        });
        m_y += LineSpacing;
    }

    void Mark(const QString& text)
    {
        FlushLine();
        const int top = m_y;
        m_draws.push_back([text, top](QPainter& painter) {
            const QRect box(0, top + 2, 12 * (text.size() + 2), CellHeight);
            painter.setPen(Qt::black);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), -1));
            painter.drawText(box, Qt::AlignCenter, text);
        });
        m_y += LineSpacing;
    }

    // The command and its first byte after the prefix: no length is known, the rest reads as data.
    void Unknown()
    {
        const int b = Byte(0);
        const bool prefixed = (b == 0x1b || b == 0x1c || b == 0x1d || b == 0x10) && Byte(1) >= 0;
        QString text = QStringLiteral("?%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        if (prefixed) {
            text += QStringLiteral(" %1").arg(Byte(1), 2, 16, QLatin1Char('0')).toUpper();
        }
        m_at += prefixed ? 2 : 1;
        Mark(text);
    }

    const QByteArray& m_in;
    int m_dots;
    int m_at = 0;
    int m_x = 0;
    int m_y = 0;
    int m_lineHeight = 0;
    bool m_bold = false;
    int m_wide = 1;
    int m_tall = 1;
    QTextCodec* m_codec = nullptr;
    std::vector<std::function<void(QPainter&, int)>> m_line;
    std::vector<std::function<void(QPainter&)>> m_draws;
};

} // namespace

QImage RenderEscPos(const QByteArray& stream, int paperDots)
{
    return Interpreter(stream, paperDots).Render();
}
