#include "rawprint/escpos/rawreceiptjob.h"

#include "core/apperror.h"
#include "core/codepage.h"
#include "core/qris.h"
#include "core/rupiah.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/escpos/escposqr.h"
#include "rawprint/escpos/profilecommands.h"
#include "rawprint/escpos/rawlayout.h"

namespace {

constexpr QrMatrix::Level QrLevel = QrMatrix::Level::M;
constexpr int QrQuietModules = 4;

// Calls f on every text of doc the raw layout prints.
template <class Document, class F> void ForEachText(Document& doc, F f)
{
    for (auto* lines : {&doc.Title, &doc.Header, &doc.Nota, &doc.Footer}) {
        for (auto& line : *lines) {
            f(line);
        }
    }
    for (auto& row : doc.Items) {
        for (auto& cell : row.cells) {
            f(cell);
        }
    }
    for (auto* value : {&doc.SubTotal, &doc.Bayar, &doc.CashBank, &doc.Kembali}) {
        f(*value);
    }
}

// doc with its decomposed accents composed, for a code page: the layout then counts "e" + U+0301
// as the one character it prints as. A receipt without any is not copied.
ReceiptDocument composed(const ReceiptDocument& doc)
{
    bool changes = false;
    ForEachText(doc, [&](const QString& text) { changes = changes || CodePageText::composed(text) != text; });
    if (!changes) {
        return doc;
    }
    ReceiptDocument composed = doc;
    ForEachText(composed, [](QString& text) { text = CodePageText::composed(text); });
    return composed;
}

// The QR code and its caption, centred; empty when the profile prints none.
QByteArray qrBlock(const ReceiptDocument& doc, const PrinterProfile& profile, const QString& paper,
                   const QString& printer)
{
    QByteArray data;
    QByteArray caption;
    switch (profile.qr) {
    case PrinterProfile::Qr::None:
        return QByteArray();
    case PrinterProfile::Qr::Text:
        data = profile.qrText.toUtf8();
        break;
    case PrinterProfile::Qr::QrisDinamis:
        data = QrisPayload::fromStatic(profile.qrisStatic).dynamicPayload(doc.SubTotal).toLatin1();
        caption =
            "Rp " + groupedRupiah(QrisPayload::wholeRupiah(doc.SubTotal).toLongLong()).toLatin1() + "\r\n";
        break;
    }
    return rawQrBlock(data, caption, profile, paper, printer);
}

} // namespace

QByteArray rawQrBlock(const QByteArray& data, const QByteArray& caption, const PrinterProfile& profile,
                      const QString& paper, const QString& printer)
{
    // Three quarters of the paper: a phone reads it from a hand's length, with margins left free.
    const int moduleDots = EscPosQr::moduleDotsFor(data, paperDots(paper) * 3 / 4, QrLevel);
    QByteArray code;
    if (profile.qrMode == PrinterProfile::QrMode::Native) {
        code = EscPosQr::native(data, moduleDots, QrLevel);
    } else if (profile.image == PrinterProfile::Image::None) {
        const QString reason =
            QStringLiteral("Kode QR tidak dapat dicetak sebagai gambar: profil printer memilih tanpa "
                           "perintah gambar. Pilih QR bawaan printer atau sebuah perintah gambar.");
        throw AppError(printer.isEmpty() ? reason
                                         : QStringLiteral("Printer \"%1\": %2").arg(printer, reason));
    } else {
        code = ProfileCommands::image(EscPosQr::dots(data, moduleDots, QrLevel), profile.image);
    }
    // A reader needs 4 white modules around the code. Left and right the centring leaves them: the
    // code takes at most three quarters of the paper and a module at most 8 dots. Above and below the
    // text would touch it, so the paper is fed.
    const QByteArray quietZone = escPosFeedDots(QrQuietModules * moduleDots);
    return escPosAlign(EscPosAlignment::Centre) + quietZone + code + quietZone + caption +
           escPosAlign(EscPosAlignment::Left);
}

QByteArray rawReceiptJob(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout,
                         const QString& paper, const PrinterProfile& profile, bool autoCutter,
                         const QString& printer)
{
    const std::optional<CodePage> page = profile.codePage;
    // UTF-8 goes as the file holds it, decomposed or not.
    const QList<QByteArray> lines =
        page
            ? rawReceiptLines(composed(doc), mode, layout, profile.lineWidth(paper), RawTextWidth::Characters)
            : rawReceiptLines(doc, mode, layout, profile.lineWidth(paper), RawTextWidth::Bytes);
    const QByteArray qr = qrBlock(doc, profile, paper, printer);
    const int footerStart = lines.size() - doc.Footer.size();
    QByteArray job;
    const auto text = [&](int from, int to) {
        const int start = job.size();
        for (int i = from; i < to; ++i) {
            job += lines.at(i);
        }
        if (page) {
            CodePageText::convertUtf8(job, start, *page);
        }
    };

    int size = qr.size() + 32; // commands around the text: initialize, code page, feed, cut, drawer
    for (const QByteArray& line : lines) {
        size += line.size();
    }
    job.reserve(size);
    if (page) {
        job += escPosInitialize() + ProfileCommands::codePage(profile);
    }
    text(0, footerStart);
    job += qr;
    text(footerStart, lines.size());
    if (profile.feedLines > 0) {
        job += escPosFeedLines(profile.feedLines);
    }
    if (autoCutter) {
        job += ProfileCommands::cut(profile.cut);
    }
    job += ProfileCommands::drawer(profile.drawer);
    return job;
}
