#pragma once

#include "core/receiptdocument.h"

#include <QByteArray>
#include <functional>

enum class DataFileOutcome
{
    Read,            // the file was read
    Unreadable,      // not a readable regular file within the size limit; the document is unchanged
    SampleNotCreated // the missing file could not be created from the sample
};

QByteArray dataFileBytes(const ReceiptDocument& doc);
QByteArray sampleDataFileBytes(const QString& appFolder);
// Atomic write: a failure leaves any previous file as it was. Returns false on failure.
bool writeDataFile(const QString& path, const ReceiptDocument& doc, QString* error = nullptr);

// Called for every "6a" line right after FileLogo is set. It may throw to stop the reading: the
// exception reaches the caller of the reader and doc holds what was read up to that line.
using LogoLineHandler = std::function<void(ReceiptDocument&)>;

// Reads path (the default data file when empty) into doc, writing the sample there first when
// the file does not exist. When the sample cannot be written, *error names the file and the reason.
DataFileOutcome readDataFile(const QString& path, const QString& appFolder, ReceiptDocument& doc,
                             const LogoLineHandler& onLogoLine = {}, QString* error = nullptr);
// As ReadDataFile, but a missing file is only Unreadable: nothing is created.
DataFileOutcome readExistingDataFile(const QString& path, ReceiptDocument& doc,
                                     const LogoLineHandler& onLogoLine = {});
// The line rules on bytes already read: empties the sections and rows, applies every line, then
// derives each row's hidden cells. Returns the number of lines with a known tag.
int readDataFileBytes(const QByteArray& bytes, ReceiptDocument& doc, const LogoLineHandler& onLogoLine = {});
// A receipt from bytes read elsewhere; bytes without a single known line throw AppError naming name.
ReceiptDocument readReceiptBytes(const QByteArray& bytes, const QString& name);
