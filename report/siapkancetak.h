#pragma once

#include "core/receiptdocument.h"

class QWidget;
class ReportDesign;
class Interaction;
class StrukDataSet;

// Fills dsStruk with one record per line of Nota (Bebas) or per item row (Tabulasi). With no body
// in front it warns, leaves the dataset empty and gives false.
bool SiapkanDataCetak(StrukDataSet& dsStruk, const ReceiptDocument& doc, BodyMode mode, Interaction& ui,
                      QWidget* parent = nullptr);

// Writes the receipt's texts into the named text objects of the loaded design. An object the design
// lacks, or one of that name that is not a text object, is skipped. Throws AppError when no design
// is loaded.
void SiapkanMemoCetak(ReportDesign& frReport1, const ReceiptDocument& doc, BodyMode mode,
                      const TabulasiLayout& layout);
