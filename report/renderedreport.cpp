#include "renderedreport.h"

#include "apperror.h"
#include "htmlexport.h"
#include "reportdesign.h"
#include "strukdataset.h"
#include "textobjects.h"

#include <KReportPreRenderer>
#include <KReportRenderObjects>
#include <KReportRendererBase>

#include <QPainter>
#include <QPrinter>

struct RenderedReport::Generated
{
    std::unique_ptr<KReportPreRenderer> engine;
    ORODocument* document = nullptr;
};

RenderedReport::RenderedReport(const ReportDesign& design, const StrukDataSet& data)
    : m_data(data.create(QString()))
{
    if (!design.isLoaded()) {
        throw AppError(QStringLiteral("Error while loading report: no design loaded"));
    }
    m_design.appendChild(m_design.importNode(design.content(), true));
    QDomElement content = m_design.documentElement();
    LayoutTextObjects(content);
    m_shown = generate();
}

RenderedReport::~RenderedReport() = default;

std::unique_ptr<RenderedReport::Generated> RenderedReport::generate() const
{
    auto generated = std::make_unique<Generated>();
    generated->engine = std::make_unique<KReportPreRenderer>(m_design.documentElement());
    if (!generated->engine->isValid()) {
        throw AppError(QStringLiteral("Error while loading report: the design is not valid"));
    }
    // The engine owns and deletes the source it is given, so it gets its own snapshot.
    generated->engine->setDataSource(m_data->create(QString()));
    if (!generated->engine->generateDocument() || !generated->engine->document()) {
        throw AppError(QStringLiteral("Error while rendering report"));
    }
    generated->document = generated->engine->document();
    return generated;
}

ORODocument* RenderedReport::document() const
{
    return m_shown->document;
}

int RenderedReport::pageCount() const
{
    return m_shown->document->pageCount();
}

void RenderedReport::print(QPrinter* printer) const
{
    std::unique_ptr<Generated> fresh = generate();
    KReportRendererFactory factory;
    std::unique_ptr<KReportRendererBase> renderer(factory.createInstance(QStringLiteral("print")));
    QPainter painter;
    KReportRendererContext context;
    context.setPrinter(printer);
    context.setPainter(&painter);
    if (!renderer || !renderer->render(context, fresh->document)) {
        throw AppError(QStringLiteral("Error while printing report"));
    }
}

void RenderedReport::exportPdf(const QString& path) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(m_shown->document->pageLayout());
    print(&printer);
}

void RenderedReport::exportHtml(const QString& path) const
{
    ReportDesign::saveBytes(RenderHtml(m_shown->document).toUtf8(), path);
}
