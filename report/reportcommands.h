#pragma once

#include "report/reportcommandset.h"
#include "report/reportdesign.h"
#include "report/strukdataset.h"

#include <QString>
#include <functional>

class QWidget;
class Interaction;

// The standard design of a body mode in the application folder; empty for None.
QString standardDesignFile(const QString& appFolder, BodyMode mode);

// The designed-printing commands of the main window, with the dataset dsStruk and the loaded
// design frReport1 they share. Failures are thrown as AppError and end the command.
class ReportCommands : public ReportCommandSet
{
public:
    ReportCommands(Interaction& ui, QString appFolder);

    StrukDataSet& dsStruk() { return m_dsStruk; }
    ReportDesign& frReport1() { return m_frReport1; }

    void praCetak(const ReportInput& input, QWidget* parent) override;
    void praCetakDariDesain(const ReportInput& input, QWidget* parent,
                            const std::function<QString()>& chooseDesign,
                            const std::function<void(const QString&)>& setFileDesain) override;
    void sesuaikanDesain(const ReportInput& input, QWidget* parent) override;
    void closeDataSet() override;

private:
    bool warnWithoutBody(BodyMode mode, QWidget* parent);
    void loadAndPrepare(const QString& path, const ReportInput& input);
    void preview(const QString& design, const ReportPrinting& printing, QWidget* parent);

    Interaction& m_ui;
    QString m_appFolder;
    StrukDataSet m_dsStruk;
    ReportDesign m_frReport1;
};
