#include "report/previewwindow.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "report/pagecanvas.h"
#include "report/renderedreport.h"

#include <KReportRenderObjects>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qreal ZoomStep = 1.25;
constexpr qreal MinZoom = 0.25;
constexpr qreal MaxZoom = 5.0;

const char* const HelpText =
    "Pra Cetak menampilkan struk seperti yang akan dicetak.\n\n"
    "Perbesar / Perkecil (Ctrl++ / Ctrl+-): mengubah ukuran tampilan.\n"
    "Satu Halaman (Ctrl+0): menampilkan satu halaman utuh.\n"
    "Awal, Sebelumnya, Berikutnya, Akhir (Home, PgUp, PgDown, End): berpindah halaman.\n"
    "Cetak (Ctrl+P): memilih printer lalu mencetak struk.\n"
    "Simpan PDF / Simpan HTML (Ctrl+S): menyimpan struk ke berkas.\n"
    "Cari (Ctrl+F): ketik teks lalu Enter; F3 dan Shift+F3 berpindah ke hasil berikutnya "
    "atau sebelumnya. Hasil ditandai kuning.\n"
    "Tutup (Esc): menutup Pra Cetak.";

} // namespace

PreviewWindow::PreviewWindow(const RenderedReport& report, Interaction& ui, QWidget* parent,
                             ReportPrinting printing)
    : QDialog(parent), m_report(report), m_ui(ui), m_printing(std::move(printing)),
      m_canvas(new PageCanvas(report)), m_scroll(new QScrollArea), m_pageLabel(new QLabel),
      m_status(new QLabel), m_findEdit(new QLineEdit)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Pra Cetak"));
    setModal(true);
    resize(520, 720);
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBars();
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    m_status->setContentsMargins(6, 2, 6, 2);
    showPage(0);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::run(const RenderedReport& report, Interaction& ui, QWidget* parent,
                        const ReportPrinting& printing)
{
    PreviewWindow window(report, ui, parent, printing);
    ui.runModal(window);
}

QAction* PreviewWindow::addAction(const QString& name, const QString& text, const QKeySequence& key,
                                  const std::function<void()>& handler)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, handler);
    QWidget::addAction(action);
    m_actions.append(action);
    return action;
}

void PreviewWindow::buildToolBars()
{
    auto* view = new QToolBar(this);
    view->addAction(addAction("zoomIn", "Perbesar", QKeySequence::ZoomIn, [this] { zoomIn(); }));
    view->addAction(addAction("zoomOut", "Perkecil", QKeySequence::ZoomOut, [this] { zoomOut(); }));
    view->addAction(
        addAction("fitPage", "Satu Halaman", QKeySequence(int(Qt::CTRL) | Qt::Key_0), [this] { fitPage(); }));
    view->addSeparator();
    view->addAction(addAction("firstPage", "|<", QKeySequence(Qt::Key_Home), [this] { firstPage(); }));
    view->addAction(addAction("previousPage", "<", QKeySequence(Qt::Key_PageUp), [this] { previousPage(); }));
    view->addWidget(m_pageLabel);
    view->addAction(addAction("nextPage", ">", QKeySequence(Qt::Key_PageDown), [this] { nextPage(); }));
    view->addAction(addAction("lastPage", ">|", QKeySequence(Qt::Key_End), [this] { lastPage(); }));
    action("firstPage")->setToolTip(QStringLiteral("Halaman pertama"));
    action("previousPage")->setToolTip(QStringLiteral("Halaman sebelumnya"));
    action("nextPage")->setToolTip(QStringLiteral("Halaman berikutnya"));
    action("lastPage")->setToolTip(QStringLiteral("Halaman terakhir"));
    layout()->addWidget(view);

    auto* commands = new QToolBar(this);
    commands->addAction(addAction("print", "Cetak", QKeySequence::Print, [this] { print(); }));
    auto* save = new QMenu(this);
    save->addAction(addAction("savePdf", "Simpan PDF...", QKeySequence::Save, [this] { savePdf(); }));
    save->addAction(addAction("saveHtml", "Simpan HTML...", QKeySequence(), [this] { saveHtml(); }));
    auto* saveButton = new QToolButton;
    saveButton->setText(QStringLiteral("Simpan"));
    saveButton->setMenu(save);
    saveButton->setPopupMode(QToolButton::InstantPopup);
    commands->addWidget(saveButton);
    commands->addSeparator();
    m_findEdit->setPlaceholderText(QStringLiteral("Cari teks"));
    m_findEdit->setMaximumWidth(140);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { find(m_findEdit->text()); });
    commands->addWidget(m_findEdit);
    addAction("find", "Cari", QKeySequence::Find, [this] { m_findEdit->setFocus(); });
    commands->addAction(
        addAction("findPrevious", "Sebelumnya", QKeySequence::FindPrevious, [this] { findPrevious(); }));
    commands->addAction(addAction("findNext", "Berikutnya", QKeySequence::FindNext, [this] { findNext(); }));
    commands->addSeparator();
    commands->addAction(addAction("help", "Bantuan", QKeySequence::HelpContents, [this] { showHelp(); }));
    commands->addAction(addAction("close", "Tutup", QKeySequence(), [this] { reject(); }));
    layout()->addWidget(commands);
}

int PreviewWindow::pageCount() const
{
    return m_report.pageCount();
}

QString PreviewWindow::statusText() const
{
    return m_status->text();
}

QAction* PreviewWindow::action(const QString& name) const
{
    for (QAction* action : m_actions) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

void PreviewWindow::showPage(int page)
{
    m_page = qBound(0, page, pageCount() - 1);
    m_canvas->setPage(m_page);
    m_pageLabel->setText(QStringLiteral(" Halaman %1 dari %2 ").arg(m_page + 1).arg(pageCount()));
    updateMarks();
}

void PreviewWindow::setZoom(qreal zoom)
{
    m_zoom = qBound(MinZoom, zoom, MaxZoom);
    m_canvas->setZoom(m_zoom);
    updateStatus();
}

void PreviewWindow::zoomIn()
{
    setZoom(m_zoom * ZoomStep);
}

void PreviewWindow::zoomOut()
{
    setZoom(m_zoom / ZoomStep);
}

void PreviewWindow::fitPage()
{
    const QSize view = m_scroll->viewport()->size() - QSize(24, 24);
    const QSizeF page = m_canvas->pageSize();
    setZoom(qMin(view.width() / page.width(), view.height() / page.height()));
}

void PreviewWindow::firstPage()
{
    showPage(0);
}

void PreviewWindow::previousPage()
{
    showPage(m_page - 1);
}

void PreviewWindow::nextPage()
{
    showPage(m_page + 1);
}

void PreviewWindow::lastPage()
{
    showPage(pageCount() - 1);
}

template <class Operation> void PreviewWindow::guarded(Operation operation)
{
    try {
        operation();
    } catch (const AppError& e) {
        m_ui.error(this, e.message());
    }
}

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printing.printerName.isEmpty()) {
        printer.setPrinterName(m_printing.printerName);
    }
    printer.setPageLayout(m_report.document()->pageLayout());
    if (!m_ui.choosePrinter(this, &printer, QStringLiteral("Cetak"))) {
        return;
    }
    ReportPrintOutcome outcome;
    outcome.printer = printer.printerName();
    try {
        // A queue without a driver would print a drawn page as PDF source.
        if (m_printing.raw && printer.outputFormat() == QPrinter::NativeFormat &&
            m_printing.raw->isRawQueue(printer.printerName())) {
            outcome.rawQueue = true;
            m_printing.raw->printPages(printer.printerName(), m_report.rasterPages());
        } else {
            m_report.print(&printer);
        }
    } catch (const AppError& e) {
        outcome.error = e.message();
    }
    // A PDF file is no receipt handed out.
    if (m_printing.printed && printer.outputFormat() == QPrinter::NativeFormat) {
        m_printing.printed(outcome);
    }
    if (!outcome.error.isEmpty()) {
        m_ui.error(this, outcome.error);
    }
}

void PreviewWindow::savePdf()
{
    const QString path =
        askSavePath(m_ui, this, QStringLiteral("Dokumen PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty()) {
        guarded([&] { m_report.exportPdf(path); });
    }
}

void PreviewWindow::saveHtml()
{
    const QString path =
        askSavePath(m_ui, this, QStringLiteral("Halaman HTML (*.html)"), QStringLiteral("html"));
    if (!path.isEmpty()) {
        guarded([&] { m_report.exportHtml(path); });
    }
}

void PreviewWindow::find(const QString& text)
{
    m_findText = text;
    if (m_findEdit->text() != text) {
        m_findEdit->setText(text);
    }
    m_hits.clear();
    m_currentHit = -1;
    if (!text.isEmpty()) {
        const ORODocument* document = m_report.document();
        for (int p = 0; p < document->pageCount(); ++p) {
            const OROPage* page = document->page(p);
            for (int i = 0; i < page->primitiveCount(); ++i) {
                auto* box = dynamic_cast<const OROTextBox*>(page->primitive(i));
                if (box && box->text().contains(text, Qt::CaseInsensitive)) {
                    m_hits.append({p, QRectF(box->position(), box->size())});
                }
            }
        }
    }
    if (m_hits.isEmpty()) {
        updateMarks();
        return;
    }
    moveToHit(0);
}

void PreviewWindow::findNext()
{
    if (m_findText != m_findEdit->text() || m_hits.isEmpty()) {
        find(m_findEdit->text());
        return;
    }
    moveToHit((m_currentHit + 1) % m_hits.size());
}

void PreviewWindow::findPrevious()
{
    if (m_findText != m_findEdit->text() || m_hits.isEmpty()) {
        find(m_findEdit->text());
        return;
    }
    moveToHit((m_currentHit + m_hits.size() - 1) % m_hits.size());
}

void PreviewWindow::moveToHit(int hit)
{
    m_currentHit = hit;
    const Hit& found = m_hits.at(hit);
    if (found.page != m_page) {
        showPage(found.page);
    } else {
        updateMarks();
    }
    const QRect area = m_canvas->widgetRect(found.box);
    m_scroll->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 20,
                            area.height() / 2 + 20);
}

void PreviewWindow::updateMarks()
{
    QVector<QRectF> marks;
    int current = -1;
    for (int i = 0; i < m_hits.size(); ++i) {
        if (m_hits.at(i).page == m_page) {
            if (i == m_currentHit) {
                current = marks.size();
            }
            marks.append(m_hits.at(i).box);
        }
    }
    m_canvas->setMarks(marks, current);
    updateStatus();
}

void PreviewWindow::updateStatus()
{
    QString text = QStringLiteral("Zoom %1%").arg(qRound(m_zoom * 100));
    if (!m_findText.isEmpty()) {
        text += m_hits.isEmpty() ? QStringLiteral("   \"%1\" tidak ditemukan").arg(m_findText)
                                 : QStringLiteral("   \"%1\": %2 dari %3")
                                       .arg(m_findText)
                                       .arg(m_currentHit + 1)
                                       .arg(m_hits.size());
    }
    m_status->setText(text);
}

void PreviewWindow::showHelp()
{
    m_ui.information(this, QStringLiteral("Bantuan"), QString::fromUtf8(HelpText));
}
