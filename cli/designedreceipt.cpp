/*
 * Runs the preview's receipt preparation with no window: SiapkanDataCetak fills dsStruk from doc
 * and body, frReport1 is loaded, SiapkanMemoCetak adds the layout of appFolder, and RenderedReport
 * takes both. NoInteraction stands in for the dialogs those steps could open.
 */
#include "cli/designedreceipt.h"

#include "core/apperror.h"
#include "core/appfiles.h"
#include "interaction/interaction.h"
#include "report/reportcommands.h"
#include "report/reportdesign.h"
#include "report/siapkancetak.h"

namespace {

// With the body given on the command line nothing is ever asked; a warning would be a fault.
class NoInteraction : public Interaction
{
public:
    Answer message(QWidget*, const Message& box) override
    {
        // A warning or error becomes an AppError carrying the box's text; any other message is
        // answered No.
        if (box.icon == Icon::Warning || box.icon == Icon::Error) {
            throw AppError(box.text);
        }
        return Answer::No;
    }
    QString chooseFile(QWidget*, const FileRequest&) override { return QString(); }
    bool choosePrinter(QWidget*, QPrinter*, const QString&) override { return false; }
    void runModal(QDialog&) override {}
    bool editPrinterProfile(QDialog&) override { return false; }
};

} // namespace

RenderedReport renderDesignedReceipt(const ReceiptDocument& doc, BodyMode body, const QString& design,
                                     const QString& appFolder, const QByteArray& designBytes)
{
    NoInteraction ui;
    StrukDataSet dsStruk;
    SiapkanDataCetak(dsStruk, doc, body, ui);
    ReportDesign frReport1;
    // The journal's bytes win over the file. With neither bytes nor a design path, the standard
    // design for body is read from appFolder.
    if (designBytes.isEmpty()) {
        frReport1.loadFromFile(design.isEmpty() ? standardDesignFile(appFolder, body) : design);
    } else {
        frReport1.loadFromBytes(designBytes, design);
    }
    SiapkanMemoCetak(frReport1, doc, body, AppFiles(appFolder).layout(WhenMissing::fail));
    return RenderedReport(frReport1, dsStruk);
}
