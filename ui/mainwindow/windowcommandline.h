#pragma once

#include <QString>
#include <optional>

class QTextStream;

// The window program's command line: --help, --version and one optional FILE.str. Runs on a
// QCoreApplication, before any window exists, so that neither answer needs a display.
class WindowCommandLine
{
public:
    // Parses the running application's arguments. Writes help and version to out, problems to err.
    // Set: the program is done and ends with this code; empty: the window starts.
    std::optional<int> parse(QTextStream& out, QTextStream& err);

    // Absolute path of the receipt named on the command line; empty when none was.
    const QString& startFile() const { return m_startFile; }

private:
    QString m_startFile;
};

// Why the window cannot be shown on this system (no display to connect to); empty when it can.
QString missingDisplay();
