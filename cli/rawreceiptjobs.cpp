#include "cli/rawreceiptjobs.h"

#include "rawprint/receiptlogo.h"

ReceiptJobs RawReceiptJobs(const RawReceipt& receipt)
{
    return {receipt.paper, LoadReceiptLogo(receipt.doc, receipt.appFolder), receipt.job};
}
