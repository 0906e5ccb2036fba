#pragma once

#include "report/reportinput.h"

#include <QString>
#include <functional>

class QWidget;

// The designed-printing commands as the main window sees them: without the report engine, which
// lives behind this interface in a module loaded on first use.
class ReportCommandSet
{
public:
    virtual ~ReportCommandSet() = default;

    // Preview with the standard design of the body in front.
    virtual void praCetak(const ReportInput& input, QWidget* parent) = 0;
    // Preview with a design the user picks: chooseDesign gives its full path or an empty text on
    // cancel; setFileDesain stores that path in the receipt before the design is loaded.
    virtual void praCetakDariDesain(const ReportInput& input, QWidget* parent,
                                    const std::function<QString()>& chooseDesign,
                                    const std::function<void(const QString&)>& setFileDesain) = 0;
    // The standard design in the designer, showing the receipt's texts. With no body in front it
    // warns as the preview does and opens nothing.
    virtual void sesuaikanDesain(const ReportInput& input, QWidget* parent) = 0;
    // Shut-down: closes the dataset when it is open.
    virtual void closeDataSet() = 0;
};
