#include "rawprint/paper/barcode.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

enum System
{
    UpcA = 65,
    Ean13 = 67,
    Ean8 = 68,
    Code39 = 69,
    Itf = 70,
    Codabar = 71,
    Code128 = 73,
};

// Builds runs from elements given as widths in modules or as narrow/wide flags.
class Runs
{
public:
    Runs(int module) : m_module(module), m_wide((module * 5 + 1) / 2) {}

    // Elements alternate bar and space; the first is a bar when bar is true.
    void modules(const char* widths, bool bar = true)
    {
        for (const char* w = widths; *w; ++w, bar = !bar)
            add(bar, (*w - '0') * m_module);
    }

    // count elements of a two-width pattern, most significant bit first, 1 wide.
    void wideNarrow(int pattern, int count, bool bar = true)
    {
        for (int i = count - 1; i >= 0; --i, bar = !bar)
            add(bar, (pattern >> i) & 1 ? m_wide : m_module);
    }

    void add(bool bar, int dots)
    {
        if (m_runs.empty() && !bar)
            return;
        if ((m_runs.size() % 2 == 1) == bar)
            m_runs.back() += dots;
        else
            m_runs.push_back(dots);
    }

    // Ends with a bar: a trailing space is quiet zone.
    std::vector<int> take()
    {
        if (m_runs.size() % 2 == 0 && !m_runs.empty())
            m_runs.pop_back();
        return std::move(m_runs);
    }

private:
    int m_module;
    int m_wide;
    std::vector<int> m_runs;
};

bool allDigits(const QByteArray& data)
{
    return std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// UPC/EAN: digits with their check digit, or nothing when a given check digit is wrong.
std::optional<QByteArray> withCheckDigit(const QByteArray& data, int length)
{
    if (!allDigits(data) || (data.size() != length && data.size() != length - 1))
        return std::nullopt;
    int sum = 0;
    for (int i = 0; i < length - 1; ++i)
        sum += (data.at(length - 2 - i) - '0') * (i % 2 == 0 ? 3 : 1);
    const char check = char('0' + (10 - sum % 10) % 10);
    if (data.size() == length)
        return data.at(length - 1) == check ? std::optional<QByteArray>(data) : std::nullopt;
    return data + check;
}

// The L code of each digit; R codes are its complement, G codes R reversed.
constexpr const char* kEanL[10] = {"3211", "2221", "2122", "1411", "1132",
                                   "1231", "1114", "1312", "1213", "3112"};
// Which of the left six digits of EAN-13 use G codes, by the first digit.
constexpr const char* kEanParity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                        "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

std::vector<int> eanRuns(const QByteArray& digits, int module)
{
    // EAN-8 has no parity digit; EAN-13 (and UPC-A as EAN-13 with 0) encodes its first in the parity.
    const bool ean13 = digits.size() == 13;
    const QByteArray coded = ean13 ? digits.mid(1) : digits;
    const char* parity = ean13 ? kEanParity[digits.at(0) - '0'] : "LLLL";
    const int half = coded.size() / 2;
    Runs runs(module);
    runs.modules("111");
    for (int i = 0; i < half; ++i) {
        const char* w = kEanL[coded.at(i) - '0'];
        // L codes start with a space; G codes are L codes' widths backwards.
        if (parity[i] == 'G') {
            const char reversed[5] = {w[3], w[2], w[1], w[0], 0};
            runs.modules(reversed, false);
        } else {
            runs.modules(w, false);
        }
    }
    runs.modules("11111", false);
    for (int i = half; i < coded.size(); ++i)
        runs.modules(kEanL[coded.at(i) - '0'], true);
    runs.modules("111");
    return runs.take();
}

constexpr char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
constexpr int kCode39[] = {0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064, 0x109,
                           0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C, 0x103, 0x043,
                           0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016, 0x181, 0x0C1, 0x1C0,
                           0x091, 0x190, 0x0D0, 0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A, 0x094};

constexpr char kCodabarChars[] = "0123456789-$:/.+ABCD";
constexpr int kCodabar[] = {0x003, 0x006, 0x009, 0x060, 0x012, 0x042, 0x021, 0x024, 0x030, 0x048,
                            0x00C, 0x018, 0x045, 0x051, 0x054, 0x015, 0x01A, 0x029, 0x00B, 0x00E};

// Characters of a two-width symbology, each followed by a narrow space.
std::optional<std::vector<int>> twoWidth(const QByteArray& data, const char* chars, const int* patterns,
                                         int elements, int module)
{
    Runs runs(module);
    for (const char c : data) {
        const char* at = c ? strchr(chars, c) : nullptr;
        if (!at)
            return std::nullopt;
        runs.wideNarrow(patterns[at - chars], elements);
        runs.add(false, module);
    }
    return runs.take();
}

constexpr int kItf[10] = {0x06, 0x11, 0x09, 0x18, 0x05, 0x14, 0x0C, 0x03, 0x12, 0x0A};

std::vector<int> itfRuns(const QByteArray& digits, int module)
{
    Runs runs(module);
    runs.modules("1111");
    for (int i = 0; i < digits.size(); i += 2) {
        const int bars = kItf[digits.at(i) - '0'];
        const int spaces = kItf[digits.at(i + 1) - '0'];
        for (int e = 4; e >= 0; --e) {
            runs.wideNarrow((bars >> e) & 1, 1, true);
            runs.wideNarrow((spaces >> e) & 1, 1, false);
        }
    }
    runs.wideNarrow(0b100, 3);
    return runs.take();
}

// Bar and space widths of the 106 symbol values and the stop.
constexpr const char* kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
constexpr int kCode128Stop = 106;

// ESC/POS CODE128 data: "{A", "{B" or "{C" first; "{" then A/B/C switches the code set, S shifts
// one character, 1-4 are FNC1-FNC4 and "{{" is "{". Code set C takes byte values 0-99.
std::optional<Barcode> code128(const QByteArray& data, int module)
{
    if (data.size() < 2 || data.at(0) != '{' || data.at(1) < 'A' || data.at(1) > 'C')
        return std::nullopt;
    char set = data.at(1);
    std::vector<int> values{103 + (set - 'A')};
    QByteArray text;
    bool shift = false;
    for (int i = 2; i < data.size(); ++i) {
        int c = quint8(data.at(i));
        if (c == '{') {
            if (++i >= data.size())
                return std::nullopt;
            const char f = data.at(i);
            const int toA = 101, toB = 100, toC = 99;
            if (f == 'A' || f == 'B' || f == 'C') {
                if (f == set)
                    return std::nullopt;
                values.push_back(f == 'A' ? toA : f == 'B' ? toB : toC);
                set = f;
                continue;
            }
            if (f == 'S' && set != 'C') {
                values.push_back(98);
                shift = true;
                continue;
            }
            if (f >= '1' && f <= '4') {
                if (f == '4' && set == 'C')
                    return std::nullopt;
                values.push_back(f == '1' ? 102 : f == '2' ? 97 : f == '3' ? 96 : set == 'A' ? toA : toB);
                continue;
            }
            if (f != '{')
                return std::nullopt;
        }
        const char in = shift ? (set == 'A' ? 'B' : 'A') : set;
        shift = false;
        if (in == 'C') {
            if (c > 99)
                return std::nullopt;
            values.push_back(c);
            text += QByteArray::number(c).rightJustified(2, '0');
        } else if (in == 'A' && c < 96) {
            values.push_back(c < 32 ? c + 64 : c - 32);
            text += c >= 32 ? char(c) : ' ';
        } else if (in == 'B' && c >= 32 && c < 128) {
            values.push_back(c - 32);
            text += char(c);
        } else {
            return std::nullopt;
        }
    }
    if (values.size() < 2)
        return std::nullopt;
    int check = values.front();
    for (size_t i = 1; i < values.size(); ++i)
        check += int(i) * values[i];
    values.push_back(check % 103);
    values.push_back(kCode128Stop);
    Runs runs(module);
    for (const int v : values)
        runs.modules(kCode128[v]);
    return Barcode{runs.take(), text};
}

} // namespace

int Barcode::width() const
{
    return std::accumulate(runs.begin(), runs.end(), 0);
}

std::optional<Barcode> Barcode::encode(int system, const QByteArray& data, int module)
{
    // Function A (0-6) numbers the same symbologies as function B (65-71).
    if (system <= 6)
        system += 65;
    switch (system) {
    case UpcA:
    case Ean13:
    case Ean8: {
        const int length = system == Ean13 ? 13 : system == Ean8 ? 8 : 12;
        const auto digits = withCheckDigit(data, length);
        if (!digits)
            return std::nullopt;
        return Barcode{eanRuns(system == UpcA ? '0' + *digits : *digits, module), *digits};
    }
    case Code39: {
        QByteArray inner = data;
        if (inner.startsWith('*') && inner.endsWith('*') && inner.size() >= 2)
            inner = inner.mid(1, inner.size() - 2);
        if (inner.isEmpty() || inner.contains('*'))
            return std::nullopt;
        const QByteArray whole = '*' + inner + '*';
        auto runs = twoWidth(whole, kCode39Chars, kCode39, 9, module);
        if (!runs)
            return std::nullopt;
        return Barcode{std::move(*runs), whole};
    }
    case Itf:
        if (data.isEmpty() || data.size() % 2 || !allDigits(data))
            return std::nullopt;
        return Barcode{itfRuns(data, module), data};
    case Codabar: {
        const QByteArray upper = data.toUpper();
        const auto stop = [](char c) { return c >= 'A' && c <= 'D'; };
        if (upper.size() < 3 || !stop(upper.front()) || !stop(upper.back()))
            return std::nullopt;
        auto runs = twoWidth(upper, kCodabarChars, kCodabar, 7, module);
        if (!runs)
            return std::nullopt;
        return Barcode{std::move(*runs), data};
    }
    case Code128:
        return code128(data, module);
    default:
        return std::nullopt;
    }
}
