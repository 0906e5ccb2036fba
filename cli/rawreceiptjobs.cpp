/*
 * Returns the raw receipt's paper, its loaded logo and its job.
 */
#include "cli/rawreceiptjobs.h"

#include "rawprint/receiptlogo.h"

ReceiptJobs rawReceiptJobs(const RawReceipt& receipt)
{
    return {receipt.paper, loadReceiptLogo(receipt.doc, receipt.appFolder), receipt.job};
}
