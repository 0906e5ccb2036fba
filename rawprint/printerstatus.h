#pragma once

// Kept free of Qt: the direct connections that ask the printer use it.

#include <optional>
#include <string>

// What a receipt printer says about itself when asked DLE EOT n (0x10 0x04 n) in real time.
enum class PrinterCondition
{
    Ready,
    PaperNearEnd,
    PaperOut,
    CoverOpen,
    Offline,
    Error
};

// How long a printer has to answer one status request before it counts as one that never answers.
constexpr int StatusTimeoutMs = 500;

// The requests asked before and after a job, in this order: printer, offline cause, paper sensor.
constexpr int StatusRequests[] = {1, 2, 4};

// DLE EOT n.
std::string statusRequest(int n);
// True for a byte with the fixed bits every status answer has (bits 1 and 4 set, 0 and 7 clear).
bool isStatusAnswer(unsigned char byte);
// The worst condition the answers to DLE EOT 1, 2 and 4 tell.
PrinterCondition conditionOf(unsigned char printer, unsigned char offlineCause, unsigned char paper);
// The answer to DLE EOT n of a printer in condition; n outside 1-4 is answered as ready.
unsigned char statusAnswer(PrinterCondition condition, int n);
// True when a receipt cannot come out: everything but ready and paper near its end.
bool stopsPrinting(PrinterCondition condition);
// The condition in the cashier's words, naming printer: "Kertas printer Kasir habis". UTF-8.
std::string conditionText(PrinterCondition condition, const std::string& printer);
// What went wrong in few words, for after a job: "kertas habis", "tutup terbuka". UTF-8.
std::string conditionCause(PrinterCondition condition);
// "ready", "paper-out", ...: the names the virtual printer takes.
std::string conditionName(PrinterCondition condition);
std::optional<PrinterCondition> conditionFromName(const std::string& name);
