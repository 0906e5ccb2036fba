#pragma once

#include "core/receiptdocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Line width in bytes: 32 for paper "58", 42 for paper "80". Throws AppError for any other paper.
int RawLineWidth(const QString& paper);

// The raw receipt text: title, header, body, footer, one entry per line, each ending CR LF.
// Bebas prints Nota; Tabulasi prints separator, item lines, separator and the payment block;
// None prints no body. Texts are sent as the data file holds their bytes, with every control
// character as a space; widths count bytes. Throws AppError for an unknown paper.
QList<QByteArray> RawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  const QString& paper);
