#pragma once

#include "core/printerprofile.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <vector>

class Interaction;
class QComboBox;
class QLabel;
class QScrollArea;
class QThread;

// "Pratinjau Kertas": the paper a receipt printer would print from the bytes of the next raw print,
// drawn by the program's virtual printer as the printer of profile prints them, one pixel a dot at
// 100%. The paper width can be changed here; the bytes are made again for it. The paper is drawn
// off the window's thread ("Memuat..." meanwhile): a long or damaged stream keeps the window
// responsive.
class PaperPreviewWindow : public QDialog
{
    Q_OBJECT

public:
    // The bytes the next raw print sends on paper "58" or "80"; may throw AppError.
    using PaperBytes = std::function<QByteArray(const QString& paper)>;

    PaperPreviewWindow(PaperBytes paperBytes, const QString& paper, const PrinterProfile& profile,
                       Interaction& ui, QWidget* parent = nullptr);
    // Waits for a drawing still under way.
    ~PaperPreviewWindow() override;

    static void run(PaperBytes paperBytes, const QString& paper, const PrinterProfile& profile,
                    Interaction& ui, QWidget* parent);

    // The paper as rendered, before any zoom; null while it is drawn.
    QImage paper() const { return m_paper; }
    bool isLoading() const { return m_loading; }
    // Percent of a pixel a dot.
    int zoom() const { return m_zoom; }

public slots:
    void zoomIn();
    void zoomOut();
    void zoomActual();
    void copyImage();

private:
    void renderPaper();
    void showPaper(const QImage& paper, int generation);
    void setZoom(int percent);

    PaperBytes m_paperBytes;
    PrinterProfile m_profile;
    Interaction& m_ui;
    QComboBox* m_paperChoice;
    QScrollArea* m_scroll;
    QLabel* m_view;
    QLabel* m_zoomLabel;
    QImage m_paper;
    int m_zoom = 100;
    bool m_loading = false;
    // Only the drawing of the latest paper choice is shown.
    int m_generation = 0;
    std::vector<QThread*> m_drawing;
};
