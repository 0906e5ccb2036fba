#pragma once

#include <QString>

class RenderedReport;

// The rendered pages as one HTML document: each page a positioned block of its own size, texts escaped, lines
// and pictures kept. KReport 3.2's own HTML renderers write only to a temporary file (their copy to the
// destination is unfinished) and insert texts unescaped, so the export is built here.
QString renderHtml(const RenderedReport& report);
