#pragma once

#include "core/apperror.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>

// "Error while loading report" naming the design's path and the reason.
AppError designLoadError(const QString& path, const QString& reason);

// The dataset fields that the design's objects and groups read, each once, in document order.
QStringList designDataFields(const QDomElement& content);
// Throws DesignLoadError naming design and the first field the design reads that known lacks
// (letter case ignored): such an object would print blanks.
void requireKnownFields(const QDomElement& content, const QStringList& known, const QString& design);

// The loaded report design: a KReport XML document read from an .lrf file. Designs are documents,
// never programs: whatever a design carries that would run code is removed as it is loaded.
class ReportDesign
{
public:
    enum class WriteResult
    {
        Written,
        Missing,
        NotText
    };

    // Every section and object of the previous design is gone.
    void clear();
    // Throws AppError ("Error while loading report ...", with "File not found" for a missing file).
    // The file is checked by DesignRefusal before it is parsed; a design reading a field that
    // dsStruk lacks is refused.
    void loadFromFile(const QString& path);
    // The same for a design file's bytes, kept from path (which need not exist any more).
    void loadFromBytes(const QByteArray& bytes, const QString& path);
    void loadFromContent(const QDomElement& content);
    bool isLoaded() const;
    QString path() const { return m_path; }
    QDomElement content() const;

    // Replaces the whole text of the first text object named name (letter case ignored).
    WriteResult setObjectText(const QString& name, const QStringList& lines);
    QString objectText(const QString& name) const;

    // Writes content to path atomically; throws AppError on failure.
    static void saveContent(const QDomElement& content, const QString& path);
    // Writes a saved report file atomically; throws AppError ("Error while saving report ...").
    static void saveBytes(const QByteArray& bytes, const QString& path);

private:
    QDomElement findObject(const QString& name) const;

    QDomDocument m_doc;
    QString m_path;
};
