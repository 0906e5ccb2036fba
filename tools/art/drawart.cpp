// Draws the window's icons, its built-in logo picture and the default logo into PNG files.
// Usage: kertapos-drawart <icon folder> <default logo folder>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <functional>

namespace {

// These are the edge colour and page fill shared by the icon pieces below.
const QColor Outline(60, 64, 72);
const QColor paper(252, 252, 250);

// A picture of w x h on background, drawn antialiased by draw.
QImage drawn(int w, int h, const QColor& background, const std::function<void(QPainter&)>& draw)
{
    // Premultiplied ARGB keeps transparent backgrounds for the icons. The fill has to come before
    // the painter starts drawing over it.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    return image;
}

void save(const QImage& image, const QString& folder, const QString& name)
{
    // The format follows the file name's suffix. Any failed write stops the tool with exit code 1.
    if (!image.save(QDir(folder).filePath(name))) {
        QTextStream(stderr) << "cannot write " << name << '\n';
        std::exit(1);
    }
}

QImage icon(const std::function<void(QPainter&)>& draw)
{
    // Every icon is 18 by 18 on a transparent background.
    return drawn(18, 18, Qt::transparent, draw);
}

QLinearGradient vertical(const QColor& top, const QColor& bottom, qreal y0, qreal y1)
{
    // The gradient runs from top at y0 to bottom at y1 in the painter's coordinates. Outside that
    // span the end colours hold.
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void page(QPainter& p, const QRectF& r)
{
    // The outline cuts fold pixels off the top-right corner. The grey triangle drawn next fills
    // that cut as the turned-down corner.
    QPainterPath path;
    const qreal fold = 4;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Outline, 1));
    p.setBrush(paper);
    p.drawPath(path);
    p.setBrush(QColor(220, 222, 226));
    p.drawPolygon(QPolygonF(
        {{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold}, {r.right(), r.top() + fold}}));
}

void textLines(QPainter& p, qreal x0, qreal x1, qreal y, int count,
               const QColor& color = QColor(140, 146, 156))
{
    p.setPen(QPen(color, 1));
    for (int i = 0; i < count; ++i) {
        // Lines sit 2.5 px apart and each odd line ends 2 px short. For example, count 2 at y 3.5
        // draws y 3.5 from x0 to x1, then y 6.0 from x0 to x1 - 2.
        p.drawLine(QPointF(x0, y + 2.5 * i), QPointF(x1 - (i % 2) * 2, y + 2.5 * i));
    }
}

void magnifier(QPainter& p, QPointF c, qreal r)
{
    // The handle is drawn first so the lens covers its inner end. It runs diagonally down-right
    // from 0.7r to 1.7r off the centre.
    p.setPen(QPen(QColor(70, 48, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.7, r * 1.7));
    p.setPen(QPen(QColor(40, 70, 120), 1.4));
    p.setBrush(QColor(200, 228, 255, 200));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1));
    // Angles are in sixteenths of a degree, so this is a 70° highlight starting at 100°, on the
    // lens's upper left and inset 1.5 px.
    p.drawArc(QRectF(c.x() - r + 1.5, c.y() - r + 1.5, 2 * r - 3, 2 * r - 3), 100 * 16, 70 * 16);
}

void floppy(QPainter& p, const QColor& body)
{
    QPainterPath path;
    // The disk body has its top-right corner cut by 3 px. The shutter and the label are then
    // placed inside it.
    path.moveTo(1.5, 2.5);
    path.lineTo(13.5, 2.5);
    path.lineTo(16.5, 5.5);
    path.lineTo(16.5, 16.5);
    path.lineTo(1.5, 16.5);
    path.closeSubpath();
    p.setPen(QPen(body.darker(170), 1));
    p.setBrush(vertical(body.lighter(130), body, 2, 17));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 238, 242));
    p.drawRect(QRectF(4, 3, 9, 5));
    p.setBrush(body.darker(160));
    p.drawRect(QRectF(10, 3.8, 2, 3.4));
    p.setBrush(paper);
    p.setPen(QPen(body.darker(170), 0.8));
    p.drawRoundedRect(QRectF(3.5, 10.5, 11, 5.5), 1, 1);
    textLines(p, 5, 13, 12.5, 2);
}

void pencil(QPainter& p, QPointF tip, qreal length)
{
    // save and restore keep the translate and rotate from reaching shapes drawn after the pencil.
    p.save();
    p.translate(tip);
    // Rotating by -45° points the local x axis up and to the right. Along it come the point from 0
    // to 3, the yellow body up to length - 2, and the red end over the last 2 px.
    p.rotate(-45);
    p.setPen(QPen(QColor(90, 60, 20), 0.8));
    p.setBrush(QColor(255, 196, 40));
    p.drawRect(QRectF(3, -1.6, length - 5, 3.2));
    p.setBrush(QColor(230, 110, 110));
    p.drawRect(QRectF(length - 2, -1.6, 2, 3.2));
    p.setBrush(QColor(240, 210, 160));
    p.drawPolygon(QPolygonF({{0, 0}, {3, -1.6}, {3, 1.6}}));
    p.restore();
}

void printer(QPainter& p)
{
    // Receipt coming out of a small thermal printer.
    p.setPen(QPen(Outline, 1));
    // The receipt is drawn before the printer body, so the body hides its lower end and the
    // receipt looks as if it comes out of the slot.
    p.setBrush(paper);
    QPainterPath receipt;
    receipt.moveTo(5.5, 1.5);
    receipt.lineTo(12.5, 1.5);
    receipt.lineTo(12.5, 8);
    receipt.lineTo(5.5, 8);
    receipt.closeSubpath();
    p.drawPath(receipt);
    textLines(p, 7, 11.5, 3.5, 2);
    p.setPen(QPen(QColor(30, 34, 40), 1));
    p.setBrush(vertical(QColor(120, 126, 136), QColor(60, 64, 72), 7, 16));
    p.drawRoundedRect(QRectF(1.5, 7.5, 15, 8.5), 2, 2);
    p.setBrush(QColor(25, 25, 28));
    p.drawRect(QRectF(4.5, 7.5, 9, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 220, 110));
    p.drawEllipse(QPointF(13.5, 13), 1.1, 1.1);
    p.setBrush(QColor(180, 186, 196));
    p.drawRect(QRectF(3.5, 12.5, 6, 1));
}

void roundSign(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(vertical(color.lighter(135), color, 1, 17));
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    // The white round-capped pen stays set after this returns. Callers draw their plus or minus
    // strokes with it straight after the call.
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
}

void drawIcons(const QString& folder)
{
    // Each icon is drawn by its own lambda and written to the icon folder under its file name.
    save(icon([](QPainter& p) {
             p.setPen(QPen(Outline, 1));
             p.setBrush(vertical(QColor(140, 200, 255), QColor(225, 242, 255), 2, 14));
             p.drawRoundedRect(QRectF(1.5, 2.5, 15, 13), 1.5, 1.5);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 200, 40));
             p.drawEllipse(QPointF(12, 6.5), 2, 2);
             p.setBrush(QColor(70, 150, 70));
             p.drawPolygon(QPolygonF({{2, 15}, {7, 8}, {11, 13}, {13, 11}, {16, 15}}));
         }),
         folder, QStringLiteral("gantilogo.png"));
    save(icon([](QPainter& p) {
             p.setPen(QPen(QColor(150, 100, 20), 1));
             p.setBrush(QColor(230, 175, 60));
             p.drawPolygon(
                 QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {8, 5.5}, {15.5, 5.5}, {15.5, 15.5}, {1.5, 15.5}}));
             p.setBrush(vertical(QColor(255, 226, 130), QColor(245, 190, 70), 7, 16));
             p.drawPolygon(QPolygonF({{3.5, 8.5}, {17.5, 8.5}, {15.5, 15.5}, {1.5, 15.5}}));
         }),
         folder, QStringLiteral("buka.png"));
    save(icon([](QPainter& p) { floppy(p, QColor(50, 110, 190)); }), folder, QStringLiteral("simpan.png"));
    save(icon([](QPainter& p) {
             floppy(p, QColor(50, 110, 190));
             pencil(p, QPointF(9, 17), 11);
         }),
         folder, QStringLiteral("simpannama.png"));
    save(icon([](QPainter& p) {
             page(p, QRectF(1.5, 1.5, 11, 15));
             textLines(p, 3.5, 10, 5, 4);
             magnifier(p, QPointF(10.5, 10.5), 3.5);
         }),
         folder, QStringLiteral("pracetak.png"));
    save(icon([](QPainter& p) {
             page(p, QRectF(1.5, 1.5, 11, 15));
             p.setPen(QPen(QColor(200, 60, 60), 1));
             p.drawRect(QRectF(3.5, 4.5, 6, 3));
             textLines(p, 3.5, 10, 10, 2);
             magnifier(p, QPointF(10.5, 10.5), 3.5);
         }),
         folder, QStringLiteral("pracetakdesain.png"));
    save(icon([](QPainter& p) {
             page(p, QRectF(1.5, 1.5, 12, 15));
             p.setPen(QPen(QColor(40, 110, 200), 1));
             p.setBrush(QColor(200, 225, 255));
             p.drawRect(QRectF(3.5, 4.5, 7, 3.5));
             textLines(p, 3.5, 10, 10.5, 2);
             pencil(p, QPointF(8, 17), 13);
         }),
         folder, QStringLiteral("desain.png"));
    save(icon(printer), folder, QStringLiteral("cetakraw.png"));
    save(icon([](QPainter& p) {
             roundSign(p, QColor(40, 160, 70));
             p.drawLine(QPointF(9, 5), QPointF(9, 13));
             p.drawLine(QPointF(5, 9), QPointF(13, 9));
         }),
         folder, QStringLiteral("tambah.png"));
    save(icon([](QPainter& p) {
             roundSign(p, QColor(210, 50, 45));
             p.drawLine(QPointF(5, 9), QPointF(13, 9));
         }),
         folder, QStringLiteral("hapus.png"));
    save(icon([](QPainter& p) {
             p.setPen(QPen(QColor(30, 110, 180), 2.2, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             // A 290° arc starting at 60° leaves a gap at the upper right, where the arrowhead
             // polygon is drawn.
             p.drawArc(QRectF(3, 3, 12, 12), 60 * 16, 290 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(30, 110, 180));
             p.drawPolygon(QPolygonF({{10.2, 0.8}, {14.8, 4.4}, {9.4, 6.6}}));
         }),
         folder, QStringLiteral("reset.png"));
}

QFont fittedFont(QFont font, const QString& text, int maxWidth, int maxHeight)
{
    // Pixel sizes are tried from maxHeight down to 7. The first size whose text width fits and
    // whose ascent plus descent is at most maxHeight + 4 is kept. If no size fits, the font is
    // left at 7 px, the last size set.
    for (int px = maxHeight; px > 6; --px) {
        font.setPixelSize(px);
        const QFontMetrics m(font);
        if (m.horizontalAdvance(text) <= maxWidth && m.ascent() + m.descent() <= maxHeight + 4) {
            break;
        }
    }
    return font;
}

// The built-in picture: the product name between two double dashes in black script lettering.
void builtInLogo(QPainter& p)
{
    QFont script(QStringLiteral("Z003"));
    script.setItalic(true);
    script = fittedFont(script, QStringLiteral("Kertapos"), 132, 40);
    const QFontMetrics m(script);
    const int textWidth = m.horizontalAdvance(QStringLiteral("Kertapos"));
    // This centres the text's ascent-to-descent box in the 47 px height. With ascent 30 and
    // descent 8, the baseline is (47 + 22) / 2 = 34, so the text spans y 4 to 42.
    const int baseline = (47 + m.ascent() - m.descent()) / 2;
    // This centres the text in the 202 px width, using integer division.
    const int textLeft = (202 - textWidth) / 2;
    QPainterPath name;
    name.addText(textLeft, baseline, script, QStringLiteral("Kertapos"));
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(Qt::black);
    p.drawPath(name);
    // Double dashes, drawn with a slight pen swell like the lettering.
    const int dashWidth = 22;
    // The dashes are centred half the x-height above the baseline, with integer division.
    const int midY = baseline - m.xHeight() / 2;
    for (int side = 0; side < 2; ++side) {
        const int x0 =
            side == 0 ? textLeft - dashWidth - 6 : textLeft + textWidth + 12; // room for the italic overhang
        for (int row = 0; row < 2; ++row) {
            QPainterPath dash;
            // The two dashes of a pair lie 5 px apart, at midY - 2.5 and midY + 2.5.
            const qreal y = midY - 2.5 + row * 5;
            dash.moveTo(x0, y + 0.6);
            // Two quadratic curves, out along an upper bow and back along a lower one, make each
            // dash a thin lens that the 1.6 px round-capped pen thickens.
            dash.quadTo(x0 + dashWidth / 2.0, y - 1.3, x0 + dashWidth, y);
            dash.quadTo(x0 + dashWidth / 2.0, y + 1.1, x0, y + 0.6);
            p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(dash);
        }
    }
}

// The delivered default logo: a receipt mark beside the product name, black on white for thermal paper.
void defaultLogo(QPainter& p)
{
    QPainterPath receipt;
    receipt.moveTo(8, 5);
    receipt.lineTo(34, 5);
    receipt.lineTo(34, 40);
    // Six teeth span the 26 px from x 34 down to 8, each 26 / 6 ≈ 4.33 px wide, with a peak at y
    // 37 halfway and a valley at y 40. For example, i = 0 goes to (31.8, 37) then (29.7, 40), and
    // i = 5 ends at (8, 40), from which closeSubpath returns to the top.
    for (int i = 0; i < 6; ++i) {
        const qreal x = 34 - (i + 0.5) * 26.0 / 6;
        receipt.lineTo(x, 37);
        receipt.lineTo(34 - (i + 1) * 26.0 / 6, 40);
    }
    receipt.closeSubpath();
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(receipt);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        // Four lines sit 6 px apart from y 12 to y 30. The last one stops at x 22, shorter than
        // the rest.
        p.drawLine(QPointF(13, 12 + 6 * i), QPointF(i == 3 ? 22 : 29, 12 + 6 * i));
    }
    QFont name(QStringLiteral("Liberation Sans"));
    name.setBold(true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    // The name is fitted into 150 by 26 so that it fits the 154 by 28 box it is drawn in.
    name = fittedFont(name, QStringLiteral("KERTAPOS"), 150, 26);
    p.setFont(name);
    p.setPen(Qt::black);
    p.drawText(QRect(44, 3, 154, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KERTAPOS"));
    QFont tag(QStringLiteral("Liberation Sans"));
    tag.setPixelSize(10);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    p.setFont(tag);
    // A rule goes under the name, and the tag line fills the 13 px strip below it.
    p.drawLine(QPointF(45, 32.5), QPointF(196, 32.5));
    p.drawText(QRect(44, 33, 154, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("STRUK KASIR"));
}

} // namespace

int main(int argc, char** argv)
{
    // This must be set before QGuiApplication is built, so the tool runs without a display while
    // fonts and painting still work offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Wrong usage exits with 2, which keeps it apart from the 1 that save uses for a failed write.
    if (argc != 3) {
        QTextStream(stderr) << "usage: kertapos-drawart <icon folder> <default logo folder>\n";
        return 2;
    }
    drawIcons(QString::fromLocal8Bit(argv[1]));
    // Both logos are black on white for thermal paper.
    save(drawn(202, 47, Qt::white, builtInLogo), QString::fromLocal8Bit(argv[1]),
         QStringLiteral("kertapos.png"));
    // The built-in logo was written to the icon folder, and the default logo goes to the second
    // folder. Both are 202 by 47.
    save(drawn(202, 47, Qt::white, defaultLogo), QString::fromLocal8Bit(argv[2]),
         QStringLiteral("defapp.png"));
    return 0;
}
