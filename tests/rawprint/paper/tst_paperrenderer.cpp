#include "rawprint/paper/paperrenderer.h"
#include "tests/rawprint/paper/paperprobe.h"

#include <QTest>

namespace {

// Printable widths in dots: 384 for 58 mm paper, 576 for 80 mm paper.
constexpr int k58 = 384;
constexpr int k80 = 576;
const QByteArray kInit("\x1b@");
// One line of text before the picture: the picture starts at dot row 30.
const QByteArray kTextLine("AB\n");
// A Font A text line takes 30 dots, so a picture after kTextLine starts at row 30.
constexpr int kAfterText = 30;

// A literal's bytes, NULs included.
template <size_t N> QByteArray raw(const char (&literal)[N])
{
    // N - 1 drops the literal's terminating NUL while keeping embedded ones, which a const char*
    // constructor would cut off.
    return QByteArray(literal, int(N - 1));
}

QByteArray le16(int n)
{
    // Little-endian low byte first, for example 300 gives 0x2C, 0x01.
    return QByteArray(1, char(n & 0xFF)) + char((n >> 8) & 0xFF);
}

// Stripes 4 dots wide that shift every 3 rows: a flipped bit order, a swapped axis or a wrong scale
// all change where the dots fall.
bool pattern(int x, int y)
{
    // For example, (0,0) is set, (4,0) is clear, (0,3) is clear and (4,3) is set.
    return (x / 4 + y / 3) % 2 == 0;
}

QByteArray rowMajor(int w, int h)
{
    // Rows are padded to whole bytes, most significant bit leftmost; w 13 gives 2 bytes per row.
    QByteArray out((w + 7) / 8 * h, '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pattern(x, y))
                out[y * ((w + 7) / 8) + x / 8] = char(out[y * ((w + 7) / 8) + x / 8] | (0x80 >> (x % 8)));
    return out;
}

QByteArray columnMajor(int w, int h)
{
    // Columns of h dots, 8 per byte with the top dot in the high bit. h must be a multiple of 8;
    // here it is 8 or 24.
    QByteArray out(w * h / 8, '\0');
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (pattern(x, y))
                out[x * (h / 8) + y / 8] = char(out[x * (h / 8) + y / 8] | (0x80 >> (y % 8)));
    return out;
}

QByteArray gsv0(int m, int w, int h)
{
    // GS v 0 gives its width in bytes, so w must be a multiple of 8 here.
    return QByteArray("\x1dv0") + char(m) + le16(w / 8) + le16(h) + rowMajor(w, h);
}

QByteArray graphicsBody(int bx, int by, int w, int h)
{
    // Stored-graphics body: bx and by are the horizontal and vertical scales, as the picture rows
    // check, followed by width and height in dots and row-major data.
    return QByteArray("\x30\x70\x30") + char(bx) + char(by) + '\x31' + le16(w) + le16(h) + rowMajor(w, h);
}

const QByteArray kGraphicsPrint("\x1d(L\x02\x00\x30\x32", 7);

QByteArray escStar(int m, int w)
{
    // Modes 32 and 33 send 24-dot columns; modes 0 and 1 send 8-dot columns. The width is a column
    // count.
    return QByteArray("\x1b*") + char(m) + le16(w) + columnMajor(w, m >= 32 ? 24 : 8);
}

QByteArray qrCommands(const QByteArray& data, int module, char level)
{
    // The sequence is: select model 2, set module size, set error level, store data, print.
    QByteArray out("\x1d(k\x04\x00\x31\x41\x32\x00", 9);
    out += QByteArray("\x1d(k\x03\x00\x31\x43", 7) + char(module);
    out += QByteArray("\x1d(k\x03\x00\x31\x45", 7) + level;
    // The length counts the three function bytes before the data as well, hence data.size() + 3.
    out += QByteArray("\x1d(k", 3) + le16(data.size() + 3) + "\x31\x50\x30" + data;
    out += QByteArray("\x1d(k\x03\x00\x31\x51\x30", 8);
    return out;
}

int countColor(const QImage& image, const QRect& area, QRgb color)
{
    int n = 0;
    // The area is clipped to the image, so a rect reaching past the paper counts only what lies on
    // it.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

int ink(const QImage& image, const QRect& area)
{
    return countColor(image, area, PaperRenderer::DotColor);
}

// Each call uses a fresh renderer, a reference no earlier render can affect.
QImage render(const QByteArray& stream, int width = k58)
{
    PaperRenderer renderer(width);
    return renderer.render(stream);
}

} // namespace

class TestPaperRenderer : public QObject
{
    Q_OBJECT

private slots:
    void pictureAtItsPlace_data();
    void pictureAtItsPlace();
    void characterGrid_data();
    void characterGrid();
    void alignment_data();
    void alignment();
    void textStyles_data();
    void textStyles();
    void codePages_data();
    void codePages();
    void cut_data();
    void cut();
    void drawer_data();
    void drawer();
    void unknownCommands_data();
    void unknownCommands();
    void overlongPaperStops();
    void rendererReusedStartsBlank();
    void nativeQr_data();
    void nativeQr();
    void commonCommandsKnown_data();
    void commonCommandsKnown();
    void reversePrinting();
    void barcodes_data();
    void barcodes();
    void profileCodePages_data();
    void profileCodePages();
    void hostileStreams_data();
    void hostileStreams();
    void truncatedAnywhere();
};

// x0 is where the picture starts on the line, w x h is the pattern size, sx and sy are its scale,
// and height is the paper's expected height. For example, right-aligned quadruple mode 51 makes 16
// x 24 into 32 x 48, placed at 384 - 32 = 352, with a paper height of 30 + 48 = 78.
void TestPaperRenderer::pictureAtItsPlace_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::addColumn<int>("height");

    // A raster picture needs no line feed: the paper ends at its last row.
    const int end = kAfterText + 24;
    QTest::newRow("GS v 0") << gsv0(0, 16, 24) << 0 << 16 << 24 << 1 << 1 << end;
    QTest::newRow("GS v 0 centred, double width")
        << "\x1b\x61\x01" + gsv0(1, 16, 24) << (k58 - 32) / 2 << 16 << 24 << 2 << 1 << end;
    QTest::newRow("GS v 0 right, quadruple")
        << "\x1b\x61\x32" + gsv0(51, 16, 24) << k58 - 32 << 16 << 24 << 2 << 2 << kAfterText + 48;
    QTest::newRow("GS ( L stored, printed double height")
        << "\x1d(L" + le16(graphicsBody(1, 2, 16, 24).size()) + graphicsBody(1, 2, 16, 24) + kGraphicsPrint
        << 0 << 16 << 24 << 1 << 2 << kAfterText + 48;
    // GS 8 L has a 4-byte length; the two zero bytes are its high half.
    QTest::newRow("GS 8 L stored, odd width")
        << "\x1d\x38L" + le16(graphicsBody(2, 1, 13, 24).size()) + QByteArray(2, '\0') +
               graphicsBody(2, 1, 13, 24) + kGraphicsPrint
        << 0 << 13 << 24 << 2 << 1 << end;
    // ESC * prints as part of a text line, so after its "\n" the paper ends a full 30-dot line
    // after the text.
    const int line = kAfterText + 30;
    QTest::newRow("ESC * 24-dot double density") << escStar(33, 20) + "\n" << 0 << 20 << 24 << 1 << 1 << line;
    // Single density doubles each column horizontally, and the 8-dot modes stretch each dot to 3
    // rows, so 8 dots fill a 24-dot band.
    QTest::newRow("ESC * 24-dot single density") << escStar(32, 20) + "\n" << 0 << 20 << 24 << 2 << 1 << line;
    QTest::newRow("ESC * 8-dot double density") << escStar(1, 20) + "\n" << 0 << 20 << 8 << 1 << 3 << line;
    QTest::newRow("ESC * 8-dot single density, centred") << "\x1b\x61\x01" + escStar(0, 20) + "\n"
                                                         << (k58 - 40) / 2 << 20 << 8 << 2 << 3 << line;
}

// Every dot below the text line is where the picture puts it, and nowhere else.
void TestPaperRenderer::pictureAtItsPlace()
{
    QFETCH(QByteArray, picture);
    QFETCH(int, x0);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, sx);
    QFETCH(int, sy);
    QFETCH(int, height);
    const QImage paper = render(kInit + kTextLine + picture);
    QCOMPARE(paper.height(), height);
    // The text line itself must have printed in the first two cells.
    QVERIFY(ink(paper, QRect(0, 0, 24, 24)) > 0);
    int wrong = 0;
    for (int y = kAfterText; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x) {
            // Maps a paper dot back to the pattern; with x0 176 and sx 2, x 181 gives px 2.
            const int px = (x - x0) / sx;
            const int py = (y - kAfterText) / sy;
            // x >= x0 is needed because integer division truncates toward zero: x0 - 1 would
            // otherwise give px 0.
            const bool inside = x >= x0 && px < w && py < h;
            // Counts both missing dots and stray dots.
            wrong += (paper.pixel(x, y) == PaperRenderer::DotColor) != (inside && pattern(px, py));
        }
    QCOMPARE(wrong, 0);
}

// cell is the character width in dots. Columns per line are width / cell: 384 / 12 = 32, 576 / 12
// = 48, 384 / 9 = 42 in Font B, and 384 / 24 = 16 at double width.
void TestPaperRenderer::characterGrid_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("lines");
    QTest::newRow("58 mm, 32 columns") << k58 << QByteArray() << 12 << 32 << 1;
    QTest::newRow("58 mm, 33rd character wraps") << k58 << QByteArray() << 12 << 33 << 2;
    // 42 characters fit on 80 mm paper because 48 do; the row shows no early wrap.
    QTest::newRow("80 mm, 42 columns") << k80 << QByteArray() << 12 << 42 << 1;
    QTest::newRow("80 mm, 48 columns") << k80 << QByteArray() << 12 << 48 << 1;
    QTest::newRow("80 mm, 49th character wraps") << k80 << QByteArray() << 12 << 49 << 2;
    QTest::newRow("58 mm, Font B 42 columns") << k58 << QByteArray("\x1bM\x01") << 9 << 42 << 1;
    QTest::newRow("58 mm, double width 16 columns") << k58 << QByteArray("\x1d!\x10") << 24 << 16 << 1;
    QTest::newRow("58 mm, double width wraps at 17") << k58 << QByteArray("\x1d!\x10") << 24 << 17 << 2;
}

// Each character prints in its own cell, and a line that does not fit goes on in the next line.
void TestPaperRenderer::characterGrid()
{
    QFETCH(int, width);
    QFETCH(QByteArray, mode);
    QFETCH(int, cell);
    QFETCH(int, characters);
    QFETCH(int, lines);
    // Some cells stay empty.
    const auto blank = [](int i) { return i % 7 == 3; };
    QByteArray text;
    for (int i = 0; i < characters; ++i)
        text += blank(i) ? ' ' : char('A' + i % 26);
    const QImage paper = render(kInit + mode + text + "\n", width);
    // Every line is 30 dots high, Font B included.
    QCOMPARE(paper.height(), lines * 30);
    const int perLine = width / cell;
    // Only the first line's cells are checked one by one; for a wrapped line, only the first cell
    // of line two.
    for (int i = 0; i < qMin(characters, perLine); ++i) {
        const int dots = ink(paper, QRect(i * cell, 0, cell, 30));
        QVERIFY2((dots > 0) == !blank(i), qPrintable(QString("cell %1: %2 dots").arg(i).arg(dots)));
    }
    if (lines == 2)
        QVERIFY(ink(paper, QRect(0, 30, cell, 30)) > 0);
    // Dots past the last whole cell stay blank, for example 378 to 383 with Font B on 384.
    QCOMPARE(ink(paper, QRect(perLine * cell, 0, width, paper.height())), 0);
}

void TestPaperRenderer::alignment_data()
{
    QTest::addColumn<QByteArray>("align");
    QTest::addColumn<int>("left");
    // Both the ASCII digit form 0x30 and the number form are taken as the alignment value.
    QTest::newRow("left") << QByteArray("\x1b\x61\x30") << 0;
    // "HMMH" takes 4 cells of 12, that is 48 dots, so centred it starts at (384 - 48) / 2 = 168.
    QTest::newRow("centre") << QByteArray("\x1b\x61\x01") << (k58 - 48) / 2;
    QTest::newRow("right") << QByteArray("\x1b\x61\x02") << k58 - 48;
}

void TestPaperRenderer::alignment()
{
    QFETCH(QByteArray, align);
    QFETCH(int, left);
    const QRect box = InkBox(render(kInit + align + "HMMH\n"));
    // The glyphs may keep a side bearing inside their first and last cells.
    QVERIFY2(box.left() >= left && box.left() < left + 12, qPrintable(QString::number(box.left())));
    QVERIFY2(box.right() < left + 48 && box.right() >= left + 36, qPrintable(QString::number(box.right())));
}

void TestPaperRenderer::textStyles_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("underline");
    QTest::addColumn<bool>("bolder");
    // cellWidth and cellHeight are the scaled cell; underline is its thickness in dots. GS ! 0x21
    // means width x3 and height x2.
    QTest::newRow("ESC E bold") << QByteArray("\x1b\x45\x01") << 12 << 24 << 0 << true;
    QTest::newRow("ESC ! bold") << QByteArray("\x1b!\x08") << 12 << 24 << 0 << true;
    QTest::newRow("ESC ! double height and width") << QByteArray("\x1b!\x30") << 24 << 48 << 0 << false;
    QTest::newRow("GS ! triple width, double height") << QByteArray("\x1d!\x21") << 36 << 48 << 0 << false;
    QTest::newRow("ESC - two-dot underline") << QByteArray("\x1b-\x02") << 12 << 24 << 2 << false;
    QTest::newRow("ESC ! underline") << QByteArray("\x1b!\x80") << 12 << 24 << 1 << false;
}

void TestPaperRenderer::textStyles()
{
    QFETCH(QByteArray, style);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(int, underline);
    QFETCH(bool, bolder);
    const QByteArray text("HELLO");
    const QImage plain = render(kInit + text + "\n");
    const QImage styled = render(kInit + style + text + "\n");
    // The line is 30 dots high, or the scaled cell's height when taller.
    QCOMPARE(styled.height(), qMax(30, cellHeight));
    const QRect box = InkBox(styled);
    QVERIFY(box.right() < 5 * cellWidth);
    // The fifth glyph must reach past the middle of the fifth cell.
    QVERIFY(box.right() >= 4 * cellWidth + cellWidth / 2);
    QVERIFY(box.bottom() < cellHeight);
    // Ink starts within 6 dots of the top at plain height, or within 30 at double height.
    QVERIFY(box.top() < cellHeight - 24 + 6);
    const QRect all = styled.rect();
    if (bolder)
        QVERIFY(ink(styled, all) > ink(plain, all) * 5 / 4);
    // Underline rows are solid across all 5 cells, the gaps between glyphs included.
    for (int row = cellHeight - underline; row < cellHeight; ++row)
        QCOMPARE(ink(styled, QRect(0, row, 5 * cellWidth, 1)), 5 * cellWidth);
    // Without underline, the cell's bottom row is not solid.
    if (underline == 0)
        QVERIFY(ink(styled, QRect(0, cellHeight - 1, 5 * cellWidth, 1)) < 5 * cellWidth);
}

void TestPaperRenderer::codePages_data()
{
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("cp1252 é") << QByteArray("\x1bt\x10\xE9X\n") << QByteArray("\xC3\xA9X\n");
    // The length is explicit because ESC t 0 contains a NUL.
    QTest::newRow("cp437 ü") << QByteArray("\x1bt\x00\x81X\n", 5) << QByteArray("\xC3\xBCX\n");
    QTest::newRow("cp866 П") << QByteArray("\x1bt\x11\x8FX\n") << QByteArray("\xD0\x9FX\n");
    QTest::newRow("cp858 €") << QByteArray("\x1bt\x13\xD5X\n") << QByteArray("\xE2\x82\xACX\n");
    QTest::newRow("ESC @ drops the page") << QByteArray("\x1bt\x10\x1b@\xE9X\n") << QByteArray("\x80X\n");
}

// A byte prints as its code page's character; UTF-8 prints its character in the first of its cells.
void TestPaperRenderer::codePages()
{
    QFETCH(QByteArray, selected);
    QFETCH(QByteArray, utf8);
    const QImage bySelection = render(kInit + selected);
    const QImage byUtf8 = render(kInit + utf8);
    const QImage question = render(kInit + "?\n");
    const QRect first(0, 0, 12, 24);
    QVERIFY(ink(bySelection, first) > 0);
    QCOMPARE(bySelection.copy(first), byUtf8.copy(first));
    // A byte drawn as '?' would mean the page was not applied.
    QVERIFY(bySelection.copy(first) != question.copy(first));
    // The X after it: in the next cell, after UTF-8 in the cell after its last byte.
    const int cells = utf8.size() - 2;
    QCOMPARE(bySelection.copy(QRect(12, 0, 12, 24)), byUtf8.copy(QRect(12 * cells, 0, 12, 24)));
    QVERIFY(ink(bySelection, QRect(12, 0, 12, 24)) > 0);
    // The cells between the UTF-8 character and X stay blank.
    QCOMPARE(ink(byUtf8, QRect(12, 0, 12 * (cells - 1), 24)), 0);
}

void TestPaperRenderer::cut_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<int>("feed");
    // feed is the extra paper, in dots, fed before the tear mark.
    QTest::newRow("GS V 0 full") << QByteArray("\x1dV\x00", 3) << false << 0;
    QTest::newRow("GS V 49 partial") << QByteArray("\x1dV\x31") << true << 0;
    QTest::newRow("GS V B 0, the receipt's cut") << QByteArray("\x1dV\x42\x00", 4) << true << 0;
    QTest::newRow("GS V A 20 feeds first") << QByteArray("\x1dV\x41\x14") << false << 20;
    QTest::newRow("ESC i") << QByteArray("\x1bi") << false << 0;
    QTest::newRow("GS V B 40 feeds first") << QByteArray("\x1dV\x42\x28") << true << 40;
    QTest::newRow("GS V 104 feeds first") << QByteArray("\x1dV\x68\x10") << true << 16;
    QTest::newRow("GS V 103 feeds first") << QByteArray("\x1dV\x67\x10") << false << 16;
}

void TestPaperRenderer::cut()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, partial);
    QFETCH(int, feed);
    PaperRenderer renderer(k58);
    // The text has no line feed: the cut prints it first.
    const QImage paper = renderer.render(kInit + "AB" + command);
    QVERIFY(renderer.unknownCommands().isEmpty());
    // 30 dots of text, the feed, then a 10-dot tear mark.
    QCOMPARE(paper.height(), kAfterText + feed + 10);
    QVERIFY(ink(paper, QRect(0, 0, 24, 24)) > 0);
    QCOMPARE(ink(paper, QRect(0, kAfterText, k58, paper.height())), 0);
    const QRect tear(0, kAfterText + feed, k58, 10);
    const int dashes = countColor(paper, tear, PaperRenderer::CutColor);
    QVERIFY(dashes > k58 / 2);
    // Dashed: every 12 dots a gap.
    QCOMPARE(countColor(paper, QRect(8, tear.top(), 4, 10), PaperRenderer::CutColor), 0);
    // A partial cut leaves the middle 12 dots unmarked; a full cut crosses them.
    QCOMPARE(countColor(paper, QRect(k58 / 2 - 6, tear.top(), 12, 10), PaperRenderer::CutColor) == 0,
             partial);
}

void TestPaperRenderer::drawer_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("known");
    // The pin byte 0 or '1' is taken; pin byte 2 is not a pin, so it becomes an unknown command.
    QTest::newRow("ESC p pin 2") << QByteArray("\x1bp\x00\x19\xFA", 5) << true;
    QTest::newRow("ESC p pin 5") << QByteArray("\x1bp\x31\x19\xFA", 5) << true;
    QTest::newRow("DLE DC4 pulse") << QByteArray("\x10\x14\x01\x00\x01", 5) << true;
    QTest::newRow("ESC p with no such pin") << QByteArray("\x1bp\x02\x19\xFA", 5) << false;
}

void TestPaperRenderer::drawer()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, known);
    PaperRenderer renderer(k58);
    const QImage paper = renderer.render(kInit + kTextLine + command + "C\n");
    QCOMPARE(renderer.unknownCommands().isEmpty(), known);
    const QRect band(0, kAfterText, k58, 26);
    QCOMPARE(countColor(paper, band, PaperRenderer::DrawerColor) > 100, known);
    QCOMPARE(countColor(paper, band, PaperRenderer::UnknownColor) > 100, !known);
    // The line after the mark still prints, below it.
    QCOMPARE(paper.height(), kAfterText + 26 + 30);
    QVERIFY(ink(paper, QRect(0, kAfterText + 26, 12, 24)) > 0);
}

void TestPaperRenderer::unknownCommands_data()
{
    // withoutUnknown is the same stream with the unknown bytes left out; shown is the hex listing
    // per box.
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("withoutUnknown");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("ESC r between lines") << QByteArray("A\n\x1b\x72\x01"
                                                       "B\n")
                                         << QByteArray("A\nB\n") << QStringList{"1B 72 01"};
    // The known ESC E between two unknown commands still takes effect, and the unknown bytes on
    // either side form one entry.
    QTest::newRow("neighbours form one box") << QByteArray("A\n\x1b\x72\x01\x1b\x45\x01\x1bx"
                                                           "B\n")
                                             << QByteArray("A\n\x1b\x45\x01"
                                                           "B\n")
                                             << QStringList{"1B 72 01 1B 78"};
    // An unknown command inside a line does not split it: "AB" stays on one line.
    QTest::newRow("inside a line, the line stays whole")
        << QByteArray("A\x1bxB\nC\n") << QByteArray("AB\nC\n") << QStringList{"1B 78"};
    // Data the symbology cannot carry makes the whole command, through its NUL terminator, one
    // entry.
    QTest::newRow("barcode no printer takes, taken whole")
        << QByteArray("A\n\x1dk\x04"
                      "a23\x00"
                      "B\n",
                      10)
        << QByteArray("A\nB\n") << QStringList{"1D 6B 04 61 32 33 00"};
    QTest::newRow("control byte") << QByteArray("A\x07\n") << QByteArray("A\n") << QStringList{"07"};
    QTest::newRow("unknown code page") << QByteArray("\x1bt\x63"
                                                     "A\n")
                                       << QByteArray("A\n") << QStringList{"1B 74 63"};
    QTest::newRow("QR model 1") << QByteArray("\x1d(k\x04\x00\x31\x41\x31\x00"
                                              "A\n",
                                              11)
                                << QByteArray("A\n") << QStringList{"1D 28 6B 04 00 31 41 31 00"};
    // The raster announces 16 bytes and only 3 follow, so every byte that is there is listed.
    QTest::newRow("truncated raster") << QByteArray("A\n\x1dv0\x00\x02\x00\x08\x00\xFF\xFF\xFF", 13)
                                      << QByteArray("A\n") << QStringList{"1D 76 30 00 02 00 08 00 FF FF FF"};
}

// Every unknown command leaves a box; all that was printable still prints.
void TestPaperRenderer::unknownCommands()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, withoutUnknown);
    QFETCH(QStringList, shown);
    PaperRenderer renderer(k58);
    const QImage paper = renderer.render(stream);
    QCOMPARE(renderer.unknownCommands(), shown);
    // Each entry adds exactly one 26-dot box.
    QCOMPARE(paper.height(), render(withoutUnknown).height() + 26 * shown.size());
    QVERIFY(countColor(paper, paper.rect(), PaperRenderer::UnknownColor) > 100);
    // The reference is clipped to its own paper, so the tall rect only means all of it.
    QCOMPARE(ink(paper, paper.rect()), ink(render(withoutUnknown), QRect(0, 0, k58, 10000)));
}

// A damaged job that feeds for ever is shown up to the longest paper, with a note at its end.
void TestPaperRenderer::overlongPaperStops()
{
    // 200 ESC J 255 commands would feed 51000 dots, more than the paper allows.
    QByteArray stream = kInit + kTextLine;
    for (int i = 0; i < 200; ++i)
        stream += "\x1bJ\xFF";
    const QImage paper = render(stream + "A\n");
    QCOMPARE(paper.height(), PaperRenderer::MaxPaperDots);
    QVERIFY(ink(paper, QRect(0, 0, 24, 24)) > 0);
    QCOMPARE(ink(paper, QRect(0, kAfterText, k58, paper.height())), 0);
    // The note box takes the paper's last 26 dots.
    QVERIFY(countColor(paper, QRect(0, paper.height() - 26, k58, 26), PaperRenderer::UnknownColor) > 100);
    // Just under the limit, nothing is cut short.
    const QImage shorter = render(kInit + QByteArray(39, '\n') + "A\n");
    QCOMPARE(shorter.height(), 40 * 30);
    QCOMPARE(countColor(shorter, shorter.rect(), PaperRenderer::UnknownColor), 0);
}

// A renderer keeps its drawing buffer between renders; nothing of an earlier paper shows through.
void TestPaperRenderer::rendererReusedStartsBlank()
{
    QByteArray overlong = kInit;
    for (int i = 0; i < 200; ++i)
        overlong += "\x1bJ\xFF";
    // 40 'M' wrap onto two lines, followed by a 384 x 300 raster and a cut.
    const QByteArray full = kInit + QByteArray(40, 'M') + "\n" + gsv0(3, 384, 300) + "\x1d\x56\x00";
    const QByteArray shortOne = kInit + "AB\n";
    const QImage fresh = render(shortOne);
    PaperRenderer renderer(k58);
    // A large paper, then one cut short at the limit, then a large one again: each is followed by
    // the short render, which must equal a fresh renderer's.
    for (const QByteArray& before : {full, overlong, full}) {
        renderer.render(before);
        QCOMPARE(renderer.render(shortOne), fresh);
    }
}

void TestPaperRenderer::nativeQr_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("module");
    QTest::addColumn<char>("level");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("align");
    QTest::newRow("web page, centred")
        << QByteArray("https://kertapos.example/toko?id=17") << 4 << '1' << k58 << QByteArray("\x1b\x61\x01");
    QTest::newRow("payment payload, 80 mm, left")
        << QByteArray("00020101021226570011ID.DANA.WWW011893600915302259148102090225914810303UMI"
                      "51440014ID.CO.QRIS.WWW0215ID10200176114730303UMI5204581253033605406127800"
                      "5802ID5913TOKO KERTAPOS6007JAKARTA61051011062070703A016304A1B2")
        << 3 << '0' << k80 << QByteArray();
    // Explicit length keeps the NUL, and the bytes must read back unchanged.
    QTest::newRow("bytes with zero and high bytes, right")
        << QByteArray("kopi\x00\xE9\xFF susu", 12) << 6 << '3' << k58 << QByteArray("\x1b\x61\x02");
}

void TestPaperRenderer::nativeQr()
{
    QFETCH(QByteArray, data);
    QFETCH(int, module);
    QFETCH(char, level);
    QFETCH(int, width);
    QFETCH(QByteArray, align);
    PaperRenderer renderer(width);
    const QImage paper = renderer.render(kInit + align + "QR\n" + qrCommands(data, module, level) + "\n");
    QVERIFY(renderer.unknownCommands().isEmpty());
    QCOMPARE(DecodeQr(paper), data);
    // Square modules of the chosen size: the code's width is a multiple of it.
    const QRect code = InkBox(paper.copy(0, kAfterText, width, paper.height() - kAfterText - 30));
    QCOMPARE(code.width(), code.height());
    QCOMPARE(code.width() % module, 0);
    // 21 modules is the smallest QR symbol.
    QVERIFY(code.width() / module >= 21);

    // Printing with nothing stored prints nothing.
    QCOMPARE(render(kInit + QByteArray("\x1d(k\x03\x00\x31\x51\x30", 8), width).height(), 1);
}

void TestPaperRenderer::commonCommandsKnown_data()
{
    QTest::addColumn<QByteArray>("command");
    // Commands that change nothing on this paper leave it as without them.
    QTest::addColumn<bool>("sameInk");
    QTest::newRow("FS . Kanji off") << QByteArray("\x1c.") << true;
    QTest::newRow("ESC R international set") << QByteArray("\x1bR\x00", 3) << true;
    QTest::newRow("ESC c 5 panel keys") << QByteArray("\x1b\x63\x35\x00", 4) << true;
    QTest::newRow("ESC = peripheral") << QByteArray("\x1b=\x01") << true;
    QTest::newRow("ESC U unidirectional") << QByteArray("\x1bU\x01") << true;
    QTest::newRow("ESC { upside down off") << QByteArray("\x1b{\x00", 3) << true;
    QTest::newRow("ESC V rotation off") << QByteArray("\x1bV\x00", 3) << true;
    QTest::newRow("GS L left margin") << QByteArray("\x1dL\x00\x00", 4) << true;
    QTest::newRow("GS W print area") << QByteArray("\x1dW\x80\x01") << true;
    QTest::newRow("GS P motion units") << QByteArray("\x1dP\xCB\xCB") << true;
    QTest::newRow("GS a status back") << QByteArray("\x1d\x61\x00", 3) << true;
    QTest::newRow("GS b smoothing") << QByteArray("\x1d\x62\x01") << true;
    QTest::newRow("GS r status") << QByteArray("\x1dr\x01") << true;
    QTest::newRow("GS I printer id") << QByteArray("\x1dI\x01") << true;
    QTest::newRow("DLE EOT status") << QByteArray("\x10\x04\x01") << true;
    // These only set barcode options, and no barcode follows, so nothing changes on paper.
    QTest::newRow("GS h GS w GS H GS f") << QByteArray("\x1dh\x50\x1dw\x02\x1dH\x02\x1d\x66\x01") << true;
    // The false rows draw something different: a moved position, reverse printing or a barcode.
    QTest::newRow("ESC $ moves along the line") << QByteArray("\x1b$\x40\x00", 4) << false;
    QTest::newRow("ESC \\ moves along the line") << QByteArray("\x1b\\\x40\x00", 4) << false;
    QTest::newRow("GS B reverse") << QByteArray("\x1d\x42\x01") << false;
    QTest::newRow("GS k EAN-13") << QByteArray("\x1dk\x43\x0c"
                                               "899123456789")
                                 << false;
}

// Commands receipts commonly carry draw or pass without an unknown-command box.
void TestPaperRenderer::commonCommandsKnown()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, sameInk);
    PaperRenderer renderer(k58);
    const QImage paper = renderer.render(kInit + kTextLine + command + "CD\n");
    QCOMPARE(renderer.unknownCommands(), QStringList());
    QCOMPARE(countColor(paper, paper.rect(), PaperRenderer::UnknownColor), 0);
    const QImage plain = render(kInit + kTextLine + "CD\n");
    QCOMPARE(paper == plain, sameInk);
}

// GS B prints white on black: each dot of the text's cells is the opposite of plain text's.
void TestPaperRenderer::reversePrinting()
{
    const QImage plain = render(kInit + "HELLO\n");
    // raw keeps the NUL of GS B 0. Each HELLO takes 5 cells, that is 60 dots.
    const QImage reversed = render(kInit + raw("\x1d\x42\x01HELLO\x1d\x42\x00HELLO\n"));
    int same = 0;
    // Over the first 24 rows, every dot of the reversed HELLO must be the opposite of plain.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            same += (plain.pixel(x, y) == PaperRenderer::DotColor) ==
                    (reversed.pixel(x, y) == PaperRenderer::DotColor);
    QCOMPARE(same, 0);
    // Turned off, the text after it prints as usual.
    QCOMPARE(reversed.copy(60, 0, 60, 30), plain.copy(0, 0, 60, 30));
}

void TestPaperRenderer::barcodes_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    using F = ZXing::BarcodeFormat;
    // Function B form: the length byte comes before the data. The function A rows end their data
    // with a NUL instead.
    const auto b = [](int m, const QByteArray& data) {
        return "\x1dk" + QByteArray(1, char(m)) + char(data.size()) + data;
    };
    QTest::newRow("CODE39") << b(69, "KERTAPOS-17") << int(F::Code39) << "KERTAPOS-17";
    QTest::newRow("CODE39, function A")
        << QByteArray("\x1dk\x04TOKO 5\x00", 10) << int(F::Code39) << "TOKO 5";
    // The renderer adds check digits: 12 EAN-13 digits gain 1, 7 EAN-8 digits gain 4, and 11 UPC-A
    // digits gain 2.
    QTest::newRow("EAN-13, check digit added") << b(67, "899123456789") << int(F::EAN13) << "8991234567891";
    QTest::newRow("EAN-13, function A") << QByteArray("\x1dk\x02"
                                                      "4006381333931\x00",
                                                      17)
                                        << int(F::EAN13) << "4006381333931";
    QTest::newRow("EAN-8") << b(68, "9638507") << int(F::EAN8) << "96385074";
    QTest::newRow("UPC-A") << b(65, "03600029145") << int(F::UPCA) << "036000291452";
    QTest::newRow("ITF") << b(70, "12345678901231") << int(F::ITF) << "12345678901231";
    QTest::newRow("CODABAR") << b(71, "A40156B") << int(F::Codabar) << "A40156B";
    // "{B" picks the code set and is not part of the text.
    QTest::newRow("CODE128 set B") << b(73, "{BKopi Susu-17") << int(F::Code128) << "Kopi Susu-17";
    // In set C each byte is a pair of digits: 0x0c, 0x22, 0x38 and 0x4e are 12, 34, 56 and 78.
    QTest::newRow("CODE128 set C takes values")
        << b(73, QByteArray("{C\x0c\x22\x38\x4e", 6)) << int(F::Code128) << "12345678";
    // "{{" stands for one literal brace.
    QTest::newRow("CODE128 B then C, escaped brace")
        << b(73, QByteArray("{BNo{{{C\x0c\x22", 10)) << int(F::Code128) << "No{1234";
    QTest::newRow("CODE128 set A") << b(73, "{AKERTA") << int(F::Code128) << "KERTA";
}

// Each barcode reads back as its data in its symbology, with the text under it.
void TestPaperRenderer::barcodes()
{
    QFETCH(QByteArray, command);
    QFETCH(int, format);
    QFETCH(QString, text);
    PaperRenderer renderer(k80);
    // Centre the barcode, make it 80 dots high with module width 2, and print its text below it.
    const QByteArray settings("\x1b\x61\x01\x1dh\x50\x1dw\x02\x1dH\x02");
    const QImage paper = renderer.render(kInit + settings + command);
    QCOMPARE(renderer.unknownCommands(), QStringList());
    const ZXing::Result read = DecodeBarcode(paper, ZXing::BarcodeFormats::all());
    QVERIFY(read.isValid());
    QCOMPARE(int(read.format()), format);
    QCOMPARE(QString::fromStdWString(read.text()), text);
    // 80 dots of bars, then the text in Font A below them, and nothing above.
    QCOMPARE(paper.height(), 80 + 24);
    const QRect bars = InkBox(paper.copy(0, 0, k80, 80));
    QCOMPARE(bars.top(), 0);
    QVERIFY(bars.left() > 0);
    // Centred by ESC a 1.
    QVERIFY(qAbs(bars.left() + bars.right() - k80) <= 2);
    QVERIFY(ink(paper, QRect(0, 80, k80, 24)) > 0);

    // Above the bars with GS H 1, in Font B with GS f 1.
    const QImage above = render(kInit + settings + "\x1dH\x01\x1d\x66\x01" + command, k80);
    // The Font B text takes 17 dots above the bars.
    QCOMPARE(above.height(), 17 + 80);
    QVERIFY(ink(above, QRect(0, 0, k80, 17)) > 0);
    // The bars are only moved down by the text above them.
    QCOMPARE(above.copy(0, 17, k80, 80), paper.copy(0, 0, k80, 80));
}

void TestPaperRenderer::profileCodePages_data()
{
    QTest::addColumn<int>("escT");
    QTest::addColumn<int>("profileNumber");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("reference");
    // The profile's own number for its page draws that page.
    QTest::newRow("ESC t 7 is cp866 on this printer")
        << int(CodePage::Cp866) << 7 << QByteArray("\x1bt\x07\x8F\xE0X\n")
        << QByteArray("\x1bt\x11\x8F\xE0X\n");
    QTest::newRow("ESC t 30 is cp1252 on this printer")
        << int(CodePage::Cp1252) << 30 << QByteArray("\x1bt\x1e\xE9X\n") << QByteArray("\x1bt\x10\xE9X\n");
    // UTF-8 sent to a printer on table 0: each byte a cp437 character.
    QTest::newRow("UTF-8 profile, bytes on table 0") << -1 << -1 << QByteArray("\xC3\xA9X\xE2\x82\xAC\n")
                                                     << QByteArray("\x1bt\x00\xC3\xA9X\xE2\x82\xAC\n", 10);
    // ESC @ returns to table 0 even when the profile renumbers the tables.
    QTest::newRow("ESC @ returns to table 0")
        << int(CodePage::Cp866) << 7 << QByteArray("\x1bt\x07\x1b@\x8F\n")
        << QByteArray("\x1bt\x00\x8F\n", 5);
}

void TestPaperRenderer::profileCodePages()
{
    QFETCH(int, escT);
    QFETCH(int, profileNumber);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, reference);
    PrinterProfile profile;
    // escT -1 leaves the profile's default page, the UTF-8 case.
    if (escT >= 0)
        profile.codePage = CodePage(escT);
    profile.codePageNumber = profileNumber;
    PaperRenderer renderer(k58);
    renderer.setProfile(profile);
    const QImage paper = renderer.render(kInit + sent);
    QCOMPARE(renderer.unknownCommands(), QStringList());
    QCOMPARE(paper, render(kInit + reference));
    // Not what the same bytes draw without the profile.
    QVERIFY(paper != render(kInit + sent));
}

void TestPaperRenderer::hostileStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    // The box of the run of unknown bytes, or empty for none.
    QTest::addColumn<QString>("listed");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<int>("qrEncodings");

    // 56 FF bytes, enough with the 8 header bytes to reach the 64-byte limit of a listing.
    const QString ff = QString("FF ").repeated(56).trimmed();
    // The header announces 65535 bytes by 65535 rows with no data following, so one box and 26
    // dots of paper.
    QTest::newRow("GS v 0 65535 x 65535, 8 bytes")
        << raw("\x1dv0\x00\xff\xff\xff\xff") << "1D 76 30 00 FF FF FF FF" << 26 << 0;
    QTest::newRow("GS v 0 65535 x 65535 with some data")
        << raw("\x1dv0\x00\xff\xff\xff\xff") + QByteArray(100, '\xff')
        << "1D 76 30 00 FF FF FF FF " + ff + " +44 byte" << 26 << 0;
    QTest::newRow("ESC * 65535 columns")
        << QByteArray("\x1b*\x21\xff\xff\x01\x02", 7) << "1B 2A 21 FF FF 01 02" << 26 << 0;
    QTest::newRow("GS ( L graphic larger than its length")
        << QByteArray("\x1d(L\x0a\x00\x30\x70\x30\x01\x01\x31\xff\xff\xff\xff", 15)
        << "1D 28 4C 0A 00 30 70 30 01 01 31 FF FF FF FF" << 26 << 0;
    QTest::newRow("GS 8 L 4 GB long")
        << QByteArray("\x1d\x38L\xff\xff\xff\xff\x30\x70", 9) << "1D 38 4C FF FF FF FF 30 70" << 26 << 0;
    // 255 bytes wide by 65535 rows with all data present: nothing is unknown, but the paper stops
    // at the limit.
    QTest::newRow("GS v 0 tall and wide, all there")
        << QByteArray("\x1dv0\x00\xff\x00\xff\xff", 8) + QByteArray(255 * 65535, '\x55') << QString()
        << PaperRenderer::MaxPaperDots << 0;

    // A million stop bytes, then the terminating NUL.
    QByteArray stops("\x1b\x44");
    for (int i = 0; i < 1000000; ++i)
        stops += char(' ' + i % 95);
    QTest::newRow("ESC D with 1M stops") << stops + '\0' << QString() << PaperRenderer::MaxPaperDots << 0;
    // 32 stops, then a million tabs with a line feed every 40th, so the lines run past the paper
    // limit.
    QByteArray tabs("\x1b\x44");
    for (int i = 1; i <= 32; ++i)
        tabs += char(i);
    tabs += '\0';
    for (int i = 0; i < 1000000; ++i)
        tabs += i % 40 ? "\t" : "\t\n";
    QTest::newRow("1M tabs") << tabs << QString() << PaperRenderer::MaxPaperDots << 0;

    const QByteArray print("\x1d(k\x03\x00\x31\x51\x30", 8);
    // 8000 bytes at the highest error level ('3') do not fit in a QR symbol. The print is sent
    // 500001 times, yet encoding is tried once.
    const QByteArray badQr = qrCommands(QByteArray(8000, 'x'), 3, '3') + print.repeated(500000);
    QTest::newRow("bad QR printed again and again")
        << badQr
        << QString("1D 28 6B 03 00 31 51 30 ").repeated(8).trimmed() +
               QString(" +%1 byte").arg(8 * 500001 - 64)
        << 26 << 1;

    const int run = 4 * 1024 * 1024;
    // 4 MB of control bytes form one entry, 64 bytes shown.
    QTest::newRow("4 MB of 0x01") << QByteArray(run, '\x01')
                                  << QString("01 ").repeated(64).trimmed() +
                                         QString(" +%1 byte").arg(run - 64)
                                  << 26 << 0;
}

// Damaged or hostile streams render in bounded paper, boxes that list a bounded number of bytes, and
// work that does not grow with repetition.
void TestPaperRenderer::hostileStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, listed);
    QFETCH(int, maxHeight);
    QFETCH(int, qrEncodings);
    PaperRenderer renderer(k80);
    const QImage paper = renderer.render(stream);
    QVERIFY(paper.height() <= maxHeight);
    QCOMPARE(renderer.unknownCommands(), listed.isEmpty() ? QStringList() : QStringList{listed});
    QCOMPARE(renderer.work().qrEncodings, qrEncodings);
    // cutShort is expected exactly when the paper may reach the limit.
    QCOMPARE(renderer.work().cutShort, maxHeight == PaperRenderer::MaxPaperDots);
}

// A receipt cut off after any byte renders; at most the one command cut off is shown as a box.
void TestPaperRenderer::truncatedAnywhere()
{
    // One receipt with most command kinds the renderer reads, none of them unknown as a whole.
    const QByteArray receipt = kInit +
                               raw("\x1bt\x10\x1b!\x30TOKO\xE9\n\x1b!\x00\x1d\x42\x01X\x1d\x42\x00\t1\n") +
                               raw("\x1b\x44\x04\x10\x00\x1b\x61\x01") + gsv0(0, 16, 4) + escStar(33, 4) +
                               "\n" + "\x1d(L" + le16(graphicsBody(1, 1, 8, 2).size()) +
                               graphicsBody(1, 1, 8, 2) + kGraphicsPrint + qrCommands("kopi", 3, '1') +
                               raw("\x1dk\x43\x0c"
                                   "899123456789") +
                               raw("\x1dk\x04KOPI\x00\x1c.\x1b$\x10\x00Y\n\x1bp\x00\x19\xFA\x1dV\x42\x03");
    PaperRenderer renderer(k58);
    const QImage whole = renderer.render(receipt);
    QCOMPARE(renderer.unknownCommands(), QStringList());
    // Every prefix, from empty to one byte short, goes through the same renderer in turn.
    for (int n = 0; n < receipt.size(); ++n) {
        const QImage part = renderer.render(receipt.left(n));
        // Only the command cut off at the end may be listed.
        QVERIFY2(renderer.unknownCommands().size() <= 1, qPrintable(QString::number(n)));
        // At most one 26-dot box more than the whole receipt.
        QVERIFY2(part.height() <= whole.height() + 26, qPrintable(QString::number(n)));
    }
}

QTEST_MAIN(TestPaperRenderer)
#include "tst_paperrenderer.moc"
