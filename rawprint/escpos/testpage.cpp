#include "rawprint/escpos/testpage.h"

#include "core/apperror.h"
#include "core/codepage.h"
#include "rawprint/escpos/profilecommands.h"
#include "rawprint/escpos/rawreceiptjob.h"

#include <QStringList>

namespace {

const QByteArray Newline = QByteArrayLiteral("\r\n");
const QString SampleQrText = QStringLiteral("Kertapos - Cetak Uji");

QByteArray text(const PrinterProfile& profile, const QString& text)
{
    return profile.codePage ? CodePageText::encode(text, *profile.codePage) : text.toUtf8();
}

QString imageText(PrinterProfile::Image image)
{
    switch (image) {
    case PrinterProfile::Image::GsV0:
        return QStringLiteral("GS v 0");
    case PrinterProfile::Image::EscStar:
        return QStringLiteral("ESC * 24 titik");
    case PrinterProfile::Image::GsL:
        return QStringLiteral("GS ( L");
    case PrinterProfile::Image::None:
        break;
    }
    return QStringLiteral("tidak ada");
}

QString cutText(PrinterProfile::Cut cut)
{
    switch (cut) {
    case PrinterProfile::Cut::Classic:
        return QStringLiteral("GS V B 0");
    case PrinterProfile::Cut::Full:
        return QStringLiteral("penuh");
    case PrinterProfile::Cut::Partial:
        return QStringLiteral("sebagian");
    case PrinterProfile::Cut::None:
        break;
    }
    return QStringLiteral("tidak ada");
}

QString characterSetText(const PrinterProfile& profile)
{
    if (!profile.codePage) {
        return QStringLiteral("UTF-8 apa adanya");
    }
    return QStringLiteral("%1 (%2ESC t %3)")
        .arg(CodePageText::name(*profile.codePage).toUpper(),
             profile.cancelKanji ? QStringLiteral("FS . ") : QString())
        .arg(profile.escTNumber());
}

QString qrText(const PrinterProfile& profile)
{
    switch (profile.qr) {
    case PrinterProfile::Qr::Text:
        return profile.qrText;
    case PrinterProfile::Qr::QrisDinamis:
        return profile.qrisStatic;
    case PrinterProfile::Qr::None:
        break;
    }
    return SampleQrText;
}

QString qrCaption(const PrinterProfile& profile)
{
    switch (profile.qr) {
    case PrinterProfile::Qr::Text:
        return QStringLiteral("QR: teks tetap profil");
    case PrinterProfile::Qr::QrisDinamis:
        return QStringLiteral("QR: QRIS statis toko");
    case PrinterProfile::Qr::None:
        break;
    }
    return QStringLiteral("QR: contoh (struk tanpa QR)");
}

} // namespace

QByteArray TestPage::job(const PrinterProfile& profile, const QString& printer, const DotImage& logoDots)
{
    profile.validate();
    return escPosInitialize() + heading(profile, printer) + codePageTable() + rulers(profile.paper) +
           logo(logoDots, profile.image) + qrCode(profile) + cut(profile);
}

QByteArray TestPage::heading(const PrinterProfile& profile, const QString& printer)
{
    QByteArray bytes = ProfileCommands::codePage(profile);
    const QStringList lines{
        QStringLiteral("CETAK UJI"),
        QStringLiteral("Printer: %1").arg(printer),
        QStringLiteral("Kertas %1 mm, %2 kolom").arg(profile.paper).arg(profile.lineWidth(profile.paper)),
        QStringLiteral("Set karakter: %1").arg(characterSetText(profile)),
        QStringLiteral("Gambar: %1").arg(imageText(profile.image)),
        QStringLiteral("Potong: %1, umpan %2 baris").arg(cutText(profile.cut)).arg(profile.feedLines),
    };
    for (const QString& line : lines) {
        bytes += text(profile, line) + Newline;
    }
    return bytes + Newline;
}

QByteArray TestPage::codePageTable()
{
    QByteArray table = "   0123456789ABCDEF" + Newline;
    for (int high = 8; high <= 15; ++high) {
        table += QByteArray::number(high, 16).toUpper() + "x ";
        for (int low = 0; low < 16; ++low) {
            table += char(high * 16 + low);
        }
        table += Newline;
    }
    return table + Newline;
}

QByteArray TestPage::rulers(const QString& paper)
{
    const QList<int> widths =
        paperDots(paper) == paperDots(QStringLiteral("58")) ? QList<int>{32} : QList<int>{42, 48};
    QByteArray bytes;
    for (int width : widths) {
        QByteArray tens;
        QByteArray digits;
        for (int column = 1; column <= width; ++column) {
            tens += column % 10 == 0 ? char('0' + column / 10 % 10) : ' ';
            digits += char('0' + column % 10);
        }
        bytes += QByteArray::number(width) + " kolom:" + Newline + tens + Newline + digits + Newline;
    }
    return bytes + Newline;
}

QByteArray TestPage::logo(const DotImage& dots, PrinterProfile::Image image)
{
    if (image == PrinterProfile::Image::None || dots.height() == 0) {
        return {};
    }
    return ProfileCommands::image(dots, image) + Newline;
}

QByteArray TestPage::qrCode(const PrinterProfile& profile)
{
    return rawQrBlock(qrText(profile).toUtf8(), text(profile, qrCaption(profile)) + Newline, profile,
                      profile.paper);
}

QByteArray TestPage::cut(const PrinterProfile& profile)
{
    const QByteArray feed = profile.feedLines > 0 ? escPosFeedLines(profile.feedLines) : QByteArray();
    return feed + ProfileCommands::cut(profile.cut);
}
