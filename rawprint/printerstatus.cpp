/*
 * Builds and reads a receipt printer's real-time status exchange: statusRequest makes the DLE EOT
 * n request, isStatusAnswer picks answers out of the byte stream, and conditionOf folds the
 * answers to requests 1, 2 and 4 into one PrinterCondition. statusAnswer does the reverse for a
 * simulated printer, and conditionOf of its three answers gives back the same condition. The
 * remaining functions turn a condition into the cashier's text, a short cause, or a stable name
 * and back.
 */
#include "rawprint/printerstatus.h"

#include "rawprint/escpos/escposcodes.h"

#include <utility>

namespace {

constexpr unsigned char Fixed = 0x12;
// DLE EOT 1: offline.
constexpr unsigned char OfflineBit = 0x08;
// DLE EOT 2: the cause.
constexpr unsigned char CoverOpenBit = 0x04;
constexpr unsigned char PaperStopBit = 0x20;
constexpr unsigned char ErrorBit = 0x40;
// DLE EOT 4: the roll paper sensors.
constexpr unsigned char NearEndBits = 0x0c;
constexpr unsigned char PaperEndBits = 0x60;

// Both name lookups read this one table, so each name maps to exactly one condition and back.
const std::pair<PrinterCondition, const char*> Names[] = {
    {PrinterCondition::Ready, "ready"},        {PrinterCondition::PaperNearEnd, "paper-near-end"},
    {PrinterCondition::PaperOut, "paper-out"}, {PrinterCondition::CoverOpen, "cover-open"},
    {PrinterCondition::Offline, "offline"},    {PrinterCondition::Error, "error"},
};

} // namespace

std::string statusRequest(int n)
{
    // char(n) keeps only the low byte of n.
    return std::string{char(EscPosDle), '\x04', char(n)};
}

bool isStatusAnswer(unsigned char byte)
{
    // 0x93 keeps bits 0, 1, 4 and 7, which must read exactly as in Fixed. For example, 0x1A (Fixed
    // with OfflineBit) masks to 0x12 and passes, and 0x00 does not.
    return (byte & 0x93) == Fixed;
}

PrinterCondition conditionOf(unsigned char printer, unsigned char offlineCause, unsigned char paper)
{
    // The checks run from worst to mildest and the first match wins. A printer whose cover is open
    // and whose roll is near its end reports CoverOpen. Either the paper sensor or the offline
    // cause alone is enough for PaperOut.
    if ((paper & PaperEndBits) || (offlineCause & PaperStopBit)) {
        return PrinterCondition::PaperOut;
    }
    if (offlineCause & CoverOpenBit) {
        return PrinterCondition::CoverOpen;
    }
    if (offlineCause & ErrorBit) {
        return PrinterCondition::Error;
    }
    if (printer & OfflineBit) {
        return PrinterCondition::Offline;
    }
    return (paper & NearEndBits) ? PrinterCondition::PaperNearEnd : PrinterCondition::Ready;
}

unsigned char statusAnswer(PrinterCondition condition, int n)
{
    // Every stopping condition sets the offline bit, not only Offline itself.
    const bool offline = stopsPrinting(condition);
    switch (n) {
    case 1:
        return Fixed | (offline ? OfflineBit : 0);
    case 2:
        return Fixed | (condition == PrinterCondition::CoverOpen  ? CoverOpenBit
                        : condition == PrinterCondition::PaperOut ? PaperStopBit
                        : condition == PrinterCondition::Error    ? ErrorBit
                                                                  : 0);
    case 4:
        // A roll that has run out has passed the near-end sensor too.
        return Fixed | (condition == PrinterCondition::PaperOut       ? NearEndBits | PaperEndBits
                        : condition == PrinterCondition::PaperNearEnd ? NearEndBits
                                                                      : 0);
    // Any other n, 3 included, gets only the fixed bits.
    default:
        return Fixed;
    }
}

bool stopsPrinting(PrinterCondition condition)
{
    return condition != PrinterCondition::Ready && condition != PrinterCondition::PaperNearEnd;
}

std::string conditionText(PrinterCondition condition, const std::string& printer)
{
    const std::string& name = printer;
    // The switch has no default case, so the compiler can warn about a condition left out; Ready
    // falls through to the text after the switch.
    switch (condition) {
    case PrinterCondition::PaperNearEnd:
        return "Kertas printer " + name + " hampir habis";
    case PrinterCondition::PaperOut:
        return "Kertas printer " + name + " habis";
    case PrinterCondition::CoverOpen:
        return "Tutup printer " + name + " terbuka";
    case PrinterCondition::Offline:
        return "Printer " + name + " offline";
    case PrinterCondition::Error:
        return "Printer " + name + " mengalami galat";
    case PrinterCondition::Ready:
        break;
    }
    return "Printer " + name + " siap";
}

std::string conditionCause(PrinterCondition condition)
{
    switch (condition) {
    case PrinterCondition::PaperNearEnd:
        return "kertas hampir habis";
    case PrinterCondition::PaperOut:
        return "kertas habis";
    case PrinterCondition::CoverOpen:
        return "tutup terbuka";
    case PrinterCondition::Offline:
        return "offline";
    case PrinterCondition::Error:
        return "galat";
    case PrinterCondition::Ready:
        break;
    }
    return "siap";
}

std::string conditionName(PrinterCondition condition)
{
    for (const auto& [value, name] : Names) {
        if (value == condition) {
            return name;
        }
    }
    // This is reached only for a value cast outside the six listed conditions.
    return {};
}

std::optional<PrinterCondition> conditionFromName(const std::string& name)
{
    for (const auto& [value, text] : Names) {
        // The match is exact and case-sensitive; an unknown name gives nullopt.
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}
