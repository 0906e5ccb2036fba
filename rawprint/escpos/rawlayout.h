#pragma once

#include "core/receiptdocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Line width in bytes on the default profile: paperColumns(paper).
int rawLineWidth(const QString& paper);

// The raw receipt text: title, header, body, footer, one entry per line, each ending CR LF.
// Bebas prints Nota; Tabulasi prints separator, item lines, separator and the payment block;
// None prints no body. Texts are sent as the data file holds their bytes, with every control
// character as a space; widths count bytes. Throws AppError for an unknown paper.
QList<QByteArray> rawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  const QString& paper);

// What a width counts: bytes, as the file holds them, or characters, for text that is converted to
// a one-byte code page afterwards (CodePageText::encodeUtf8).
enum class RawTextWidth
{
    Bytes,
    Characters
};

// The same at a line width of 32, 42 or 48. The 48-character layout keeps a space between
// description, price, quantity and amounts. Throws AppError for any other width.
QList<QByteArray> rawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  int lineWidth, RawTextWidth unit);
