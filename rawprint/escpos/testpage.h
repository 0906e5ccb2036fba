#pragma once

#include "core/printerprofile.h"
#include "rawprint/escpos/escpos.h"

#include <QByteArray>
#include <QString>

// The test page of a printer profile: what the printer makes of the bytes its profile chooses.
// Each part is ESC/POS bytes on its own; job() puts them together.
class TestPage
{
public:
    // ESC @, heading, code page table, rulers, logo, QR code, cut. logo: no rows prints none.
    // Throws AppError when the profile is not valid.
    static QByteArray job(const PrinterProfile& profile, const QString& printer, const DotImage& logo);

    // "CETAK UJI", the printer and the profile's choices, after its code page commands (FS . and
    // ESC t n) when it has a code page; texts in that code page, UTF-8 without one.
    static QByteArray heading(const PrinterProfile& profile, const QString& printer);
    // The bytes 0x80-0xFF in rows of 16, each row led by its high hex digit, under a row of the low
    // digits: as the code page ESC t selected prints them, or the printer's own page without one.
    static QByteArray codePageTable();
    // For each line width the paper takes (32 on 58 mm; 42 and 48 on 80 mm): its name, the tens
    // and a digit for every column, so a wrapped line shows where the printer's width ends.
    static QByteArray rulers(const QString& paper);
    // The logo with the profile's image command; nothing for Image::None or an empty logo.
    static QByteArray logo(const DotImage& logo, PrinterProfile::Image image);
    // A QR code, centred, with what it holds under it, made as the profile makes a receipt's: the
    // profile's fixed text, its static QRIS payload, or a sample text when the profile prints none.
    static QByteArray qrCode(const PrinterProfile& profile);
    // The extra feed lines and the profile's cut.
    static QByteArray cut(const PrinterProfile& profile);
};
