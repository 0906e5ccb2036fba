#pragma once

#include <QDomDocument>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>

class KReportDataSource;
class KReportPreRenderer;
class ORODocument;
class QPainter;
class QPrinter;
class ReportDesign;
class StrukDataSet;

// Dots per inch of the rendered document's pixels: the engine lays out at the screen's resolution.
qreal reportDpi();

// Printer dots across a page pageWidthMm wide: 384 for 58 mm paper (a page narrower than
// 70 mm), 576 for 80 mm paper (any wider page).
int rasterDots(qreal pageWidthMm);

// A design rendered against a snapshot of the dataset. The pages shown on screen stay untouched:
// KReport's print renderer rescales the pages it prints, so printing through a driver renders
// afresh.
class RenderedReport
{
public:
    // Throws AppError when no design is loaded, the design reads a field the dataset lacks
    // ("Error while loading report" naming the design and the field), or the engine cannot build
    // the report.
    RenderedReport(const ReportDesign& design, const StrukDataSet& data);
    ~RenderedReport();

    ORODocument* document() const;
    int pageCount() const;
    // The size of a page in the document's pixels (ReportDpi per inch). A page whose content runs
    // past its foot grows to hold it; a receipt's page (at most 80 mm wide: a roll) ends with its
    // content, so a short receipt is no longer than what it prints.
    QSizeF pageSize(int page) const;
    // Draws a page in the document's pixels; the device must resolve fonts at ReportDpi.
    void paintPage(QPainter& painter, int page) const;

    // Prints through the printer's driver (QPrinter); throws AppError on failure.
    void print(QPrinter* printer) const;
    // Writes the pages as PDF, each page its own size, without the print service: nothing here
    // asks the system for printers. The file is replaced only when complete; throws AppError.
    void exportPdf(const QString& path) const;
    void exportHtml(const QString& path) const;
    // Each page as a black-on-white picture RasterDots wide, ready for ESC/POS raster: the area
    // between the page's left and right margins fills the width, and the picture is as high as
    // the page's content between its top and bottom margins.
    QVector<QImage> rasterPages() const;

private:
    struct Generated;
    std::unique_ptr<Generated> generate() const;

    QDomDocument m_design;
    std::unique_ptr<KReportDataSource> m_data;
    std::unique_ptr<Generated> m_shown;
};
