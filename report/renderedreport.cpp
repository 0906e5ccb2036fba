#include "report/renderedreport.h"

#include "core/apperror.h"
#include "report/htmlexport.h"
#include "report/reportdesign.h"
#include "report/strukdataset.h"
#include "report/textobjects.h"

#include <KReportPreRenderer>
#include <KReportRenderObjects>
#include <KReportRendererBase>

#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <cmath>

namespace {

// Roll paper is 58 or 80 mm wide; any page up to 80 mm is a receipt on a roll.
constexpr qreal RollMaxWidthMm = 80.5;
constexpr qreal NarrowRollMaxWidthMm = 70.0;

// The lowest point any object of the page reaches.
qreal contentBottom(const OROPage* page, qreal top)
{
    qreal bottom = top;
    for (int i = 0; i < page->primitiveCount(); ++i) {
        const OROPrimitive* primitive = page->primitive(i);
        if (auto* line = dynamic_cast<const OROLine*>(primitive)) {
            bottom = qMax(bottom, qMax(line->startPoint().y(), line->endPoint().y()));
        } else {
            bottom = qMax(bottom, primitive->position().y() + primitive->size().height());
        }
    }
    return bottom;
}

} // namespace

qreal reportDpi()
{
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96.0;
}

int rasterDots(qreal pageWidthMm)
{
    return pageWidthMm < NarrowRollMaxWidthMm ? 384 : 576;
}

struct RenderedReport::Generated
{
    std::unique_ptr<KReportPreRenderer> engine;
    ORODocument* document = nullptr;
    QVector<qreal> pageHeights;
};

RenderedReport::RenderedReport(const ReportDesign& design, const StrukDataSet& data)
    : m_data(data.create(QString()))
{
    if (!design.isLoaded()) {
        throw AppError(QStringLiteral("Error while loading report: no design loaded"));
    }
    requireKnownFields(design.content(), data.fieldNames(),
                       design.path().isEmpty() ? QStringLiteral("(tanpa nama)") : design.path());
    m_design.appendChild(m_design.importNode(design.content(), true));
    QDomElement content = m_design.documentElement();
    layoutTextObjects(content);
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
    ORODocument* document = generated->engine->document();
    generated->document = document;

    QPageLayout layout = document->pageLayout();
    const qreal dpi = reportDpi();
    const QRectF full = layout.fullRectPixels(qRound(dpi));
    const QMargins margins = layout.marginsPixels(qRound(dpi));
    const bool roll = layout.fullRect(QPageLayout::Millimeter).width() <= RollMaxWidthMm;
    qreal tallest = 0;
    for (int p = 0; p < document->pageCount(); ++p) {
        const qreal needed = contentBottom(document->page(p), margins.top()) + margins.bottom();
        generated->pageHeights.append(roll ? needed : qMax(full.height(), needed));
        tallest = qMax(tallest, generated->pageHeights.last());
    }
    // Printing through a driver takes one page size: the tallest page.
    if (!qFuzzyCompare(tallest, full.height()) && tallest > 0) {
        layout.setOrientation(QPageLayout::Portrait);
        layout.setPageSize(QPageSize(QSizeF(full.width(), tallest) * 72.0 / dpi, QPageSize::Point));
        document->setPageLayout(layout);
    }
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

QSizeF RenderedReport::pageSize(int page) const
{
    const qreal width = m_shown->document->pageLayout().fullRectPixels(qRound(reportDpi())).width();
    return QSizeF(width, m_shown->pageHeights.value(page));
}

void RenderedReport::paintPage(QPainter& painter, int page) const
{
    std::unique_ptr<KReportRendererBase> renderer(
        KReportRendererFactory().createInstance(QStringLiteral("screen")));
    KReportRendererContext context;
    context.setPainter(&painter);
    renderer->render(context, m_shown->document, page);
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
    const auto fail = [&path](const QString& reason) {
        return AppError(
            QStringLiteral("PDF tidak dapat ditulis ke %1: %2").arg(QDir::toNativeSeparators(path), reason));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw fail(file.errorString());
    }
    {
        // At the document's resolution the engine's pixels and font sizes need no scaling.
        QPdfWriter writer(&file);
        writer.setResolution(qRound(reportDpi()));
        writer.setTitle(m_shown->document->title());
        writer.setCreator(QStringLiteral("Kertapos"));
        writer.setPageMargins(QMarginsF());
        QPainter painter;
        for (int p = 0; p < pageCount(); ++p) {
            const QPageSize size(pageSize(p) * 72.0 / reportDpi(), QPageSize::Point);
            writer.setPageSize(size);
            if (p == 0 ? !painter.begin(&writer) : !writer.newPage()) {
                throw fail(file.errorString());
            }
            paintPage(painter, p);
        }
        if (painter.isActive() && !painter.end()) {
            throw fail(file.errorString());
        }
    }
    if (!file.flush() || !file.commit()) {
        throw fail(file.errorString());
    }
}

void RenderedReport::exportHtml(const QString& path) const
{
    ReportDesign::saveBytes(renderHtml(*this).toUtf8(), path);
}

QVector<QImage> RenderedReport::rasterPages() const
{
    const QPageLayout layout = m_shown->document->pageLayout();
    const qreal dpi = reportDpi();
    const QMargins margins = layout.marginsPixels(qRound(dpi));
    const int dots = rasterDots(layout.fullRect(QPageLayout::Millimeter).width());
    const qreal scale = dots / (pageSize(0).width() - margins.left() - margins.right());
    QVector<QImage> pages;
    for (int p = 0; p < pageCount(); ++p) {
        const qreal height = pageSize(p).height() - margins.top() - margins.bottom();
        QImage image(dots, qMax(1, int(std::ceil(height * scale))), QImage::Format_RGB32);
        image.fill(Qt::white);
        // Fonts are sized at the document's resolution, then scaled with everything else.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.translate(-margins.left(), -margins.top());
        paintPage(painter, p);
        painter.end();
        pages.append(image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));
    }
    return pages;
}
