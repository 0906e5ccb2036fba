#include "report/htmlexport.h"

#include "report/renderedreport.h"

#include <KReportRenderObjects>

#include <QBuffer>

namespace {

// Rendered pages are laid out in screen pixels; HTML gets points.
class PointScale
{
public:
    PointScale() : m_factor(72.0 / reportDpi()) {}
    QString operator()(qreal pixels) const
    {
        return QString::number(pixels * m_factor, 'f', 2) + QLatin1String("pt");
    }

private:
    qreal m_factor;
};

QString box(const PointScale& pt, const QPointF& pos, const QSizeF& size)
{
    return QStringLiteral("position:absolute;left:%1;top:%2;width:%3;height:%4;")
        .arg(pt(pos.x()), pt(pos.y()), pt(size.width()), pt(size.height()));
}

QString alignment(int flags)
{
    QString css = QStringLiteral("display:flex;");
    css += (flags & Qt::AlignRight)     ? QStringLiteral("justify-content:flex-end;")
           : (flags & Qt::AlignHCenter) ? QStringLiteral("justify-content:center;")
                                        : QStringLiteral("justify-content:flex-start;");
    css += (flags & Qt::AlignBottom)    ? QStringLiteral("align-items:flex-end;")
           : (flags & Qt::AlignVCenter) ? QStringLiteral("align-items:center;")
                                        : QStringLiteral("align-items:flex-start;");
    return css;
}

QString textBox(const PointScale& pt, const OROTextBox* text)
{
    const QFont font = text->textStyle().font;
    const QString style = box(pt, text->position(), text->size()) + alignment(text->flags()) +
                          QStringLiteral("font-family:'%1';font-size:%2pt;font-weight:%3;color:%4;")
                              .arg(font.family().toHtmlEscaped())
                              .arg(font.pointSizeF())
                              .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
                              .arg(text->textStyle().foregroundColor.name()) +
                          QStringLiteral("white-space:pre;text-align:inherit;");
    QString escaped = text->text().toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<div style=\"%1\"><span>%2</span></div>\n").arg(style, escaped);
}

QString line(const PointScale& pt, const OROLine* line)
{
    return QStringLiteral(
               "<svg style=\"position:absolute;left:0;top:0;overflow:visible\" width=\"1\" height=\"1\">"
               "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/></svg>\n")
        .arg(pt(line->startPoint().x()), pt(line->startPoint().y()), pt(line->endPoint().x()),
             pt(line->endPoint().y()), line->lineStyle().color().name())
        .arg(line->lineStyle().weight());
}

QString image(const PointScale& pt, const OROImage* picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture->image().save(&buffer, "PNG");
    return QStringLiteral("<img style=\"%1\" src=\"data:image/png;base64,%2\">\n")
        .arg(box(pt, picture->position(), picture->size()), QString::fromLatin1(png.toBase64()));
}

QString page(const PointScale& pt, const OROPage* page, const QSizeF& size)
{
    QString html = QStringLiteral("<div class=\"page\" style=\"position:relative;width:%1;height:%2\">\n")
                       .arg(pt(size.width()), pt(size.height()));
    for (int i = 0; i < page->primitiveCount(); ++i) {
        const OROPrimitive* primitive = page->primitive(i);
        if (auto* text = dynamic_cast<const OROTextBox*>(primitive)) {
            html += textBox(pt, text);
        } else if (auto* stroke = dynamic_cast<const OROLine*>(primitive)) {
            html += line(pt, stroke);
        } else if (auto* picture = dynamic_cast<const OROImage*>(primitive)) {
            html += image(pt, picture);
        }
    }
    return html + QStringLiteral("</div>\n");
}

} // namespace

QString renderHtml(const RenderedReport& report)
{
    const PointScale pt;
    const ORODocument* document = report.document();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>body{background:#ddd}.page{background:#fff;margin:8pt auto;}</style>\n"
                       "</head>\n<body>\n")
            .arg(document->title().toHtmlEscaped());
    for (int p = 0; p < document->pageCount(); ++p) {
        html += page(pt, document->page(p), report.pageSize(p));
    }
    return html + QStringLiteral("</body>\n</html>\n");
}
