#include "core/codepage.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The upper halves (bytes 0x80-0xFF) of the code pages, written out from ICU's tables as Qt's codecs
// give them (IBM437, IBM850, IBM866, windows-1252); 0 marks a byte the code page leaves unassigned.
const char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x03BC, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
const char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
const char16_t kCp866[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
const char16_t kCp1252Low[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

const std::array<std::pair<CodePage, const char*>, 6> kNames = {{
    {CodePage::Cp437, "cp437"},
    {CodePage::Cp850, "cp850"},
    {CodePage::Cp858, "cp858"},
    {CodePage::Cp1252, "cp1252"},
    {CodePage::Cp866, "cp866"},
    {CodePage::Wpc1252, "wpc1252"},
}};

// Characters whose closest ASCII form Unicode decomposition does not give.
const QHash<char32_t, char>& asciiLookalikes()
{
    static const QHash<char32_t, char> table = {
        {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x201B, '\''}, {0x2032, '\''}, {0x201C, '"'},
        {0x201D, '"'},  {0x201E, '"'},  {0x201F, '"'},  {0x2033, '"'},  {0x00AB, '"'},  {0x00BB, '"'},
        {0x2039, '<'},  {0x203A, '>'},  {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'},  {0x2013, '-'},
        {0x2014, '-'},  {0x2015, '-'},  {0x2212, '-'},  {0x2026, '.'},  {0x2022, '*'},  {0x00D7, 'x'},
        {0x20AC, 'E'},  {0x0131, 'i'},  {0x0141, 'L'},  {0x0142, 'l'},  {0x00D8, 'O'},  {0x00F8, 'o'},
        {0x0110, 'D'},  {0x0111, 'd'},
    };
    return table;
}

struct PageTable
{
    std::array<char16_t, 128> upper{};
    QHash<char16_t, char> bytes;
    // The byte closestByte gives for U+0000-U+017F (accented Latin letters) and for general
    // punctuation (quotes, dashes), worked out once: receipts convert these over and over.
    std::array<char, 0x180> latin{};
    std::array<char, 0x70> punctuation{};
};

constexpr char32_t kPunctuationStart = 0x2000;

char slowClosestByte(char32_t c, const PageTable& t);

PageTable makeTable(const char16_t* upper)
{
    PageTable t;
    std::copy(upper, upper + 128, t.upper.begin());
    for (int i = 0; i < 128; ++i)
        if (t.upper[i] != 0)
            t.bytes.insert(t.upper[i], char(0x80 + i));
    for (size_t i = 0; i < t.latin.size(); ++i)
        t.latin[i] = i < 0x80 ? char(i) : slowClosestByte(char32_t(i), t);
    for (size_t i = 0; i < t.punctuation.size(); ++i)
        t.punctuation[i] = slowClosestByte(kPunctuationStart + char32_t(i), t);
    return t;
}

const PageTable& table(CodePage page)
{
    static const PageTable cp437 = makeTable(kCp437);
    static const PageTable cp850 = makeTable(kCp850);
    static const PageTable cp858 = [] {
        // CP850 with the euro sign in place of the dotless i.
        std::array<char16_t, 128> upper;
        std::copy(kCp850, kCp850 + 128, upper.begin());
        upper[0xD5 - 0x80] = 0x20AC;
        return makeTable(upper.data());
    }();
    static const PageTable cp866 = makeTable(kCp866);
    static const PageTable cp1252 = [] {
        std::array<char16_t, 128> upper;
        std::copy(kCp1252Low, kCp1252Low + 32, upper.begin());
        for (int i = 32; i < 128; ++i)
            upper[i] = char16_t(0x80 + i); // 0xA0-0xFF are Latin-1
        return makeTable(upper.data());
    }();
    switch (page) {
    case CodePage::Cp437:
        return cp437;
    case CodePage::Cp850:
        return cp850;
    case CodePage::Cp858:
        return cp858;
    case CodePage::Cp866:
        return cp866;
    case CodePage::Cp1252:
    case CodePage::Wpc1252:
        break;
    }
    return cp1252;
}

// The byte for one character, when the page has it or it is ASCII.
std::optional<char> exactByte(char32_t c, const PageTable& t)
{
    if (c < 0x80)
        return char(c);
    if (c > 0xFFFF)
        return std::nullopt;
    const auto it = t.bytes.constFind(char16_t(c));
    if (it == t.bytes.constEnd())
        return std::nullopt;
    return *it;
}

char slowClosestByte(char32_t c, const PageTable& t)
{
    if (const auto exact = exactByte(c, t))
        return *exact;
    const auto lookalike = asciiLookalikes().constFind(c);
    if (lookalike != asciiLookalikes().constEnd())
        return *lookalike;
    const QString one = QString::fromUcs4(&c, 1);
    // A letter with accents: its base letter (é -> e, ő -> o).
    const QVector<uint> canonical = one.normalized(QString::NormalizationForm_D).toUcs4();
    if (canonical.size() > 1 && std::all_of(canonical.begin() + 1, canonical.end(), [](uint m) {
            return QChar::category(m) == QChar::Mark_NonSpacing;
        }))
        if (const auto base = exactByte(canonical.first(), t))
            return *base;
    // A compatibility form that stands for one plain character (full-width A, no-break spaces).
    const QVector<uint> compatible = one.normalized(QString::NormalizationForm_KD).toUcs4();
    if (compatible.size() == 1)
        if (const auto plain = exactByte(compatible.first(), t))
            return *plain;
    return '?';
}

char closestByte(char32_t c, const PageTable& t)
{
    if (c < t.latin.size())
        return t.latin[c];
    if (c - kPunctuationStart < t.punctuation.size())
        return t.punctuation[c - kPunctuationStart];
    return slowClosestByte(c, t);
}

// How many bytes from the start are ASCII, eight at a time: layouts and conversions ask this of
// every field and line.
int asciiPrefix(const char* begin, int size)
{
    const char* b = begin;
    const char* end = b + size;
    for (; end - b >= 8; b += 8) {
        quint64 word;
        memcpy(&word, b, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (b < end && uchar(*b) < 0x80)
        ++b;
    return int(b - begin);
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// One character of UTF-8 from b on; a byte that starts no valid sequence is skipped and invalid.
char32_t nextUtf8(const uchar*& b, const uchar* end)
{
    const uchar lead = *b++;
    // Two bytes, the accented letters: the common case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (b == end || (*b & 0xC0) != 0x80)
            return kInvalid;
        return (char32_t(lead & 0x1F) << 6) | (*b++ & 0x3F);
    }
    // Three bytes: quotes, dashes, the euro sign.
    if (lead >= 0xE0 && lead <= 0xEF && end - b >= 2 && (b[0] & 0xC0) == 0x80 && (b[1] & 0xC0) == 0x80) {
        const char32_t c = (char32_t(lead & 0x0F) << 12) | (char32_t(b[0] & 0x3F) << 6) | (b[1] & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return kInvalid;
        b += 2;
        return c;
    }
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead > 0xF4 || end - b < more)
        return kInvalid;
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if ((b[i] & 0xC0) != 0x80)
            return kInvalid;
        c = (c << 6) | (b[i] & 0x3F);
    }
    static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kInvalid;
    b += more;
    return c;
}

// Steps b over one character, as nextUtf8 reads it.
void skipUtf8(const uchar*& b, const uchar* end)
{
    if (*b < 0x80)
        ++b;
    else
        nextUtf8(b, end);
}

} // namespace

QString CodePageText::composed(const QString& text)
{
    // Combining marks start at U+0300: below it nothing composes.
    const bool composes =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x300; });
    return composes ? text.normalized(QString::NormalizationForm_C) : text;
}

QByteArray CodePageText::encode(const QString& source, CodePage page)
{
    const PageTable& t = table(page);
    const QString text = composed(source);
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    for (; c < end; ++c) {
        if (c->unicode() < 0x80) {
            *o++ = char(c->unicode());
        } else if (c->isHighSurrogate() && c + 1 < end && c[1].isLowSurrogate()) {
            *o++ = closestByte(QChar::surrogateToUcs4(c[0], c[1]), t);
            ++c;
        } else {
            *o++ = closestByte(c->unicode(), t);
        }
    }
    out.truncate(int(o - out.constData()));
    return out;
}

QByteArray CodePageText::encodeUtf8(const QByteArray& utf8, CodePage page)
{
    QByteArray out = utf8;
    convertUtf8(out, 0, page);
    return out;
}

void CodePageText::convertUtf8(QByteArray& text, int from, CodePage page)
{
    // Nothing to do up to the first byte beyond ASCII, the whole of most receipts' lines.
    const int ascii = from + asciiPrefix(text.constData() + from, text.size() - from);
    if (ascii == text.size())
        return;
    const PageTable& t = table(page);
    char* o = text.data() + ascii;
    const auto* b = reinterpret_cast<const uchar*>(o);
    const auto* end = reinterpret_cast<const uchar*>(text.constData()) + text.size();
    // One byte out for one or more in: the write never overtakes the read.
    while (b < end) {
        quint64 word;
        while (end - b >= 8 && (memcpy(&word, b, 8), (word & 0x8080808080808080ULL) == 0)) {
            memcpy(o, &word, 8);
            o += 8;
            b += 8;
        }
        if (b == end)
            break;
        if (*b < 0x80) {
            *o++ = char(*b++);
            continue;
        }
        const char32_t c = nextUtf8(b, end);
        *o++ = c == kInvalid ? '?' : closestByte(c, t);
    }
    text.truncate(int(o - text.constData()));
}

int CodePageText::utf8Length(const QByteArray& utf8)
{
    int counted = 0;
    utf8Prefix(utf8, utf8.size(), &counted);
    return counted;
}

QByteArray CodePageText::utf8Left(const QByteArray& utf8, int count)
{
    return utf8.left(utf8Prefix(utf8, count, nullptr));
}

int CodePageText::utf8Prefix(const QByteArray& utf8, int count, int* characters)
{
    // The ASCII start, one byte a character, is counted eight bytes at a time.
    const int ascii = qMin(qMax(0, count), asciiPrefix(utf8.constData(), utf8.size()));
    const auto* begin = reinterpret_cast<const uchar*>(utf8.constData());
    const uchar* b = begin + ascii;
    const uchar* end = begin + utf8.size();
    int n = ascii;
    for (; n < count && b < end; ++n)
        skipUtf8(b, end);
    if (characters)
        *characters = n;
    return int(b - begin);
}

int CodePageText::utf8Fit(const QByteArray& utf8, int size)
{
    if (utf8.size() <= size)
        return utf8.size();
    const auto* begin = reinterpret_cast<const uchar*>(utf8.constData());
    const uchar* end = begin + utf8.size();
    const uchar* fits = begin + qMin(qMax(0, size), asciiPrefix(utf8.constData(), utf8.size()));
    // utf8 is longer than size: the walk stops before its end.
    for (const uchar* next = fits; next - begin <= size; skipUtf8(next, end))
        fits = next;
    return int(fits - begin);
}

QChar CodePageText::character(char byte, CodePage page)
{
    const quint8 b = quint8(byte);
    if (b < 0x80)
        return QLatin1Char(byte);
    const char16_t c = table(page).upper[b - 0x80];
    return c == 0 ? QChar(QChar::ReplacementCharacter) : QChar(c);
}

QString CodePageText::decode(const QByteArray& bytes, CodePage page)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.append(character(b, page));
    return out;
}

// ESC t numbers as Epson's character code tables number them (TM series command reference: page 0
// PC437, 2 PC850, 16 WPC1252, 17 PC866, 19 PC858); most other ESC/POS printers follow them, and a
// printer profile can override the number.
int CodePageText::escTNumber(CodePage page)
{
    switch (page) {
    case CodePage::Cp437:
        return 0;
    case CodePage::Cp850:
        return 2;
    case CodePage::Cp858:
        return 19;
    case CodePage::Cp866:
        return 17;
    case CodePage::Cp1252:
    case CodePage::Wpc1252:
        break;
    }
    return 16;
}

std::optional<CodePage> CodePageText::fromEscTNumber(int n)
{
    for (const CodePage page :
         {CodePage::Cp437, CodePage::Cp850, CodePage::Cp858, CodePage::Cp866, CodePage::Cp1252})
        if (escTNumber(page) == n)
            return page;
    return std::nullopt;
}

QString CodePageText::name(CodePage page)
{
    for (const auto& [p, n] : kNames)
        if (p == page)
            return QLatin1String(n);
    return QString();
}

std::optional<CodePage> CodePageText::fromName(const QString& name)
{
    for (const auto& [p, n] : kNames)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return p;
    return std::nullopt;
}
