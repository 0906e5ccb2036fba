#include "report/pagecanvas.h"

#include "report/renderedreport.h"

#include <QPainter>

namespace {

constexpr int Margin = 12;

} // namespace

PageCanvas::PageCanvas(const RenderedReport& report, QWidget* parent)
    : QWidget(parent), m_report(report), m_pageSize(report.pageSize(0))
{
    updateSize();
}

void PageCanvas::setPage(int page)
{
    m_page = page;
    m_pageSize = m_report.pageSize(page);
    m_marks.clear();
    m_currentMark = -1;
    updateSize();
}

void PageCanvas::setZoom(qreal zoom)
{
    m_zoom = zoom;
    updateSize();
}

void PageCanvas::updateSize()
{
    setFixedSize((m_pageSize * m_zoom).toSize() + QSize(2 * Margin, 2 * Margin));
    update();
}

void PageCanvas::setMarks(const QVector<QRectF>& marks, int current)
{
    m_marks = marks;
    m_currentMark = current;
    update();
}

QRect PageCanvas::widgetRect(const QRectF& pageRect) const
{
    return QRectF(pageRect.topLeft() * m_zoom, pageRect.size() * m_zoom).toRect().translated(Margin, Margin);
}

void PageCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    const QRectF page(QPointF(Margin, Margin), m_pageSize * m_zoom);
    painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(page, Qt::white);
    painter.translate(Margin, Margin);
    painter.scale(m_zoom, m_zoom);
    painter.setClipRect(QRectF(QPointF(0, 0), m_pageSize));
    if (m_page < m_report.pageCount()) {
        m_report.paintPage(painter, m_page);
    }
    for (int i = 0; i < m_marks.size(); ++i) {
        painter.fillRect(m_marks.at(i),
                         i == m_currentMark ? QColor(255, 140, 0, 110) : QColor(255, 230, 0, 90));
    }
}
