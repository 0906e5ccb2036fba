#pragma once

#include "report/reportprinting.h"

#include <QDialog>
#include <QRectF>
#include <QVector>
#include <functional>

class PageCanvas;
class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class RenderedReport;
class Interaction;

// The modal preview: the rendered receipt with zoom, page navigation, print, save (PDF, HTML),
// find and help.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    PreviewWindow(const RenderedReport& report, Interaction& ui, QWidget* parent = nullptr,
                  ReportPrinting printing = {});
    ~PreviewWindow() override;

    // Shows the window modally and returns when the user closes it.
    static void run(const RenderedReport& report, Interaction& ui, QWidget* parent,
                    const ReportPrinting& printing = {});

    int currentPage() const { return m_page; }
    int pageCount() const;
    qreal zoom() const { return m_zoom; }
    int hitCount() const { return m_hits.size(); }
    int currentHit() const { return m_currentHit; }
    QString statusText() const;
    QAction* action(const QString& name) const;

public slots:
    void zoomIn();
    void zoomOut();
    void fitPage();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void print();
    void savePdf();
    void saveHtml();
    void find(const QString& text);
    void findNext();
    void findPrevious();
    void showHelp();

private:
    struct Hit
    {
        int page;
        QRectF box;
    };

    QAction* addAction(const QString& name, const QString& text, const QKeySequence& key,
                       const std::function<void()>& handler);
    void buildToolBars();
    void showPage(int page);
    void setZoom(qreal zoom);
    void moveToHit(int hit);
    void updateMarks();
    void updateStatus();
    // Runs an export or print, telling the user about a failure.
    template <class Operation> void guarded(Operation operation);

    const RenderedReport& m_report;
    Interaction& m_ui;
    ReportPrinting m_printing;
    PageCanvas* m_canvas;
    QScrollArea* m_scroll;
    QLabel* m_pageLabel;
    QLabel* m_status;
    QLineEdit* m_findEdit;
    QList<QAction*> m_actions;
    int m_page = 0;
    qreal m_zoom = 1.0;
    QString m_findText;
    QVector<Hit> m_hits;
    int m_currentHit = -1;
};
