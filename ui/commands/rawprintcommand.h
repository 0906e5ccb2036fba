#pragma once

#include "core/receiptdocument.h"

class Interaction;
class QWidget;

// What "Cetak Mode Raw" and "Pratinjau Kertas" ask before they lay the receipt out.
class RawPrintCommand
{
public:
    // Without a body in front there is no receipt to lay out: warns and returns true.
    static bool warnWithoutBody(Interaction& ui, QWidget* parent, BodyMode mode);
};
