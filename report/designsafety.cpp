#include "designsafety.h"

#include <QDomElement>
#include <QSet>
#include <QString>

namespace {

const QString DataSourceAttribute = QStringLiteral("report:item-data-source");

bool isAllowedObject(const QString& tag)
{
    static const QSet<QString> allowed{QStringLiteral("report:label"), QStringLiteral("report:field"),
                                       QStringLiteral("report:text"),  QStringLiteral("report:image"),
                                       QStringLiteral("report:check"), QStringLiteral("report:line")};
    return allowed.contains(tag);
}

bool isContainer(const QString& tag)
{
    return tag == QLatin1String("report:body") || tag == QLatin1String("report:detail") ||
           tag == QLatin1String("report:group");
}

int stripSection(QDomElement& section)
{
    int removed = 0;
    QDomElement item = section.firstChildElement();
    while (!item.isNull()) {
        QDomElement next = item.nextSiblingElement();
        if (!isAllowedObject(item.tagName())) {
            section.removeChild(item);
            ++removed;
        } else if (item.attribute(DataSourceAttribute).startsWith(QLatin1Char('='))) {
            item.removeAttribute(DataSourceAttribute);
            ++removed;
        }
        item = next;
    }
    return removed;
}

int stripContainer(QDomElement& container)
{
    int removed = 0;
    for (QDomElement child = container.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("report:section")) {
            removed += stripSection(child);
        } else if (isContainer(child.tagName())) {
            removed += stripContainer(child);
        }
    }
    return removed;
}

} // namespace

int StripDesignCode(QDomElement& content)
{
    int removed = 0;
    QDomElement child = content.firstChildElement();
    while (!child.isNull()) {
        QDomElement next = child.nextSiblingElement();
        if (child.tagName() == QLatin1String("report:script")) {
            content.removeChild(child);
            ++removed;
        } else if (isContainer(child.tagName())) {
            removed += stripContainer(child);
        }
        child = next;
    }
    return removed;
}
