#pragma once

#include "receiptdocument.h"

#include <QByteArray>
#include <functional>

enum class DataFileOutcome
{
    Read,             // the file was read (maybe stopped by a logo handler's exception)
    Unreadable,       // opening or reading failed; reading stopped quietly
    SampleNotCreated  // the missing file could not be created from the sample
};

QByteArray DataFileBytes(const ReceiptDocument& doc);
QByteArray SampleDataFileBytes(const QString& appFolder);
// Atomic write: a failure leaves any previous file as it was. Returns false on failure.
bool WriteDataFile(const QString& path, const ReceiptDocument& doc, QString* error = nullptr);

// Called for every "6a" line right after FileLogo is set; may throw to stop the reading.
using LogoLineHandler = std::function<void(ReceiptDocument&)>;

// Reads path into doc, writing the sample there first when the file does not exist.
DataFileOutcome ReadDataFile(const QString& path, const QString& appFolder, ReceiptDocument& doc,
                             const LogoLineHandler& onLogoLine = {});
