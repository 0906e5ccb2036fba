#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

class Interaction;
class QComboBox;
class QLabel;
class QScrollArea;

// "Pratinjau Kertas": the paper a receipt printer would print from the bytes of the next raw print,
// drawn by the program's virtual printer, one pixel a dot at 100%. The paper width can be changed
// here; the bytes are made again for it.
class PaperPreviewWindow : public QDialog
{
    Q_OBJECT

public:
    // The bytes the next raw print sends on paper "58" or "80"; may throw AppError.
    using PaperBytes = std::function<QByteArray(const QString& paper)>;

    PaperPreviewWindow(PaperBytes paperBytes, const QString& paper, Interaction& ui,
                       QWidget* parent = nullptr);
    ~PaperPreviewWindow() override;

    static void run(PaperBytes paperBytes, const QString& paper, Interaction& ui, QWidget* parent);

    // The paper as rendered, before any zoom.
    QImage paper() const { return m_paper; }
    // Percent of a pixel a dot.
    int zoom() const { return m_zoom; }

public slots:
    void zoomIn();
    void zoomOut();
    void zoomActual();
    void copyImage();

private:
    void renderPaper();
    void setZoom(int percent);

    PaperBytes m_paperBytes;
    Interaction& m_ui;
    QComboBox* m_paperChoice;
    QScrollArea* m_scroll;
    QLabel* m_view;
    QLabel* m_zoomLabel;
    QImage m_paper;
    int m_zoom = 100;
};
