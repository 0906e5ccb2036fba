#pragma once

#include <QString>

// The two receipt papers, "58" and "80" (mm): what a line holds and how many dots it is across.
// Any other paper throws AppError.

// Characters a line: 32 on 58 mm paper, columns80 (42 or 48) on 80 mm paper.
int paperColumns(const QString& paper, int columns80 = 42);
// Printer dots across the paper: 384 for "58", 576 for "80".
int paperDots(const QString& paper);
// The paper a page drawn dots wide is for: "80" from its dots up, else "58".
QString paperOfDots(int dots);
