#pragma once

#include <QRectF>
#include <QVector>
#include <QWidget>

class RenderedReport;

// One rendered page at a zoom factor, each page its own size, with found texts marked.
class PageCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit PageCanvas(const RenderedReport& report, QWidget* parent = nullptr);

    QSizeF pageSize() const { return m_pageSize; }
    void setPage(int page);
    void setZoom(qreal zoom);
    // Boxes of the page to mark; current is drawn stronger (-1: none).
    void setMarks(const QVector<QRectF>& marks, int current);
    // The widget area of a box of the page at the present zoom.
    QRect widgetRect(const QRectF& pageRect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSize();

    const RenderedReport& m_report;
    QSizeF m_pageSize;
    int m_page = 0;
    qreal m_zoom = 1.0;
    QVector<QRectF> m_marks;
    int m_currentMark = -1;
};
