#include "core/apperror.h"
#include "core/bytetext.h"
#include "core/calc.h"
#include "core/datafile.h"

#include <cstdint>

namespace {

void recalculate(ReceiptDocument doc, const NumberFormat& fmt)
{
    try {
        recalculateDocument(doc, fmt);
    } catch (const AppError&) {
        // Payment texts that do not read are the caller's error, not a crash.
    }
}

} // namespace

// Any bytes: the reader must neither crash nor hang, and what it reads must survive a save byte for byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ReceiptDocument doc;
    int logoLines = 0;
    readDataFileBytes(bytes, doc, [&](ReceiptDocument&) { ++logoLines; });

    const QByteArray written = dataFileBytes(doc);
    ReceiptDocument again;
    readDataFileBytes(written, again);
    if (!(again == doc) || dataFileBytes(again) != written) {
        __builtin_trap();
    }
    if (logoLines > bytes.count('\n') + bytes.count('\r') + 1) {
        __builtin_trap();
    }
    // Every byte, UTF-8 or not, survives reading and writing.
    if (bytesFromText(textFromBytes(bytes)) != bytes) {
        __builtin_trap();
    }
    recalculate(doc, NumberFormat{QLatin1Char(','), QLatin1Char('.')});
    recalculate(doc, NumberFormat{QLatin1Char('.'), QLatin1Char(',')});
    return 0;
}
