#pragma once

#include "cli/rawreceipt.h"
#include "rawprint/receiptjobs.h"

// The jobs the window would send for a raw receipt: the logo job with the file's logo, else the first
// default logo there is (none when the receipt prints none, PrintLogoRAW off, or there is none),
// then the receipt's text job.
ReceiptJobs rawReceiptJobs(const RawReceipt& receipt);
