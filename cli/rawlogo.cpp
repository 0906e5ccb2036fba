#include "cli/rawlogo.h"

#include "rawprint/receiptlogo.h"

QImage RawReceiptLogo(const RawReceipt& receipt)
{
    return LoadReceiptLogo(receipt.doc, receipt.appFolder);
}
