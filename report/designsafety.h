#pragma once

#include <QByteArray>
#include <QString>

class QDomElement;

// Size limit of a design file.
constexpr qint64 MaxDesignBytes = 4 * 1024 * 1024;
// Deepest nesting of elements a design may have; the standard designs nest six deep.
constexpr int MaxDesignDepth = 32;
// Longest page side, margin, position or size a design may give, in millimetres.
constexpr double MaxDesignLengthMm = 2000.0;

// Checks a design with a streaming reader before it is parsed into a tree: the tree parser
// recurses once per level and expands entities without limit. Gives the reason the design is
// refused, or an empty text: malformed XML, a DOCTYPE (and with it any entity declaration),
// nesting deeper than MaxDesignDepth, a length that is not a finite number or lies beyond
// MaxDesignLengthMm, a page side that is not positive or that its margins fill, an absurd font size.
QString designRefusal(const QByteArray& bytes);

// Makes a design inert: drops its report script, turns field expressions ("=...") into plain
// unbound objects and removes objects of kinds other than label, field, text, image, check box
// and line (plug-in objects may load pages or run code). Returns how many things were removed.
int stripDesignCode(QDomElement& content);
