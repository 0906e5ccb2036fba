#pragma once

#include "core/receiptdocument.h"
#include "report/renderedreport.h"

#include <QString>

// The preview's preparation and rendering of a receipt, run headless by pdf and print. design
// empty: the standard design for body in appFolder. Throws AppError, as a warning the preview
// would show becomes an error: nothing is ever asked on the command line. designBytes, when given,
// are design's bytes as kept in the journal: the file itself is not read.
RenderedReport renderDesignedReceipt(const ReceiptDocument& doc, BodyMode body, const QString& design,
                                     const QString& appFolder, const QByteArray& designBytes = QByteArray());
