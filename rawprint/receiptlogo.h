#pragma once

#include "core/receiptdocument.h"

#include <QImage>
#include <QString>

// The logo a raw print of doc sends: a null picture when doc does not ask for one; else its own
// logo file when that exists, otherwise the first default logo of appFolder there is (null when
// there is none). Throws AppError for a picture that cannot be read.
QImage loadReceiptLogo(const ReceiptDocument& doc, const QString& appFolder);
