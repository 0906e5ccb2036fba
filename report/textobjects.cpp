#include "report/textobjects.h"

#include "report/renderedreport.h"

#include <KReportUnit>

#include <QDomElement>
#include <QFont>
#include <QFontMetricsF>
#include <QVector>
#include <algorithm>

namespace {

const QString Height = QStringLiteral("svg:height");

qreal points(const QDomElement& element, const QString& attribute)
{
    return KReportUnit::parseValue(element.attribute(attribute));
}

void setPoints(QDomElement& element, const QString& attribute, qreal value)
{
    element.setAttribute(attribute, QString::number(value, 'f', 4) + QLatin1String("pt"));
}

// An object of a section, in points: where it stands and how much taller its text makes it.
struct Placed
{
    QDomElement element;
    qreal top = 0;
    qreal bottom = 0;
    qreal growth = 0;
    qreal shift = 0;
};

Placed place(const QDomElement& element)
{
    Placed placed{element};
    if (element.hasAttribute(QStringLiteral("svg:y1"))) {
        const qreal y1 = points(element, QStringLiteral("svg:y1"));
        const qreal y2 = points(element, QStringLiteral("svg:y2"));
        placed.top = qMin(y1, y2);
        placed.bottom = qMax(y1, y2);
    } else {
        placed.top = points(element, QStringLiteral("svg:y"));
        placed.bottom = placed.top + points(element, Height);
    }
    return placed;
}

// The height of one line of the object's font, in points.
qreal lineHeight(const QDomElement& element)
{
    const QDomElement style = element.firstChildElement(QStringLiteral("report:text-style"));
    QFont font(style.attribute(QStringLiteral("fo:font-family")));
    const qreal size = style.attribute(QStringLiteral("fo:font-size")).toDouble();
    if (size > 0) {
        font.setPointSizeF(size);
    }
    font.setBold(style.attribute(QStringLiteral("fo:font-weight")) == QLatin1String("bold"));
    return QFontMetricsF(font).lineSpacing() * 72.0 / reportDpi();
}

// A text object becomes a field as many times its height, at least a line of its font, as its
// text has lines.
void growTextObject(Placed& object)
{
    QDomElement& element = object.element;
    const int lines = element.attribute(QStringLiteral("report:value")).count(QLatin1Char('\n')) + 1;
    const qreal height = points(element, Height);
    const qreal grown = qMax(height, lineHeight(element)) * lines;
    element.setTagName(QStringLiteral("report:field"));
    element.removeAttribute(QStringLiteral("report:bottom-padding"));
    object.growth = grown - height;
    setPoints(element, Height, grown);
}

void move(Placed& object)
{
    for (const char* y : {"svg:y", "svg:y1", "svg:y2"}) {
        const QString attribute = QLatin1String(y);
        if (object.element.hasAttribute(attribute)) {
            setPoints(object.element, attribute, points(object.element, attribute) + object.shift);
        }
    }
}

// Objects that stand below a grown text object move down by its growth, and the section grows
// with them, so no line of the text is covered or cut off.
void layoutSection(QDomElement& section)
{
    QVector<Placed> objects;
    for (QDomElement child = section.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        objects.append(place(child));
        if (child.tagName() == QLatin1String("report:text")) {
            growTextObject(objects.last());
        }
    }
    std::stable_sort(objects.begin(), objects.end(),
                     [](const Placed& a, const Placed& b) { return a.top < b.top; });
    qreal sectionGrowth = 0;
    for (int i = 0; i < objects.size(); ++i) {
        Placed& object = objects[i];
        for (int above = 0; above < i; ++above) {
            if (objects.at(above).bottom <= object.top + 0.01) {
                object.shift = qMax(object.shift, objects.at(above).shift + objects.at(above).growth);
            }
        }
        move(object);
        sectionGrowth = qMax(sectionGrowth, object.shift + object.growth);
    }
    if (sectionGrowth > 0) {
        setPoints(section, Height, points(section, Height) + sectionGrowth);
    }
}

} // namespace

void layoutTextObjects(QDomElement& content)
{
    const QDomNodeList sections = content.elementsByTagName(QStringLiteral("report:section"));
    QList<QDomElement> elements;
    for (int i = 0; i < sections.size(); ++i) {
        elements.append(sections.at(i).toElement());
    }
    for (QDomElement& section : elements) {
        layoutSection(section);
    }
}
