#pragma once

#include "core/printerprofile.h"

#include <QString>

// Where one print goes: the printer and its profile, read once for the print and handed down.
struct PrintTarget
{
    QString printer;
    // The stored profile (the default one without), or the fields as they stand for a test page.
    PrinterProfile profile;
    // A direct printer is asked its status whatever the profile says: the test page's question.
    bool alwaysAskStatus = false;

    // The connection the printer is reached by directly, empty for a print queue. A printer named
    // "tcp://HOST:PORT" or "/dev/..." is reached directly always.
    QString directConnection() const
    {
        if (isDirectConnection(printer)) {
            return printer;
        }
        return isDirectConnection(profile.connection) ? profile.connection : QString();
    }
};
