#include "rawprint/rawjobbytes.h"

#include "rawprint/rawlayout.h"

QByteArray RawJobBytes(const QList<QByteArray>& lines, bool autoCutter)
{
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line;
    }
    if (autoCutter) {
        bytes += PaperCutCommand;
    }
    return bytes;
}
