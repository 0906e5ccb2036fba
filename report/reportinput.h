#pragma once

#include "receiptdocument.h"

// The receipt as a report command reads it at the moment it runs.
struct ReportInput
{
    const ReceiptDocument& doc;
    BodyMode mode;
    const TabulasiLayout& layout;
};
