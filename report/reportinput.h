#pragma once

#include "core/receiptdocument.h"
#include "report/reportprinting.h"

// The receipt as a report command reads it at the moment it runs.
struct ReportInput
{
    const ReceiptDocument& doc;
    BodyMode mode;
    const TabulasiLayout& layout;
    // Where the preview's "Cetak" prints.
    ReportPrinting printing = {};
};
