#include "textobjects.h"

#include <QDomElement>
#include <QRegularExpression>

namespace {

QString multiplyLength(const QString& length, int factor)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*([a-zA-Z]*)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(length);
    if (!match.hasMatch()) {
        return length;
    }
    return QString::number(match.captured(1).toDouble() * factor, 'f', 4) + match.captured(2);
}

void layoutTextObject(QDomElement& object)
{
    const int lines = object.attribute(QStringLiteral("report:value")).count(QLatin1Char('\n')) + 1;
    object.setTagName(QStringLiteral("report:field"));
    object.removeAttribute(QStringLiteral("report:bottom-padding"));
    const QString height = QStringLiteral("svg:height");
    object.setAttribute(height, multiplyLength(object.attribute(height), lines));
}

} // namespace

void LayoutTextObjects(QDomElement& content)
{
    const QDomNodeList texts = content.elementsByTagName(QStringLiteral("report:text"));
    QList<QDomElement> objects;
    for (int i = 0; i < texts.size(); ++i) {
        objects.append(texts.at(i).toElement());
    }
    for (QDomElement& object : objects) {
        layoutTextObject(object);
    }
}
