/*
 * Converts between raw bytes and text without losing any byte. Valid UTF-8 decodes to characters.
 * Each byte outside a valid sequence maps to a reserved low-surrogate unit, and
 * appendBytesFromText turns that unit back into the same byte. textLines splits bytes at CR, LF or
 * CRLF and decodes each line the same way.
 */
#include "core/bytetext.h"

#include <QStringList>

namespace {

// A byte b of 0x80 or above that is not valid UTF-8 becomes the unit EscapeBase + b, e.g. 0xFF
// becomes 0xDCFF. Valid input never decodes to these units, since surrogates are rejected.
constexpr ushort EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at p (at most end - p bytes) and its code point, or 0.
int validSequence(const uchar* p, const uchar* end, uint* codePoint)
{
    const uchar lead = *p;
    int length = 0;
    uint cp = 0;
    uint least = 0;
    // Leads C0 and C1 could only begin overlong two-byte forms, and F5 onward only code points
    // beyond Unicode, so all of them are left without a length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        least = 0x10000;
    }
    // A sequence cut short by the end of the data is invalid, and its bytes are escaped one at a
    // time.
    if (length == 0 || end - p < length) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (p[k] & 0x3Fu);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not valid UTF-8.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    *codePoint = cp;
    return length;
}

} // namespace

QString textFromBytes(const char* data, int size)
{
    const auto* p = reinterpret_cast<const uchar*>(data);
    const uchar* const end = p + size;
    const uchar* ascii = p;
    // Pure ASCII is the common case and is decoded in a single Latin-1 pass.
    while (ascii < end && *ascii < 0x80) {
        ++ascii;
    }
    if (ascii == end) {
        return QString::fromLatin1(data, size);
    }
    // Every byte gives at most one UTF-16 unit.
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    // The ASCII prefix found above is copied without further checks.
    for (; p < ascii; ++p) {
        *out++ = QChar(*p);
    }
    while (p < end) {
        uint cp = 0;
        if (*p < 0x80) {
            *out++ = QChar(*p++);
        } else if (const int length = validSequence(p, end, &cp)) {
            // Four-byte sequences give code points above U+FFFF, written as two UTF-16 units. Four
            // bytes in and two units out keeps within the buffer.
            if (QChar::requiresSurrogates(cp)) {
                *out++ = QChar(QChar::highSurrogate(cp));
                *out++ = QChar(QChar::lowSurrogate(cp));
            } else {
                *out++ = QChar(cp);
            }
            p += length;
        } else {
            *out++ = QChar(ushort(EscapeBase + *p++));
        }
    }
    // The text is trimmed to the units written, because multi-byte sequences give fewer units than
    // bytes.
    text.truncate(int(out - text.constData()));
    return text;
}

QString textFromBytes(const QByteArray& bytes)
{
    return textFromBytes(bytes.constData(), bytes.size());
}

void appendBytesFromText(QByteArray& out, const QString& text)
{
    const int start = out.size();
    // Three bytes per unit is the worst case: a surrogate pair's two units give four bytes, and an
    // escape unit gives one.
    out.resize(start + 3 * text.size());
    auto* w = reinterpret_cast<uchar*>(out.data()) + start;
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    for (; c < end; ++c) {
        const ushort u = c->unicode();
        if (u < 0x80) {
            *w++ = uchar(u);
        } else if (u < 0x800) {
            *w++ = uchar(0xC0 | (u >> 6));
            *w++ = uchar(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && c + 1 < end && c[1].isLowSurrogate()) {
            const uint cp = QChar::surrogateToUcs4(u, c[1].unicode());
            ++c;
            *w++ = uchar(0xF0 | (cp >> 18));
            *w++ = uchar(0x80 | ((cp >> 12) & 0x3F));
            *w++ = uchar(0x80 | ((cp >> 6) & 0x3F));
            *w++ = uchar(0x80 | (cp & 0x3F));
        } else if (u >= EscapeBase + 0x80 && u <= EscapeBase + 0xFF) {
            *w++ = uchar(u - EscapeBase);
        } else {
            // Any other lone surrogate has no bytes: the replacement character stands for it.
            const ushort v = QChar::isSurrogate(u) ? ushort(QChar::ReplacementCharacter) : u;
            *w++ = uchar(0xE0 | (v >> 12));
            *w++ = uchar(0x80 | ((v >> 6) & 0x3F));
            *w++ = uchar(0x80 | (v & 0x3F));
        }
    }
    out.resize(int(reinterpret_cast<char*>(w) - out.constData()));
}

QByteArray bytesFromText(const QString& text)
{
    QByteArray bytes;
    appendBytesFromText(bytes, text);
    return bytes;
}

void forEachLine(const QByteArray& bytes, const std::function<void(const char*, int)>& onLine)
{
    const char* const data = bytes.constData();
    const int size = bytes.size();
    int start = 0;
    while (start < size) {
        int end = start;
        // A line ends at CR or LF. CRLF counts as one break, while LF CR or CR CR leaves an empty
        // line between.
        while (end < size && data[end] != '\n' && data[end] != '\r') {
            ++end;
        }
        onLine(data + start, end - start);
        // A final break adds no empty line after it: "a" followed by LF gives one line, and empty
        // bytes give none.
        start = end + (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
    }
}

QStringList textLines(const QByteArray& bytes)
{
    QStringList lines;
    forEachLine(bytes, [&lines](const char* line, int size) { lines.append(textFromBytes(line, size)); });
    return lines;
}
