#pragma once

#include "core/printerprofile.h"
#include "core/receiptdocument.h"

class Interaction;
class QImage;
class QWidget;

// "Pratinjau Kertas": the paper the raw print would give now, in PaperPreviewWindow.
class PaperPreviewCommand
{
public:
    PaperPreviewCommand(Interaction& ui, QWidget* parent);

    // profile: the chosen printer's, named printer in errors; the window starts on its paper. Warns
    // like the raw print and shows nothing without a body in front.
    bool show(const ReceiptDocument& doc, BodyMode mode, const TabulasiLayout& layout, const QImage& logo,
              const AppSettings& settings, const PrinterProfile& profile, const QString& printer) const;

private:
    Interaction& m_ui;
    QWidget* m_parent;
};
