#include "ui/dialogs/paperpreviewwindow.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "rawprint/escpos/escpos.h"
#include "rawprint/paper/paperrenderer.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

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
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

PaperPreviewWindow::PaperPreviewWindow(PaperBytes paperBytes, const QString& paper,
                                       const PrinterProfile& profile, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_paperBytes(std::move(paperBytes)), m_profile(profile), m_ui(ui),
      m_paperChoice(new QComboBox), m_scroll(new QScrollArea), m_view(new QLabel), m_zoomLabel(new QLabel)
{
    setObjectName(QStringLiteral("PaperPreviewWindow"));
    setWindowTitle(QStringLiteral("Pratinjau Kertas"));
    setModal(true);
    resize(700, 720);

    m_paperChoice->setObjectName(QStringLiteral("cbxKertas"));
    m_paperChoice->addItem(QStringLiteral("58 mm"), QStringLiteral("58"));
    m_paperChoice->addItem(QStringLiteral("80 mm"), QStringLiteral("80"));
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

    connect(m_paperChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PaperPreviewWindow::renderPaper);
    renderPaper();
}

PaperPreviewWindow::~PaperPreviewWindow()
{
    for (QThread* thread : m_drawing) {
        thread->wait();
        delete thread;
    }
}

void PaperPreviewWindow::run(PaperBytes paperBytes, const QString& paper, const PrinterProfile& profile,
                             Interaction& ui, QWidget* parent)
{
    PaperPreviewWindow window(std::move(paperBytes), paper, profile, ui, parent);
    ui.runModal(window);
}

void PaperPreviewWindow::renderPaper()
{
    const QString paper = m_paperChoice->currentData().toString();
    const int generation = ++m_generation;
    QByteArray bytes;
    try {
        bytes = m_paperBytes(paper);
    } catch (const AppError& e) {
        m_loading = false;
        m_paper = QImage();
        setZoom(m_zoom);
        m_ui.error(this, e.message());
        return;
    }
    m_loading = true;
    m_paper = QImage();
    m_view->setPixmap(QPixmap());
    m_view->setText(QStringLiteral("Memuat..."));
    m_view->adjustSize();
    const int dots = paperDots(paper);
    QThread* thread = QThread::create([this, bytes, dots, profile = m_profile, generation] {
        PaperRenderer renderer(dots);
        renderer.setProfile(profile);
        const QImage drawn = renderer.render(bytes);
        QMetaObject::invokeMethod(
            this, [this, drawn, generation] { showPaper(drawn, generation); }, Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, this, [this, thread] {
        m_drawing.erase(std::remove(m_drawing.begin(), m_drawing.end(), thread), m_drawing.end());
        thread->deleteLater();
    });
    m_drawing.push_back(thread);
    thread->start();
}

void PaperPreviewWindow::showPaper(const QImage& paper, int generation)
{
    if (generation != m_generation) {
        return;
    }
    m_loading = false;
    m_paper = paper;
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
    m_view->resize(shown.size());
}

void PaperPreviewWindow::zoomIn()
{
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom);
    if (next != ZoomSteps.end() && m_paper.height() * qint64(*next) / 100 <= MaxShownHeight) {
        setZoom(*next);
    }
}

void PaperPreviewWindow::zoomOut()
{
    const auto below = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom);
    setZoom(below == ZoomSteps.begin() ? ZoomSteps.front() : *(below - 1));
}

void PaperPreviewWindow::zoomActual()
{
    setZoom(100);
}

void PaperPreviewWindow::copyImage()
{
    QApplication::clipboard()->setImage(m_paper);
}
