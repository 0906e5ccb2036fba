#include "report/reportdesign.h"

#include "core/wholefile.h"
#include "report/designsafety.h"
#include "report/strukdataset.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ContentTag = QStringLiteral("report:content");
const QString TextTag = QStringLiteral("report:text");
const QString NameAttribute = QStringLiteral("report:name");
const QString ValueAttribute = QStringLiteral("report:value");

// Objects in document order: every section of the body, the detail band and its groups.
QDomElement findNamed(const QDomElement& parent, const QString& name)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.attribute(NameAttribute).compare(name, Qt::CaseInsensitive) == 0 &&
            child.tagName() != QLatin1String("report:section")) {
            return child;
        }
        QDomElement inner = findNamed(child, name);
        if (!inner.isNull()) {
            return inner;
        }
    }
    return QDomElement();
}

} // namespace

AppError designLoadError(const QString& path, const QString& reason)
{
    return AppError(
        QStringLiteral("Error while loading report \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

QStringList designDataFields(const QDomElement& content)
{
    QStringList fields;
    const auto collect = [&](const QString& tag, const QString& attribute) {
        const QDomNodeList elements = content.elementsByTagName(tag);
        for (int i = 0; i < elements.size(); ++i) {
            const QString field = elements.at(i).toElement().attribute(attribute);
            if (!field.isEmpty() && !fields.contains(field)) {
                fields.append(field);
            }
        }
    };
    for (const char* tag : {"report:field", "report:text", "report:image", "report:check"}) {
        collect(QLatin1String(tag), QStringLiteral("report:item-data-source"));
    }
    collect(QStringLiteral("report:group"), QStringLiteral("report:group-column"));
    return fields;
}

void requireKnownFields(const QDomElement& content, const QStringList& known, const QString& design)
{
    for (const QString& field : designDataFields(content)) {
        if (!known.contains(field, Qt::CaseInsensitive)) {
            throw designLoadError(design, QStringLiteral("field \"%1\" tidak ada di dataset dsStruk (%2)")
                                              .arg(field, known.join(QStringLiteral(", "))));
        }
    }
}

void ReportDesign::clear()
{
    m_doc = QDomDocument();
    m_path.clear();
}

void ReportDesign::loadFromFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        throw designLoadError(path, QStringLiteral("File not found"));
    }
    QByteArray bytes;
    try {
        bytes = readWholeFile(path, MaxDesignBytes);
    } catch (const AppError& e) {
        throw designLoadError(path, e.message());
    }
    loadFromBytes(bytes, path);
}

void ReportDesign::loadFromBytes(const QByteArray& bytes, const QString& path)
{
    // The tree parser must never see what the streaming check refuses.
    const QString refusal = designRefusal(bytes);
    if (!refusal.isEmpty()) {
        throw designLoadError(path, refusal);
    }
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(bytes, &message, &line, &column)) {
        throw designLoadError(path, QStringLiteral("Not a report design (line %1, column %2: %3)")
                                        .arg(line)
                                        .arg(column)
                                        .arg(message));
    }
    if (doc.documentElement().tagName() != ContentTag ||
        doc.documentElement().firstChildElement(QStringLiteral("report:body")).isNull()) {
        throw designLoadError(path, QStringLiteral("Not a report design"));
    }
    // Checked once expressions are gone, which bind no field.
    QDomElement content = doc.documentElement();
    stripDesignCode(content);
    requireKnownFields(content, StrukDataSet().fieldNames(), path);
    loadFromContent(content);
    m_path = QFileInfo(path).absoluteFilePath();
}

void ReportDesign::loadFromContent(const QDomElement& content)
{
    m_doc = QDomDocument();
    m_doc.appendChild(m_doc.importNode(content, true));
    QDomElement root = m_doc.documentElement();
    stripDesignCode(root);
    m_path.clear();
}

bool ReportDesign::isLoaded() const
{
    return !m_doc.documentElement().isNull();
}

QDomElement ReportDesign::content() const
{
    return m_doc.documentElement();
}

QDomElement ReportDesign::findObject(const QString& name) const
{
    return findNamed(m_doc.documentElement().firstChildElement(QStringLiteral("report:body")), name);
}

ReportDesign::WriteResult ReportDesign::setObjectText(const QString& name, const QStringList& lines)
{
    QDomElement object = findObject(name);
    if (object.isNull()) {
        return WriteResult::Missing;
    }
    if (object.tagName() != TextTag) {
        return WriteResult::NotText;
    }
    // A bound object would show its field instead of the text.
    object.removeAttribute(QStringLiteral("report:item-data-source"));
    object.setAttribute(ValueAttribute, lines.join(QLatin1Char('\n')));
    return WriteResult::Written;
}

QString ReportDesign::objectText(const QString& name) const
{
    return findObject(name).attribute(ValueAttribute);
}

void ReportDesign::saveContent(const QDomElement& content, const QString& path)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    doc.appendChild(doc.importNode(content, true));
    saveBytes(doc.toByteArray(1), path);
}

void ReportDesign::saveBytes(const QByteArray& bytes, const QString& path)
{
    QString error;
    if (!saveWholeFile(path, bytes, &error)) {
        throw AppError(QStringLiteral("Error while saving report \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), error));
    }
}
