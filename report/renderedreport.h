#pragma once

#include <QDomDocument>
#include <QString>
#include <memory>

class KReportDataSource;
class KReportPreRenderer;
class ORODocument;
class QPrinter;
class ReportDesign;
class StrukDataSet;

// A design rendered against a snapshot of the dataset. The pages shown on screen stay untouched:
// KReport's print renderer rescales the pages it prints, so printing and exporting render afresh.
class RenderedReport
{
public:
    // Throws AppError when no design is loaded or the engine cannot build the report.
    RenderedReport(const ReportDesign& design, const StrukDataSet& data);
    ~RenderedReport();

    ORODocument* document() const;
    int pageCount() const;

    void print(QPrinter* printer) const;
    void exportPdf(const QString& path) const;
    void exportHtml(const QString& path) const;

private:
    struct Generated;
    std::unique_ptr<Generated> generate() const;

    QDomDocument m_design;
    std::unique_ptr<KReportDataSource> m_data;
    std::unique_ptr<Generated> m_shown;
};
