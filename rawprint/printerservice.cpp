#include "printerservice.h"

#include "apperror.h"
#include "rawlayout.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const char EscInit[] = "\x1b@";
// Bands keep each GS v 0 image within what small printers buffer.
constexpr int RasterBandRows = 256;

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

template <typename Call> auto Spooler(Call call)
{
    try {
        return call();
    } catch (const RawJobError& e) {
        throw AppError(QString::fromUtf8(e.what()));
    }
}

// A transparent picture prints as if drawn on white paper.
void FlattenOnWhite(QImage& image)
{
    const auto onWhite = [](int channel, int alpha) {
        return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            line[x] = qRgb(onWhite(qRed(line[x]), alpha), onWhite(qGreen(line[x]), alpha),
                           onWhite(qBlue(line[x]), alpha));
        }
    }
}

// One device pixel is one printer dot; paper-wide pictures are scaled down keeping the aspect.
// Scaled without a QPainter: its first use loads the whole font configuration.
QImage RasterPicture(const QImage& logo, int maxDots)
{
    QImage page = logo.convertToFormat(QImage::Format_ARGB32)
                      .scaled(LogoRect(logo.size()).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FlattenOnWhite(page);
    if (page.width() > maxDots) {
        page = page.scaledToWidth(maxDots, Qt::SmoothTransformation);
    }
    return page.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
}

QByteArray RasterBand(const QImage& mono, int top, int rows)
{
    const int bytesPerRow = (mono.width() + 7) / 8;
    const bool blackIsOne = qGray(mono.color(1)) < qGray(mono.color(0));
    QByteArray band("\x1dv0\x00", 4);
    band.append(char(bytesPerRow & 0xff)).append(char(bytesPerRow >> 8));
    band.append(char(rows & 0xff)).append(char(rows >> 8));
    for (int y = top; y < top + rows; ++y) {
        const uchar* line = mono.constScanLine(y);
        for (int x = 0; x < bytesPerRow; ++x) {
            uchar dots = blackIsOne ? line[x] : uchar(~line[x]);
            if (x == bytesPerRow - 1 && mono.width() % 8) {
                dots &= uchar(0xff << (8 - mono.width() % 8));
            }
            band.append(char(dots));
        }
    }
    return band;
}

} // namespace

QRect LogoRect(const QSize& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    return QRect(0, 0, w + w / 3, h + h / 3);
}

int PaperDots(const QString& paper)
{
    return RawLineWidth(paper) == 32 ? 384 : 576;
}

QByteArray EscPosRasterPage(const QImage* logo, int maxDots)
{
    QByteArray page(EscInit);
    if (!logo || logo->isNull()) {
        return page;
    }
    const QImage mono = RasterPicture(*logo, maxDots);
    for (int top = 0; top < mono.height(); top += RasterBandRows) {
        page += RasterBand(mono, top, qMin(RasterBandRows, mono.height() - top));
    }
    return page;
}

PrinterService::PrinterService(std::unique_ptr<RawJobBackend> backend) : m_backend(std::move(backend)) {}

PrinterService::~PrinterService() = default;

QStringList PrinterService::Printers()
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrinterService::PrinterName() const
{
    if (!m_printer) {
        m_printer = QPrinterInfo::defaultPrinterName();
    }
    return *m_printer;
}

void PrinterService::SetPrinter(const QString& name)
{
    if (name.isEmpty()) {
        return;
    }
    // One printer's lookup: listing every printer is a slow request to the scheduler.
    if (!Spooler([&] { return m_backend->Exists(Utf8(name)); })) {
        throw AppError(QStringLiteral("Printer \"%1\" tidak terpasang").arg(name));
    }
    m_printer = name;
}

void PrinterService::RequirePrinter() const
{
    if (PrinterName().isEmpty()) {
        throw AppError(QStringLiteral("Tidak ada printer yang terpasang"));
    }
}

void PrinterService::PrintDrawnJob(const QString& title, const QImage* logo, const QString& paper)
{
    RequirePrinter();
    if (Spooler([&] { return m_backend->IsDriverless(Utf8(*m_printer)); })) {
        BeginRawJob(title);
        WriteRaw(EscPosRasterPage(logo, PaperDots(paper)));
        EndRawJob();
    } else {
        PrintPainted(title, logo);
    }
}

void PrinterService::PrintPainted(const QString& title, const QImage* logo)
{
    // Device pixels are printer dots, as the logo's size is given in them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(*m_printer);
    const int dpi = Spooler([&] { return m_backend->DefaultDpi(Utf8(*m_printer)); });
    if (dpi > 0) {
        printer.setResolution(dpi);
    }
    printer.setDocName(title);
    const auto cannotPrint = [&] {
        return AppError(QStringLiteral("Tidak dapat mencetak ke printer \"%1\"").arg(*m_printer));
    };
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw cannotPrint();
    }
    if (logo && !logo->isNull()) {
        painter.drawImage(LogoRect(logo->size()), *logo);
    }
    if (!painter.end()) {
        throw cannotPrint();
    }
}

void PrinterService::BeginRawJob(const QString& title)
{
    RequirePrinter();
    Spooler([&] { m_backend->BeginDoc(Utf8(*m_printer), Utf8(title)); });
}

void PrinterService::WriteRaw(const QByteArray& bytes)
{
    Spooler([&] { m_backend->Write(bytes.constData(), size_t(bytes.size())); });
}

void PrinterService::EndRawJob()
{
    Spooler([&] { m_backend->EndDoc(); });
}
