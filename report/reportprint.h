#pragma once

#include "report/reportprinting.h"

class Interaction;
class QWidget;
class RenderedReport;

// "Cetak" of the report windows: the print dialog, starting on printing's printer; a queue without
// a driver gets the pages as raster through printing.raw, any other printer through its driver.
// Errors are shown in a box on parent.
void PrintRenderedReport(const RenderedReport& report, const ReportPrinting& printing, Interaction& ui,
                         QWidget* parent);
