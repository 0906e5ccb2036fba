#include "main.h"

#include "reportcommands.h"
#include "windowreportinteraction.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

void TFormMain::ConnectReportCommands()
{
    m_reportUi = std::make_unique<WindowReportInteraction>();
    m_report = std::make_unique<ReportCommands>(*m_reportUi, m_appFolder);
    connect(MenuPraCetak, &QAction::triggered, this, &TFormMain::MenuPraCetakClick);
    connect(bbtnPraCetak, &QPushButton::clicked, this, &TFormMain::MenuPraCetakClick);
    connect(MenuPraCetakdariDesain, &QAction::triggered, this, &TFormMain::MenuPraCetakdariDesainClick);
    connect(MenuSesuaikanDesainPraCetak, &QAction::triggered, this,
            &TFormMain::MenuSesuaikanDesainPraCetakClick);
}

void TFormMain::MenuPraCetakClick()
{
    const ReceiptDocument doc = Document();
    m_report->PraCetak({doc, Mode(), m_layout}, this);
}

void TFormMain::MenuPraCetakdariDesainClick()
{
    const ReceiptDocument doc = Document();
    m_report->PraCetakDariDesain(
        {doc, Mode(), m_layout}, this, [this] { return OpenDialogDesainCetak.exec(this); },
        [this](const QString& path) { edFileDesain->setText(path); });
}

void TFormMain::MenuSesuaikanDesainPraCetakClick()
{
    const ReceiptDocument doc = Document();
    m_report->SesuaikanDesain({doc, Mode(), m_layout}, this);
}
