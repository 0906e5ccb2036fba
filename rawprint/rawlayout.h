#pragma once

#include "core/receiptdocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

// ESC/POS GS V B 0: feed to the cutter and cut. The zero byte is part of the command. It ends a
// raw receipt when the auto-cutter is on.
extern const QByteArray PaperCutCommand;

// Line width in bytes: 32 for paper "58", 42 for paper "80". Throws AppError for any other paper.
int RawLineWidth(const QString& paper);

// The raw receipt text: title, header, body, footer, one entry per line, each ending CR LF.
// Bebas prints Nota; Tabulasi prints separator, item lines, separator and the payment block;
// None prints no body. Texts are sent as the data file holds their bytes, with every control
// character as a space; widths count bytes. Throws AppError for an unknown paper.
QList<QByteArray> RawReceiptLines(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                                  const QString& paper);
