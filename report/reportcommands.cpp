#include "report/reportcommands.h"

#include "core/appfolder.h"
#include "interaction/interaction.h"
#include "report/designerwindow.h"
#include "report/previewwindow.h"
#include "report/renderedreport.h"
#include "report/siapkancetak.h"

QString standardDesignFile(const QString& appFolder, BodyMode mode)
{
    switch (mode) {
    case BodyMode::Bebas:
        return ownOrShippedFile(appFolder, {QStringLiteral("struknt1ln.lrf")});
    case BodyMode::Tabulasi:
        return ownOrShippedFile(appFolder, {QStringLiteral("struknt.lrf")});
    case BodyMode::None:
        break;
    }
    return QString();
}

ReportCommands::ReportCommands(Interaction& ui, QString appFolder)
    : m_ui(ui), m_appFolder(std::move(appFolder))
{
}

bool ReportCommands::warnWithoutBody(BodyMode mode, QWidget* parent)
{
    if (mode != BodyMode::None) {
        return false;
    }
    m_ui.warning(parent, QStringLiteral("Warning"), QStringLiteral("Silahkan pilih tab Bebas atau Tabulasi"));
    return true;
}

void ReportCommands::loadAndPrepare(const QString& path, const ReportInput& input)
{
    m_frReport1.loadFromFile(path);
    SiapkanMemoCetak(m_frReport1, input.doc, input.mode, input.layout);
}

void ReportCommands::preview(const QString& design, const ReportPrinting& printing, QWidget* parent)
{
    const RenderedReport report(m_frReport1, m_dsStruk);
    ReportPrinting withDesign = printing;
    if (printing.printed) {
        withDesign.printed = [&](ReportPrintOutcome outcome) {
            outcome.design = design;
            printing.printed(outcome);
        };
    }
    PreviewWindow::run(report, m_ui, parent, withDesign);
}

void ReportCommands::praCetak(const ReportInput& input, QWidget* parent)
{
    if (warnWithoutBody(input.mode, parent) ||
        !SiapkanDataCetak(m_dsStruk, input.doc, input.mode, m_ui, parent)) {
        return;
    }
    m_frReport1.clear();
    const QString design = standardDesignFile(m_appFolder, input.mode);
    loadAndPrepare(design, input);
    preview(design, input.printing, parent);
}

void ReportCommands::praCetakDariDesain(const ReportInput& input, QWidget* parent,
                                        const std::function<QString()>& chooseDesign,
                                        const std::function<void(const QString&)>& setFileDesain)
{
    if (!SiapkanDataCetak(m_dsStruk, input.doc, input.mode, m_ui, parent)) {
        return;
    }
    const QString path = chooseDesign();
    if (path.isEmpty()) {
        return;
    }
    m_frReport1.clear();
    setFileDesain(path);
    loadAndPrepare(path, input);
    preview(path, input.printing, parent);
}

void ReportCommands::sesuaikanDesain(const ReportInput& input, QWidget* parent)
{
    if (warnWithoutBody(input.mode, parent)) {
        return;
    }
    m_frReport1.clear();
    loadAndPrepare(standardDesignFile(m_appFolder, input.mode), input);
    DesignerWindow::run(m_frReport1, m_dsStruk, m_ui, m_appFolder, parent);
}

void ReportCommands::closeDataSet()
{
    if (m_dsStruk.isOpen()) {
        m_dsStruk.close();
    }
}
