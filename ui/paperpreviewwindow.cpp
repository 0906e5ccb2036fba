/*
 * Shows the modal paper preview. renderPaper asks PaperBytes for the bytes of the paper picked in
 * the combo box and renders them into m_paper with PaperRenderer. setZoom then puts a scaled copy
 * into the label inside the scroll area. The zoom buttons step through ZoomSteps, a new paper
 * choice re-renders at the current zoom, and copying takes the unzoomed image.
 */
#include "ui/paperpreviewwindow.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "rawprint/escpos.h"
#include "rawprint/paperrenderer.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// Kept ascending, because zoomIn and zoomOut search it with upper_bound and lower_bound.
constexpr std::array<int, 8> ZoomSteps{25, 50, 75, 100, 150, 200, 300, 400};
// Tallest picture shown: a long paper is not enlarged beyond it.
constexpr qint64 MaxShownHeight = 32767;

// A tool button; its tip names what it does and its keys.
QPushButton* addButton(QLayout* row, const char* name, const QString& caption, const QString& tip,
                       const QKeySequence& keys)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setShortcut(keys);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText)));
    // Not auto-default, so Enter does not press whichever tool button has the focus.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

PaperPreviewWindow::PaperPreviewWindow(PaperBytes paperBytes, const QString& paper, Interaction& ui,
                                       QWidget* parent)
    : QDialog(parent), m_paperBytes(std::move(paperBytes)), m_ui(ui), m_paperChoice(new QComboBox),
      m_scroll(new QScrollArea), m_view(new QLabel), m_zoomLabel(new QLabel)
{
    setObjectName(QStringLiteral("PaperPreviewWindow"));
    setWindowTitle(QStringLiteral("Pratinjau Kertas"));
    setModal(true);
    resize(700, 720);

    m_paperChoice->setObjectName(QStringLiteral("cbxKertas"));
    m_paperChoice->addItem(QStringLiteral("58 mm"), QStringLiteral("58"));
    m_paperChoice->addItem(QStringLiteral("80 mm"), QStringLiteral("80"));
    // A paper other than "58" or "80" is not found (-1) and falls back to the first entry, 58 mm.
    m_paperChoice->setCurrentIndex(std::max(0, m_paperChoice->findData(paper)));

    auto* bar = new QHBoxLayout;
    auto* paperLabel = new QLabel(QStringLiteral("&Kertas:"));
    paperLabel->setBuddy(m_paperChoice);
    bar->addWidget(paperLabel);
    bar->addWidget(m_paperChoice);
    bar->addSpacing(12);
    connect(
        addButton(bar, "btnPerkecil", QStringLiteral("-"), QStringLiteral("Perkecil"), QKeySequence::ZoomOut),
        &QPushButton::clicked, this, &PaperPreviewWindow::zoomOut);
    connect(addButton(bar, "btnUkuranAsli", QStringLiteral("100%"),
                      QStringLiteral("Ukuran asli: satu titik satu piksel"),
                      QKeySequence(Qt::CTRL + Qt::Key_0)),
            &QPushButton::clicked, this, &PaperPreviewWindow::zoomActual);
    connect(
        addButton(bar, "btnPerbesar", QStringLiteral("+"), QStringLiteral("Perbesar"), QKeySequence::ZoomIn),
        &QPushButton::clicked, this, &PaperPreviewWindow::zoomIn);
    m_zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    m_zoomLabel->setToolTip(QStringLiteral("Ukuran tampilan"));
    bar->addWidget(m_zoomLabel);
    bar->addSpacing(12);
    connect(addButton(bar, "btnSalinGambar", QStringLiteral("Salin Gambar"),
                      QStringLiteral("Salin gambar kertas ke papan klip"), QKeySequence::Copy),
            &QPushButton::clicked, this, &PaperPreviewWindow::copyImage);
    bar->addStretch(1);
    connect(addButton(bar, "btnTutup", QStringLiteral("Tutup"), QStringLiteral("Tutup"), Qt::Key_Escape),
            &QPushButton::clicked, this, &QDialog::reject);

    m_view->setObjectName(QStringLiteral("imgKertas"));
    m_scroll->setObjectName(QStringLiteral("scrollKertas"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(m_scroll, 1);

    // Connected after the initial selection is set, so the explicit renderPaper below draws the
    // first picture only once.
    connect(m_paperChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PaperPreviewWindow::renderPaper);
    renderPaper();
}

PaperPreviewWindow::~PaperPreviewWindow() = default;

void PaperPreviewWindow::run(PaperBytes paperBytes, const QString& paper, Interaction& ui, QWidget* parent)
{
    PaperPreviewWindow window(std::move(paperBytes), paper, ui, parent);
    // The window lives on this stack frame and is destroyed when runModal returns.
    ui.runModal(window);
}

void PaperPreviewWindow::renderPaper()
{
    const QString paper = m_paperChoice->currentData().toString();
    try {
        // A new paper width means new bytes, not a rescaled picture.
        m_paper = PaperRenderer(PaperDots(paper)).render(m_paperBytes(paper));
    } catch (const AppError& e) {
        // On failure the picture is emptied and the error reported, so no picture for the previous
        // width stays on screen.
        m_paper = QImage();
        m_ui.error(this, e.message());
    }
    // The current zoom carries over to the new paper.
    setZoom(m_zoom);
}

void PaperPreviewWindow::setZoom(int percent)
{
    m_zoom = percent;
    // Nearest pixel, so the dots stay sharp.
    const QImage shown =
        percent == 100 ? m_paper
                       : m_paper.scaled(m_paper.width() * percent / 100, m_paper.height() * percent / 100);
    m_view->setPixmap(QPixmap::fromImage(shown));
    m_zoomLabel->setText(QStringLiteral("%1%").arg(percent));
    // The label is sized to the picture, so the scroll area's scroll bars fit it.
    m_view->resize(shown.size());
}

void PaperPreviewWindow::zoomIn()
{
    // upper_bound gives the next step above the current zoom, e.g. 100 to 150; at 400 there is
    // none. The height check uses qint64 so the multiplication cannot overflow. It refuses any
    // step that would make the picture taller than MaxShownHeight: a 12000-pixel paper stops at
    // 200%, since 300% would give 36000.
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom);
    if (next != ZoomSteps.end() && m_paper.height() * qint64(*next) / 100 <= MaxShownHeight) {
        setZoom(*next);
    }
}

void PaperPreviewWindow::zoomOut()
{
    // lower_bound finds the current step, and the one before it is the next smaller step, e.g. 150
    // to 100; at 25% the zoom stays at 25.
    const auto below = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom);
    setZoom(below == ZoomSteps.begin() ? ZoomSteps.front() : *(below - 1));
}

void PaperPreviewWindow::zoomActual()
{
    setZoom(100);
}

void PaperPreviewWindow::copyImage()
{
    // The clipboard gets the unzoomed picture, one pixel per dot, whatever the zoom.
    QApplication::clipboard()->setImage(m_paper);
}
