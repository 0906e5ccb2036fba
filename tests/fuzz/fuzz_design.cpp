#include "report/designsafety.h"

#include <QDomDocument>
#include <QDomElement>
#include <cstdint>

namespace {

int depthOf(const QDomNode& node, int levels)
{
    int deepest = levels;
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        deepest = qMax(deepest, depthOf(child, levels + 1));
    }
    return deepest;
}

} // namespace

// Any bytes: the check must neither crash nor hang, and whatever it lets through must parse into
// a tree no deeper than allowed, without a DOCTYPE, and be made inert without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!designRefusal(bytes).isEmpty()) {
        return 0;
    }
    QDomDocument doc;
    if (!doc.setContent(bytes)) {
        return 0;
    }
    if (depthOf(doc, 0) > MaxDesignDepth || !doc.doctype().name().isEmpty()) {
        __builtin_trap();
    }
    QDomElement content = doc.documentElement();
    stripDesignCode(content);
    return 0;
}
