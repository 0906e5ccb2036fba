#pragma once

#include "cli/rawreceipt.h"

#include <QImage>

// The picture the window would print before a raw receipt: the file's logo, else the first default
// logo there is; a null image when the receipt prints none (PrintLogoRAW off) or there is none.
QImage RawReceiptLogo(const RawReceipt& receipt);
