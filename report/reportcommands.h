#pragma once

#include "receiptdocument.h"
#include "reportdesign.h"
#include "strukdataset.h"

#include <QString>
#include <functional>

class QWidget;
class ReportInteraction;

// The receipt as a report command reads it at the moment it runs.
struct ReportInput
{
    const ReceiptDocument& doc;
    BodyMode mode;
    const TabulasiLayout& layout;
};

// The standard design of a body mode in the application folder; empty for None.
QString StandardDesignFile(const QString& appFolder, BodyMode mode);

// The designed-printing commands of the main window, with the dataset dsStruk and the loaded
// design frReport1 they share. Failures are thrown as AppError and end the command.
class ReportCommands
{
public:
    ReportCommands(ReportInteraction& ui, QString appFolder);

    StrukDataSet& dsStruk() { return m_dsStruk; }
    ReportDesign& frReport1() { return m_frReport1; }

    // Preview with the standard design of the body in front.
    void PraCetak(const ReportInput& input, QWidget* parent);
    // Preview with a design the user picks: chooseDesign gives its full path or an empty text on
    // cancel; setFileDesain stores that path in the receipt before the design is loaded.
    void PraCetakDariDesain(const ReportInput& input, QWidget* parent,
                            const std::function<QString()>& chooseDesign,
                            const std::function<void(const QString&)>& setFileDesain);
    // The standard design in the designer, showing the receipt's texts. With no body in front it
    // warns as the preview does and opens nothing.
    void SesuaikanDesain(const ReportInput& input, QWidget* parent);
    // Shut-down: closes dsStruk when it is open.
    void CloseDataSet();

private:
    bool warnWithoutBody(BodyMode mode, QWidget* parent);
    void loadAndPrepare(const QString& path, const ReportInput& input);
    void preview(QWidget* parent);

    ReportInteraction& m_ui;
    QString m_appFolder;
    StrukDataSet m_dsStruk;
    ReportDesign m_frReport1;
};
