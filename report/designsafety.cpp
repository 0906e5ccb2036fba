#include "report/designsafety.h"

#include <QDomElement>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>
#include <optional>

namespace {

const QString DataSourceAttribute = QStringLiteral("report:item-data-source");

// Point sizes beyond this make the text renderer build glyphs of gigabytes.
constexpr double MaxFontPoints = 500.0;

// A length as the engine reads it: a number and a unit, points when there is none. Nothing for a
// text that is no such length or not finite.
std::optional<double> lengthInMm(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*([a-zA-Z]*)\\s*$"));
    static const QHash<QString, double> mmPerUnit{
        {QString(), 25.4 / 72},       {QStringLiteral("pt"), 25.4 / 72}, {QStringLiteral("px"), 25.4 / 72},
        {QStringLiteral("mm"), 1.0},  {QStringLiteral("cm"), 10.0},      {QStringLiteral("dm"), 100.0},
        {QStringLiteral("in"), 25.4}, {QStringLiteral("inch"), 25.4},    {QStringLiteral("pi"), 25.4 / 6},
        {QStringLiteral("cc"), 4.512}};
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch() || !mmPerUnit.contains(match.captured(2).toLower())) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok) * mmPerUnit.value(match.captured(2).toLower());
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isLengthAttribute(const QString& name)
{
    static const QSet<QString> names{QStringLiteral("svg:x"),
                                     QStringLiteral("svg:y"),
                                     QStringLiteral("svg:width"),
                                     QStringLiteral("svg:height"),
                                     QStringLiteral("svg:x1"),
                                     QStringLiteral("svg:y1"),
                                     QStringLiteral("svg:x2"),
                                     QStringLiteral("svg:y2"),
                                     QStringLiteral("fo:margin-top"),
                                     QStringLiteral("fo:margin-bottom"),
                                     QStringLiteral("fo:margin-left"),
                                     QStringLiteral("fo:margin-right"),
                                     QStringLiteral("report:custom-page-width"),
                                     QStringLiteral("report:custom-page-height")};
    return names.contains(name);
}

QString absurdSize(const QString& name, const QString& value)
{
    return QStringLiteral("ukuran %1=\"%2\" tidak masuk akal").arg(name, value.left(40));
}

// The sizes of one element: every length finite and within bounds, margins not negative, page
// sides larger than their margins, fonts of a sane size.
QString sizeRefusal(const QXmlStreamAttributes& attributes)
{
    QHash<QString, double> lengths;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString name = attribute.qualifiedName().toString();
        const QString value = attribute.value().toString();
        if (name == QLatin1String("fo:font-size")) {
            bool ok = false;
            const double points = value.toDouble(&ok);
            if (ok && !(std::isfinite(points) && points <= MaxFontPoints)) {
                return absurdSize(name, value);
            }
        } else if (isLengthAttribute(name) && !value.trimmed().isEmpty()) {
            const std::optional<double> mm = lengthInMm(value);
            const bool margin = name.startsWith(QLatin1String("fo:margin-"));
            if (!mm || std::abs(*mm) > MaxDesignLengthMm || (margin && *mm < 0)) {
                return absurdSize(name, value);
            }
            lengths.insert(name, *mm);
        }
    }
    const auto length = [&lengths](const char* name) { return lengths.value(QLatin1String(name)); };
    const struct
    {
        const char* name;
        double margins;
    } pageSides[] = {{"report:custom-page-width", length("fo:margin-left") + length("fo:margin-right")},
                     {"report:custom-page-height", length("fo:margin-top") + length("fo:margin-bottom")}};
    for (const auto& side : pageSides) {
        const QString name = QLatin1String(side.name);
        if (lengths.contains(name) && lengths.value(name) <= side.margins) {
            return absurdSize(name, attributes.value(name).toString());
        }
    }
    return QString();
}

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

QString notADesign(const QXmlStreamReader& reader)
{
    return QStringLiteral("Not a report design (line %1, column %2: %3)")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

} // namespace

QString designRefusal(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    // As the tree parser reads it: prefixes are part of the names.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return QStringLiteral("desain memuat DOCTYPE atau deklarasi entitas, yang tidak diizinkan");
        case QXmlStreamReader::StartElement: {
            if (++depth > MaxDesignDepth) {
                return QStringLiteral("elemen desain bersarang lebih dari %1 tingkat").arg(MaxDesignDepth);
            }
            const QString problem = sizeRefusal(reader.attributes());
            if (!problem.isEmpty()) {
                return problem;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return reader.hasError() ? notADesign(reader) : QString();
}

int stripDesignCode(QDomElement& content)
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
