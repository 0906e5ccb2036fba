#pragma once

#include "core/printerprofile.h"
#include "core/receiptdocument.h"

#include <QByteArray>
#include <QString>

// The bytes of a raw receipt's text job for one printer, all at once.
//
// The default profile sends what RawReceiptLines lays out for paper, joined, then escPosCut()
// when autoCutter is on. A profile changes, in this order:
// - with a code page: ESC @ and ESC t n first; the text is laid out counting characters and sent
//   converted to the page, one byte a character;
// - the line width on 80 mm paper (42 or 48);
// - a QR code, centred, where the body ends and the footer starts: the fixed text, or the dynamic
//   QRIS payload for Sub Total with "Rp 127.800" under it; native GS ( k or an image sent with the
//   profile's image command;
// - ESC d n extra feed lines, then the profile's cut when autoCutter is on, then the drawer pulse.
// Throws AppError before anything is built when the paper is unknown, the QR cannot be made, or
// the QRIS amount is empty, zero or negative. printer, when a printer is chosen, is named in the
// error of a profile the receipt cannot be printed with.
QByteArray rawReceiptJob(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                         const QString& paper, const PrinterProfile& profile, bool autoCutter,
                         const QString& printer = QString());

// A QR code of data, centred, with caption (its own lines, already encoded) under it, as profile
// prints QR codes on paper: native GS ( k or drawn and sent with the profile's image command, three
// quarters of the paper wide at most, with 4 modules of white fed above and below it. Throws AppError when
// the code cannot be made: too much data, or a drawn code with Image::None (naming printer when it is given).
QByteArray rawQrBlock(const QByteArray& data, const QByteArray& caption, const PrinterProfile& profile,
                      const QString& paper, const QString& printer = QString());
